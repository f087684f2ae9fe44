#pragma once
// An in-process instrument behind the serial seam: it records what the program writes, answers
// each CR-terminated line through a handler, and delivers reply bytes at virtual times.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "link/serial_transport.h"
#include "virtual_clock.h"

namespace zemat::testing {

struct ScriptedReply {
  std::string bytes;  // delivered as they stand (add "\r" yourself)
  int64_t delayMs = 0;  // after the command's CR was written
};

class ScriptedDevice {
 public:
  explicit ScriptedDevice(VirtualClock& clock) : clock_(clock) {}

  // Called with each line the program sends (without its CR); returns the replies to deliver.
  std::function<std::vector<ScriptedReply>(const std::string& line)> onLine;
  // COM numbers that exist and can be opened (default: every number).
  std::function<bool(int)> portExists = [](int) { return true; };

  // Queues bytes to arrive at virtual time `atMs`.
  void Deliver(std::string bytes, int64_t atMs);
  // From now on reads and queue queries fail as with a pulled USB cable.
  void Vanish() { vanished_ = true; }

  // What the program wrote: every byte, and the lines split at CR.
  std::string written;
  std::vector<std::string> lines;
  // Every Dcb applied and every modem-line switch, for line-setup tests.
  std::vector<Dcb> appliedLines;
  std::vector<Dcb> modemSwitches;
  bool modemLinesWork = true;
  int opens = 0;
  int lastOpenedPort = 0;
  bool isOpen = false;

  // Earliest arrival time of bytes not yet available, or -1.
  int64_t NextArrivalMs() const;
  int Available() const;

  // A transport object for one TSerial (several may exist; they share this device).
  std::unique_ptr<SerialTransport> MakeTransport();

 private:
  friend class ScriptedTransport;
  struct Pending {
    int64_t atMs;
    char byte;
  };
  VirtualClock& clock_;
  std::deque<Pending> input_;
  std::string partialLine_;
  bool vanished_ = false;
  void Received(const uint8_t* data, int count);
  int Read(uint8_t* data, int count);
};

}  // namespace zemat::testing
