/*
 * Implements the recording fake desk: every call that shows something appends a {kind, text} entry
 * to log in call order, questions and save dialogs take their answers from the front of the
 * scripted queues and fall back to the defaults once a queue is empty, and progress, clipboard and
 * document calls leave their traces in public fields for the test to inspect.
 */
#include "support/fake_desk.h"

namespace zemat::testing {

// Keeps log order; a kind that was never logged yields an empty list.
std::vector<std::string> FakeDesk::Texts(const std::string& kind) const {
  std::vector<std::string> texts;
  for (const auto& entry : log)
    if (entry.kind == kind) texts.push_back(entry.text);
  return texts;
}

void FakeDesk::ShowError(const std::string& message) { log.push_back({"ShowError", message}); }
void FakeDesk::ShowInfo(const std::string& message) { log.push_back({"ShowInfo", message}); }

bool FakeDesk::AskYesNo(const std::string& question) {
  // The question is logged before answering, so it appears even when the default answer is used.
  log.push_back({"AskYesNo", question});
  if (yesNoAnswers.empty()) return defaultYesNo;
  const bool answer = yesNoAnswers.front();
  yesNoAnswers.pop_front();
  return answer;
}

void FakeDesk::ShowGeneralError(const std::string& message) { log.push_back({"ShowGeneralError", message}); }

bool FakeDesk::RunExportSelection(ExportSelection& selection) {
  // Counted and logged even when the hook cancels; with no hook the selection is confirmed
  // unchanged.
  ++exportSelections;
  log.push_back({"RunExportSelection", ""});
  return onExportSelection ? onExportSelection(selection) : true;
}

std::optional<std::string> FakeDesk::AskSaveFileName(const SaveRequest& request) {
  saveDialogs.push_back(request);
  log.push_back({"AskSaveFileName", request.title});
  // An empty queue cancels, and so does a queued nullopt.
  if (saveNames.empty()) return std::nullopt;
  auto name = saveNames.front();
  saveNames.pop_front();
  return name;
}

void FakeDesk::ShowExportProgress(const std::string& caption, const std::string&, int, int, int maximum) {
  exportProgressVisible = true;
  exportProgressMaximum = maximum;
  // Cleared so each progress display holds only its own positions; text, width and height are
  // ignored.
  exportProgressPositions.clear();
  log.push_back({"ShowExportProgress", caption});
}

void FakeDesk::SetExportProgress(int position) { exportProgressPositions.push_back(position); }

void FakeDesk::HideExportProgress() {
  exportProgressVisible = false;
  log.push_back({"HideExportProgress", ""});
}

bool FakeDesk::SetClipboardText(const std::string& text) {
  // An unavailable clipboard keeps its old text and logs nothing.
  if (!clipboardAvailable) return false;
  clipboard = text;
  return true;
}

void FakeDesk::OpenDocument(const std::string& path) {
  openedDocuments.push_back(path);
  log.push_back({"OpenDocument", path});
}

void FakeDesk::RestoreMainWindow() { mainWindowRestored = true; }

}  // namespace zemat::testing
