#pragma once
// The Help button's target: the compiled help "Zemat_it.chm" in the program folder when a viewer
// for it is installed, otherwise the help page that ships with the program, at topic 101.
#include <QString>
#include <QUrl>

namespace zemat::app {

inline constexpr const char* kHelpFileName = "Zemat_it.chm";
inline constexpr const char* kHelpTopicAnchor = "context-101";

// True when the system can show a compiled help file (always on Windows; on Linux one of the
// usual viewers is installed).
bool ChmViewerAvailable();

// The shipped help page: help/index.html beside the program, or share/zemat/help/index.html of an
// installation. Empty when neither exists.
QString ShippedHelpPage(const QString& programFolder);

// What the Help button opens; an empty URL when there is no help at all.
QUrl HelpUrl(const QString& programFolder, bool chmViewerAvailable);

}  // namespace zemat::app
