#pragma once
// The program's 100 ms tick. Every tick advances the countdowns of the family A exchange
// and the direct session, which both hang in the Station's TickHub, so one timer drives both.
#include <QObject>
#include <QTimer>

#include "base/ticks.h"

namespace zemat::app {

class TickSource final : public QObject {
  Q_OBJECT
 public:
  explicit TickSource(TickHub& hub, QObject* parent = nullptr);
  // One tick now: the hub's handlers, then `ticked`.
  void Deliver();
  QTimer& Timer() { return timer_; }

 signals:
  void ticked();

 private:
  TickHub& hub_;
  QTimer timer_;
};

}  // namespace zemat::app
