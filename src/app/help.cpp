/*
 * Picks the Help target: the compiled help file when a viewer exists, else the shipped HTML page
 * at its topic anchor, else nothing.
 */
#include "app/help.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zemat::app {

bool ChmViewerAvailable() {
#ifdef _WIN32
  return true;
#else
  // Outside Windows, a viewer counts only if one of these names is found as an executable on the
  // search path.
  for (const char* viewer : {"xchm", "kchmviewer", "chmsee", "uchmviewer"}) {
    if (!QStandardPaths::findExecutable(QString::fromLatin1(viewer)).isEmpty()) return true;
  }
  return false;
#endif
}

QString ShippedHelpPage(const QString& programFolder) {
  const QDir folder(programFolder);
  // The folder beside the program is tried before the installation's share path.
  for (const QString& candidate : {QStringLiteral("help/index.html"), QStringLiteral("../share/zemat/help/index.html")}) {
    const QFileInfo page(folder.filePath(candidate));
    // The canonical path resolves the ".." of the installation candidate.
    if (page.isFile()) return page.canonicalFilePath();
  }
  return {};
}

QUrl HelpUrl(const QString& programFolder, bool chmViewerAvailable) {
  const QFileInfo chm(QDir(programFolder).filePath(QString::fromLatin1(kHelpFileName)));
  // The compiled help is chosen only when a viewer exists and the file is present.
  if (chmViewerAvailable && chm.isFile()) return QUrl::fromLocalFile(chm.absoluteFilePath());
  const QString page = ShippedHelpPage(programFolder);
  if (page.isEmpty()) return {};
  QUrl url = QUrl::fromLocalFile(page);
  url.setFragment(QString::fromLatin1(kHelpTopicAnchor));
  return url;
}

}  // namespace zemat::app
