// The workbook against libxlsxwriter alone: the export of the benchmark grid (5,000 rows of 26
// columns by default) to xlsx, and in the same round the same typed cells (numbers, dates, texts
// in UTF-8, prepared before the clock starts) written straight through libxlsxwriter with the same
// formats, frozen row, filter and widths. The counter `ratio` is the export's time over the
// library's: what reading the grid's texts back and the atomic save cost on top.
//
//   zemat_xlsx_bench [--rows N] [benchmark flags]
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "base/cp1252.h"
#include "bench_grid.h"
#include "export/excel_cell_value.h"
#include "export/string_grid_export.h"
#include "support/quiet_desk.h"

namespace zemat {
namespace {

using bench::FillGrid;
using bench::kColumns;

const TZorGridFormats kFormats{',', 0, true};

struct Number {
  double value;
  int decimals;
};
using Cell = std::variant<std::monostate, Number, lxw_datetime, std::string>;

// The grid as typed cells, as the writer makes them, before any clock runs.
std::vector<std::vector<Cell>> TypedCells(const StringGrid& grid) {
  std::vector<std::vector<Cell>> rows;
  for (int r = 0; r < grid.RowCount(); ++r) {
    std::vector<Cell>& row = rows.emplace_back();
    for (int c = 0; c < grid.ColCount(); ++c) {
      const std::string& text = grid.Cell(c, r);
      if (text.empty()) {
        row.emplace_back();
      } else if (auto number = r > 0 ? ReadGridNumber(text, kFormats.DecimalChar) : std::nullopt) {
        row.emplace_back(Number{number->value, number->decimals});
      } else if (auto date = r > 0 ? ReadGridDateTime(text, kFormats) : std::nullopt) {
        row.emplace_back(lxw_datetime{date->year, date->month, date->day, date->hour, date->minute, 0});
      } else {
        row.emplace_back(Cp1252ToUtf8(text));
      }
    }
  }
  return rows;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The typed cells straight through libxlsxwriter, with what the export adds to the sheet.
double LibraryAlone(const std::vector<std::vector<Cell>>& rows, const std::string& path) {
  const auto start = std::chrono::steady_clock::now();
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
  lxw_worksheet* sheet = workbook_add_worksheet(book, "Measurements");
  lxw_format* bold = workbook_add_format(book);
  format_set_bold(bold);
  lxw_format* date = workbook_add_format(book);
  format_set_num_format(date, GridDateNumberFormat(kFormats).c_str());
  lxw_format* decimals[3];
  for (int d = 0; d < 3; ++d) {
    decimals[d] = workbook_add_format(book);
    format_set_num_format(decimals[d], d == 0 ? "0" : d == 1 ? "0.0" : "0.00");
  }
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const auto row = static_cast<lxw_row_t>(r);
      const auto col = static_cast<lxw_col_t>(c);
      const Cell& cell = rows[r][c];
      if (const auto* number = std::get_if<Number>(&cell)) {
        worksheet_write_number(sheet, row, col, number->value, decimals[std::min(number->decimals, 2)]);
      } else if (const auto* when = std::get_if<lxw_datetime>(&cell)) {
        lxw_datetime copy = *when;
        worksheet_write_datetime(sheet, row, col, &copy, date);
      } else if (const auto* text = std::get_if<std::string>(&cell)) {
        worksheet_write_string(sheet, row, col, text->c_str(), r == 0 ? bold : nullptr);
      }
    }
    if (r == rows.size() - 1) {
      worksheet_freeze_panes(sheet, 1, 0);
      worksheet_autofilter(sheet, 0, 0, static_cast<lxw_row_t>(rows.size() - 1), kColumns - 1);
    }
  }
  worksheet_set_column(sheet, 0, kColumns - 1, 20, nullptr);
  workbook_close(book);
  return Seconds(std::chrono::steady_clock::now() - start);
}

void Compare(benchmark::State& state, int rows) {
  StringGrid grid;
  FillGrid(grid, rows);
  const auto typed = TypedCells(grid);
  testing::QuietDesk desk;
  TZorStringGridExport engine(desk);
  engine.Grid = &grid;
  engine.GridFormats = kFormats;
  engine.SetExportType(TZorExportType::xtXLSX);
  const auto folder = std::filesystem::temp_directory_path() / ("zemat-xlsx-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  double exportTime = 0, libraryTime = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const ExportResult result = engine.ExportToFile((folder / "export.xlsx").string());
    const double elapsed = Seconds(std::chrono::steady_clock::now() - start);
    if (result.Failed()) {
      state.SkipWithError(result.Message().c_str());
      break;
    }
    state.SetIterationTime(elapsed);
    exportTime += elapsed;
    // Taken in turn with the export, so that both see the same load of the machine.
    libraryTime += LibraryAlone(typed, (folder / "library.xlsx").string());
  }
  state.counters["ratio"] = libraryTime > 0 ? exportTime / libraryTime : 0;
  state.counters["library_ms"] =
      state.iterations() > 0 ? 1000 * libraryTime / static_cast<double>(state.iterations()) : 0;
  state.counters["doc_MB"] = static_cast<double>(std::filesystem::file_size(folder / "export.xlsx")) / 1e6;
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zemat

int main(int argc, char** argv) {
  int rows = 5000;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--rows" && i + 1 < argc) rows = std::atoi(argv[++i]);
    else argv[kept++] = argv[i];
  }
  argc = kept;
  if (rows <= 0) {
    std::cerr << "usage: zemat_xlsx_bench [--rows N] [benchmark flags]\n";
    return 2;
  }
  benchmark::RegisterBenchmark(("Xlsx/rows:" + std::to_string(rows)).c_str(),
                               [rows](benchmark::State& state) { zemat::Compare(state, rows); })
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
