#pragma once
// The program's one dialog-style window: the button bar on the left, the hidden-tab
// pages on the right, the status bar below. Its handlers decide when settings are saved and
// which page shows; the instrument work itself is the core's.
#include <QMainWindow>
#include <QPointer>
#include <QStackedWidget>
#include <QUrl>
#include <functional>
#include <string>
#include <vector>

#include "app/archive_page.h"
#include "app/button_bar.h"
#include "app/config_page.h"
#include "app/family_page.h"
#include "app/settings_store.h"
#include "app/status_panels.h"
#include "app/tick_source.h"
#include "instruments/outcome.h"
#include "table/family.h"
#include "station/port_choice.h"

namespace zemat {
class Station;
}

namespace zemat::app {

class QtDesk;

enum class Operation { StartInfo, ExecuteExport, ClearMemory };
using OperationRunner = std::function<Outcome(Station&, Family, Operation)>;

// Runs the core's operation behind a family page button.
Outcome RunCoreOperation(Station& station, Family family, Operation operation);
// FillPortList and ChooseExchangePort probe with the family A exchange's port object.
PortProbe ExchangePortProbe(Station& station);

struct MainWindowSetup {
  SettingsStore* store = nullptr;             // required
  std::string settingsPath;                   // empty: the store's default path
  PortProbe probe;                            // empty: ExchangePortProbe
  std::function<bool(const QUrl&)> openUrl;   // empty: QDesktopServices::openUrl
  OperationRunner runner;                     // empty: RunCoreOperation
};

class MainWindow final : public QMainWindow {
  Q_OBJECT
 public:
  enum class PageId { Konfig, Intro, FamilyA, FamilyB, ServiceB, FamilyC, Archive };

  // FormCreate: program folder, settings path, pages (TabIntro active), LoadSettings, status bar.
  MainWindow(Station& station, QtDesk& desk, MainWindowSetup setup);
  ~MainWindow() override;

  // The left-hand buttons.
  void BtExitClick();
  void BtCustomerClick();
  void BtFamilyBClick();
  void BtFamilyCClick();
  void BtConfigClick();
  void BtHelpClick();
  void BtArchiveClick();

  PageId CurrentPage() const;
  bool ConfigVisited() const { return configVisited_; }
  bool OperationRunning() const { return operationDepth_ > 0; }
  const std::string& ProgramFolder() const { return programFolder_; }

  FamilyPage& FamilyPageOf(Family page);
  ConfigPage& Config() { return *config_; }
  ArchivePage& ArchiveView() { return *archive_; }
  ButtonBar& Bar() { return *bar_; }
  StatusPanels& Status() { return *status_; }
  TickSource& Ticks() { return *ticks_; }
  const PortDiscovery& Ports() const;

  void SetValueLabel(Family page, ValueLabel label, const QString& text);
  // Opens a document or help page with the program the desktop associates with it (tests
  // replace the opener); false when there is none.
  bool OpenUrl(const QUrl& url) { return openUrl_(url); }
  // After an export opened its document: the window comes back to the front.
  void RestoreFromMinimised();
  // The button handlers of the family pages.
  void RunOperation(Family family, Operation operation);

 signals:
  // Ctrl+L: the user wants to see the communication log.
  void commLogRequested();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildPages();
  void ConnectButtons();
  void FormShow();
  // save-if-visited; false when the settings could not be written (the action is abandoned).
  bool SaveIfVisited();
  void SaveFormStorage();
  void RestoreFormStorage();
  void ChooseExchange();
  void EnterFamily(Family page);
  void SetOperationButtonsEnabled(bool enabled);
  // Runs `work` with the operation buttons grey; an exception becomes the general error box.
  // False when another operation is still running (nothing is done).
  bool RunGuarded(const std::function<void()>& work);

  Station& station_;
  QtDesk& desk_;
  SettingsStore& store_;
  std::function<bool(const QUrl&)> openUrl_;
  OperationRunner runner_;

  std::string programFolder_;
  bool configVisited_ = false;
  bool shown_ = false;
  bool formSaved_ = false;
  bool closeRequested_ = false;
  int operationDepth_ = 0;
  WindowPlacement placement_;
  std::vector<std::string> loadWarnings_;  // shown once the window stands

  ButtonBar* bar_;
  QStackedWidget* pages_;
  StatusPanels* status_;
  ConfigPage* config_;
  QWidget* intro_;
  FamilyPage* familyA_;
  FamilyPage* familyB_;
  QWidget* serviceB_;
  FamilyPage* familyC_;
  ArchivePage* archive_;
  TickSource* ticks_;
};

}  // namespace zemat::app
