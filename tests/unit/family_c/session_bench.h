#pragma once
// A family C instrument on its cable, in process: the simulator model answers through a scripted
// device behind a real direct session, under virtual time. `silentFor` lists commands whose
// replies get lost.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "instruments/family_c/cable.h"
#include "instruments/family_c/info.h"
#include "instruments/family_c/memory.h"
#include "instruments/family_c/transfer.h"
#include "instruments/family_b/cable.h"
#include "sim/family_c_model.h"
#include "support/scripted_device.h"
#include "support/virtual_clock.h"
#include "support/virtual_desk.h"

namespace zemat::family_c::testing {

class SessionBench {
 public:
  SessionBench() {
    desk.AttachTicks(&ticks);
    desk.AddDevice(&device);
    device.onLine = [this](const std::string& line) -> std::vector<zemat::testing::ScriptedReply> {
      if (silentFor.count(line)) return {};
      const auto reply = model.Answer(line);
      if (!reply) return {};
      return {{*reply + "\r", 3}};
    };
  }

  bool Info() {
    context.transcript.SetStep(kInfoStep);
    return RunInfo(context);
  }
  // The read; a read that did not fail goes on to the hand-off, which only counts here.
  Outcome Export() {
    ReadExport(context, readout);
    if (readout.completeness.state == Completeness::State::Failed) return Outcome::Failed;
    ++handOffs;
    return Outcome::Done;
  }
  // What the export read, as the decoder sees it.
  Memory Gathered() const { return GatherMemory(readout.replies); }
  int LastRow() const { return readout.grid.RowCount() - 1; }
  // The button: info first, the export only after it succeeded.
  Outcome InfoAndExport() { return Info() ? Export() : Outcome::Failed; }

  void Select(std::initializer_list<int> entries) {
    for (int e : entries) settings.FieldSelected[e] = true;
  }
  // The events of one kind ("Activity", "PopupText", ...) without their prefix.
  std::vector<std::string> Events(const std::string& kind) const {
    std::vector<std::string> out;
    const std::string prefix = kind + ": ";
    for (const auto& e : desk.events)
      if (e.rfind(prefix, 0) == 0) out.push_back(e.substr(prefix.size()));
    return out;
  }
  bool Sent(const std::string& command) const {
    return std::find(device.lines.begin(), device.lines.end(), command) != device.lines.end();
  }
  std::vector<std::string> SentFrom(size_t first) const {
    return {device.lines.begin() + static_cast<long>(std::min(first, device.lines.size())), device.lines.end()};
  }

  zemat::testing::VirtualClock clock;
  zemat::testing::VirtualDesk desk{clock};
  zemat::testing::ScriptedDevice device{clock};
  TickHub ticks;
  int familyBPort = 0;  // COM numbers the cable lookup reports; 0: not plugged in
  int familyCPort = 7;
  DirectSession session{desk, ticks, clock, device.MakeTransport(),
                        [this](const std::string&, const std::string& product, const std::string&) {
                          if (product == "830F") return familyBPort;
                          if (product == "8310") return familyCPort;
                          return 0;
                        }};
  bool cablesSet = [this] {
    // As the station sets it up: only this family's cable; the other's named when it is missing.
    session.SetCables({kCable}, {{family_b::kCable.id, family_b::kInstrumentName}});
    return true;
  }();
  sim::FamilyCModel model;
  std::set<std::string> silentFor;
  Settings settings = [] {
    Settings s;
    s.DateFormatIndex = 99;  // dates pass unformatted: a test sees which characters were taken
    return s;
  }();
  Readout readout;
  SessionContext context{desk, desk, desk, session, settings, {}, Transcript(readout.replies, kInfoStep)};
  int handOffs = 0;
};

}  // namespace zemat::family_c::testing
