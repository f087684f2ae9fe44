#pragma once
// The export engine's dialogs: format selection, the save dialog and the export progress window.
#include <optional>
#include <string>

namespace zemat {

class ExportSelection;

class ExportDialogs {
 public:
  virtual ~ExportDialogs() = default;
  // Runs the format-selection dialog modally over `selection`; true when confirmed.
  virtual bool RunExportSelection(ExportSelection& selection) = 0;
  // Save dialog; nothing when cancelled. `filter` is "Name (*.ext)|*.EXT".
  virtual std::optional<std::string> AskSaveFileName(const std::string& title, const std::string& filter,
                                                     const std::string& defaultExtension,
                                                     const std::string& initialDir) = 0;
  // The export progress window (shown during the walk only).
  virtual void ShowExportProgress(const std::string& caption, const std::string& text, int width, int height,
                                  int maximum) = 0;
  virtual void SetExportProgress(int position) = 0;
  virtual void HideExportProgress() = 0;
};

}  // namespace zemat
