/*
 * Builds the whole set of program windows with a settings store that never writes, message boxes
 * that go to stderr and URL opening that always fails. It then shows the requested page through
 * the main window's own button handlers. The popup and the format dialog are filled with sample
 * content and grabbed alone; every other page is grabbed from the main window. The image is saved
 * as PNG and the result becomes the exit status.
 */
#include "app/screenshot.h"

#include <QApplication>
#include <QPixmap>
#include <cstdio>

#include "app/app_windows.h"
#include "app/selection_dialog.h"
#include "app/text_codec.h"

namespace zemat::app {

namespace {

// A format list like the engine's, only so the dialog can be looked at without an export.
class SampleChoices final : public FormatChoices {
 public:
  std::string Title() const override { return "Exporting data"; }
  std::string ExportCaption() const override { return "&Export"; }
  std::string CancelCaption() const override { return "&Cancel"; }
  std::string GroupCaption() const override { return " E&xport formats: "; }
  std::string ViewCaption() const override { return "&View only"; }
  std::string FileCaption() const override { return "Export &to file"; }
  std::vector<std::string> Items() const override {
    return {"HTML", "Microsoft Word", "Microsoft Excel", "Text", "Rich Text", "Comma-Separated Text",
            "Tab-Separated Text", "Data Interchange Format", "SYLK Format", "Clipboard"};
  }
  int FormatAt(int index) const override {
    static const int kFormats[] = {0, 2, 1, 3, 6, 4, 5, 7, 8, 9};
    // Indexes outside 0..9 give -1, the same value the icon box starts with.
    return index >= 0 && index < 10 ? kFormats[index] : -1;
  }
  int SelectedIndex() const override { return selected_; }
  void SelectItem(int index) override { selected_ = index; }
  // Only the tenth item turns the view/file choice off.
  bool StyleEnabled() const override { return selected_ != 9; }
  bool ViewStyle() const override { return view_; }
  void SetViewStyle(bool view) override { view_ = view; }

 private:
  // Starts on index 2 with view chosen, so Prepare shows that item and radio.
  int selected_ = 2;
  bool view_ = true;
};

bool Save(const QPixmap& pixmap, const std::string& file) {
  if (pixmap.save(FromLocalPath(file), "PNG")) return true;
  // The failure is reported on stderr and ends as exit status 1.
  std::fprintf(stderr, "zemat: cannot write the screenshot %s\n", file.c_str());
  return false;
}

}  // namespace

int RunScreenshot(const StartOptions& options) {
  ApplyProgramLook();
  FileSettingsStore fileStore;
  ReadOnlySettingsStore store(fileStore);
  StderrMessageBoxes boxes;
  AppSetup setup;
  setup.boxes = &boxes;
  setup.window.store = &store;
  setup.window.settingsPath = options.settingsFile;
  setup.window.openUrl = [](const QUrl&) { return false; };
  AppWindows windows(std::move(setup));
  windows.main.show();
  QApplication::processEvents();  // the first-show steps: form storage, ports

  switch (options.page) {
    case StartPage::Intro: break;
    case StartPage::Config: windows.main.BtConfigClick(); break;
    case StartPage::FamilyA: windows.main.BtCustomerClick(); break;
    case StartPage::FamilyB: windows.main.BtFamilyBClick(); break;
    case StartPage::FamilyC: windows.main.BtFamilyCClick(); break;
    case StartPage::Archive: windows.main.BtArchiveClick(); break;
    case StartPage::Popup: {
      windows.popup.ShowPopup(QStringLiteral("Read Database"), true);
      windows.popup.SetText(QStringLiteral("Record 12 of 250"));
      windows.popup.Labelinfo2->setText(QStringLiteral("QVR 310"));
      QApplication::processEvents();
      // The popup returns early, so only its own widget is grabbed.
      return Save(windows.popup.grab(), options.screenshotFile) ? 0 : 1;
    }
    case StartPage::Selection: {
      SampleChoices choices;
      SelectionDialog& dialog = windows.desk.Selection();
      // Prepare runs alone, with no exec, so no modal loop holds up the run.
      dialog.Prepare(choices);
      dialog.show();
      QApplication::processEvents();
      return Save(dialog.grab(), options.screenshotFile) ? 0 : 1;
    }
  }
  // Lets the page change paint before the grab.
  QApplication::processEvents();
  return Save(windows.main.grab(), options.screenshotFile) ? 0 : 1;
}

}  // namespace zemat::app
