#pragma once
// The picture of an export format in the selection dialog: a page with the format's mark.
#include <QRect>

class QPainter;

namespace zemat::app {

// `format` is the export type's number (0 HTML, 1 spreadsheet, 2 word processor, 3 text, 4 CSV,
// 5 tab-separated, 6 RTF, 7 DIF, 8 SYLK, 9 clipboard); any other number draws a blank page.
void PaintFormatIcon(QPainter& painter, const QRect& area, int format);

}  // namespace zemat::app
