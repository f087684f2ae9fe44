/*
 * Builds the start page: a white panel with two centred navy titles, placed a little above the
 * middle.
 */
#include "app/intro_page.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zemat::app {

namespace {
// Uses Arial at a fixed pixel size in navy, centred.
QLabel* Title(const QString& text, int pixelSize, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(pixelSize);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(0, 0, 128));  // navy
  label->setPalette(palette);
  label->setAlignment(Qt::AlignCenter);
  return label;
}
}  // namespace

IntroPage::IntroPage(QWidget* parent) : QWidget(parent) {
  auto* panel = new QWidget(this);
  // Without auto-fill, the white Window colour set below would not be painted.
  panel->setAutoFillBackground(true);
  QPalette white = panel->palette();
  white.setColor(QPalette::Window, Qt::white);
  panel->setPalette(white);

  auto* titles = new QVBoxLayout(panel);
  // Stretches of 2 above and 3 below set the titles slightly above the vertical centre.
  titles->addStretch(2);
  titles->addWidget(Title(QStringLiteral("ZEMAT IT"), 48, panel));
  titles->addSpacing(8);
  titles->addWidget(Title(QStringLiteral("Data export tool"), 37, panel));
  titles->addStretch(3);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  outer->addWidget(panel);
}

}  // namespace zemat::app
