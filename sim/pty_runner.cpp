/*
 * Serves one InstrumentModel over a pseudo-terminal from a single thread. Serve loops: it writes
 * the outgoing bytes that have fallen due, then waits in ppoll on the wake-up pipe and the master
 * until input arrives or the next byte is due. ReadInput stamps each byte with its simulated
 * arrival time and passes each CR-ended line to HandleLine. HandleLine records the line, picks a
 * fault, asks the model and queues the reply through Schedule. PortGone and Vanish drop queued
 * bytes when the port closes or disappears.
 */
#include "sim/pty_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace zemat::sim {

namespace {
constexpr char kCR = '\r';
constexpr size_t kLongestLine = 4096;  // a line without CR beyond this is noise: drop it
// While nobody has the port open the master reports a hang-up at once; look again this often.
constexpr auto kClosedPortPoll = std::chrono::milliseconds(20);

// Turns a remaining wait into ppoll's timeout; a deadline already passed becomes zero, so ppoll
// returns at once instead of getting a negative time.
timespec ToTimespec(std::chrono::nanoseconds d) {
  if (d.count() < 0) d = std::chrono::nanoseconds(0);
  return {static_cast<time_t>(d.count() / 1000000000), static_cast<long>(d.count() % 1000000000)};
}
}  // namespace

PtyRunner::PtyRunner(InstrumentModel& model, PtyRunnerOptions options) : model_(model), options_(std::move(options)) {
  // Each configured fault starts armed, with no matching line seen yet.
  for (const auto& f : options_.faults) faults_.push_back({f, 0});
}

PtyRunner::~PtyRunner() { Stop(); }

bool PtyRunner::Open(std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
  };
  // The master is non-blocking so that reads and writes never stall the serving loop; after any
  // failure below, Stop in the destructor closes whatever was opened.
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (master_ < 0) return fail("cannot open a pseudo-terminal");
  // The program cannot open the slave until grantpt and unlockpt have succeeded.
  if (grantpt(master_) != 0 || unlockpt(master_) != 0) return fail("cannot unlock the pseudo-terminal");
  const char* name = ptsname(master_);
  if (!name) return fail("pseudo-terminal without a name");
  slavePath_ = name;
  // Raw on the slave side (set through the master): no echo of our replies, no CR/LF games.
  termios t{};
  if (tcgetattr(master_, &t) == 0) {
    cfmakeraw(&t);
    tcsetattr(master_, TCSANOW, &t);
  }
  // The pipe lets Stop interrupt ppoll; because it is non-blocking, Serve's drain loop ends once
  // the pipe is empty and Stop's write never waits.
  if (pipe2(wake_, O_NONBLOCK | O_CLOEXEC) != 0) return fail("cannot create the wake-up pipe");
  return publication_.Publish(slavePath_, options_.devDir, options_.ttyName, options_.sysfsDir, options_.usb, error);
}

void PtyRunner::Start() { thread_ = std::thread([this] { Serve(); }); }

void PtyRunner::Stop() {
  stop_ = true;
  // One byte in the pipe makes ppoll return, so the thread sees stop_ without waiting out its
  // timeout.
  if (wake_[1] >= 0) {
    [[maybe_unused]] const auto n = write(wake_[1], "x", 1);
  }
  // Stop does not join when called on the serving thread itself, since a thread cannot wait for
  // its own end; the descriptors are closed only after the thread has stopped using them.
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
  publication_.Withdraw();
  if (master_ >= 0) close(master_);
  master_ = -1;
  for (int& fd : wake_) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

void PtyRunner::AddFault(const Fault& fault) {
  std::lock_guard lock(stateMutex_);
  faults_.push_back({fault, 0});
}

std::string PtyRunner::DevicePath() const {
  return publication_.LinkPath().empty() ? slavePath_ : publication_.LinkPath();
}

// Without a published link, 0 is returned even for a tty name the map would number.
int PtyRunner::ComNumber() const { return publication_.LinkPath().empty() ? 0 : DefaultComNumber(options_.ttyName); }

std::vector<std::string> PtyRunner::ReceivedLines() const {
  std::lock_guard lock(stateMutex_);
  return received_;
}

PtyRunner::Clock::duration PtyRunner::ByteTime() {
  if (!options_.pace) return Clock::duration::zero();
  int speed = 0;
  {
    std::lock_guard lock(modelMutex_);
    speed = model_.LineSpeed();
  }
  // An instrument that reports no speed is served unpaced. Otherwise a byte takes ten bit times:
  // at 9600 bit/s that is 10'000'000'000 / 9600 = 1'041'666 ns, about 1.04 ms.
  if (speed <= 0) return Clock::duration::zero();
  // Start bit, 8 data bits, stop bit.
  return std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(10'000'000'000LL / speed));
}

void PtyRunner::Serve() {
  while (!stop_) {
    const auto now = Clock::now();
    // Due bytes go out before the wait, so a reply queued with zero byte time is written on the
    // next pass.
    WriteDue(now);

    pollfd fds[2] = {{wake_[0], POLLIN, 0}, {master_, POLLIN, 0}};
    // A closed (or vanished) port makes the master report a hang-up at once, so it is only looked
    // at again after a pause; otherwise sleep until input or the next byte falls due.
    const bool watchMaster = !vanished_ && !slaveClosed_;
    timespec timeout{};
    const timespec* limit = nullptr;
    if (!watchMaster) {
      timeout = ToTimespec(kClosedPortPoll);
      limit = &timeout;
    } else if (!outgoing_.empty()) {
      timeout = ToTimespec(outgoing_.front().due - now);
      limit = &timeout;
    }
    // EINTR only repeats the loop; any other ppoll error ends serving.
    if (ppoll(fds, watchMaster ? 2 : 1, limit, nullptr) < 0 && errno != EINTR) break;
    if (fds[0].revents & POLLIN) {
      char drain[16];
      while (read(wake_[0], drain, sizeof drain) > 0) {
      }
    }
    if (stop_) break;
    if (vanished_) continue;

    if (slaveClosed_) {
      pollfd probe{master_, POLLIN, 0};
      // A probe with zero timeout: once the master stops reporting a hang-up, the program has
      // opened the port again and the master is watched as before.
      if (poll(&probe, 1, 0) >= 0 && !(probe.revents & POLLHUP)) slaveClosed_ = false;  // opened again
      continue;
    }
    if (fds[1].revents & POLLIN) ReadInput(Clock::now());
    // A hang-up is not treated as a close while input is still pending, so the last bytes are read
    // first.
    if ((fds[1].revents & POLLHUP) && !(fds[1].revents & POLLIN)) PortGone();
  }
}

void PtyRunner::ReadInput(Clock::time_point now) {
  char buffer[256];
  const ssize_t n = read(master_, buffer, sizeof buffer);
  if (n < 0) {
    // EIO is taken to mean the program closed the slave; other errors, such as EAGAIN after a
    // spurious wake-up, are ignored.
    if (errno == EIO) PortGone();
    return;
  }
  const auto byteTime = ByteTime();
  for (ssize_t i = 0; i < n; ++i) {
    // Each byte needs its time on the line before the instrument has it.
    inboundFree_ = std::max(inboundFree_, now) + byteTime;
    lineBytes_ += 1;
    if (buffer[i] != kCR) {
      // Bytes beyond kLongestLine are not kept, which bounds partial_ for a stream without CR, but
      // lineBytes_ still counts them.
      if (partial_.size() < kLongestLine) partial_ += buffer[i];
      continue;
    }
    const std::string line = std::move(partial_);
    partial_.clear();
    HandleLine(line, inboundFree_);
    // After Vanish the master is closed, so the rest of the buffer is not handled.
    if (vanished_) return;
  }
}

void PtyRunner::HandleLine(const std::string& line, Clock::time_point receivedAt) {
  std::optional<Fault> fault;
  {
    std::lock_guard lock(stateMutex_);
    received_.push_back(line);
    // Every matching fault counts the line, but only the first one that is due applies. With
    // "lose#2" listed before "late=50#*" on the same command, the second line is lost and every
    // other line is answered late.
    for (auto& armed : faults_) {
      if (!armed.fault.Matches(line)) continue;
      ++armed.seen;
      if (!fault && (armed.fault.occurrence == 0 || armed.seen == armed.fault.occurrence)) fault = armed.fault;
    }
  }
  std::optional<std::string> reply;
  {
    std::lock_guard lock(modelMutex_);
    // The model answers even when the fault will drop or replace the reply, so its state moves on
    // as if the instrument had heard the line.
    reply = model_.Answer(line);
  }
  if (fault && fault->kind == Fault::Kind::Vanish) return Vanish();
  if (fault && fault->kind == Fault::Kind::Garbage) {
    std::string junk;
    for (int i = 0; i < 24; ++i) {
      // The generator starts from a fixed seed, so repeated runs give the same junk: 24 bytes
      // followed by CR.
      garbageSeed_ = garbageSeed_ * 1103515245u + 12345u;
      static const char kJunk[] = {'\0', '\n', '\xff', ';', '\x80', 'X', '7', ',', '\x1b', ' '};
      junk += kJunk[(garbageSeed_ >> 16) % sizeof kJunk];
    }
    return Schedule(junk + kCR, receivedAt);
  }
  // With no reply there is nothing to delay, cut or drop, so the instrument simply stays silent.
  if (!reply) return;
  if (!fault) return Schedule(*reply + kCR, receivedAt);
  switch (fault->kind) {
    case Fault::Kind::Lose: return;
    case Fault::Kind::Late: return Schedule(*reply + kCR, receivedAt + std::chrono::milliseconds(fault->delayMs));
    // Half the reply by integer division and no CR: a 7-byte reply sends only its first 3 bytes.
    case Fault::Kind::Cut: return Schedule(reply->substr(0, reply->size() / 2), receivedAt);
    default: return;
  }
}

void PtyRunner::Schedule(const std::string& bytes, Clock::time_point from) {
  const auto byteTime = ByteTime();
  // A reply starts no earlier than the end of its received line and of the previous reply, so
  // replies never overlap on the line. At 1.04 ms per byte, "OK" plus CR received at t is due at
  // t+1.04, t+2.08 and t+3.13 ms.
  auto at = std::max(from, outboundFree_);
  for (char c : bytes) {
    at += byteTime;
    outgoing_.push_back({at, c});
  }
  outboundFree_ = at;
}

void PtyRunner::WriteDue(Clock::time_point now) {
  std::string chunk;
  while (!outgoing_.empty() && outgoing_.front().due <= now) {
    chunk += outgoing_.front().byte;
    outgoing_.pop_front();
  }
  // Bytes that fall due while the port is closed or gone are still taken off the queue, and
  // dropped.
  if (chunk.empty() || vanished_ || slaveClosed_) return;
  lineBytes_ += static_cast<int64_t>(chunk.size());
  size_t done = 0;
  while (done < chunk.size()) {
    const ssize_t n = write(master_, chunk.data() + done, chunk.size() - done);
    if (n <= 0) break;  // the program stopped reading: what does not fit is lost, as on a line
    done += static_cast<size_t>(n);
  }
}

void PtyRunner::PortGone() {
  slaveClosed_ = true;
  // Whatever was on its way is lost with the closed port.
  outgoing_.clear();
  partial_.clear();
  // Counts every close detected; the model is told under its lock because WithModel may be using
  // it from another thread.
  portCloses_ += 1;
  std::lock_guard lock(modelMutex_);
  model_.PortClosed();
}

void PtyRunner::Vanish() {
  vanished_ = true;
  outgoing_.clear();
  publication_.Withdraw();
  // The master is closed at once, so the program's open slave loses the port; from then on Serve
  // polls only the wake-up pipe until Stop.
  close(master_);
  master_ = -1;
}

}  // namespace zemat::sim
