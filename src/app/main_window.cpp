#include "app/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QShortcut>

#include "app/header_options.h"
#include "app/help.h"
#include "app/intro_page.h"
#include "app/qt_desk.h"
#include "app/text_codec.h"
#include "base/program_folder.h"
#include "base/text_helpers.h"
#include "config/settings_location.h"
#include "link/usb_cable.h"
#include "station/station.h"

namespace zemat::app {

namespace {

constexpr int kClientWidth = 658;
constexpr int kClientHeight = 481;
const char* const kCaption = "Halvorn QVR   .   ZEMAT it 3.2,004";

// RAII: the family operation buttons stay disabled while an operation runs, whatever way it ends.
class OperationScope {
 public:
  OperationScope(int& depth, std::function<void(bool)> enable) : depth_(depth), enable_(std::move(enable)) {
    if (depth_++ == 0) enable_(false);
  }
  ~OperationScope() {
    if (--depth_ == 0) enable_(true);
  }
  OperationScope(const OperationScope&) = delete;
  OperationScope& operator=(const OperationScope&) = delete;

 private:
  int& depth_;
  std::function<void(bool)> enable_;
};

}  // namespace

Outcome RunCoreOperation(Station& station, Family family, Operation operation) {
  switch (operation) {
    case Operation::StartInfo: return station.StartInfo(family);
    case Operation::ExecuteExport: return station.ExecuteExport(family);
    case Operation::ClearMemory: return station.ClearMemory(family);
  }
  return Outcome::Failed;
}

MainWindow::MainWindow(Station& station, QtDesk& desk, MainWindowSetup setup)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      station_(station),
      desk_(desk),
      store_(*setup.store),
      openUrl_(setup.openUrl ? std::move(setup.openUrl) : [](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      runner_(setup.runner ? std::move(setup.runner) : RunCoreOperation) {
  // The Station probes through the exchange's port object; tests hand in a fixture.
  if (setup.probe.canOpen) station_.probe = std::move(setup.probe);
  // FormCreate, in its order.
  configVisited_ = false;
  programFolder_ = zemat::ProgramFolder();
  station_.settingsPath = setup.settingsPath.empty() ? store_.DefaultPath(programFolder_) : setup.settingsPath;

  setFixedSize(kClientWidth, kClientHeight);
  BuildPages();
  pages_->setCurrentWidget(intro_);

  try {
    loadWarnings_ = store_.Load(station_.settingsPath, station_.settings);
  } catch (const std::exception&) {
    // An unreadable file leaves the built-in defaults, without a message.
  }
  config_->ShowSettings();
  // Readouts are kept where the settings say (by default in the user's data folder).
  station_.archive.SetPath(ArchiveSupported() ? ArchivePathOf(station_.settings.ArchiveFile, station_.settingsPath)
                                              : std::string());
  bar_->BtArchive->setVisible(ArchiveSupported());

  status_->SetUser(FromCp1252(WindowsUserName()));
  status_->SetFolder(FromLocalPath(programFolder_));

  ticks_ = new TickSource(station_.ticks, this);
  ConnectButtons();
  auto* showLog = new QShortcut(QKeySequence(QStringLiteral("Ctrl+L")), this);
  connect(showLog, &QShortcut::activated, this, &MainWindow::commLogRequested);
}

MainWindow::~MainWindow() {
  // The form storage is written once more when the window goes without having been closed.
  if (!formSaved_) {
    try {
      store_.SaveForm(station_.settingsPath, station_.settings, placement_);
    } catch (...) {
      // Nobody is left to tell; the values of this run are lost, the file stays as it was.
    }
  }
}

void MainWindow::BuildPages() {
  auto* central = new QWidget(this);
  auto* row = new QHBoxLayout(central);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  bar_ = new ButtonBar(central);
  pages_ = new QStackedWidget(central);
  row->addWidget(bar_);
  row->addWidget(pages_, 1);
  setCentralWidget(central);

  config_ = new ConfigPage(station_.settings, pages_);
  intro_ = new IntroPage(pages_);
  familyA_ = new FamilyPage(Family::A, pages_);
  familyB_ = new FamilyPage(Family::B, pages_);
  // Kept for the page order of the original window; no button leads to it and the readouts need
  // no holders in it.
  serviceB_ = new QWidget(pages_);
  familyC_ = new FamilyPage(Family::C, pages_);
  archive_ = new ArchivePage(station_, [this](const std::function<void()>& work) { RunGuarded(work); }, pages_);
  for (QWidget* page : {static_cast<QWidget*>(config_), intro_, static_cast<QWidget*>(familyA_),
                        static_cast<QWidget*>(familyB_), serviceB_, static_cast<QWidget*>(familyC_),
                        static_cast<QWidget*>(archive_)}) {
    pages_->addWidget(page);
  }

  status_ = new StatusPanels(this);
  setStatusBar(status_);
}

void MainWindow::ConnectButtons() {
  connect(bar_->BtExit, &QPushButton::clicked, this, &MainWindow::BtExitClick);
  connect(bar_->BtCustomer, &QPushButton::clicked, this, &MainWindow::BtCustomerClick);
  connect(bar_->BtFamilyB, &QPushButton::clicked, this, &MainWindow::BtFamilyBClick);
  connect(bar_->BtFamilyC, &QPushButton::clicked, this, &MainWindow::BtFamilyCClick);
  connect(bar_->BtConfig, &QPushButton::clicked, this, &MainWindow::BtConfigClick);
  connect(bar_->BtHelp, &QPushButton::clicked, this, &MainWindow::BtHelpClick);
  connect(bar_->BtArchive, &QPushButton::clicked, this, &MainWindow::BtArchiveClick);

  const std::pair<FamilyPage*, Family> families[] = {
      {familyA_, Family::A}, {familyB_, Family::B}, {familyC_, Family::C}};
  for (const auto& [page, family] : families) {
    connect(page->BtInfo, &QPushButton::clicked, this, [this, f = family] { RunOperation(f, Operation::StartInfo); });
    connect(page->BtExport, &QPushButton::clicked, this,
            [this, f = family] { RunOperation(f, Operation::ExecuteExport); });
    connect(page->BtClear, &QPushButton::clicked, this, [this, f = family] { RunOperation(f, Operation::ClearMemory); });
  }
  connect(config_, &ConfigPage::headerOptionClicked, this, [this] { SyncHeaderOptions(station_); });
}

MainWindow::PageId MainWindow::CurrentPage() const { return static_cast<PageId>(pages_->currentIndex()); }

FamilyPage& MainWindow::FamilyPageOf(Family page) {
  switch (page) {
    case Family::A: return *familyA_;
    case Family::B: return *familyB_;
    case Family::C: return *familyC_;
  }
  return *familyA_;
}

void MainWindow::SetValueLabel(Family page, ValueLabel label, const QString& text) {
  FamilyPageOf(page).SetValue(label, text);
}

void MainWindow::RestoreFromMinimised() {
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

// ---- creation, show and close ----

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  // The form storage comes back before the window's own show step.
  RestoreFormStorage();
  setWindowTitle(QString::fromLatin1(kCaption));
  // The port probing and its possible message wait until the window stands on the screen.
  QMetaObject::invokeMethod(this, &MainWindow::FormShow, Qt::QueuedConnection);
}

void MainWindow::RestoreFormStorage() {
  const Settings before = station_.settings;
  WindowPlacement stored;
  try {
    store_.RestoreForm(station_.settingsPath, station_.settings, stored);
  } catch (const std::exception& error) {
    desk_.ShowGeneralError(error.what());
  }
  config_->ShowSettings();
  // A restored check box that changes its state counts as a click.
  const Settings& after = station_.settings;
  if (before.InsertHeadline != after.InsertHeadline || before.InsertUnits != after.InsertUnits ||
      before.TimeStamp != after.TimeStamp || before.NumberRows != after.NumberRows ||
      before.Vers23Protocol != after.Vers23Protocol) {
    SyncHeaderOptions(station_);
  }

  // A stored position off every screen (a monitor unplugged since) falls back to the centre.
  const QPoint stored_position(stored.left, stored.top);
  const bool onScreen = stored.left >= 0 && stored.top >= 0 && QGuiApplication::screenAt(stored_position) != nullptr;
  if (onScreen) {
    move(stored_position);
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  }
  placement_ = stored;
}

const PortDiscovery& MainWindow::Ports() const { return station_.ports; }

void MainWindow::FormShow() {
  // What was left out of a hand-edited settings file, told once, before a port it may have
  // pinned is missed.
  if (!loadWarnings_.empty()) {
    std::string text;
    for (const std::string& line : loadWarnings_) text += (text.empty() ? "" : "\n") + line;
    loadWarnings_.clear();
    desk_.ShowError(text);
  }
  station_.FillPortList();
  ChooseExchange();
  config_->ShowSettings();
  config_->ShowCableLabel(station_.ports.CableLabel);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Closing in the middle of an instrument operation would leave its port open and its wait loop
  // running: once the user agrees, the read stops at its next exchange (its port closed, the
  // line speed restored), nothing is exported, and the window closes when the operation ends.
  if (operationDepth_ > 0) {
    event->ignore();
    if (closeRequested_ || !desk_.AskYesNo("A read is running. Stop it and exit?")) return;
    closeRequested_ = true;
    station_.exitRequested = true;
    desk_.StopReads();
    return;
  }
  if (!SaveIfVisited()) {
    event->ignore();
    return;
  }
  SaveFormStorage();
  event->accept();
}

void MainWindow::SaveFormStorage() {
  placement_.left = x();
  placement_.top = y();
  placement_.maximized = false;
  formSaved_ = true;
  try {
    store_.SaveForm(station_.settingsPath, station_.settings, placement_);
  } catch (const std::exception& error) {
    desk_.ShowGeneralError(error.what());
  }
}

bool MainWindow::SaveIfVisited() {
  if (!configVisited_) return true;
  // Cleared before the attempt: after a failure, repeating the action goes ahead without saving.
  configVisited_ = false;
  try {
    store_.Save(station_.settingsPath, station_.settings);
    return true;
  } catch (const std::exception& error) {
    desk_.ShowGeneralError(error.what());
    return false;
  }
}

// ---- the left-hand buttons ----

void MainWindow::BtExitClick() {
  if (!SaveIfVisited()) return;
  close();
}

void MainWindow::EnterFamily(Family page) {
  if (!SaveIfVisited()) return;
  FamilyPage& target = FamilyPageOf(page);
  pages_->setCurrentWidget(&target);
  target.EmptyValues();
}

void MainWindow::BtCustomerClick() { EnterFamily(Family::A); }
void MainWindow::BtFamilyBClick() { EnterFamily(Family::B); }
void MainWindow::BtFamilyCClick() { EnterFamily(Family::C); }

void MainWindow::BtConfigClick() {
  pages_->setCurrentWidget(config_);
  ChooseExchange();
  configVisited_ = true;
  config_->ShowSettings();
  config_->ShowCableLabel(station_.ports.CableLabel);
}

void MainWindow::ChooseExchange() {
  // While an operation holds the exchange port, probing it would reconfigure an open port; the
  // next family A operation chooses again anyway.
  if (operationDepth_ > 0) return;
  station_.ChooseExchangePort();
}

void MainWindow::BtHelpClick() {
  if (!SaveIfVisited()) return;
  const QUrl url = HelpUrl(FromLocalPath(programFolder_), ChmViewerAvailable());
  if (url.isEmpty()) {
    desk_.ShowError("The help file is not installed.");
    return;
  }
  if (!openUrl_(url)) desk_.ShowError("No program found to show the help file " + ToCp1252(url.toLocalFile()));
}

void MainWindow::BtArchiveClick() {
  if (!SaveIfVisited()) return;
  pages_->setCurrentWidget(archive_);
  archive_->Refresh();
}

// ---- the family operations ----

void MainWindow::SetOperationButtonsEnabled(bool enabled) {
  for (FamilyPage* page : {familyA_, familyB_, familyC_}) page->SetOperationsEnabled(enabled);
  archive_->SetOperationsEnabled(enabled);
}

bool MainWindow::RunGuarded(const std::function<void()>& work) {
  // A click queued before the buttons went grey must not start a second operation on the port.
  if (operationDepth_ > 0) return false;
  {
    OperationScope scope(operationDepth_, [this](bool enabled) { SetOperationButtonsEnabled(enabled); });
    try {
      work();
    } catch (const std::exception& error) {
      desk_.ShowGeneralError(error.what());
    } catch (...) {
      desk_.ShowGeneralError("Unexpected error");
    }
  }
  if (closeRequested_) {
    closeRequested_ = false;
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
  }
  return true;
}

void MainWindow::RunOperation(Family family, Operation operation) {
  const bool ran = RunGuarded([&] {
    station_.lastArchivedId.reset();
    runner_(station_, family, operation);
  });
  // What was read (for an export, or to keep it before a clear) is waiting on the archive page,
  // selected.
  if (ran && station_.lastArchivedId)
    archive_->SelectReadout(*station_.lastArchivedId);
}

}  // namespace zemat::app
