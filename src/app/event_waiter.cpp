#include "app/event_waiter.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#ifndef _WIN32
#include <poll.h>
#endif

namespace zemat::app {

namespace {

constexpr int kTickMs = 100;

// True when `input` can be read without blocking (bytes queued, or the device has gone).
bool InputQueued(WaitHandle input, int timeoutMs) {
#ifndef _WIN32
  pollfd fd{static_cast<int>(input), POLLIN, 0};
  return ::poll(&fd, 1, timeoutMs) > 0;
#else
  (void)input;
  (void)timeoutMs;
  return false;
#endif
}

}  // namespace

struct EventWaiter::Watch {
  std::unique_ptr<QSocketNotifier> notifier;
  int depth = 0;  // waits on this descriptor in progress (a click inside a wait may nest one)
};

EventWaiter::EventWaiter(QObject* parent) : QObject(parent) {}

EventWaiter::~EventWaiter() = default;

EventWaiter::Watch& EventWaiter::WatchFor(WaitHandle input) {
  auto& watch = watches_[input];
  if (!watch) {
    watch = std::make_unique<Watch>();
    watch->notifier = std::make_unique<QSocketNotifier>(static_cast<qintptr>(input), QSocketNotifier::Read);
    watch->notifier->setEnabled(false);
  }
  return *watch;
}

void EventWaiter::Wait(WaitHandle input) {
#ifdef _WIN32
  // A Windows comm handle is no socket; the tick alone wakes the loop there.
  input = kNoWaitHandle;
#endif
  if (input >= 0 && InputQueued(input, 0)) {
    QCoreApplication::processEvents();
    return;
  }

  QEventLoop loop;
  bool woken = false;
  const auto wake = [&loop, &woken] {
    woken = true;
    loop.quit();
  };
  QTimer fallback;
  if (ticks_) {
    connect(ticks_.data(), &TickSource::ticked, &loop, wake);
  } else {
    fallback.setSingleShot(true);
    connect(&fallback, &QTimer::timeout, &loop, wake);
    fallback.start(kTickMs);
  }

  Watch* watch = nullptr;
  if (input >= 0) {
    watch = &WatchFor(input);
    connect(watch->notifier.get(), &QSocketNotifier::activated, &loop, wake);
    ++watch->depth;
    watch->notifier->setEnabled(true);
  }

  loop.exec();

  if (watch) {
    disconnect(watch->notifier.get(), nullptr, &loop, nullptr);
    if (--watch->depth == 0) watch->notifier->setEnabled(false);
  }
  // The loop refuses to run while the application is quitting; a caller counting ticks would then
  // spin for ever. Sleep the tick out here instead and deliver it by hand.
  if (!woken) SleepWithoutLoop(input);
}

void EventWaiter::SleepWithoutLoop(WaitHandle input) {
  if (input >= 0 && InputQueued(input, kTickMs)) return;
  if (input < 0) QThread::msleep(kTickMs);
  if (ticks_) ticks_->Deliver();
}

}  // namespace zemat::app
