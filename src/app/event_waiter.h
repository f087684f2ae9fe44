#pragma once
// The waiting half of Desk::ProcessMessages: returns as soon as the port has input or the next
// 100 ms tick has been delivered, and sleeps in the event loop in between, never spinning.
#include <QObject>
#include <QPointer>
#include <map>
#include <memory>

#include "app/tick_source.h"
#include "base/wait_handle.h"

class QSocketNotifier;

namespace zemat::app {

class EventWaiter final : public QObject {
  Q_OBJECT
 public:
  explicit EventWaiter(QObject* parent = nullptr);
  ~EventWaiter() override;

  // The program's tick. Without one, a wait ends after 100 ms.
  void SetTickSource(TickSource* ticks) { ticks_ = ticks; }

  // Input already queued on `input`: handles pending events and returns. Otherwise runs the event
  // loop (ticks, clicks and repaints go on) until `input` becomes readable or the next tick.
  void Wait(WaitHandle input);

 private:
  struct Watch;
  Watch& WatchFor(WaitHandle input);
  void SleepWithoutLoop(WaitHandle input);

  QPointer<TickSource> ticks_;
  // One notifier per descriptor, reused by every wait on it; enabled only while a wait runs,
  // because a readable descriptor would otherwise wake the loop again and again.
  std::map<WaitHandle, std::unique_ptr<Watch>> watches_;
};

}  // namespace zemat::app
