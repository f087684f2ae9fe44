#pragma once
// Answers the modal dialogs of the real window as a technician would: it watches every dialog the
// application opens modally, notes what it showed, and clicks the next scripted answer once the
// dialog's own event loop runs. A dialog nobody scripted is closed with its escape button (the
// answer "&Nein" of a question) and noted all the same, so a test never hangs on it.
#include <QDialog>
#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <string>

namespace zemat::app::testing {

class DialogAnswers final : public QObject {
 public:
  using Answer = std::function<void(QDialog&)>;

  DialogAnswers();
  ~DialogAnswers() override;

  // The answer to the next dialog that opens.
  void Then(Answer answer) { answers_.push_back(std::move(answer)); }
  bool AllAnswered() const { return answers_.empty(); }

  // A message box: clicks the button with this text ("&Ja", "&Nein", "OK").
  static Answer Press(const QString& buttonText);
  // The format dialog: chooses the list item with this text, "Export to file" (or view only)
  // and the export button.
  static Answer ChooseFormat(const QString& item, bool toFile);
  // The save dialog: types the file name and saves.
  static Answer SaveAs(const QString& path);
  // The save dialog: notes the path it offers (folder and suggested name) and saves there.
  static Answer SaveAsOffered(QString& offered);

  // One entry per dialog in the order they opened: "title: text" for a message box, the title
  // for any other dialog.
  QStringList shown;
  // `shown` as one UTF-8 text, the entries joined by " / " (empty when no dialog opened).
  std::string Shown() const { return shown.join(QStringLiteral(" / ")).toStdString(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void AnswerDialog(QDialog& dialog);
  std::deque<Answer> answers_;
};

}  // namespace zemat::app::testing
