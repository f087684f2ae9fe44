#pragma once
// The base of the writers that give each row several lines of the file (DIF, SYLK): caption
// and data rows are written alike.
#include <string>
#include <vector>

#include "export/document_writer.h"

namespace zemat {

class MultiLineRowWriter : public DocumentWriter {
 public:
  void CaptionRow(ExportRun& run, const ExportRow& row) final { AddRow(run, row); }
  void DataRow(ExportRun& run, const ExportRow& row) final { AddRow(run, row); }

 protected:
  // The lines of one caption or data row.
  virtual std::vector<std::string> RowLines(const ExportRun& run, const ExportRow& row) const = 0;
  // Lines the file puts before each row that are no part of the row's text (DIF's tuple start).
  virtual std::vector<std::string> RowOpening() const { return {}; }

 private:
  void AddRow(ExportRun& run, const ExportRow& row) const;
};

}  // namespace zemat
