#include "app/comm_log_window.h"

#include <QVBoxLayout>

namespace zemat::app {

namespace {
// A long session must not eat the memory of a service laptop; the oldest lines go first.
constexpr int kMaxLines = 20000;
}  // namespace

CommLogWindow::CommLogWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setAttribute(Qt::WA_QuitOnClose, false);
  setWindowTitle(QStringLiteral("Kommunikation"));
  resize(421, 473);
  Memo = new QPlainTextEdit(this);
  Memo->setReadOnly(true);
  Memo->setMaximumBlockCount(kMaxLines);
  Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont fixed(QStringLiteral("Monospace"));
  fixed.setStyleHint(QFont::TypeWriter);
  fixed.setPixelSize(12);
  Memo->setFont(fixed);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Memo);
}

void CommLogWindow::AppendLine(const QString& line) {
  // Commands come as sent, with their CR. A Windows memo shows that CR as nothing; here it would
  // start an empty line after every command.
  QString shown = line;
  while (shown.endsWith(QLatin1Char('\r')) || shown.endsWith(QLatin1Char('\n'))) shown.chop(1);
  Memo->appendPlainText(shown);
}

void CommLogWindow::ShowAndRaise() {
  show();
  raise();
  activateWindow();
}

}  // namespace zemat::app
