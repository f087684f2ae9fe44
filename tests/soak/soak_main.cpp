// The soak run: many consecutive exports through one Station, as a window open all day makes
// them, alternating families and formats, against simulators (zemat-sim, one per export) that
// inject a random fault from the fault table into some of them. Afterwards the process must hold
// as many open file descriptors as after the warm-up, its resident memory must not have grown in
// the second half of the run, and every export must have ended with a documented outcome and
// message.
//
//   zemat_soak [EXPORTS] [SEED]      (defaults 1000 and 1)
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "archive/archive.h"
#include "cli/cli_desk.h"
#include "cli/document_report.h"
#include "export/format_table.h"
#include "sim/models.h"
#include "station/station.h"
#include "support/fault_table.h"

extern char** environ;

namespace zemat::soak {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using integration::Hit;

int OpenDescriptors() {
  int n = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++n;
  return n - 1;  // the iterator's own
}

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
  return -1;
}

// One zemat-sim for one export.
class Simulator {
 public:
  Simulator(char family, const std::string& fault, const fs::path& dev, const fs::path& sysfs) {
    std::vector<std::string> args = {ZEMAT_SIM_PROGRAM, "--family", std::string(1, family), "--no-pace",
                                     "--dev-dir", dev.string(), "--sysfs-dir", sysfs.string()};
    if (!fault.empty()) args.insert(args.end(), {"--fault", fault});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // Ready once its cable is published: the tty's device link in sysfs comes last.
    const fs::path cable = sysfs / "class" / "tty" / sim::FindModelFactory(family)->defaultTty / "device";
    for (int i = 0; i < 500 && !fs::is_symlink(cable); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~Simulator() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

 private:
  pid_t pid_ = -1;
};

struct Tally {
  std::map<std::string, int> outcomes;
  int undocumented = 0;
};

const char* Name(Outcome o) {
  switch (o) {
    case Outcome::Done: return "done";
    case Outcome::Incomplete: return "incomplete";
    case Outcome::Failed: return "failed";
    case Outcome::Declined: return "declined";
  }
  return "?";
}

int Run(int exports, unsigned seed) {
  const fs::path root = fs::temp_directory_path() / ("zemat-soak-" + std::to_string(getpid()));
  const fs::path dev = root / "dev", sysfs = root / "sys", documents = root / "documents";
  fs::create_directories(dev);
  fs::create_directories(sysfs / "class" / "tty");
  fs::create_directories(documents);
  setenv("ZEMAT_DEV_DIR", dev.c_str(), 1);
  setenv("ZEMAT_SYSFS_DIR", sysfs.c_str(), 1);
  // Nothing of the run goes into the user's own folders.
  setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);

  std::istringstream in;
  std::ostringstream out, err;
  cli::CliDesk desk(in, out, err, cli::Terminal{});
  Station station(desk);
  desk.AttachTicks(&station.ticks);
  station.settings.FieldSelected.fill(true);
  // As the command line: a read that went wrong part of the way is said and exported, not asked,
  // and the named output file is written without a question.
  cli::ActAsCommandLine(station);
  // As the window: every readout is archived, here in the run's own archive.
  if (ArchiveSupported()) station.archive.SetPath((root / "readouts.sqlite").string());
  desk.exportChoice.outputPath = (documents / "readout").string();

  std::vector<const integration::Target*> targets;
  for (const integration::Target& t : integration::kTargets)
    if (t.op == integration::Op::Export) targets.push_back(&t);
  const auto formats = ExportFormats();

  std::mt19937 random(seed);
  Tally tally;
  const int warmUp = std::min(30, exports / 10);
  // Resident memory is compared from the middle of the run on: the archive's page cache (SQLite's
  // default of 2 MB) fills during the first few hundred exports and then stays.
  const int memoryFrom = exports / 2;
  int fdsBefore = 0;
  long rssBefore = 0;
  const auto start = Clock::now();
  for (int i = 0; i < exports; ++i) {
    if (i == warmUp) fdsBefore = OpenDescriptors();
    if (i == memoryFrom) rssBefore = ResidentKb();
    const char family = "abc"[i % 3];
    const ExportFormat& format = formats[static_cast<size_t>(i / 3) % formats.size()];
    // Two exports in five meet a fault somewhere in the family's export.
    std::string fault;
    if (random() % 5 < 2) {
      std::vector<const integration::Target*> mine;
      for (const auto* t : targets)
        if (t->family == family) mine.push_back(t);
      const integration::Target& target = *mine[random() % mine.size()];
      fault = integration::FaultText(target, integration::kHits[random() % std::size(integration::kHits)]);
    }
    Simulator simulator(family, fault, dev, sysfs);
    desk.exportChoice.type = format.type;
    err.str("");
    out.str("");
    const Family f = family == 'a' ? Family::A : family == 'b' ? Family::B : Family::C;
    if (f == Family::A) station.FillPortList();
    const int errorsBefore = desk.ErrorsShown();
    const Outcome outcome = station.ExecuteExport(f);
    const bool errorShown = desk.ErrorsShown() > errorsBefore;
    const auto& facts = integration::Facts(family);
    bool documented = false;
    for (const std::string& m : facts.failureMessages) documented |= err.str().find(m) != std::string::npos;
    // Done without an error; failed or incomplete with the family's message.
    const bool ok = outcome == Outcome::Done ? !errorShown : (errorShown && documented);
    ++tally.outcomes[Name(outcome)];
    if (!ok) {
      ++tally.undocumented;
      std::cerr << "export " << i << " (family " << family << ", " << format.id << ", fault '" << fault
                << "') ended " << Name(outcome) << " with: " << err.str() << "\n";
    }
    if ((i + 1) % 100 == 0)
      std::cout << i + 1 << " exports, " << OpenDescriptors() << " descriptors, " << ResidentKb() << " kB resident\n"
                << std::flush;
  }
  const int fdsAfter = OpenDescriptors();
  const long rssAfter = ResidentKb();
  const auto minutes = std::chrono::duration<double>(Clock::now() - start).count() / 60;
  fs::remove_all(root);

  std::cout << "\n" << exports << " exports in " << minutes << " min (seed " << seed << ")\n";
  for (const auto& [name, count] : tally.outcomes) std::cout << "  " << name << ": " << count << "\n";
  std::cout << "  undocumented endings: " << tally.undocumented << "\n";
  std::cout << "open descriptors after export " << warmUp << ": " << fdsBefore << ", at the end: " << fdsAfter << "\n";
  std::cout << "resident memory after export " << memoryFrom << ": " << rssBefore << " kB, at the end: " << rssAfter
            << " kB\n";
  // Resident memory may move by a few pages (allocator caches); growth beyond 1 MB or 5 % is a leak.
  const bool memoryFlat = rssAfter <= rssBefore + std::max(1024L, rssBefore / 20);
  const bool held = tally.undocumented == 0 && fdsAfter == fdsBefore && memoryFlat;
  std::cout << (held ? "The soak run held." : "The soak run did NOT hold.") << "\n";
  return held ? 0 : 1;
}

}  // namespace
}  // namespace zemat::soak

int main(int argc, char** argv) {
  const int exports = argc > 1 ? std::atoi(argv[1]) : 1000;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1;
  if (exports <= 0) {
    std::cerr << "usage: zemat_soak [EXPORTS] [SEED]\n";
    return 2;
  }
  return zemat::soak::Run(exports, seed);
}
