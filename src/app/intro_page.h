#pragma once
// TabIntro: the start page.
#include <QWidget>

namespace zemat::app {

class IntroPage final : public QWidget {
  Q_OBJECT
 public:
  explicit IntroPage(QWidget* parent = nullptr);
};

}  // namespace zemat::app
