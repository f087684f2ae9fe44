/*
 * Records every Desk call into the public vectors and the ordered events log, answers AskYesNo
 * from the scripted deque, and runs virtual time in ProcessMessages against the shared
 * VirtualClock and the attached devices.
 */
#include "virtual_desk.h"

#include <algorithm>

namespace zemat::testing {

std::string VirtualDesk::Label(Family page, ValueLabel label) const {
  auto it = labels.find({static_cast<int>(page), static_cast<int>(label)});
  // Unset labels read as "-", so tests can tell an unset label from one set to an empty string.
  return it == labels.end() ? std::string("-") : it->second;
}

namespace {
// The first line of a message: its text as specified; a second line gives the likely cause.
std::string FirstLine(const std::string& m) { return m.substr(0, m.find('\n')); }
}  // namespace

// errors keeps only the first line, so tests compare against the specified text; errorTexts keeps
// the hint line too. Without a '\n', find gives npos and substr keeps the whole message.
void VirtualDesk::ShowError(const std::string& m) {
  errors.push_back(FirstLine(m));
  errorTexts.push_back(m);
  events.push_back("Error: " + FirstLine(m));
}

void VirtualDesk::ShowInfo(const std::string& m) {
  infos.push_back(m);
  events.push_back("Info: " + m);
}

bool VirtualDesk::AskYesNo(const std::string& q) {
  questions.push_back(q);
  events.push_back("Ask: " + q);
  // An empty script answers No.
  if (yesNoAnswers.empty()) return false;
  const bool answer = yesNoAnswers.front();
  yesNoAnswers.pop_front();
  return answer;
}

void VirtualDesk::ShowGeneralError(const std::string& m) {
  errors.push_back(m);
  events.push_back("GeneralError: " + m);
}

void VirtualDesk::SetLabel(Family page, ValueLabel label, const std::string& text) {
  labels[{static_cast<int>(page), static_cast<int>(label)}] = text;
}

void VirtualDesk::ShowPopup(const std::string& title, bool withCancel) {
  events.push_back("ShowPopup: " + title + (withCancel ? " (cancel)" : ""));
}

bool VirtualDesk::RunExportSelection(ExportSelection&) {
  ++handOffs;
  events.push_back("HandOff");
  return confirmSelection;
}

// Example: clock at 250, next tick at 300, a device's next byte at 270 and nothing ready: the
// clock jumps to 270 and returns without a tick; the next call finds the byte and returns at once.
void VirtualDesk::ProcessMessages(WaitHandle input) {
  ++processCalls;
  if (duringWait) duringWait();
  auto tick = [this] {
    nextTickMs_ += 100;
    ++ticksDelivered;
    if (ticks_) ticks_->Tick();
  };
  // An overdue tick is delivered on its own and the call returns; as nextTickMs_ only grows by 100
  // per tick, a clock far ahead catches up one tick per call.
  if (clock_.NowMs() >= nextTickMs_) return tick();
  // With kNoWaitHandle the devices are ignored both for ready bytes and for arrival times, so the
  // clock goes straight to the next tick.
  if (input != kNoWaitHandle)
    for (auto* device : devices_)
      if (device->Available() > 0) return;
  int64_t next = nextTickMs_;
  if (input != kNoWaitHandle)
    for (auto* device : devices_)
      if (const int64_t at = device->NextArrivalMs(); at >= 0) next = std::min(next, at);
  // AdvanceTo never moves the clock back, so an arrival time already past leaves it where it is.
  clock_.AdvanceTo(next);
  if (clock_.NowMs() >= nextTickMs_) tick();
}

}  // namespace zemat::testing
