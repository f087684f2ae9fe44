#pragma once
// The export engine's roles played by nobody: every question is No, every dialog cancelled, and
// nothing is recorded (a recording fake would grow by one entry per row: the benchmark measures
// memory, the fuzz targets run millions of exports).
#include <optional>
#include <string>

#include "export/export_desk.h"

namespace zemat::testing {

class QuietDesk final : public UserMessages, public ExportDialogs, public PlatformServices {
 public:
  void ShowError(const std::string&) override {}
  void ShowInfo(const std::string&) override {}
  bool AskYesNo(const std::string&) override { return false; }
  void ShowGeneralError(const std::string&) override {}
  bool RunExportSelection(ExportSelection&) override { return false; }
  std::optional<std::string> AskSaveFileName(const SaveRequest&) override { return std::nullopt; }
  void ShowExportProgress(const std::string&, const std::string&, int, int, int) override {}
  void SetExportProgress(int) override {}
  void HideExportProgress() override {}
  bool SetClipboardText(const std::string&) override { return true; }
  void OpenDocument(const std::string&) override {}
  void RestoreMainWindow() override {}
};

}  // namespace zemat::testing
