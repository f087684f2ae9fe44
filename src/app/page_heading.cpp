/*
 * Builds a page heading: bold text 16 pixels high, maroon through the palette's window-text
 * colour, named "heading" so it can be found by object name.
 */
#include "app/page_heading.h"

#include <QColor>
#include <QFont>
#include <QPalette>

namespace zemat::app {

QLabel* MakePageHeading(const QString& text, QWidget* parent) {
  auto* heading = new QLabel(text, parent);
  heading->setObjectName(QStringLiteral("heading"));
  QFont font = heading->font();
  font.setBold(true);
  font.setPixelSize(16);
  heading->setFont(font);
  QPalette maroon = heading->palette();
  maroon.setColor(QPalette::WindowText, QColor(128, 0, 0));
  heading->setPalette(maroon);
  return heading;
}

}  // namespace zemat::app
