// Export throughput: a 5,000-row grid of 26 typical measurement columns written in every format
// that has a writer, plus a row-count sweep of TXT that shows the walk stays linear.
// Reports bytes per second and the process's peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "export/format_table.h"
#include "export/string_grid_export.h"
#include "support/fake_desk.h"

namespace zemat {
namespace {

constexpr int kColumns = 26;

// Cells as a family B readout leaves them: labels, dates, decimal-comma values, some gaps.
void FillGrid(StringGrid& grid, int rows) {
  grid.SetColCount(kColumns);
  grid.SetRowCount(rows + 1);
  grid.SetCell(0, 0, "Prova");
  for (int c = 1; c < kColumns - 1; ++c) grid.SetCell(c, 0, "Heading " + std::to_string(c) + "  / ppm");
  for (int r = 1; r <= rows; ++r) {
    grid.SetCell(0, r, r % 4 == 0 ? "Med." : "Pr." + std::to_string(r % 4));
    grid.SetCell(1, r, std::to_string(100000 + r));
    grid.SetCell(2, r, "08.12.2026  14:" + std::to_string(10 + r % 50));
    grid.SetCell(3, r, "Gas naturale");
    for (int c = 4; c < kColumns - 1; ++c)
      grid.SetCell(c, r, (r + c) % 11 == 0 ? "" : std::to_string((r * 7 + c * 13) % 1000) + "," + std::to_string(c % 10));
  }
}

long PeakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void Export(benchmark::State& state, TZorExportType type, int rows) {
  testing::FakeDesk desk;
  StringGrid grid;
  FillGrid(grid, rows);
  TZorStringGridExport engine(desk);
  engine.Grid = &grid;
  engine.Options.Exclude(TZorExportOptions::xoClipboardMessage);
  engine.SetExportType(type);
  const auto folder = std::filesystem::temp_directory_path() / ("zemat-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // The document gets its format's extension (the spreadsheet writer insists on ".XLS").
  const std::string name = (folder / ("bench." + engine.DefaultExtension())).string();
  size_t bytes = 0;
  for (auto _ : state) {
    const ExportResult result = engine.ExportToFile(name);
    if (result.Failed()) {
      state.SkipWithError(result.Message().c_str());
      break;
    }
    bytes = type == TZorExportType::xtClipboard ? desk.clipboard.size() : std::filesystem::file_size(name);
  }
  std::filesystem::remove_all(folder);
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  state.SetComplexityN(rows);
  state.counters["doc_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["peak_RSS_MiB"] = static_cast<double>(PeakResidentKiB()) / 1024.0;
}

void RegisterAll() {
  for (const ExportFormat& format : ExportFormats()) {
    if (!format.makeWriter) continue;
    const TZorExportType type = format.type;
    benchmark::RegisterBenchmark(("Export5000x26/" + std::string(format.id)).c_str(),
                                 [type](benchmark::State& state) { Export(state, type, 5000); })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("TxtRowSweep",
                               [](benchmark::State& state) {
                                 Export(state, TZorExportType::xtTXT, static_cast<int>(state.range(0)));
                               })
      ->RangeMultiplier(2)
      ->Range(1250, 20000)
      ->Complexity(benchmark::oN)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
}

}  // namespace
}  // namespace zemat

int main(int argc, char** argv) {
  zemat::RegisterAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
