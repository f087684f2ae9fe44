// "Execute Export" up to the document: reads the database and decodes it into a readout.
#include "base/text_helpers.h"
#include "instruments/family_a/database.h"
#include "instruments/family_a/driver.h"
#include "instruments/family_a/operation_frame.h"
#include "instruments/family_a/transfer.h"
#include "link/exchange.h"

namespace zemat::family_a {

namespace {

// Who was read, from the replies of the read itself.
InstrumentIdentity IdentityOf(const Readout& readout) {
  InstrumentIdentity identity;
  identity.unit = "QVR 310";  // the read does not ask for the unit
  for (const RawReply& r : readout.replies) {
    if (!r.answered) continue;
    // A later answered reply to the same command overwrites an earlier one.
    if (r.command == "R002") identity.version = r.reply;
    if (r.command == "R004") identity.serialNumber = r.reply;
    if (r.command == "R301") {
      int pos = 1;
      identity.capacity = StrToIntLoose(NextField(r.reply, pos));
      identity.used = StrToIntLoose(NextField(r.reply, pos));
      NextField(r.reply, pos);  // database entries: the completeness counts them
      identity.records = StrToIntLoose(NextField(r.reply, pos));
    }
  }
  return identity;
}

Completeness CompletenessOf(const DatabaseRead& read) {
  Completeness c;
  c.total = read.entriesTotal;
  // A time-out or damaged counters take precedence over a cancel, and only entries read whole
  // count: 10 started with 1 cut gives 9.
  if (read.timedOut || read.countersDamaged) {
    c.state = Completeness::State::Failed;
    c.read = read.entriesStarted - read.entriesCut;
  } else if (read.cancelled) {
    c.state = Completeness::State::Cancelled;
    // A cancelled read counts every entry it started.
    c.read = read.entriesStarted;
  } else if (!read.Complete()) {
    c.state = Completeness::State::Interrupted;
    c.read = read.entriesStarted - read.entriesCut;
  } else {
    c.read = read.entriesTotal;
  }
  return c;
}

}  // namespace

Readout ReadMemory(DriverContext& c) {
  Readout readout;
  readout.family = Family::A;
  readout.settings = c.settings;
  // The transcript records every exchange into readout.replies, which is the only source the
  // decoding below works from.
  Transcript t(readout.replies, "read");
  DatabaseRead read;
  {
    OperationFrame frame(c);
    c.chooseExchangePort();
    frame.ShowPopup("Read Database", true);
    c.progress.SetPopupText("Open");
    OpenInstrumentLine(c, t);
    read = ReadDatabase(c, t);
  }
  // The error is shown, yet the readout is still decoded from whatever replies came in.
  if (read.timedOut || read.countersDamaged) c.messages.ShowError(CommunicationError(c.exchange));
  MeasurementTable table;
  // Decodes from the recorded replies alone, the same way a readout from the archive would be
  // decoded.
  DecodeReadout(readout, c.settings, table);
  readout.grid = std::move(table.grid);
  // The identity comes from the read's own R002, R004 and R301 replies, not from an earlier info
  // run.
  readout.instrument = IdentityOf(readout);
  readout.completeness = CompletenessOf(read);
  // Gathers the replies once more, only to collect the entries with damaged lines.
  readout.completeness.undecodable = GatherDatabase(readout.replies).damaged;
  return readout;
}

}  // namespace zemat::family_a
