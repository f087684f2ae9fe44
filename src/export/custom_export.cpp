/*
 * Builds the export engine's failure message, sets its default folders and clock, and guards its
 * setters so the export type and row-number format stay consistent.
 */
#include "export/custom_export.h"

#include "base/cp1252.h"
#include "base/program_folder.h"
#include "export/export_date.h"
#include "export/output_name.h"
#include "export/row_number_format.h"

namespace zemat {

std::string ExportResult::Message() const {
  // A memory export has no target, so the message carries only the reason.
  if (target.empty()) return "Export failed: " + reason;
  return "Export failed: " + PathForMessage(target) + ": " + reason;
}

TZorCustomExport::TZorCustomExport(ExportDesk desk) : desk_(desk) {
  TempDir = SystemTempFolder();
  SaveDialogFolder = ProgramFolder();
  LocalTime = &LocalTimeNow;
}

TZorCustomExport::~TZorCustomExport() = default;

void TZorCustomExport::SetExportType(TZorExportType type) {
  exportType_ = type;
  // Both setters re-add the current type, so ExportTypes never loses ExportType through them.
  exportTypes_.Include(type);
}

void TZorCustomExport::SetExportTypes(TZorExportTypeSet types) {
  exportTypes_ = types;
  exportTypes_.Include(exportType_);
}

bool TZorCustomExport::SetRowNumberFormat(const std::string& format) {
  // A refused format leaves rowNumberFormat_ unchanged; the caller learns of it from the false
  // result.
  if (!ContainsRowNumberConversion(format)) {
    desk_.messages.ShowError("The format has to contain %d string.");
    return false;
  }
  rowNumberFormat_ = format;
  return true;
}

}  // namespace zemat
