/*
 * Breaks a cell's text into lines that fit a width given in the device's units. Control characters
 * are first mapped (line ends become Qt line separators, other control characters become blanks),
 * then QTextLayout wraps the text, and each line's text is returned trimmed.
 */
#include "report/text_lines.h"

#include <QTextLayout>
#include <QTextOption>

namespace zemat::report {

namespace {

// Line ends in a cell break its lines; other control characters draw as a blank.
QString Drawable(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // A CR directly before an LF is skipped, so CRLF makes a single break.
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    if (c == u'\r' || c == u'\n')
      out += QChar::LineSeparator;
    else if (c.unicode() < 0x20 || c.unicode() == 0x7f)
      out += u' ';
    else
      out += c;
  }
  return out;
}

}  // namespace

QStringList WrapText(const QString& cell, const QFont& font, double width, QPaintDevice* device) {
  // An empty cell still yields one empty line, so its row keeps a line's height.
  if (cell.isEmpty()) return {QString()};
  const QString text = Drawable(cell);
  QTextLayout layout(text, font, device);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    lines << text.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

}  // namespace zemat::report
