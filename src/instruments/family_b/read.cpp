// "Execute Export" up to the document: info, check and transfer in a row. The check reads every
// record once to be sure that every date can be written before the transfer reads them again.
// The fast Plus export (a setting, off by default) leaves the check pass out: the transfer checks
// each record's date as it reads it, at the Plus instrument's higher speed, with the same outcome
// for a date that cannot be formed.
#include "instruments/family_b/driver.h"
#include "instruments/family_b/memory.h"
#include "instruments/family_b/steps.h"

namespace zemat::family_b {

void ReadExport(SessionContext& c, Readout& readout) {
  readout.family = Family::B;
  readout.settings = c.settings;
  c.transcript = Transcript(readout.replies, "info");
  const auto finish = [&](bool failed) {
    readout.instrument = IdentityOf(c.instrument);
    if (failed) {
      // The user's cancel in the check: nothing was transferred, and nothing went wrong.
      readout.completeness.state = c.cancelled ? Completeness::State::Cancelled : Completeness::State::Failed;
      readout.completeness.total = c.instrument.MeasurementCount;
    }
  };
  if (!ReadInstrumentInfo(c)) return finish(true);
  if (c.settings.FastPlusExport) {
    // What the check pass would have stopped at or told before the transfer.
    if (c.instrument.InfoFailed) return finish(true);
    if (c.instrument.MeasurementCount <= 0) c.messages.ShowError("No data in instrument");
    TransferMeasurements(c, readout, DateCheck::WhileReading);
  } else {
    c.transcript.SetStep("check");
    if (!CheckMeasurementData(c)) return finish(true);
    TransferMeasurements(c, readout);
  }
  finish(false);
}

Readout ReadMemory(DriverContext& context) {
  Readout readout;
  SessionContext c = SessionContextOf(context);
  ReadExport(c, readout);
  return readout;
}

}  // namespace zemat::family_b
