#pragma once
// Fixed-width text: the TXT file and the clipboard share this layout.
#include "export/document_writer.h"

namespace zemat {

class FixedWidthTextWriter : public DocumentWriter {
 public:
  void CaptionRow(ExportRun& run, const ExportRow& row) override;
  void AfterCaptions(ExportRun& run, bool captionsWritten) override;
  void DataRow(ExportRun& run, const ExportRow& row) override;
  void Footer(ExportRun& run, const std::optional<std::string>& dateLine) override;
  // "-" times LineWidth.
  std::string Separator(const TZorCustomExport& engine) const override;

 private:
  // Cells padded to their widths, one blank between neighbours; the row number right-aligned.
  static std::string RowText(const ExportRun& run, const ExportRow& row);
};

}  // namespace zemat
