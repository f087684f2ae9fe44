/*
 * Draws the main window's left bar and its buttons. BarButton lets the style draw only the bevel,
 * then paints the icon and a raised caption itself as one centred unit that moves down and right
 * by one pixel while pressed. ButtonBar creates the seven buttons at fixed positions and paints
 * its own gradient behind them.
 */
#include "app/button_bar.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "app/bar_icons.h"

namespace zemat::app {

namespace {
constexpr int kButtonWidth = 127;
constexpr int kButtonHeight = 45;
constexpr int kIconSize = 32;
constexpr int kIconGap = 6;
}  // namespace

BarButton::BarButton(const QString& caption, const QString& toolTip, QWidget* parent) : QPushButton(caption, parent) {
  setFixedSize(kButtonWidth, kButtonHeight);
  setCursor(Qt::PointingHandCursor);
  setToolTip(toolTip);
  setFocusPolicy(Qt::TabFocus);
  QFont captionFont = font();
  captionFont.setPixelSize(12);
  setFont(captionFont);
  setIconSize(QSize(kIconSize, kIconSize));
}

void BarButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // Clearing text and icon keeps the style from drawing them a second time over the custom ones.
  option.text.clear();
  option.icon = QIcon();
  painter.drawControl(QStyle::CE_PushButtonBevel, option);

  // Icon and caption are centred together, the caption lines left-aligned beside the icon.
  const QFontMetrics metrics(font());
  // Measured as a block, so a two-line caption such as the WL one counts with its wider line.
  const QRect textSize = metrics.boundingRect(QRect(0, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, text());
  const bool hasIcon = !icon().isNull();
  // Example: a 60-pixel caption with an icon makes a 98-pixel unit, so x = (127 - 98) / 2 = 14.
  // The icon goes at 14 and the caption at 14 + 38 = 52.
  const int unitWidth = textSize.width() + (hasIcon ? kIconSize + kIconGap : 0);
  int x = (width() - unitWidth) / 2;
  const int shift = isDown() ? 1 : 0;
  if (hasIcon) {
    // The greyed form of the icon is used while the button is disabled.
    const QPixmap pixmap = icon().pixmap(kIconSize, kIconSize, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    painter.drawPixmap(x + shift, (height() - kIconSize) / 2 + shift, pixmap);
    x += kIconSize + kIconGap;
  }
  const QRect textRect(x + shift, shift, textSize.width() + 2, height());
  const int flags = Qt::AlignLeft | Qt::AlignVCenter;
  // Raised caption: a light copy one pixel down and right under the text.
  painter.setPen(palette().color(QPalette::Light));
  painter.drawText(textRect.translated(1, 1), flags, text());
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  painter.drawText(textRect, flags, text());
}

ButtonBar::ButtonBar(QWidget* parent) : QWidget(parent) {
  setFixedWidth(kWidth);
  BtExit = new BarButton(QStringLiteral("Exit"), QStringLiteral("leave programm"), this);
  BtCustomer = new BarButton(QStringLiteral("QVR 310"), QStringLiteral("Switch to QVR 310 data export"), this);
  BtFamilyB = new BarButton(QStringLiteral(" RZ470"), QStringLiteral("switch RZ470 data export"), this);
  BtFamilyC = new BarButton(QStringLiteral(" WL6100\n WL9100"), QStringLiteral("switch WLxxxx data export"), this);
  BtArchive = new BarButton(QStringLiteral("Archive"), QStringLiteral("Every readout kept: see, export again, compare"), this);
  BtConfig = new BarButton(QStringLiteral("Configuration"), QStringLiteral("Configuration output."), this);
  BtHelp = new BarButton(QStringLiteral("Help text"), QStringLiteral("show helpfile"), this);
  BtFamilyB->setIcon(AnalyserIcon(QColor(214, 96, 40)));
  BtFamilyC->setIcon(AnalyserIcon(QColor(46, 104, 178)));

  // A 22-pixel spacer above Exit, 19 pixels after it, 18 pixels before Configuration.
  constexpr int kLeft = (kWidth - kButtonWidth) / 2;
  // kLeft is (129 - 127) / 2 = 1. Exit sits at y 22. The four family buttons touch each other at
  // 86, 131, 176 and 221, Configuration follows at 284 and Help at 329.
  int y = 22;
  BtExit->move(kLeft, y);
  y += kButtonHeight + 19;
  for (BarButton* family : {BtCustomer, BtFamilyB, BtFamilyC, BtArchive}) {
    family->move(kLeft, y);
    y += kButtonHeight;
  }
  y += 18;
  BtConfig->move(kLeft, y);
  y += kButtonHeight;
  BtHelp->move(kLeft, y);
}

void ButtonBar::paintEvent(QPaintEvent*) {
  // White at the top to the button face at the bottom, in 64 bands.
  constexpr int kSteps = 64;
  QPainter painter(this);
  const QColor top(Qt::white);
  const QColor bottom = palette().color(QPalette::Button);
  for (int i = 0; i < kSteps; ++i) {
    // Integer bounds cover the whole height without gaps or overlaps: at 640 pixels each band is
    // 10 high.
    const int y0 = height() * i / kSteps;
    const int y1 = height() * (i + 1) / kSteps;
    // Dividing by kSteps - 1 makes band 0 pure white and band 63 exactly the button face.
    const auto mix = [i](int a, int b) { return a + (b - a) * i / (kSteps - 1); };
    painter.fillRect(0, y0, width(), y1 - y0,
                     QColor(mix(top.red(), bottom.red()), mix(top.green(), bottom.green()), mix(top.blue(), bottom.blue())));
  }
}

}  // namespace zemat::app
