#pragma once
// The export engine as the writer target drives it: a grid in, the document's bytes out (the
// engine's in-memory output), with a desk that answers nothing.
#include <string>

#include "export/export_desk.h"
#include "export/string_grid_export.h"

namespace zemat::fuzz {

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

struct ExportedBytes {
  ExportResult result;
  std::string bytes;
};
// Writes the engine's grid in its current export type and returns the document.
ExportedBytes ExportToBytes(TZorStringGridExport& engine);

}  // namespace zemat::fuzz
