/*
 * A frameless, always-on-top tool window showing a title, a status line or progress bar, and an
 * optional cancel button. ShowPopup sizes it and resets texts and the cancel flag; SetText,
 * SetRange and SetPosition then update it, each running pending events so it repaints and a cancel
 * click or Escape arrives while the caller keeps working.
 */
#include "app/progress_popup.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>

namespace zemat::app {

namespace {
constexpr int kWidth = 284;
constexpr int kHeightWithCancel = 110;
constexpr int kHeightWithoutCancel = 71;
// Inner items are 249 pixels wide, centred with a 17-pixel margin on each side.
constexpr int kInnerWidth = 249;

QLabel* CentredLabel(const QString& text, QWidget* parent, int top) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignCenter);
  label->setGeometry((kWidth - kInnerWidth) / 2, top, kInnerWidth, 15);
  return label;
}
}  // namespace

ProgressPopup::ProgressPopup(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  // The popup takes no part in quitting the application when windows close.
  setAttribute(Qt::WA_QuitOnClose, false);
  // Showing it leaves the focus in the window the user works in.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(kWidth, kHeightWithoutCancel);

  // The panel: single line frame, 4-pixel border, lowered inner bevel.
  frame_ = new QFrame(this);
  frame_->setFrameStyle(QFrame::Box | QFrame::Plain);
  bevel_ = new QFrame(frame_);
  bevel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);

  LabelTitel = CentredLabel(QString(), this, 12);
  QFont bold = LabelTitel->font();
  bold.setBold(true);
  LabelTitel->setFont(bold);
  LabelInfo = CentredLabel(QStringLiteral("- - - "), this, 31);
  Progress = new QProgressBar(this);
  Progress->setGeometry((kWidth - kInnerWidth) / 2, 32, kInnerWidth, 13);
  Progress->setTextVisible(false);
  Progress->setRange(0, 100);
  Progress->hide();
  Labelinfo2 = CentredLabel(QString(), this, 48);
  BtAbbruch = new QPushButton(QStringLiteral("&Abbruch"), this);
  // Centred: (284 - 75) / 2 = 104; its top of 72 fits only the 110-pixel height used with cancel.
  BtAbbruch->setGeometry((kWidth - 75) / 2, 72, 75, 25);
  BtAbbruch->hide();
  frame_->setGeometry(0, 0, kWidth, kHeightWithoutCancel);
  bevel_->setGeometry(4, 4, kWidth - 8, kHeightWithoutCancel - 8);
  connect(BtAbbruch, &QPushButton::clicked, this, &ProgressPopup::Cancel);
  // Escape cancels too, wherever the focus is, while the popup offers its cancel button.
  escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  // Application-wide, since the popup itself never takes focus.
  escape_->setContext(Qt::ApplicationShortcut);
  escape_->setEnabled(false);
  connect(escape_, &QShortcut::activated, this, &ProgressPopup::Cancel);
}

// The flag stays set until the next ShowPopup.
void ProgressPopup::Cancel() {
  cancelled_ = true;
  escape_->setEnabled(false);
  hide();
}

void ProgressPopup::ShowCentred() {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  show();
}

void ProgressPopup::ShowPopup(const QString& title, bool withCancel) {
  BtAbbruch->setVisible(withCancel);
  const int popupHeight = withCancel ? kHeightWithCancel : kHeightWithoutCancel;
  setFixedSize(kWidth, popupHeight);
  frame_->setGeometry(0, 0, kWidth, popupHeight);
  bevel_->setGeometry(4, 4, kWidth - 8, popupHeight - 8);
  LabelInfo->show();
  Progress->hide();
  LabelTitel->setText(title);
  LabelInfo->clear();
  Labelinfo2->clear();
  ShowCentred();
  // Painted at once, since the caller may block before control returns to the event loop.
  repaint();
  cancelled_ = false;
  escape_->setEnabled(withCancel);
}

void ProgressPopup::SetText(const QString& text) {
  // Shown again if hidden, for example after Cancel.
  if (!isVisible()) ShowCentred();
  LabelInfo->setText(text);
  QCoreApplication::processEvents();
}

void ProgressPopup::SetRange(int count) {
  // The bar takes the info line's place: label top 31, bar top 32.
  LabelInfo->hide();
  Progress->show();
  // An empty range would turn the bar into a busy indicator; keep it a plain empty bar.
  Progress->setRange(0, count > 0 ? count : 1);
  QCoreApplication::processEvents();
}

void ProgressPopup::SetPosition(int position) {
  if (!isVisible()) ShowCentred();
  Progress->setValue(position);
  QCoreApplication::processEvents();
}

}  // namespace zemat::app
