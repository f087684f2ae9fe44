#pragma once
// What the family B and family C drivers share of their talk over the direct session: the
// operation's context, exchanges kept in the transcript, the wake-up of the instrument and the
// erase sequence of "Clear Memory". Each driver composes its sequences from these.
#include <string>

#include "instruments/driver.h"
#include "instruments/reference_tables.h"
#include "instruments/transcript.h"

namespace zemat {

struct SessionContext {
  UserMessages& messages;
  ProgressView& progress;
  InfoBoard& board;
  DirectSession& session;
  const Settings& settings;
  InstrumentState instrument;  // what this operation has learnt of the instrument
  Transcript transcript;       // a read keeps its replies here; info and clear keep none
  // While a read shows the popup with its cancel button: the popup's cancel (or Escape, or the
  // window closing) stops the read before its next exchange.
  bool cancellable = false;
  bool cancelled = false;
};

SessionContext SessionContextOf(DriverContext& context);

// One exchange. It goes into the transcript when it was sent (after a lost reply the session
// sends nothing more, nor after the user cancelled a cancellable read). True when its reply came.
// `counts` false: the answer is not to be used (the first of a command asked twice).
bool Ask(SessionContext& c, const std::string& command, bool counts = true);
// Asked twice, only the second answer counts: the first may be a line left over from before.
bool AskTwice(SessionContext& c, const std::string& command);
// Asked once right after a command that was asked twice, whose second answer (`pending`, the text
// of its first) may still be on its way however long a drain waited for it: a reply equal to it is
// that answer, and the command's own answer is the next line. `pending` is cleared once it came.
bool AskAfterRepeated(SessionContext& c, const std::string& command, std::string& pending);
// "R001" and a drain: the first command after opening may meet a half-awake instrument, so only
// the answer to the next command counts.
void WakeInstrument(SessionContext& c);

// The identity part of a transfer: the popup comes back ("Read Database" with "Read fuel text"
// and five steps) and from here on the read can be cancelled; then unit, serial number and version
// are asked (steps 1 and 2). False at a lost reply or a cancel.
bool ReadTransferIdentity(SessionContext& c);

// Who the instrument is, from what the operation learnt of it.
InstrumentIdentity IdentityOf(const InstrumentState& instrument);

// "Communication error", with the likely cause when the line failed in an exchange (no reply, the
// cable pulled); a port that could not be opened has been explained by the session already.
std::string CommunicationError(const DirectSession& session);

// Moves the progress popup on by `entries` steps of the read.
class ProgressCount {
 public:
  explicit ProgressCount(ProgressView& view) : view_(view) {}
  void Advance(int entries = 1) {
    if (entries <= 0) return;
    position_ += entries;
    view_.SetPopupPosition(position_);
  }

 private:
  ProgressView& view_;
  int position_ = 0;
};

// The erase of "Clear Memory" that families B and C share (the station has asked first): the
// measurements and then the customers are erased, each by its own command after a wake-up; the
// page is refreshed by `refreshInfo` after each. Done after both erase commands were answered;
// else Failed.
Outcome ClearInstrumentMemory(SessionContext& c, bool (*refreshInfo)(SessionContext&));

}  // namespace zemat
