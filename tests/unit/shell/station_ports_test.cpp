// The Station's port list and port choice through its own exchange port object.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "shell/station.h"
#include "support/fake_serial_transport.h"
#include "support/recording_clock.h"
#include "support/scoped_env.h"
#include "support/scoped_temp_dir.h"

namespace zemat {
namespace {

using test::FakeSerialState;
using test::FakeSerialTransport;

// Records the error boxes; everything else is inert.
class ErrorRecordingDesk final : public Desk {
 public:
  std::vector<std::string> errors;
  void ShowError(const std::string& m) override { errors.push_back(m); }
  void ShowInfo(const std::string&) override {}
  bool AskYesNo(const std::string&) override { return false; }
  void ShowGeneralError(const std::string&) override {}
  void SetActivity(const std::string&) override {}
  void SetBusy(bool) override {}
  void SetLabel(Page, ValueLabel, const std::string&) override {}
  void ShowPopup(const std::string&, bool) override {}
  void SetPopupText(const std::string&) override {}
  void SetPopupRange(int) override {}
  void SetPopupPosition(int) override {}
  bool PopupCancelled() override { return false; }
  void HidePopup() override {}
  bool RunExportSelection(ExportSelection&) override { return false; }
  std::optional<std::string> AskSaveFileName(const std::string&, const std::string&, const std::string&,
                                             const std::string&) override {
    return std::nullopt;
  }
  void ShowExportProgress(const std::string&, const std::string&, int, int, int) override {}
  void SetExportProgress(int) override {}
  void HideExportProgress() override {}
  bool SetClipboardText(const std::string&) override { return false; }
  void OpenDocument(const std::string&) override {}
  void RestoreMainWindow() override {}
  void ProcessMessages(WaitHandle) override {}
};

TEST(StationPorts, ProbesThroughTheClosedExchangePortAndShowsTheMissingPort) {
  const test::ScopedTempDir emptySysfs;  // no cable on this machine
  const test::ScopedEnv sysfs("ZEMAT_SYSFS_DIR", emptySysfs.path().c_str());
  auto device = std::make_shared<FakeSerialState>();
  device->existingPorts = {2, 3};
  ErrorRecordingDesk desk;
  test::RecordingClock clock;
  Station station(desk, clock, [device] { return std::make_unique<FakeSerialTransport>(device); });

  // A port left open would hide itself from the probe.
  station.exchange.Port().PortNumber = 3;
  station.exchange.Port().Open();
  ASSERT_TRUE(device->open);

  station.FillPortList();
  EXPECT_FALSE(device->open);
  EXPECT_EQ(station.settings.PortEntries, (std::vector<std::string>{"COM2", "COM3"}));
  EXPECT_EQ(station.ports.CableLabel, "No USB-Cable");
  EXPECT_EQ(station.exchange.ExchangePort, 2);

  station.settings.StoredComport = 0;  // started without a settings file
  station.ChooseExchangePort();
  EXPECT_EQ(desk.errors, (std::vector<std::string>{"Comport 0 not available"}));
  EXPECT_EQ(station.exchange.ExchangePort, 2);

  station.settings.StoredComport = 3;
  station.ChooseExchangePort();
  EXPECT_EQ(desk.errors.size(), 1u);
  EXPECT_EQ(station.exchange.ExchangePort, 3);
}

}  // namespace
}  // namespace zemat
