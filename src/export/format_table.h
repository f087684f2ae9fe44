#pragma once
// The one list of document formats: the selection dialog, the command line and the tests all
// read it. Entries stand in the dialog's order.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "export/document_writer.h"
#include "export/export_options.h"
#include "export/export_types.h"

namespace zemat {

using WriterFactory = std::unique_ptr<DocumentWriter> (*)();

struct ExportFormat {
  std::string_view id;        // command-line name: "html", "xls", ... "clipboard"
  std::string_view itemText;  // the selection dialog's list item
  TZorExportType type;
  std::string_view extension;  // default file extension (HTML may say "HTM", see DefaultExtension)
  std::string TZorDocumentFilter::*filterName;  // save-dialog filter name; nullptr: no file
  WriterFactory makeWriter;   // nullptr while the format has no writer
};

// All formats of the build in the dialog's order.
std::span<const ExportFormat> ExportFormats();
// The entry of a type (every type has one).
const ExportFormat& FormatOf(TZorExportType type);
// The entry with that command-line id or dialog text; nullptr when there is none.
const ExportFormat* FindFormatById(std::string_view id);
const ExportFormat* FindFormatByItemText(std::string_view itemText);

}  // namespace zemat
