#include "instruments/family_a/transfer.h"

#include "base/text_helpers.h"
#include "instruments/family_a/database.h"
#include "instruments/family_a/operation_frame.h"
#include "link/exchange.h"

namespace zemat::family_a {

namespace {

bool StartsWithX(const std::string& line) { return !line.empty() && line[0] == 'X'; }

// The counters are numbers between ';'. Anything else came damaged over the line, and reading it
// loosely would announce a wrong number of entries (none, for most noise).
bool IsCountersReply(std::string_view reply) {
  return reply.find_first_not_of("0123456789; ") == std::string_view::npos;
}

// Reads the fuel table; false on a time-out.
bool ReadFuelNames(DriverContext& c, Transcript& t) {
  const std::string& reply = c.exchange.ExchangeReply;
  if (!Ask(c, t, "R402")) return false;
  int pos = 1;
  const int announced = StrToIntLoose(NextField(reply, pos));
  c.progress.SetPopupRange(announced);  // the count as received, even when only 60 names fit
  const int count = static_cast<int>(ClampInt(announced, 0, kFuelSlots));
  for (int i = 1; i <= count; ++i) {
    c.progress.SetPopupPosition(i);
    if (!Ask(c, t, "R401" + IntToStrZero(i, 2))) return false;
  }
  return true;
}

// Reads the entries announced by "R301". Returns false on a time-out of "R301" itself.
bool ReadEntries(DriverContext& c, Transcript& t, DatabaseRead& read) {
  ProgressView& progress = c.progress;
  const std::string& reply = c.exchange.ExchangeReply;
  progress.SetPopupPosition(0);
  progress.SetPopupText("Read database");
  progress.SetActivity("Read database");
  if (!Ask(c, t, "R301")) return false;
  if (!IsCountersReply(reply)) {
    read.countersDamaged = true;
    return false;
  }
  int pos = 1;
  for (int skip = 0; skip < 2; ++skip) NextField(reply, pos);
  read.entriesTotal = StrToIntLoose(NextField(reply, pos));
  progress.SetPopupRange(read.entriesTotal);

  for (int j = 0; j < read.entriesTotal; ++j) {
    progress.SetPopupPosition(j);
    if (progress.PopupCancelled()) {
      read.cancelled = true;
      return true;
    }
    if (!Ask(c, t, "R302" + IntToStrZero(j, 3))) {
      read.endedEarly = true;
      break;
    }
    ++read.entriesStarted;
    std::string last = reply;
    while (!StartsWithX(last)) {
      if (!Ask(c, t, "R303")) {
        ++read.entriesCut;
        break;
      }
      last = reply;
    }
  }
  return true;
}

}  // namespace

DatabaseRead ReadDatabase(DriverContext& c, Transcript& t) {
  DatabaseRead read;
  const auto finish = [&] {
    read.timedOut = c.exchange.ExchangeTimedOut;
    return read;
  };

  if (!SendServiceCode(c, t)) return finish();
  c.progress.SetPopupText("Read fuel text");
  c.progress.SetActivity("Read fuel text");
  if (!Ask(c, t, "R002")) return finish();
  if (!Ask(c, t, "R004")) return finish();
  if (!ReadFuelNames(c, t)) return finish();
  if (!ReadEntries(c, t, read)) return finish();
  // Cancel means no further command at all, the closing ones included.
  if (read.cancelled) return finish();
  for (const char* command : {"W307", "W904"})
    if (!Ask(c, t, command)) break;
  return finish();
}

}  // namespace zemat::family_a
