#pragma once
// The hidden window with the communication log of the instrument exchanges.
// Ctrl+L on the main window shows it; the exchanges append their lines whether it is seen or not.
#include <QPlainTextEdit>
#include <QWidget>

namespace zemat::app {

class CommLogWindow final : public QWidget {
  Q_OBJECT
 public:
  explicit CommLogWindow(QWidget* parent = nullptr);
  // One line of the log; the CR a command was sent with ends it instead of adding an empty line.
  void AppendLine(const QString& line);
  void ShowAndRaise();

  QPlainTextEdit* Memo;
};

}  // namespace zemat::app
