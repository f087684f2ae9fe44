/*
 * A repeating 100 ms precise QTimer calls Deliver, which ticks the hub first and then emits
 * ticked.
 */
#include "app/tick_source.h"

namespace zemat::app {

TickSource::TickSource(TickHub& hub, QObject* parent) : QObject(parent), hub_(hub) {
  timer_.setInterval(100);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &TickSource::Deliver);
  timer_.start();
}

void TickSource::Deliver() {
  hub_.Tick();
  emit ticked();
}

}  // namespace zemat::app
