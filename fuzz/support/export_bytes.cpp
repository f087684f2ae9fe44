#include "support/export_bytes.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace zemat::fuzz {
namespace {

const std::string& Folder() {
  // Made once and never destroyed: the exit handler that removes it runs after static destructors.
  static const std::string* const folder = [] {
    const std::string base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path().string();
    std::string pattern = base + "/zemat-fuzz-export-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    std::atexit([] { std::filesystem::remove_all(Folder()); });
    return new std::string(pattern);
  }();
  return *folder;
}

}  // namespace

ExportedBytes ExportToBytes(TZorStringGridExport& engine, QuietDesk& desk) {
  ExportedBytes out;
  if (engine.ExportType() == TZorExportType::xtClipboard) {
    desk.clipboard.clear();
    out.result = engine.ExportToFile("");
    out.bytes = desk.clipboard;
    return out;
  }
  // With the format's extension, as Export names it: the spreadsheet writer insists on its own.
  const std::string path = Folder() + "/document." + engine.DefaultExtension();
  std::filesystem::remove(path);
  out.result = engine.ExportToFile(path);
  std::ifstream in(path, std::ios::binary);
  out.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return out;
}

}  // namespace zemat::fuzz
