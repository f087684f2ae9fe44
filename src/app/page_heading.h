#pragma once
// The bold maroon title every page of the window starts with.
#include <QLabel>
#include <QString>

namespace zemat::app {

QLabel* MakePageHeading(const QString& text, QWidget* parent);

}  // namespace zemat::app
