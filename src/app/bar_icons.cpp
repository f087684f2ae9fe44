/*
 * Draws a 32 x 32 analyser on a transparent pixmap: a hose, a rounded housing in the given colour
 * with a darker outline, a green display with two lines and a 3 x 3 key pad. Coordinates ending in
 * .5 put the 1-pixel outlines on pixel centres, which keeps the antialiased edges sharp.
 */
#include "app/bar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zemat::app {

QIcon AnalyserIcon(const QColor& body) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);

  // The probe hose leaving the top of the instrument.
  p.setPen(QPen(QColor(60, 60, 60), 2));
  QPainterPath hose;
  hose.moveTo(16, 5);
  hose.cubicTo(16, 0, 27, 0, 27, 6);
  hose.lineTo(27, 14);
  p.drawPath(hose);

  // Housing.
  p.setPen(QPen(body.darker(160), 1));
  p.setBrush(body);
  p.drawRoundedRect(QRectF(8.5, 4.5, 15, 26), 3, 3);

  // Display with two reading lines.
  p.setPen(QPen(QColor(30, 60, 30), 1));
  p.setBrush(QColor(170, 220, 170));
  p.drawRect(QRectF(10.5, 7.5, 11, 8));
  p.setPen(QPen(QColor(30, 60, 30), 1));
  p.drawLine(QPointF(12, 10), QPointF(19, 10));
  p.drawLine(QPointF(12, 13), QPointF(17, 13));

  // Keys.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(235, 235, 235));
  for (int row = 0; row < 3; ++row) {
    // Keys 2.5 wide at a 3.5 pitch: x 11, 14.5 and 18, the last ending at 20.5.
    for (int col = 0; col < 3; ++col) p.drawRect(QRectF(11 + col * 3.5, 18 + row * 3.5, 2.5, 2.5));
  }
  return QIcon(pixmap);
}

}  // namespace zemat::app
