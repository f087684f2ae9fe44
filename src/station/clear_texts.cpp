/*
 * Composes the clear dialog's texts around Holding, the unit, serial number and record count of
 * the instrument.
 */
#include "station/clear_texts.h"

#include "base/local_time.h"

namespace zemat {

std::string Holding(const InstrumentIdentity& instrument) {
  std::string who = instrument.unit;
  // The space is added only after a unit; without one, the serial number stands alone.
  if (!instrument.serialNumber.empty()) who += (who.empty() ? "" : " ") + instrument.serialNumber;
  const std::string records =
      std::to_string(instrument.records) + (instrument.records == 1 ? " record" : " records");
  // With neither unit nor serial number, only "12 records" remains.
  return who.empty() ? records : who + ": " + records;
}

std::string ClearQuestion(const InstrumentIdentity& instrument, bool archiveKept,
                          std::optional<std::time_t> archivedAt) {
  std::string where = ".";
  // An archive time takes precedence over archiveKept.
  if (archivedAt) where = ", archived " + LocalTimeText(*archivedAt, "%d.%m.%Y %H:%M") + ".";
  else if (archiveKept) where = ", not archived.";
  return "Clear data memory in Instrument?\n" + Holding(instrument) + " stored" + where;
}

std::string ReadFirstQuestion(const InstrumentIdentity& instrument) {
  return Holding(instrument) + " stored, not archived.\nRead and archive them before the memory is cleared?";
}

std::string ErasedMessage(const InstrumentIdentity& instrument) { return Holding(instrument) + " erased."; }

}  // namespace zemat
