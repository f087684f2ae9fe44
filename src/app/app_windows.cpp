/*
 * Builds the application's top-level objects from an AppSetup and wires them together. The desk
 * gets the main window, popup and comm log, and the station's exchange and session write to the
 * comm log sink. The destructor detaches the windows from the desk again. ApplyProgramLook sets
 * the application font together with its fallbacks.
 */
#include "app/app_windows.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>

#ifdef ZEMAT_WITH_PDF
#include "report/report_renderer.h"
#endif

namespace zemat::app {

// The desk is built first, then the station from it, then the main window from both, so the class
// must declare them in that order.
AppWindows::AppWindows(AppSetup setup)
    : desk(*setup.boxes), station(desk), main(station, desk, std::move(setup.window)) {
  desk.Attach(&main, &popup, &commLog);
  desk.SetTickSource(&main.Ticks());
  // RTF cell edges follow the screen's resolution, as a word processor on this screen lays them out.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    station.engine.DOC_RTF.PixelsPerInch = static_cast<int>(screen->logicalDotsPerInch() + 0.5);
#ifdef ZEMAT_WITH_PDF
  station.engine.RenderReport = report::PdfReportRenderer();
#endif
  station.exchange.SetLog(&commLogSink);
  station.session.SetLog(&commLogSink);
  QObject::connect(&main, &MainWindow::commLogRequested, &commLog, &CommLogWindow::ShowAndRaise);
}

// Clears the desk's pointers before the windows they point to are destroyed.
AppWindows::~AppWindows() { desk.Attach(nullptr, nullptr, nullptr); }

void ApplyProgramLook() {
  // The substitution lists let each requested family resolve to whichever listed font is
  // installed.
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                              QStringLiteral("Arimo"), QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
  QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                                       QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
  QFont font(QStringLiteral("MS Sans Serif"));
  // This is a pixel size, not a point size, so text keeps the same pixel height on any screen
  // resolution.
  font.setPixelSize(11);
  QApplication::setFont(font);
}

}  // namespace zemat::app
