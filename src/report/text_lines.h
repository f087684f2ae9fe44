#pragma once
// A text broken into the lines that fit a width, the way the report draws every cell: at word
// boundaries, or anywhere inside a word longer than the width.
#include <QFont>
#include <QPaintDevice>
#include <QString>
#include <QStringList>

namespace zemat::report {

QStringList WrapText(const QString& text, const QFont& font, double width, QPaintDevice* device);

}  // namespace zemat::report
