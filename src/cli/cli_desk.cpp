/*
 * Implements the Desk for a terminal run. Messages and questions go to stderr as UTF-8, clipboard
 * text goes to stdout, and the export dialogs are answered from exportChoice instead of being
 * shown. The progress bar is redrawn on one stderr line with carriage returns, and every other
 * output calls EndBar first to finish that line. ProcessMessages stands in for a window message
 * loop: it waits for input or the next 100 ms tick, then drives the attached TickHub. ShowPopup
 * and HidePopup arm and disarm Ctrl-C as the popup's cancel button.
 */
#include "cli/cli_desk.h"

#include <algorithm>
#include <iostream>

#include "cli/console.h"
#include "cli/terminal_text.h"
#include "export/export_selection.h"

namespace zemat::cli {

namespace {

constexpr auto kTick = std::chrono::milliseconds(100);

}  // namespace

// The first tick falls due one kTick after construction.
CliDesk::CliDesk(std::istream& in, std::ostream& out, std::ostream& err, Terminal terminal)
    : in_(in), out_(out), err_(err), terminal_(terminal), nextTick_(std::chrono::steady_clock::now() + kTick) {}

CliDesk::~CliDesk() {
  // A desk destroyed while a cancellable popup is still shown disarms Ctrl-C here, as HidePopup
  // would.
  if (cancelArmed_) DisarmInterrupt();
}

void CliDesk::ShowError(const std::string& message) {
  EndBar();
  // The count feeds the exit status; ShowInfo is not counted.
  ++errorsShown_;
  err_ << "zemat-export: " << Utf8FromWindows1252(message) << std::endl;
}

void CliDesk::ShowGeneralError(const std::string& message) { ShowError(message); }

void CliDesk::ShowInfo(const std::string& message) {
  EndBar();
  err_ << "zemat-export: " << Utf8FromWindows1252(message) << std::endl;
}

bool CliDesk::AskYesNo(const std::string& question) {
  EndBar();
  const std::string text = Utf8FromWindows1252(question);
  if (assumeYes) {
    err_ << text << " yes (--yes)" << std::endl;
    return true;
  }
  // With no terminal on stdin nobody can answer, so the question is answered no.
  if (!terminal_.stdinIsTerminal) {
    err_ << text << " no (nobody to ask; confirm with --yes)" << std::endl;
    return false;
  }
  err_ << text << " [y/N] " << std::flush;
  std::string answer;
  // End of input counts as no. English and German yes words are accepted; any other answer,
  // including an empty line, is no.
  if (!std::getline(in_, answer)) return false;
  return answer == "y" || answer == "Y" || answer == "yes" || answer == "j" || answer == "J" || answer == "ja";
}

void CliDesk::SetLabel(Family, ValueLabel label, const std::string& text) { labels_[label] = text; }

void CliDesk::ShowPopup(const std::string& title, bool withCancel) {
  EndBar();
  popupText_ = title;
  // A new popup has no range, so no bar is drawn until SetPopupRange.
  popupRange_ = 0;
  popupPosition_ = 0;
  // Ctrl-C during a read that can be cancelled: the first one cancels like the popup's button,
  // a second one ends the program as usual.
  if (withCancel && !cancelArmed_) {
    ArmInterrupt();
    cancelArmed_ = true;
  }
  err_ << Utf8FromWindows1252(title) << (withCancel && terminal_.stderrIsTerminal ? " (Ctrl-C cancels)" : "")
       << std::endl;
}

void CliDesk::SetPopupText(const std::string& text) {
  EndBar();
  popupText_ = text;
  // New text clears the range; the bar returns only after the next SetPopupRange.
  popupRange_ = 0;
  err_ << "  " << Utf8FromWindows1252(text) << std::endl;
}

void CliDesk::SetPopupRange(int count) {
  popupRange_ = count;
  DrawBar();
}

void CliDesk::SetPopupPosition(int position) {
  // An unchanged position does not redraw the bar.
  if (position == popupPosition_) return;
  popupPosition_ = position;
  DrawBar();
}

bool CliDesk::PopupCancelled() { return Interrupted(); }

void CliDesk::HidePopup() {
  EndBar();
  if (cancelArmed_) {
    DisarmInterrupt();
    cancelArmed_ = false;
  }
}

void CliDesk::DrawBar() {
  // Without a terminal a bar would only fill a log file with carriage returns.
  if (!terminal_.stderrIsTerminal || popupRange_ <= 0) return;
  constexpr int kWidth = 30;
  // The position is clamped into 0..range. Range 8 and position 3 give 3*30/8 = 11 '#', 19 '.' and
  // "3/8".
  const int done = std::clamp(popupPosition_, 0, popupRange_);
  const int filled = done * kWidth / popupRange_;
  err_ << "\r  [" << std::string(filled, '#') << std::string(kWidth - filled, '.') << "] " << done << "/"
       << popupRange_ << std::flush;
  barShown_ = true;
}

void CliDesk::EndBar() {
  if (!barShown_) return;
  err_ << std::endl;
  barShown_ = false;
}

bool CliDesk::RunExportSelection(ExportSelection& selection) {
  for (int i = 0; i < static_cast<int>(selection.Items().size()); ++i) {
    // The first item whose type matches --format is chosen; the view style is set only when the
    // engine enables it.
    if (selection.TypeAt(i) != exportChoice.type) continue;
    selection.SelectItem(i);
    if (selection.StyleEnabled()) selection.SetViewStyle(exportChoice.view);
    return true;
  }
  ShowError("The export engine does not offer the chosen format");
  return false;
}

std::optional<std::string> CliDesk::AskSaveFileName(const SaveRequest& request) {
  saveExtension_ = request.defaultExtension;
  // The requested extension is recorded even when no --output was given; in that case the dialog
  // counts as cancelled.
  if (exportChoice.outputPath.empty()) return std::nullopt;
  return exportChoice.outputPath;
}

bool CliDesk::SetClipboardText(const std::string& text) {
  clipboardWritten_ = true;
  // The terminal's clipboard is its output: the text goes to stdout for a pipe or a selection.
  out_ << (terminal_.stdoutIsTerminal ? Utf8FromWindows1252(text) : text) << std::flush;
  return true;
}

void CliDesk::OpenDocument(const std::string& path) {
  opened_.push_back(path);
  OpenWithAssociatedProgram(path);
}

void CliDesk::Tick(std::chrono::steady_clock::time_point now) {
  nextTick_ += kTick;
  // After a long blocking step the missed ticks are not made up for, as with a window timer.
  if (nextTick_ <= now) nextTick_ = now + kTick;
  if (ticks_) ticks_->Tick();
}

void CliDesk::SleepUntilTick() { SleepUntil(nextTick_); }

void CliDesk::ProcessMessages(WaitHandle input) {
  auto now = std::chrono::steady_clock::now();
  // A tick already due runs without waiting, and the call returns; the caller keeps looping.
  if (now >= nextTick_) return Tick(now);
  if (input == kNoWaitHandle) {
    SleepUntilTick();
  } else {
    switch (WaitForInput(input, nextTick_)) {
      case InputWait::Ready: return;        // input to read
      case InputWait::Interrupted: return;  // Ctrl-C: let the caller look at it
      // Input that cannot be waited on would make the loop spin, so the wait sleeps until the tick
      // instead.
      case InputWait::Broken: SleepUntilTick(); break;
      case InputWait::Deadline: break;
    }
  }
  now = std::chrono::steady_clock::now();
  // Reached only after a full wait; the tick runs if its time has come by now.
  if (now >= nextTick_) Tick(now);
}

}  // namespace zemat::cli
