#pragma once
// Fixtures of the integration tests: a fixture tree for device links and sysfs, a simulated
// QVR 310 published there as COM33 with its USB cable, simulated family B and C instruments on
// their own cables, a Desk of the real command line with its output captured, and the command
// line run in-process.
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_desk.h"
#include "station/station.h"
#include "sim/family_a_database.h"
#include "sim/family_a_model.h"
#include "sim/pty_runner.h"

namespace zemat::integration {

// This run's fixture tree; ZEMAT_DEV_DIR and ZEMAT_SYSFS_DIR point into it.
struct FixturePaths {
  std::string root;
  std::string devDir;
  std::string sysfsDir;
};
const FixturePaths& Paths();
void CreateFixtureTree();
void RemoveFixtureTree();

std::string DataFile(const std::string& name);
std::string ReadBytes(const std::string& path);
// Compares byte for byte and shows the first difference in its line.
void ExpectSameBytes(const std::string& actual, const std::string& expected);

// A folder of its own for one test's documents, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline constexpr int kQvrPort = 33;  // ttyUSB0

class SimulatedQvr {
 public:
  explicit SimulatedQvr(sim::family_a::QvrSetup setup = DefaultSetup(), bool pace = false,
                        std::vector<sim::Fault> faults = {});
  ~SimulatedQvr();
  static sim::family_a::QvrSetup DefaultSetup();

  sim::PtyRunner& Runner() { return *runner_; }
  std::vector<sim::family_a::Entry> Database();
  std::vector<std::string> Received() const { return runner_->ReceivedLines(); }
  bool ReceivedLine(const std::string& line) const;
  // Waits (up to a second) until the runner has noticed `count` closes of the port.
  bool WaitForPortCloses(int count) const;

 private:
  std::unique_ptr<sim::family_a::QvrModel> model_;
  std::unique_ptr<sim::PtyRunner> runner_;
};

// A family B or C instrument, built by the simulator's factory from `--set` style settings, on the
// tty its cable usually gets (family B ttyUSB1 = COM34, family C ttyUSB2 = COM35), so that both
// can be plugged in at once. The session finds it by its USB cable, with no setting.
class SimulatedInstrument {
 public:
  explicit SimulatedInstrument(char family, const std::map<std::string, std::string>& settings = {},
                               bool pace = false, std::vector<sim::Fault> faults = {});
  ~SimulatedInstrument();

  sim::PtyRunner& Runner() { return *runner_; }
  int ComNumber() const { return runner_->ComNumber(); }
  // Runs `f` with the model as its own type (FamilyBModel, FamilyCModel).
  template <typename Model, typename F>
  auto WithModel(F&& f) {
    return runner_->WithModel([&f](sim::InstrumentModel& model) { return f(static_cast<Model&>(model)); });
  }
  std::vector<std::string> Received() const { return runner_->ReceivedLines(); }
  int TimesReceived(const std::string& line) const;

 private:
  std::unique_ptr<sim::InstrumentModel> model_;
  std::unique_ptr<sim::PtyRunner> runner_;
};

// The command line's Desk, its output kept in strings; a test may cancel the popup.
struct CapturedStreams {
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
};
class TestDesk : private CapturedStreams, public cli::CliDesk {
 public:
  TestDesk() : CliDesk(in, out, err, cli::Terminal{}) {}
  std::function<bool()> cancelWhen;
  std::function<void(const std::string&)> onActivity;  // sees every status text as it is set
  int handOffs = 0;
  bool PopupCancelled() override { return cancelWhen && cancelWhen(); }
  void SetActivity(const std::string& text) override {
    if (onActivity) onActivity(text);
  }
  // The format dialog is cancelled: these tests look at the grid, not at documents.
  bool RunExportSelection(ExportSelection&) override {
    ++handOffs;
    return false;
  }
  std::string Errors() const { return err.str(); }
};

// A station over the real serial transport with every field selected.
struct StationRig {
  TestDesk desk;
  Station station{desk};
  StationRig();
};

// True when the system serial transport of this build can open the simulator's port.
bool SystemTransportReachesSimulator();
bool SystemTransportReaches(int comNumber);

#define SKIP_UNLESS_TRANSPORT_REACHES(comNumber)                                                    \
  if (!::zemat::integration::SystemTransportReaches(comNumber)) {                                  \
    GTEST_SKIP() << "the system serial transport of this build cannot open the simulator's port"; \
  }

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};
CliRun RunCli(const std::vector<std::string>& args, const std::string& input = "");

}  // namespace zemat::integration
