#include "export/export_selection.h"

#include "export/custom_export.h"
#include "export/format_table.h"

namespace zemat {

ExportSelection::ExportSelection(TZorCustomExport& engine) : engine_(engine) {
  engine_.SetExportTypes(engine_.ExportTypes());  // adds the current type when it is missing
  for (const ExportFormat& format : ExportFormats()) {
    if (!engine_.ExportTypes().Has(format.type)) continue;
    if (format.type == engine_.ExportType()) selected_ = static_cast<int>(items_.size());
    items_.emplace_back(format.itemText);
    types_.push_back(format.type);
  }
  SelectItem(selected_);  // the change handling runs once before the dialog opens
}

std::string ExportSelection::Title() const { return engine_.Messages.Caption; }
std::string ExportSelection::ExportCaption() const { return engine_.Messages.ExportCaption; }
std::string ExportSelection::CancelCaption() const { return engine_.Messages.CancelCaption; }
std::string ExportSelection::GroupCaption() const { return " " + engine_.Messages.SelectFormat + " "; }
std::string ExportSelection::ViewCaption() const { return engine_.Messages.ViewOnly; }
std::string ExportSelection::FileCaption() const { return engine_.Messages.ExportToFile; }

TZorExportType ExportSelection::TypeAt(int index) const {
  if (index < 0 || index >= static_cast<int>(types_.size())) return engine_.ExportType();
  return types_[index];
}

void ExportSelection::SelectItem(int index) {
  if (index < 0 || index >= static_cast<int>(types_.size())) return;
  selected_ = index;
  // The clipboard has no file and no viewer: both style choices are greyed, the style stays.
  styleEnabled_ = types_[index] != TZorExportType::xtClipboard;
  engine_.SetExportType(types_[index]);
}

bool ExportSelection::ViewStyle() const { return engine_.ExportStyle == TZorExportStyle::xsView; }

void ExportSelection::SetViewStyle(bool view) {
  engine_.ExportStyle = view ? TZorExportStyle::xsView : TZorExportStyle::xsFile;
}

}  // namespace zemat
