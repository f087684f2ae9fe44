#pragma once
// The export engine's dialogs: format selection, the save dialog and the export progress window.
#include <optional>
#include <string>

namespace zemat {

class ExportSelection;

// What the save dialog is asked with.
struct SaveRequest {
  std::string title;
  std::string filter;            // "Name (*.ext)|*.EXT"
  std::string defaultExtension;  // "CSV"
  std::string folder;            // where the dialog starts
  std::string suggestedName;     // the file name it offers ("" none), without a folder
};

class ExportDialogs {
 public:
  virtual ~ExportDialogs() = default;
  // Runs the format-selection dialog modally over `selection`; true when confirmed.
  virtual bool RunExportSelection(ExportSelection& selection) = 0;
  // Save dialog; the chosen path, nothing when cancelled. It does not ask before replacing a
  // file: the engine does, once it knows the name the document really gets.
  virtual std::optional<std::string> AskSaveFileName(const SaveRequest& request) = 0;
  // The export progress window (shown during the walk only).
  virtual void ShowExportProgress(const std::string& caption, const std::string& text, int width, int height,
                                  int maximum) = 0;
  virtual void SetExportProgress(int position) = 0;
  virtual void HideExportProgress() = 0;
};

}  // namespace zemat
