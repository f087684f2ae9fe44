#pragma once
// A family B instrument (the simulator model) on a scripted device, a session that finds it on
// the family B cable, and the SessionContext the operations run in. After every test the cursor
// must be back and the port closed.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "instruments/family_b/cable.h"
#include "instruments/family_b/memory.h"
#include "instruments/family_b/steps.h"
#include "instruments/family_c/cable.h"
#include "base/text_helpers.h"
#include "sim/family_b_model.h"
#include "support/scripted_device.h"
#include "support/virtual_clock.h"
#include "support/virtual_desk.h"
#include "unit/family_b/model_device.h"

namespace zemat::family_b {

class FamilyBOperationsTest : public ::testing::Test {
 protected:
  FamilyBOperationsTest() {
    desk.AttachTicks(&ticks);
    desk.AddDevice(&device);
    settings.FieldSelected.fill(true);
  }

  void TearDown() override {
    EXPECT_EQ(desk.busyDepth(), 0) << "the cursor is restored on every way out";
    EXPECT_FALSE(device.isOpen) << "the port is closed on every way out";
  }

  // Connects an instrument with these options; `refuseSetup` makes the driver refuse line setups.
  void Connect(const sim::FamilyBOptions& options, std::function<bool(const Dcb&)> refuseSetup = {}) {
    model = std::make_unique<sim::FamilyBModel>(options);
    onDevice = std::make_unique<testing::ModelOnDevice>(device, clock, *model);
    auto transport = device.MakeTransport();
    if (refuseSetup)
      transport = std::make_unique<testing::RefusingSetupTransport>(std::move(transport), std::move(refuseSetup));
    session = std::make_unique<DirectSession>(desk, ticks, clock, std::move(transport),
                                              [this](const std::string&, const std::string& product, const std::string&) {
                                                auto it = cables.find(product);
                                                return it == cables.end() ? 0 : it->second;
                                              });
    // As the station sets it up: only this family's cable; the other's named when it is missing.
    session->SetCables({kCable}, {{family_c::kCable.id, family_c::kInstrumentName}});
    context = std::make_unique<SessionContext>(SessionContext{desk, desk, desk, *session, settings, {}, {}});
  }
  SessionContext& C() { return *context; }
  // What the operations learnt of the instrument.
  InstrumentState& Instrument() { return context->instrument; }

  // "Execute Export" as the station runs it: the read, then the hand-off of a read that did not
  // fail (counted here, with the document outcome of `documentWritten`).
  Outcome ExecuteExport() {
    readout = Readout{};
    ReadExport(C(), readout);
    if (readout.completeness.state == Completeness::State::Failed) return Outcome::Failed;
    ++handOffs;
    desk.events.push_back("HandOff");
    return documentWritten ? Outcome::Done : Outcome::Failed;
  }
  // The transfer alone (the info and check before it have their own tests).
  Outcome Transfer() {
    readout = Readout{};
    C().transcript = Transcript(readout.replies, kTransferStep);
    TransferMeasurements(C(), readout);
    return readout.completeness.state == Completeness::State::Failed ? Outcome::Failed : Outcome::Done;
  }
  // What the transfer read, as the decoder sees it.
  Memory Gathered() const { return GatherMemory(readout.replies); }
  // The index of the last row of the readout's grid.
  int LastRow() const { return readout.grid.RowCount() - 1; }

  static std::vector<std::string> InfoLines() { return {"R001", "R001", "R004", "R002", "W3071", "R301", "R402"}; }
  // `prefix` + IntToStrZero(i, width) for i in [from, to], each `times` times.
  static std::vector<std::string> Numbered(const std::string& prefix, int from, int to, int width, int times = 1) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i)
      for (int t = 0; t < times; ++t) out.push_back(prefix + IntToStrZero(i, width));
    return out;
  }
  static std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  }
  size_t CountLines(const std::string& prefix) const {
    size_t n = 0;
    for (const auto& l : device.lines) n += l.rfind(prefix, 0) == 0;
    return n;
  }
  // Index of the first event equal to `text` after index `after`, or -1.
  int EventIndex(const std::string& text, int after = -1) const {
    for (size_t i = static_cast<size_t>(after + 1); i < desk.events.size(); ++i)
      if (desk.events[i] == text) return static_cast<int>(i);
    return -1;
  }

  testing::VirtualClock clock;
  testing::VirtualDesk desk{clock};
  TickHub ticks;
  testing::ScriptedDevice device{clock};
  std::map<std::string, int> cables{{"830F", 7}};
  std::unique_ptr<sim::FamilyBModel> model;
  std::unique_ptr<testing::ModelOnDevice> onDevice;
  std::unique_ptr<DirectSession> session;
  Settings settings;
  Readout readout;
  std::unique_ptr<SessionContext> context;
  int handOffs = 0;
  bool documentWritten = true;  // what the hand-off reports
};

}  // namespace zemat::family_b
