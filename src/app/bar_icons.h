#pragma once
// The small analyser pictures on the family B and C buttons, drawn rather than shipped as files.
#include <QIcon>

namespace zemat::app {

// A hand-held analyser with a display and keys; `body` gives the family its colour.
QIcon AnalyserIcon(const QColor& body);

}  // namespace zemat::app
