#pragma once
// Panelleft: the left-hand button bar of the main window, a white-to-button-face gradient with
// the page buttons.
#include <QPushButton>
#include <QWidget>

namespace zemat::app {

// A bar button: 127 x 45, hand cursor, an optional icon left of a raised caption.
class BarButton final : public QPushButton {
  Q_OBJECT
 public:
  BarButton(const QString& caption, const QString& toolTip, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class ButtonBar final : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 129;
  explicit ButtonBar(QWidget* parent = nullptr);

  BarButton* BtExit;
  BarButton* BtCustomer;  // family A
  BarButton* BtFamilyB;
  BarButton* BtFamilyC;
  BarButton* BtArchive;  // every readout kept
  BarButton* BtConfig;
  BarButton* BtHelp;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace zemat::app
