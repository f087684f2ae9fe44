#pragma once
// The logic of the format-selection dialog: which formats the list holds, in
// which order, and what a choice sets. The front end draws it; the core decides.
#include <string>
#include <vector>

namespace zemat {

class TZorCustomExport;
enum class TZorExportType : int;

class ExportSelection {
 public:
  // Reads captions, ExportTypes, ExportType and ExportStyle from the engine; adds the current
  // ExportType to ExportTypes when it is missing.
  explicit ExportSelection(TZorCustomExport& engine);

  // Captions: dialog title, default button, cancel button, group box (" %s "), the two radios.
  std::string Title() const;
  std::string ExportCaption() const;
  std::string CancelCaption() const;
  std::string GroupCaption() const;
  std::string ViewCaption() const;
  std::string FileCaption() const;

  // The list items in the fixed order ("HTML", "Microsoft Word", ... "Clipboard").
  const std::vector<std::string>& Items() const { return items_; }
  // The export type behind item i (the front end chooses the icon by it).
  TZorExportType TypeAt(int index) const;
  int SelectedIndex() const { return selected_; }
  // A change of the list item: sets the engine's ExportType; "Clipboard" disables the style radios.
  void SelectItem(int index);
  bool StyleEnabled() const { return styleEnabled_; }
  bool ViewStyle() const;
  // A click on rdo_View (true) or rdo_File (false).
  void SetViewStyle(bool view);

 private:
  TZorCustomExport& engine_;
  std::vector<std::string> items_;
  std::vector<TZorExportType> types_;
  int selected_ = 0;
  bool styleEnabled_ = true;
};

}  // namespace zemat
