/*
 * Fakes for the window's message boxes and settings file, and a fixture that wires them into a
 * full set of application windows. RecordingBoxes logs each box and answers questions from a
 * queue. MemoryStore keeps one optional Settings in memory and logs the path of every call. Save
 * writes the field selection and port, SaveForm writes the form options, and Load and RestoreForm
 * copy the matching groups back. WindowFixture builds an AppSetup around these fakes, a port probe
 * that finds nothing, a URL opener that records, and a default operation runner, then hands it to
 * AppWindows.
 */
#include "window_fixture.h"

#include <QApplication>

#include "base/text_helpers.h"

namespace zemat::app::testing {

bool RecordingBoxes::Show(BoxKind kind, const QString& title, const QString& text) {
  shown.push_back({kind, title, text});
  // Only questions take an answer; every other kind of box counts as acknowledged.
  if (kind != BoxKind::Question) return true;
  // An empty queue answers no, so a test that queues nothing declines every question.
  if (answers.empty()) return false;
  const bool answer = answers.front();
  answers.pop_front();
  return answer;
}

std::vector<std::string> MemoryStore::Load(const std::string& path, Settings& settings) {
  pathsUsed.push_back(path);
  // With no file the settings stay untouched and no warnings are reported.
  if (!file) return {};
  settings.FieldSelected = file->FieldSelected;
  settings.StoredComport = file->StoredComport;
  settings.ArchiveFile = file->ArchiveFile;
  // ArchiveFile comes back only if a test put it into `file`, since Save does not write it.
  return loadWarnings;
}

void MemoryStore::Save(const std::string& path, const Settings& settings) {
  pathsUsed.push_back(path);
  // The count rises before the failure check, so failed saves are counted too.
  ++saves;
  if (failSave) throw SettingsWriteError(path);
  // The first successful write creates the file, with defaults for every field this call does not
  // set.
  if (!file) file = Settings{};
  file->FieldSelected = settings.FieldSelected;
  // The port is stored only when the selection indexes a listed entry. With three entries,
  // SelectedPortEntry -1 or 3 leaves the stored port as it was. The entry's text is converted with
  // StrToIntLoose.
  if (settings.SelectedPortEntry >= 0 && settings.SelectedPortEntry < static_cast<int>(settings.PortEntries.size())) {
    file->StoredComport = StrToIntLoose(settings.PortEntries[settings.SelectedPortEntry]);
  }
}

// The placement is ignored, so the fake keeps no window geometry.
void MemoryStore::RestoreForm(const std::string& path, Settings& settings, WindowPlacement&) {
  pathsUsed.push_back(path);
  if (!file) return;
  settings.InsertHeadline = file->InsertHeadline;
  settings.InsertUnits = file->InsertUnits;
  settings.TimeStamp = file->TimeStamp;
  settings.NumberRows = file->NumberRows;
  settings.Vers23Protocol = file->Vers23Protocol;
  settings.FastPlusExport = file->FastPlusExport;
  settings.DateFormatIndex = file->DateFormatIndex;
  settings.YearFormatIndex = file->YearFormatIndex;
  settings.DecimalDelimiterIndex = file->DecimalDelimiterIndex;
  settings.TextEncodingIndex = file->TextEncodingIndex;
  settings.Company = file->Company;
  settings.Technician = file->Technician;
}

void MemoryStore::SaveForm(const std::string& path, const Settings& settings, const WindowPlacement&) {
  pathsUsed.push_back(path);
  // Counted before the requested failure, as in Save.
  ++formSaves;
  if (failFormSave) throw SettingsWriteError(path);
  if (!file) file = Settings{};
  file->InsertHeadline = settings.InsertHeadline;
  file->InsertUnits = settings.InsertUnits;
  file->TimeStamp = settings.TimeStamp;
  file->NumberRows = settings.NumberRows;
  file->Vers23Protocol = settings.Vers23Protocol;
  file->FastPlusExport = settings.FastPlusExport;
  file->DateFormatIndex = settings.DateFormatIndex;
  file->YearFormatIndex = settings.YearFormatIndex;
  file->DecimalDelimiterIndex = settings.DecimalDelimiterIndex;
  file->TextEncodingIndex = settings.TextEncodingIndex;
  file->Company = settings.Company;
  file->Technician = settings.Technician;
}

// A shared store lets several fixtures read and write the same in-memory file. Otherwise each
// fixture uses its own.
WindowFixture::WindowFixture(OperationRunner runner, MemoryStore* sharedStore)
    : store(sharedStore ? *sharedStore : ownStore) {
  // The path lies in the fixture's temporary folder. MemoryStore only records it.
  settingsPath = (folder.path() + QStringLiteral("/zemat_it.ini")).toStdString();
  AppSetup setup;
  setup.boxes = &boxes;
  setup.window.store = &store;
  setup.window.settingsPath = settingsPath;
  // No port opens and no cable is found, so no instrument is reached.
  setup.window.probe.canOpen = [](int) { return false; };
  setup.window.probe.findCablePort = [] { return 0; };
  setup.window.openUrl = [this](const QUrl& url) {
    openedUrls.push_back(url);
    // Returning urlsOpen lets a test act as a desktop with no program for the link.
    return urlsOpen;
  };
  // An empty runner is replaced by one that counts its calls and reports Done.
  setup.window.runner = runner ? std::move(runner) : OperationRunner([this](Station&, Family, Operation) {
    ++operationsRun;
    return Outcome::Done;
  });
  windows = std::make_unique<AppWindows>(std::move(setup));
}

WindowFixture::~WindowFixture() = default;

void WindowFixture::Show() {
  windows->main.show();
  // Runs the events queued by show() before Show returns.
  QApplication::processEvents();
}

}  // namespace zemat::app::testing
