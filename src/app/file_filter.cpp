/*
 * Converts the save dialog's '|'-separated Windows filter into Qt's ';;'-separated form, adding
 * lower-case copies of each pattern.
 */
#include "app/file_filter.h"

#include <QRegularExpression>
#include <QStringList>

namespace zemat::app {

QString QtFileFilter(const QString& windowsFilter) {
  const QStringList parts = windowsFilter.split(QLatin1Char('|'));
  QStringList filters;
  // Reads parts two at a time, so an unpaired last part is dropped: "A|*.a|B" keeps only A.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    // The name often repeats its patterns in brackets; Qt shows the pattern list itself.
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QString name = parts[i];
    name.remove(trailingPatterns);
    name = name.trimmed();
    QStringList patterns;
    for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      // Duplicates are skipped, so an already lower-case pattern such as "*.xls" appears once.
      for (const QString& variant : {pattern.trimmed(), pattern.trimmed().toLower()}) {
        if (!variant.isEmpty() && !patterns.contains(variant)) patterns << variant;
      }
    }
    // A pair whose pattern list is empty yields no filter.
    if (patterns.isEmpty()) continue;
    filters << (name.isEmpty() ? patterns.join(QLatin1Char(' '))
                               : name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
  }
  if (filters.isEmpty()) return QStringLiteral("All files (*)");
  return filters.join(QStringLiteral(";;"));
}

}  // namespace zemat::app
