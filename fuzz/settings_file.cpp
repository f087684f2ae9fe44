// The settings file "zemat_it.ini" as a technician may have edited it by hand. Properties besides
// the sanitizers': a file that loads can be saved, load -> save -> load gives the same settings,
// the second save writes the same bytes as the first (the file never grows by a load-save cycle),
// and a saved file has nothing left to warn about.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "config/settings_file.h"
#include "link/port_map.h"
#include "support/fuzz_input.h"

namespace zemat::fuzz {
namespace {

// A folder of this process in memory (every save is flushed to its disk).
const std::string& Folder() {
  // Made once and never destroyed: the exit handler that removes it runs after static destructors.
  static const std::string* const folder = [] {
    namespace fs = std::filesystem;
    const std::string base = fs::exists("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string();
    std::string pattern = base + "/zemat-fuzz-settings-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    std::atexit([] { std::filesystem::remove_all(Folder()); });
    return new std::string(pattern);
  }();
  return *folder;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Loaded {
  Settings settings;
  WindowPlacement placement;
  std::vector<std::string> warnings;
};

Loaded Load(const std::string& path) {
  ProcessPortMap().ClearPins();
  Loaded l;
  l.warnings = LoadSettings(path, l.settings);
  RestoreFormStorage(path, l.settings, &l.placement);
  return l;
}

// As the window saves: the settings when the configuration page is left, the form at close.
std::string Save(const std::string& path, const Loaded& l) {
  try {
    SaveSettings(path, l.settings);
    SaveFormStorage(path, l.settings, &l.placement);
  } catch (const SettingsWriteError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    FUZZ_CHECK(false, "a file that loads can be saved");
  }
  return ReadAll(path);
}

bool SameValues(const Loaded& a, const Loaded& b) {
  const Settings &s = a.settings, &t = b.settings;
  return s.FieldSelected == t.FieldSelected && s.StoredComport == t.StoredComport && s.PinnedPorts == t.PinnedPorts &&
         s.ArchiveFile == t.ArchiveFile &&
         s.DateFormatIndex == t.DateFormatIndex && s.YearFormatIndex == t.YearFormatIndex &&
         s.DecimalDelimiterIndex == t.DecimalDelimiterIndex && s.InsertHeadline == t.InsertHeadline &&
         s.InsertUnits == t.InsertUnits && s.TimeStamp == t.TimeStamp && s.NumberRows == t.NumberRows &&
         s.Vers23Protocol == t.Vers23Protocol && s.GrpBoxComTag == t.GrpBoxComTag &&
         a.placement.left == b.placement.left && a.placement.top == b.placement.top &&
         a.placement.maximized == b.placement.maximized;
}

}  // namespace
}  // namespace zemat::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zemat::fuzz;
  const std::string path = Folder() + "/zemat_it.ini";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const Loaded first = Load(path);
  const std::string once = Save(path, first);
  const Loaded second = Load(path);
  FUZZ_CHECK(second.warnings.empty(), "a saved file has nothing to warn about");
  FUZZ_CHECK(SameValues(first, second), "a save keeps every value");
  const std::string twice = Save(path, second);
  FUZZ_CHECK(once == twice, "the second save writes the bytes of the first");
  return 0;
}
