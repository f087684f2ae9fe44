#include "app/export_progress.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace zemat::app {

namespace {
// The title bar and frame the engine's window sizes include.
constexpr int kFrameHeight = 26;
constexpr int kBarHeight = 16;
}  // namespace

ExportProgressWindow::ExportProgressWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
  setAttribute(Qt::WA_QuitOnClose, false);
  ProgressLabel = new QLabel(this);
  ProgressLabel->setTextFormat(Qt::PlainText);
  ProgressBar = new QProgressBar(this);
  ProgressBar->setTextVisible(false);
}

void ExportProgressWindow::Start(const QString& caption, const QString& text, int width, int height, int maximum) {
  const int clientWidth = std::max(width, 80);
  const int clientHeight = std::max(height - kFrameHeight, kBarHeight + 16);
  setFixedSize(clientWidth, clientHeight);
  setWindowTitle(caption);
  ProgressBar->setRange(0, std::max(maximum, 1));
  ProgressBar->setValue(0);
  const int labelHeight = ProgressLabel->sizeHint().height();
  // The label at the top left and the bar centred in the room below it, or the bar alone in the middle.
  int barTop = 0;
  if (!text.isEmpty()) {
    ProgressLabel->setText(text);
    ProgressLabel->setGeometry(8, 8, clientWidth - 16, labelHeight);
    ProgressLabel->show();
    const int below = 8 + labelHeight;
    barTop = below + std::max(4, (clientHeight - below - kBarHeight) / 2);
  } else {
    ProgressLabel->hide();
    barTop = (clientHeight - kBarHeight) / 2;
  }
  ProgressBar->setGeometry(8, barTop, clientWidth - 16, kBarHeight);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - QPoint(clientWidth / 2, clientHeight / 2));
  }
  show();
  repaint();
}

void ExportProgressWindow::SetPosition(int position) {
  ProgressBar->setValue(position);
  ProgressBar->repaint();
}

}  // namespace zemat::app
