// Export speed against the disk: each format writes a grid of typical measurement cells (5,000
// rows of 26 columns by default) and, in the same run, the same number of bytes is written,
// flushed and renamed into place by the plainest code there is. The quotient of the two times is
// the counter `ratio`: 1.0 would be an export that costs nothing beyond its own bytes.
//
//   zemat_export_bench [--rows N] [--format ID] [benchmark flags]
//
// --format runs one format alone; --format grid only builds the grid and writes nothing, so an
// export's own memory is the difference of the peaks of a "grid" run and a format's run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "bench_grid.h"
#include "export/export_selection.h"
#include "export/format_table.h"
#include "export/string_grid_export.h"
#include "support/quiet_desk.h"

namespace zemat {
namespace {

using bench::FillGrid;
using bench::kColumns;

using testing::QuietDesk;

// The grid of a run, built once: the benchmark library calls a benchmark more than once, and a
// grid built anew each time would leave the heap behind it in pieces and raise the peak.
const StringGrid& SharedGrid(int rows) {
  static StringGrid grid;
  static int filled = -1;
  if (filled != rows) {
    FillGrid(grid, rows);
    filled = rows;
  }
  return grid;
}

double PeakResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// What the reference write writes from: 1 MiB, so that it costs a handful of system calls. The
// "grid" run makes it too, so that it drops out of the difference of the two runs' peaks.
const std::vector<char>& ReferenceBuffer() {
  static const std::vector<char> buffer(1 << 20, 'x');
  return buffer;
}

// The physical limit: `size` bytes written from one buffer into a new file of `folder`, flushed
// to the disk and renamed over the file of the previous round, as an atomic save must do.
double WriteFlushRename(const std::filesystem::path& folder, size_t size) {
  const std::vector<char>& buffer = ReferenceBuffer();
  const std::string temp = (folder / "reference.tmp").string();
  const std::string target = (folder / "reference.out").string();
  const auto start = std::chrono::steady_clock::now();
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return 0;
  for (size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd, buffer.data(), std::min(buffer.size(), size - done));
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::fsync(fd);
  ::close(fd);
  ::rename(temp.c_str(), target.c_str());
  return Seconds(std::chrono::steady_clock::now() - start);
}

void Export(benchmark::State& state, TZorExportType type, int rows) {
  QuietDesk desk;
  TZorStringGridExport engine(desk);
  engine.Grid = &SharedGrid(rows);
  engine.SetExportType(type);
  const auto folder = std::filesystem::temp_directory_path() / ("zemat-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // The document gets its format's extension (the spreadsheet writer insists on ".XLS").
  const std::string name = (folder / ("bench." + engine.DefaultExtension())).string();
  size_t bytes = 0;
  double exportTime = 0, referenceTime = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const ExportResult result = engine.ExportToFile(name);
    const double elapsed = Seconds(std::chrono::steady_clock::now() - start);
    if (result.Failed()) {
      state.SkipWithError(result.Message().c_str());
      break;
    }
    state.SetIterationTime(elapsed);
    bytes = std::filesystem::file_size(name);
    exportTime += elapsed;
    // Taken in turn with the export, so that both see the same load of the machine.
    referenceTime += WriteFlushRename(folder, bytes);
  }
  std::filesystem::remove_all(folder);
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  state.counters["ratio"] = referenceTime > 0 ? exportTime / referenceTime : 0;
  state.counters["limit_ms"] =
      state.iterations() > 0 ? 1000 * referenceTime / static_cast<double>(state.iterations()) : 0;
  state.counters["doc_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["peak_RSS_MiB"] = PeakResidentMiB();
}

// The grid alone: the base line of the memory figures.
void GridOnly(benchmark::State& state, int rows) {
  const StringGrid& grid = SharedGrid(rows);
  benchmark::DoNotOptimize(ReferenceBuffer().data());
  for (auto _ : state) benchmark::DoNotOptimize(grid.RowCount());
  state.counters["peak_RSS_MiB"] = PeakResidentMiB();
}

struct BenchOptions {
  int rows = 5000;
  std::string format;  // empty: every format
};

// Takes --rows and --format out of the arguments; the rest goes to the benchmark library.
bool TakeOptions(int& argc, char** argv, BenchOptions& options) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](const std::string& flag, std::string& out) {
      if (arg == flag && i + 1 < argc) {
        out = argv[++i];
        return true;
      }
      if (arg.rfind(flag + "=", 0) == 0) {
        out = arg.substr(flag.size() + 1);
        return true;
      }
      return false;
    };
    std::string text;
    if (value("--rows", text)) {
      options.rows = std::atoi(text.c_str());
      if (options.rows <= 0) return false;
    } else if (value("--format", text)) {
      options.format = text;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return true;
}

// Every format that writes a file: the clipboard writes none, the word-processor document is the
// RTF document under another name, and the PDF report (a page per block, not a table) has its own
// timing test.
std::vector<const ExportFormat*> FileFormats() {
  std::vector<const ExportFormat*> formats;
  for (const ExportFormat& format : ExportFormats()) {
    if (!format.makeWriter || format.type == TZorExportType::xtClipboard || format.type == TZorExportType::xtWord ||
        format.type == TZorExportType::xtPDF)
      continue;
    formats.push_back(&format);
  }
  return formats;
}

bool Register(const BenchOptions& options) {
  const int rows = options.rows;
  if (options.format == "grid") {
    benchmark::RegisterBenchmark(("Grid/rows:" + std::to_string(rows)).c_str(),
                                 [rows](benchmark::State& state) { GridOnly(state, rows); })
        ->Iterations(1);
    return true;
  }
  bool any = false;
  for (const ExportFormat* format : FileFormats()) {
    if (!options.format.empty() && options.format != format->id) continue;
    const TZorExportType type = format->type;
    benchmark::RegisterBenchmark(("Export/" + std::string(format->id) + "/rows:" + std::to_string(rows)).c_str(),
                                 [type, rows](benchmark::State& state) { Export(state, type, rows); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        // With --benchmark_repetitions: the best round besides mean and median, the figure least
        // disturbed by whatever else the machine is doing.
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
    any = true;
  }
  return any;
}

}  // namespace
}  // namespace zemat

int main(int argc, char** argv) {
  zemat::BenchOptions options;
  if (!zemat::TakeOptions(argc, argv, options) || !zemat::Register(options)) {
    std::cerr << "usage: zemat_export_bench [--rows N] [--format grid|<format id>] [benchmark flags]\n";
    return 2;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
