// Writes the seed corpora of the fuzz targets (fuzz/corpus/<target>/) from what the simulated
// instruments really answer and from the golden export files: every family read in full over a
// pseudo-terminal, the replies kept as the readout keeps them. Run it again when a simulator or a
// golden file changes:
//   zemat_fuzz_seeds <repository>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/text_helpers.h"
#include "cli/cli_desk.h"
#include "station/station.h"
#include "support/document_readers.h"
#include "support/fuzz_input.h"
#include "support/simulators/simulated_instrument.h"

namespace zemat::fuzz {
namespace {

namespace fs = std::filesystem;

// The command line's desk with its output kept; the format dialog is cancelled, so that only the
// readout is made.
struct Streams {
  std::istringstream in;
  std::ostringstream out, err;
};
class SeedDesk : private Streams, public cli::CliDesk {
 public:
  SeedDesk() : CliDesk(in, out, err, cli::Terminal{}) {}
  bool RunExportSelection(ExportSelection&) override { return false; }
  std::string Errors() const { return err.str(); }
};

struct Instrument {
  std::string name;  // of the seed files
  char family;
  std::map<std::string, std::string> settings;  // the simulator's --set
  bool vers23 = false;                          // family A: the 2.x/3.x command set
};

const Instrument kInstruments[] = {
    {"a_default", 'a', {}},
    {"a_vers23", 'a', {{"generation", "newer"}}, true},
    {"b_plain", 'b', {}},
    {"b_plus", 'b', {{"plus", "yes"}, {"customers", "3"}, {"inspectors", "2"}}},
    {"c_nox_model", 'c', {}},
    {"c_extended", 'c', {{"extended", "yes"}, {"model", "10"}, {"language", "002"}}},
};

Family FamilyOf(char letter) { return letter == 'a' ? Family::A : letter == 'b' ? Family::B : Family::C; }

void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Two selections a technician uses: everything, and a short one with point and units.
std::vector<Settings> Selections() {
  Settings all;
  all.FieldSelected.fill(true);
  all.YearFormatIndex = 0;
  Settings some;
  for (int entry : {0, 2, 3, 5, 7, 9, 16, 18, 23}) some.FieldSelected[static_cast<size_t>(entry)] = true;
  some.DateFormatIndex = 3;
  some.DecimalDelimiterIndex = 1;
  some.InsertUnits = true;
  return {all, some};
}

std::string GridText(const StringGrid& grid) {
  std::string text;
  for (int r = 0; r < grid.RowCount(); ++r) {
    if (r > 0) text += kRowSeparator;
    for (int c = 0; c < grid.ColCount(); ++c) {
      if (c > 0) text += kCellSeparator;
      text += grid.Cell(c, r);
    }
  }
  return text;
}

std::string GridText(const Records& rows) {
  std::string text;
  for (size_t r = 0; r < rows.size(); ++r) {
    if (r > 0) text += kRowSeparator;
    for (size_t c = 0; c < rows[r].size(); ++c) text += (c > 0 ? std::string(1, kCellSeparator) : "") + rows[r][c];
  }
  return text;
}

// Format index, options, column width, grid.
std::string WriterSeed(int format, uint8_t options, uint8_t width, const std::string& grid) {
  return std::string{static_cast<char>(format), static_cast<char>(options), static_cast<char>(width)} + grid;
}

void RecordSeeds(const fs::path& corpus, const Instrument& instrument, const Settings& settings,
                 const std::vector<RawReply>& replies) {
  const std::string flag = instrument.settings.count("plus") || instrument.family == 'c' ? "1" : "0";
  int n = 0;
  for (size_t i = 0; i < replies.size(); ++i) {
    const RawReply& r = replies[i];
    if (r.step != "transfer" || !r.command.starts_with("R302") || !r.answered) continue;
    if (i + 1 < replies.size() && replies[i + 1].command == r.command) continue;  // asked twice: the second counts
    std::string seed = FormatSettingsLine(settings) + "\n" + flag + "53" + (instrument.family == 'c' ? "12" : "") +
                       "\n" + r.reply + "\n";
    // The blocks the sequence asked for right after the record.
    for (size_t j = i + 1; j < replies.size() && replies[j].command.starts_with("R305"); ++j) {
      if (j + 1 < replies.size() && replies[j + 1].command == replies[j].command) continue;
      if (instrument.family == 'b') seed += replies[j].reply + "\n";
      else seed += std::to_string(StrToIntLoose(replies[j].command.substr(4))) + "\t" + replies[j].reply + "\n";
    }
    const std::string target = instrument.family == 'b' ? "family_b_record" : "family_c_record";
    Write(corpus / target / (instrument.name + "_" + std::to_string(n++)), seed);
  }
}

int Run(const fs::path& repository) {
  const fs::path corpus = repository / "fuzz" / "corpus";
  testing::SimulatorFolders folders;
  folders.SetUp();
  int failures = 0;
  for (const Instrument& instrument : kInstruments) {
    testing::SimulatedInstrument simulator(instrument.family, instrument.settings);
    int variant = 0;
    for (Settings settings : Selections()) {
      settings.Vers23Protocol = instrument.vers23;
      SeedDesk desk;
      Station station(desk);
      desk.AttachTicks(&station.ticks);
      station.settings = settings;
      const Family family = FamilyOf(instrument.family);
      if (!DriverOf(family).directSession) station.FillPortList();
      station.ExecuteExport(family);
      if (!station.lastReadout || station.lastReadout->completeness.state != Completeness::State::Complete) {
        std::cerr << instrument.name << ": the read failed: " << desk.Errors() << "\n";
        ++failures;
        continue;
      }
      const Readout& readout = *station.lastReadout;
      const std::string name = instrument.name + "_" + std::to_string(variant++);
      Write(corpus / (std::string("family_") + instrument.family + "_readout") / name,
            FormatReadout(settings, readout.replies));
      if (instrument.family != 'a' && variant == 1) RecordSeeds(corpus, instrument, settings, readout.replies);
      // The grid the read gave, in a few formats and options.
      const std::string grid = GridText(readout.grid);
      const int formats[] = {0, 1, 4, 6, 7, 8};
      const int format = formats[(instrument.name.size() + static_cast<size_t>(variant)) % std::size(formats)];
      Write(corpus / "writers" / name, WriterSeed(format, variant == 1 ? 0x0A : 0x0B, 0, grid));
      // A few replies for the helpers: counters, records, fuel names.
      if (variant == 1)
        for (const RawReply& r : readout.replies)
          if (r.command == "R301" || r.command == "R30200001" || r.command == "R40101")
            Write(corpus / "text_helpers" / (instrument.name + "_" + r.command), r.reply);
    }
  }
  // The golden CSV files as grids, each for another writer, with hostile options.
  int format = 0;
  for (const auto& entry : fs::directory_iterator(repository / "tests" / "data" / "export")) {
    if (entry.path().extension() != ".csv") continue;
    const std::optional<Records> rows = ReadCsv(Read(entry.path()));
    if (!rows) continue;
    Write(corpus / "writers" / ("golden_" + entry.path().stem().string()),
          WriterSeed(format++ % 10, 0x3F, 6, GridText(*rows)));
  }
  folders.TearDown();
  return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace zemat::fuzz

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: zemat_fuzz_seeds <repository>\n";
    return 2;
  }
  return zemat::fuzz::Run(argv[1]);
}
