#pragma once
// A family C instrument on its cable, in process: the simulator model answers through a scripted
// device behind a real direct session, under virtual time. `silentFor` lists commands whose
// replies get lost.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "fake_row_sink.h"
#include "instruments/family_c/export.h"
#include "instruments/family_c/info.h"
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

  Workplace Place() { return Workplace{desk, session, inst, settings}; }
  bool Info() { return RunInfo(Place()); }
  Outcome Export() { return RunExport(Place(), sink, [this] {
    ++handOffs;
    return true;
  }); }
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
  sim::FamilyCModel model;
  std::set<std::string> silentFor;
  InstrumentState inst;
  Settings settings;
  FakeRowSink sink;
  int handOffs = 0;
};

}  // namespace zemat::family_c::testing
