#pragma once
// The small frameless popup the readouts show while they talk to an instrument:
// a title, a status line or a progress bar, a second line and an optional cancel button.
// It stays above the main window without blocking it.
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>

namespace zemat::app {

class ProgressPopup final : public QWidget {
  Q_OBJECT
 public:
  explicit ProgressPopup(QWidget* parent = nullptr);

  // Title, status line back (bar hidden), both lines emptied, Cancelled cleared; 110 pixels high
  // with the cancel button, 71 without.
  void ShowPopup(const QString& title, bool withCancel);
  // Shows the popup if hidden and sets the status line.
  void SetText(const QString& text);
  // The bar replaces the status line; `count` is its upper end.
  void SetRange(int count);
  // Shows the popup if hidden and moves the bar.
  void SetPosition(int position);
  bool Cancelled() const { return cancelled_; }
  // What the cancel button does: the read stops before its next exchange.
  void Cancel();
  void HidePopup() { hide(); }

  QLabel* LabelTitel;
  QLabel* LabelInfo;
  QProgressBar* Progress;
  QLabel* Labelinfo2;
  QPushButton* BtAbbruch;

 private:
  void ShowCentred();
  QFrame* frame_;
  QFrame* bevel_;
  QShortcut* escape_;
  bool cancelled_ = false;
};

}  // namespace zemat::app
