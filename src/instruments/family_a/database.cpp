/*
 * Collects a read's recorded replies into a Database and decodes it into a grid. GatherDatabase
 * walks the replies in their recorded order and skips unanswered ones. It sorts each reply by its
 * command into the serial text, the fuel count, the fuel names, or the lines of each entry, and
 * notes damaged lines per entry. DecodeReadout hands the result to DecodeDatabase.
 */
#include "instruments/family_a/database.h"

#include "base/text_helpers.h"
#include "instruments/family_a/records.h"

namespace zemat::family_a {

namespace {
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool Damaged(std::string_view line) {
  for (const char ch : line) {
    const auto byte = static_cast<unsigned char>(ch);
    // A carriage return counts as damage too; only the line feed is let through.
    if (byte < 0x20 && ch != '\n') return true;
  }
  return false;
}

// An entry is named once, however many of its lines came damaged.
void NoteDamage(Database& db, int entry, const std::string& line) {
  // Comparing with the last noted entry suffices because `entry` changes only at an R302, so one
  // entry's lines are noted one after another.
  if (!Damaged(line) || (!db.damaged.empty() && db.damaged.back().index == entry)) return;
  db.damaged.push_back({entry, "a line came damaged"});
}
}  // namespace

Database GatherDatabase(std::span<const RawReply> replies) {
  Database db;
  int entry = -1;  // the entry whose lines come in
  for (const RawReply& r : replies) {
    if (!r.answered) continue;
    if (r.command == "R004") {
      db.serialText = r.reply;
    } else if (r.command == "R402") {
      int pos = 1;
      // Field 1 is clamped, so a count of "75" gives 60 and a negative count gives 0.
      db.fuelCount = static_cast<int>(ClampInt(StrToIntLoose(NextField(r.reply, pos)), 0, kFuelSlots));
    } else if (StartsWith(r.command, "R401")) {
      const int slot = StrToIntLoose(r.command.substr(4));
      int field = 1;
      NextField(r.reply, field);
      NextField(r.reply, field);
      if (slot >= 1 && slot <= kFuelSlots) db.fuelNames[slot] = Mid(NextField(r.reply, field), 1, kFuelNameLength);
    } else if (StartsWith(r.command, "R302")) {
      entry = StrToIntLoose(r.command.substr(4));
      db.lines.push_back(r.reply);
      NoteDamage(db, entry, r.reply);
    } else if (r.command == "R303" && !StartsWith(r.reply, "X")) {
      db.lines.push_back(r.reply);
      NoteDamage(db, entry, r.reply);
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
