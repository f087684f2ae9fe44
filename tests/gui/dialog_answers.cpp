/*
 * Scripts the answers to modal dialogs in GUI tests. The constructor installs an application-wide
 * event filter. On each Show event of a modal top-level QDialog, the filter records the title
 * (plus the text for a message box) in shown, then queues a zero-delay timer so that AnswerDialog
 * runs inside the dialog's own exec loop. AnswerDialog takes the next Answer from the front of the
 * queue. With none left it closes the dialog unanswered, and an answer that leaves the dialog
 * visible is reported as a failure and then closed. The destructor removes the filter and fails
 * the test if any answers were never used.
 */
#include "dialog_answers.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "app/selection_dialog.h"

namespace zemat::app::testing {

namespace {

// A message box with an escape button is closed through that button, which gives the same result
// as pressing Escape. Every other dialog is rejected.
void CloseUnanswered(QDialog& dialog) {
  if (auto* box = qobject_cast<QMessageBox*>(&dialog); box && box->escapeButton()) {
    box->escapeButton()->click();
    return;
  }
  dialog.reject();
}

}  // namespace

DialogAnswers::DialogAnswers() { QApplication::instance()->installEventFilter(this); }

DialogAnswers::~DialogAnswers() {
  QApplication::instance()->removeEventFilter(this);
  EXPECT_TRUE(answers_.empty()) << answers_.size() << " scripted answers left over; dialogs seen: " << Shown();
}

bool DialogAnswers::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show) return false;
  auto* dialog = qobject_cast<QDialog*>(watched);
  if (!dialog || !dialog->isWindow() || !dialog->isModal()) return false;
  if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
    shown << box->windowTitle() + QStringLiteral(": ") + box->text();
  } else {
    shown << dialog->windowTitle();
  }
  // The Show event comes before exec() enters its loop: answer from inside that loop.
  QPointer<QDialog> guarded(dialog);
  // Using the dialog as the timer's context drops the timer if the dialog goes first. The QPointer
  // also skips the answer if the dialog was destroyed before the lambda ran.
  QTimer::singleShot(0, dialog, [this, guarded] {
    if (guarded) AnswerDialog(*guarded);
  });
  // Returning false lets the Show event reach the dialog unchanged.
  return false;
}

void DialogAnswers::AnswerDialog(QDialog& dialog) {
  if (answers_.empty()) {
    CloseUnanswered(dialog);
    return;
  }
  Answer answer = std::move(answers_.front());
  answers_.pop_front();
  answer(dialog);
  // An answer that did not fit this dialog must not leave it open.
  if (dialog.isVisible()) {
    ADD_FAILURE() << "the scripted answer did not close \"" << shown.back().toStdString() << "\"";
    CloseUnanswered(dialog);
  }
}

// The button text must match exactly, mnemonic ampersand included. When nothing matches, or the
// dialog is not a message box, nothing is clicked, and AnswerDialog then reports the dialog still
// open.
DialogAnswers::Answer DialogAnswers::Press(const QString& buttonText) {
  return [buttonText](QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    if (!box) return;
    for (QAbstractButton* button : box->buttons()) {
      if (button->text() == buttonText) {
        button->click();
        return;
      }
    }
  };
}

DialogAnswers::Answer DialogAnswers::ChooseFormat(const QString& item, bool toFile) {
  return [item, toFile](QDialog& dialog) {
    auto* selection = qobject_cast<SelectionDialog*>(&dialog);
    if (!selection) return;
    const int index = selection->SelectionCombo->findText(item);
    if (index < 0) return;
    selection->SelectionCombo->setCurrentIndex(index);
    (toFile ? selection->rdo_File : selection->rdo_View)->click();
    selection->btn_Selection->click();
  };
}

DialogAnswers::Answer DialogAnswers::SaveAs(const QString& path) {
  return [path](QDialog& dialog) {
    auto* files = qobject_cast<QFileDialog*>(&dialog);
    if (!files) return;
    files->selectFile(path);
    dialog.accept();  // QFileDialog's own accept, as the save button calls it
  };
}

DialogAnswers::Answer DialogAnswers::SaveAsOffered(QString& offered) {
  // offered is captured by reference, so the caller's string must outlive the queued answer.
  return [&offered](QDialog& dialog) {
    auto* files = qobject_cast<QFileDialog*>(&dialog);
    if (!files || files->selectedFiles().isEmpty()) return;
    offered = files->selectedFiles().front();
    dialog.accept();
  };
}

}  // namespace zemat::app::testing
