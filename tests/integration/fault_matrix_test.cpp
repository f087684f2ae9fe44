// The fault matrix: for each family, the commands that matter in info, export and clear, each hit
// by every fault the simulator can inject (lost, late within the time-out, late past it, garbage,
// half a reply, the cable pulled). Every case runs the real zemat-export against a simulator on a
// pseudo-terminal in a device tree of its own, so that the cases of a group run side by side.
//
// Each case must end within its time-outs with a documented exit status and message; a missing
// answer that changed the outcome is reported, and one that came late within the time-out changes
// nothing; an existing document is never replaced by one that lacks rows unless the user was told
// the export is incomplete; and no clear happens without the instrument's answer.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "sim/faults.h"
#include "sim/models.h"
#include "sim/pty_runner.h"
#include "support/fault_table.h"
#include "support/sim_fixture.h"

extern char** environ;

namespace zemat::integration {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

const char* OpName(Op op) { return op == Op::Info ? "info" : op == Op::Export ? "export" : "clear"; }

// One run of zemat-export against a simulator of its own.
class CaseRun {
 public:
  CaseRun(char family, Op op, std::vector<sim::Fault> faults) : family_(family), op_(op), dir_() {
    fs::create_directories(Dev());
    fs::create_directories(Sysfs() / "class" / "tty");
    const sim::ModelFactory* factory = sim::FindModelFactory(family);
    sim::ModelOptions options;
    std::string error;
    model_ = factory->make(options, &error);
    sim::PtyRunnerOptions runnerOptions;
    runnerOptions.devDir = Dev().string();
    runnerOptions.sysfsDir = Sysfs().string();
    runnerOptions.ttyName = factory->defaultTty;
    runnerOptions.usb = factory->cable;
    runnerOptions.pace = false;
    runnerOptions.faults = std::move(faults);
    runner_ = std::make_unique<sim::PtyRunner>(*model_, runnerOptions);
    if (!runner_->Open(&error)) throw std::runtime_error("simulator: " + error);
    runner_->Start();
    if (op == Op::Export) WriteFile(Document(), kPreviousDocument);
  }
  ~CaseRun() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    runner_->Stop();
  }

  static constexpr const char* kPreviousDocument = "the document of an earlier export\r\n";

  void Start() {
    std::vector<std::string> args = {ZEMAT_EXPORT_PROGRAM, OpName(op_), "--family", std::string(1, family_),
                                     "--settings", DataFile("all_fields_settings.ini")};
    if (op_ == Op::Export) {
      for (const char* a : {"--format", "csv", "--output"}) args.emplace_back(a);
      args.push_back((dir_.path() / "readout.csv").string());
    }
    // Without an archive the clear reads nothing first: each fault hits the clear's own commands.
    if (op_ == Op::Clear)
      for (const char* a : {"--yes", "--no-archive"}) args.emplace_back(a);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // The case's own device tree, and its own readout archive (cases run side by side).
    const std::vector<std::pair<std::string, std::string>> own = {
        {"ZEMAT_DEV_DIR", Dev().string()}, {"ZEMAT_SYSFS_DIR", Sysfs().string()},
        {"XDG_DATA_HOME", (dir_.path() / "data").string()}};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string_view entry(*e);
      const bool replaced = std::any_of(own.begin(), own.end(), [&](const auto& v) {
        return entry.starts_with(v.first + "=");
      });
      if (!replaced) env.emplace_back(entry);
    }
    for (const auto& [name, value] : own) env.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (dir_.path() / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (dir_.path() / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    started_ = Clock::now();
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }

  // True once the program has ended (or could not start).
  bool Poll() {
    if (pid_ <= 0) return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
    elapsed_ = std::chrono::duration_cast<milliseconds>(Clock::now() - started_);
    pid_ = 0;
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    out_ = ReadBytes((dir_.path() / "stdout").string());
    err_ = ReadBytes((dir_.path() / "stderr").string());
    if (op_ == Op::Export) document_ = ReadBytes(Document().string());
    received_ = runner_->ReceivedLines();
    return true;
  }

  int status() const { return exitStatus_; }
  milliseconds elapsed() const { return elapsed_; }
  const std::string& out() const { return out_; }
  const std::string& err() const { return err_; }
  const std::string& document() const { return document_; }
  const std::vector<std::string>& received() const { return received_; }

 private:
  fs::path Dev() const { return dir_.path() / "dev"; }
  fs::path Sysfs() const { return dir_.path() / "sys"; }
  // The name given ends in the format's extension already, so the document has exactly that name.
  fs::path Document() const { return dir_.path() / "readout.csv"; }
  static void WriteFile(const fs::path& path, const std::string& text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }

  char family_;
  Op op_;
  ScopedTempDir dir_;
  std::unique_ptr<sim::InstrumentModel> model_;
  std::unique_ptr<sim::PtyRunner> runner_;
  pid_t pid_ = 0;
  Clock::time_point started_;
  milliseconds elapsed_{0};
  int exitStatus_ = -1;
  std::string out_, err_, document_;
  std::vector<std::string> received_;
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

bool ShowsFailure(const FamilyFacts& facts, const std::string& err) {
  return std::any_of(facts.failureMessages.begin(), facts.failureMessages.end(),
                     [&](const std::string& m) { return Contains(err, m); });
}

size_t Rows(const std::string& document) {
  size_t rows = 0;
  for (size_t at = document.find("\r\n"); at != std::string::npos; at = document.find("\r\n", at + 2)) ++rows;
  return rows;
}

// What the case must show, given the run without a fault.
void CheckCase(const Target& target, Hit hit, const CaseRun& run, const CaseRun& clean) {
  const FamilyFacts& facts = Facts(target.family);
  SCOPED_TRACE(std::string(OpName(target.op)) + " --family " + target.family + " --fault " + FaultText(target, hit) +
               "\nstatus " + std::to_string(run.status()) + ", stderr:\n" + run.err());

  // Within its time-outs: the fault costs at most two of them.
  EXPECT_LE(run.elapsed(), clean.elapsed() + 2 * facts.replyTimeOut + milliseconds(6000)) << "took too long";

  // A documented status and message.
  ASSERT_TRUE(run.status() == 0 || run.status() == 1) << "undocumented exit status";
  if (run.status() == 1) {
    EXPECT_TRUE(ShowsFailure(facts, run.err())) << "status 1 without its message";
  } else {
    EXPECT_FALSE(ShowsFailure(facts, run.err())) << "a failure message with status 0";
  }
  const bool cleared = Contains(run.out(), "Instrument memory cleared.");
  const bool sameOutcome = target.op == Op::Info     ? run.out() == clean.out()
                           : target.op == Op::Export ? run.document() == clean.document()
                                                     : cleared;
  // An answer that did not come may only pass unreported when nothing depended on it.
  if (Unanswered(hit)) {
    EXPECT_TRUE(run.status() == 1 || sameOutcome) << "a missing answer changed the outcome without a word";
  }
  if (hit == Hit::LateWithin) {
    EXPECT_EQ(run.status(), 0) << "a late answer within the time-out is an answer";
    EXPECT_TRUE(sameOutcome) << "a late answer within the time-out changed the outcome";
  }

  if (target.op == Op::Export) {
    const bool replaced = run.document() != CaseRun::kPreviousDocument;
    const bool told = std::any_of(kIncompleteReadMessages.begin(), kIncompleteReadMessages.end(),
                                  [&](const std::string& m) { return Contains(run.err(), m); });
    // Garbage is an answer, and what it says may go into the cells; but no row may go missing
    // without a word.
    if (replaced && !told) {
      EXPECT_GE(Rows(run.document()), Rows(clean.document())) << "the document was replaced by a partial one";
    }
  }

  if (target.op == Op::Clear) {
    EXPECT_EQ(cleared, run.status() == 0);
    // After an unanswered command of the clear, no later erase command goes out.
    const auto& sequence = facts.clearSequence;
    const std::string hitCommand = std::string(target.command).substr(0, std::string(target.command).find('#'));
    const auto at = std::find(sequence.begin(), sequence.end(), hitCommand);
    if (Unanswered(hit) && at != sequence.end()) {
      for (auto later = at + 1; later != sequence.end(); ++later) {
        const bool erase = std::find(facts.eraseCommands.begin(), facts.eraseCommands.end(), *later) !=
                           facts.eraseCommands.end();
        if (erase) {
          EXPECT_EQ(std::count(run.received().begin(), run.received().end(), *later), 0)
              << *later << " was sent without the answer to " << hitCommand;
        }
      }
    }
  }
}

struct Group {
  char family;
  Op op;
};

std::string GroupName(const ::testing::TestParamInfo<Group>& info) {
  const char* ops[] = {"Info", "Export", "Clear"};
  const char family = static_cast<char>(info.param.family - 'a' + 'A');
  return std::string("Family") + family + ops[static_cast<int>(info.param.op)];
}

class FaultMatrix : public ::testing::TestWithParam<Group> {};

// The cases of one family and operation run side by side, each against its own simulator.
TEST_P(FaultMatrix, EveryFaultOnEveryCommandThatMatters) {
  const Group group = GetParam();
  constexpr size_t kSideBySide = 6;

  CaseRun clean(group.family, group.op, {});
  clean.Start();
  while (!clean.Poll()) std::this_thread::sleep_for(milliseconds(20));
  ASSERT_EQ(clean.status(), 0) << "the run without a fault failed:\n" << clean.err();

  struct Case {
    const Target* target;
    Hit hit;
    std::unique_ptr<CaseRun> run;
    bool done = false;
  };
  std::vector<Case> cases;
  for (const Target& target : kTargets)
    if (target.family == group.family && target.op == group.op)
      for (Hit hit : kHits) cases.push_back({&target, hit, nullptr});
  ASSERT_FALSE(cases.empty());

  size_t next = 0, running = 0, finished = 0;
  while (finished < cases.size()) {
    while (running < kSideBySide && next < cases.size()) {
      Case& c = cases[next++];
      std::string error;
      const std::optional<sim::Fault> fault = sim::ParseFault(FaultText(*c.target, c.hit), &error);
      ASSERT_TRUE(fault) << error;
      c.run = std::make_unique<CaseRun>(group.family, group.op, std::vector<sim::Fault>{*fault});
      c.run->Start();
      ++running;
    }
    std::this_thread::sleep_for(milliseconds(20));
    for (Case& c : cases) {
      if (!c.run || c.done || !c.run->Poll()) continue;
      c.done = true;
      --running;
      ++finished;
      CheckCase(*c.target, c.hit, *c.run, clean);
      c.run.reset();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, FaultMatrix,
                         ::testing::Values(Group{'a', Op::Info}, Group{'a', Op::Export}, Group{'a', Op::Clear},
                                           Group{'b', Op::Info}, Group{'b', Op::Export}, Group{'b', Op::Clear},
                                           Group{'c', Op::Info}, Group{'c', Op::Export}, Group{'c', Op::Clear}),
                         GroupName);

}  // namespace
}  // namespace zemat::integration
