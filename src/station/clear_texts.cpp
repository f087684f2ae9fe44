#include "station/clear_texts.h"

namespace zemat {

namespace {

// "RZ470 47012345: 12 records" (a missing unit or serial number is left out).
std::string Holding(const InstrumentIdentity& instrument) {
  std::string who = instrument.unit;
  if (!instrument.serialNumber.empty()) who += (who.empty() ? "" : " ") + instrument.serialNumber;
  const std::string records =
      std::to_string(instrument.records) + (instrument.records == 1 ? " record" : " records");
  return who.empty() ? records : who + ": " + records;
}

}  // namespace

std::string ClearQuestion(const InstrumentIdentity& instrument) {
  return "Clear data memory in Instrument?\n" + Holding(instrument) + " stored.";
}

std::string ErasedMessage(const InstrumentIdentity& instrument) { return Holding(instrument) + " erased."; }

}  // namespace zemat
