#include "instruments/family_a/database.h"

#include "base/text_helpers.h"
#include "instruments/family_a/records.h"

namespace zemat::family_a {

namespace {
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
}  // namespace

Database GatherDatabase(std::span<const RawReply> replies) {
  Database db;
  for (const RawReply& r : replies) {
    if (!r.answered) continue;
    if (r.command == "R004") {
      db.serialText = r.reply;
    } else if (r.command == "R402") {
      int pos = 1;
      db.fuelCount = static_cast<int>(ClampInt(StrToIntLoose(NextField(r.reply, pos)), 0, kFuelSlots));
    } else if (StartsWith(r.command, "R401")) {
      const int slot = StrToIntLoose(r.command.substr(4));
      int field = 1;
      NextField(r.reply, field);
      NextField(r.reply, field);
      if (slot >= 1 && slot <= kFuelSlots) db.fuelNames[slot] = Mid(NextField(r.reply, field), 1, kFuelNameLength);
    } else if (StartsWith(r.command, "R302")) {
      db.lines.push_back(r.reply);
    } else if (r.command == "R303" && !StartsWith(r.reply, "X")) {
      db.lines.push_back(r.reply);
    }
  }
  return db;
}

void DecodeReadout(const Readout& readout, const Settings& settings, MeasurementTable& table) {
  const Database db = GatherDatabase(readout.replies);
  DecodeInput input;
  input.lines = db.lines;
  input.serialText = db.serialText;
  input.fuelNames = db.fuelNames;
  input.fuelCount = db.fuelCount;
  DecodeDatabase(input, settings, table);
}

}  // namespace zemat::family_a
