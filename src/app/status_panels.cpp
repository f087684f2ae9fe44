/*
 * Builds the status bar from three sunken, plain-text label panels. User and folder have fixed
 * widths of 200 and 300, and the activity panel takes what is left.
 */
#include "app/status_panels.h"

namespace zemat::app {

namespace {
QLabel* Panel(QWidget* parent, int width) {
  auto* label = new QLabel(parent);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setContentsMargins(2, 0, 2, 0);
  // A width of 0 leaves the width free; the activity panel uses this together with stretch factor
  // 1.
  if (width > 0) label->setFixedWidth(width);
  // Plain text, so a name or folder that contains '<' is shown literally and not as markup.
  label->setTextFormat(Qt::PlainText);
  return label;
}
}  // namespace

StatusPanels::StatusPanels(QWidget* parent) : QStatusBar(parent) {
  setSizeGripEnabled(false);
  setFixedHeight(19);
  user_ = Panel(this, 200);
  folder_ = Panel(this, 300);
  activity_ = Panel(this, 0);
  addWidget(user_);
  addWidget(folder_);
  addWidget(activity_, 1);
}

void StatusPanels::SetActivity(const QString& text) {
  activity_->setText(text);
  activity_->repaint();
}

}  // namespace zemat::app
