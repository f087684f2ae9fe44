#include "instruments/family_a/transfer.h"

#include "instruments/family_a/operation_frame.h"
#include "link/text_helpers.h"
#include "shell/station.h"

namespace zemat::family_a {

namespace {

bool StartsWithX(const std::string& line) { return !line.empty() && line[0] == 'X'; }

// Reads the fuel table; false on a time-out.
bool ReadFuelNames(Station& station) {
  auto& exchange = station.exchange;
  auto& desk = station.desk;
  exchange.Exchange("R402");
  if (exchange.ExchangeTimedOut) return false;
  int pos = 1;
  int count = StrToIntLoose(NextField(exchange.ExchangeReply, pos));
  desk.SetPopupRange(count);  // the count as received, even when only 60 names fit
  count = static_cast<int>(ClampInt(count, 0, InstrumentState::kFuelSlots));
  station.instrument.FuelCount = count;
  for (int i = 1; i <= count; ++i) {
    desk.SetPopupPosition(i);
    exchange.Exchange("R401" + IntToStrZero(i, 2));
    if (exchange.ExchangeTimedOut) return false;
    int field = 1;
    NextField(exchange.ExchangeReply, field);
    NextField(exchange.ExchangeReply, field);
    station.instrument.SetFuelName(i, NextField(exchange.ExchangeReply, field));
  }
  return true;
}

// Reads the entries announced by "R301". Returns false on a time-out of "R301" itself.
bool ReadEntries(Station& station, std::vector<std::string>& rawLines, DatabaseRead& read) {
  auto& exchange = station.exchange;
  auto& desk = station.desk;
  desk.SetPopupPosition(0);
  desk.SetPopupText("Read database");
  desk.SetActivity("Read database");
  rawLines.clear();
  exchange.Exchange("R301");
  if (exchange.ExchangeTimedOut) return false;
  int pos = 1;
  for (int skip = 0; skip < 2; ++skip) NextField(exchange.ExchangeReply, pos);
  read.entriesTotal = StrToIntLoose(NextField(exchange.ExchangeReply, pos));
  desk.SetPopupRange(read.entriesTotal);

  for (int j = 0; j < read.entriesTotal; ++j) {
    desk.SetPopupPosition(j);
    if (desk.PopupCancelled()) {
      read.cancelled = true;
      return true;
    }
    exchange.Exchange("R302" + IntToStrZero(j, 3));
    if (exchange.ExchangeTimedOut) {
      read.endedEarly = true;
      break;
    }
    ++read.entriesStarted;
    rawLines.push_back(exchange.ExchangeReply);  // kept even when it is the "X" of an empty entry
    std::string last = exchange.ExchangeReply;
    while (!StartsWithX(last)) {
      exchange.Exchange("R303");
      if (exchange.ExchangeTimedOut) {
        ++read.entriesCut;
        break;
      }
      last = exchange.ExchangeReply;
      if (!StartsWithX(last)) rawLines.push_back(last);
    }
  }
  return true;
}

}  // namespace

DatabaseRead ReadDatabase(Station& station, std::vector<std::string>& rawLines) {
  DatabaseRead read;
  auto& exchange = station.exchange;
  auto& desk = station.desk;
  const auto finish = [&] {
    read.timedOut = exchange.ExchangeTimedOut;
    return read;
  };

  if (!SendServiceCode(station)) return finish();
  desk.SetPopupText("Read fuel text");
  desk.SetActivity("Read fuel text");
  exchange.Exchange("R002");
  if (exchange.ExchangeTimedOut) return finish();
  exchange.Exchange("R004");
  if (exchange.ExchangeTimedOut) return finish();
  station.instrument.SerialText = exchange.ExchangeReply;
  if (!ReadFuelNames(station)) return finish();
  if (!ReadEntries(station, rawLines, read)) return finish();
  // Cancel means no further command at all, the closing ones included.
  if (read.cancelled) return finish();
  for (const char* command : {"W307", "W904"}) {
    exchange.Exchange(command);
    if (exchange.ExchangeTimedOut) break;
  }
  return finish();
}

}  // namespace zemat::family_a
