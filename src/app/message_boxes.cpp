#include "app/message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

namespace zemat::app {

namespace {

QMessageBox::Icon IconOf(BoxKind kind) {
  switch (kind) {
    case BoxKind::Error:
    case BoxKind::GeneralError: return QMessageBox::Critical;
    case BoxKind::Info: return QMessageBox::Information;
    case BoxKind::Question: return QMessageBox::Question;
    case BoxKind::Plain: return QMessageBox::NoIcon;
  }
  return QMessageBox::NoIcon;
}

// While an instrument operation shows the hourglass, a box still gets the arrow: the user is
// asked something and must see that the program waits for him.
class ArrowWhileOpen {
 public:
  ArrowWhileOpen() : pushed_(QApplication::overrideCursor() != nullptr) {
    if (pushed_) QApplication::setOverrideCursor(Qt::ArrowCursor);
  }
  ~ArrowWhileOpen() {
    if (pushed_) QApplication::restoreOverrideCursor();
  }
  ArrowWhileOpen(const ArrowWhileOpen&) = delete;
  ArrowWhileOpen& operator=(const ArrowWhileOpen&) = delete;

 private:
  bool pushed_;
};

}  // namespace

bool QtMessageBoxes::Show(BoxKind kind, const QString& title, const QString& text) {
  ArrowWhileOpen arrow;
  QMessageBox box(IconOf(kind), title, text, QMessageBox::NoButton, parent_ ? parent_() : nullptr);
  if (kind == BoxKind::Question) {
    QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    // Every question of the program stands before a step that cannot be undone (erasing, stopping
    // a read): Enter must not take it.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
  }
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
  return true;
}

bool StderrMessageBoxes::Show(BoxKind kind, const QString& title, const QString& text) {
  std::fprintf(stderr, "zemat: [%s] %s\n", title.toLocal8Bit().constData(), text.toLocal8Bit().constData());
  return kind != BoxKind::Question;
}

}  // namespace zemat::app
