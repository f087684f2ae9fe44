/*
 * Paints an export format's icon inside a given rectangle. PaintFormatIcon centres a square in the
 * area and draws a page with a folded corner. It then overlays a coloured band carrying the mark
 * that kMarks holds at the format's number. The clipboard number instead draws a board holding a
 * smaller page. Numbers 0 to 11 have marks, and any other number gets the bare page. Painter state
 * is saved on entry and restored on each way out.
 */
#include "app/format_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace zemat::app {

namespace {

struct Mark {
  QColor colour;
  const char* text;
};

// By export type number.
constexpr int kClipboard = 9;
// Indexed directly by format number. The clipboard entry's text is empty because only its colour
// is used.
const Mark kMarks[] = {
    {QColor(228, 77, 38), "</>"},   // HTML
    {QColor(33, 115, 70), "X"},     // spreadsheet
    {QColor(43, 87, 154), "W"},     // word processor
    {QColor(90, 90, 90), "TXT"},    // text
    {QColor(120, 90, 20), "a,b"},   // comma-separated
    {QColor(120, 90, 20), "a\u2192b"},  // tab-separated
    {QColor(128, 0, 128), "RTF"},   // rich text
    {QColor(0, 110, 130), "DIF"},
    {QColor(0, 110, 130), "SLK"},
    {QColor(150, 110, 60), ""},     // clipboard
    {QColor(16, 124, 65), "XL"},    // workbook (xlsx)
    {QColor(180, 30, 30), "PDF"},   // hand-over report
};

// The fold is 28% of the page width (a 20 px page folds 5.6 px). Grey text lines start 4 px below
// the fold and repeat every 4 px until 3 px above the bottom.
void PaintPage(QPainter& p, const QRectF& page) {
  const qreal fold = page.width() * 0.28;
  QPainterPath outline;
  outline.moveTo(page.topLeft());
  outline.lineTo(page.right() - fold, page.top());
  outline.lineTo(page.right(), page.top() + fold);
  outline.lineTo(page.bottomRight());
  outline.lineTo(page.bottomLeft());
  outline.closeSubpath();
  p.setPen(QPen(QColor(110, 110, 110), 1));
  p.setBrush(Qt::white);
  p.drawPath(outline);
  QPainterPath corner;
  corner.moveTo(page.right() - fold, page.top());
  corner.lineTo(page.right() - fold, page.top() + fold);
  corner.lineTo(page.right(), page.top() + fold);
  p.setBrush(QColor(225, 225, 225));
  p.drawPath(corner);
  // Text lines on the page.
  p.setPen(QPen(QColor(190, 190, 190), 1));
  for (qreal y = page.top() + fold + 4; y < page.bottom() - 3; y += 4) {
    p.drawLine(QPointF(page.left() + 4, y), QPointF(page.right() - 4, y));
  }
}

void PaintClipboard(QPainter& p, const QRectF& area, const QColor& colour) {
  // The board is inset 15% on each side and 10% at the top. The grey clip straddles its top edge,
  // starting 3 px above it and 7 px tall.
  const QRectF board = area.adjusted(area.width() * 0.15, area.height() * 0.1, -area.width() * 0.15, 0);
  p.setPen(QPen(colour.darker(150), 1));
  p.setBrush(colour);
  p.drawRoundedRect(board, 3, 3);
  PaintPage(p, board.adjusted(4, 6, -4, -4));
  p.setPen(QPen(QColor(80, 80, 80), 1));
  p.setBrush(QColor(200, 200, 200));
  p.drawRoundedRect(QRectF(board.center().x() - board.width() * 0.2, board.top() - 3, board.width() * 0.4, 7), 2, 2);
}

}  // namespace

void PaintFormatIcon(QPainter& painter, const QRect& area, int format) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // The shorter side minus 2 makes the square: a 32 x 24 area gives side 22, placed 5 px in from
  // the left and 1 px down.
  const int side = std::min(area.width(), area.height()) - 2;
  const QRectF square(area.left() + (area.width() - side) / 2.0, area.top() + (area.height() - side) / 2.0, side, side);
  // The clipboard path returns early, so it restores the painter itself.
  if (format == kClipboard) {
    PaintClipboard(painter, square, kMarks[kClipboard].colour);
    painter.restore();
    return;
  }
  // The page is 12% narrower on each side, and the half-pixel insets keep the 1 px outline inside
  // the square.
  const QRectF page = square.adjusted(side * 0.12, 0.5, -side * 0.12, -0.5);
  PaintPage(painter, page);
  if (format >= 0 && format < static_cast<int>(std::size(kMarks))) {
    const Mark& mark = kMarks[format];
    // The band starts at the square's left edge, 45% down. It is 78% of the side wide and 38%
    // tall, so it overlaps the page's left border.
    const QRectF band(square.left(), square.top() + side * 0.45, side * 0.78, side * 0.38);
    painter.setPen(Qt::NoPen);
    painter.setBrush(mark.colour);
    painter.drawRoundedRect(band, 2, 2);
    QFont font = painter.font();
    font.setBold(true);
    // The text is 70% of the band height but at least 7 px; for side 22 the band is about 8.4 px,
    // 5 px of text is too small, so 7 is used.
    font.setPixelSize(std::max(7, static_cast<int>(band.height() * 0.7)));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(band, Qt::AlignCenter, QString::fromUtf8(mark.text));
  }
  painter.restore();
}

}  // namespace zemat::app
