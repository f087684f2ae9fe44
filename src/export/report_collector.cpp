/*
 * Turns an export's grid rows into report blocks. Captions must run first: it gives each source
 * column a role by its heading and maps source column numbers to positions in columns_ through
 * indexOfSource_. Each Row then reads its cells through that mapping and either joins the open
 * test series or becomes a single-row block; CloseSeries turns a gathered series into one block.
 * BlockOf makes customer, date and fuel columns into facts and value columns into lines holding
 * one value per row. TakeBlocks closes any open series and moves the blocks out.
 */
#include "export/report_collector.h"

#include <algorithm>

#include "base/cp1252.h"
#include "base/text_helpers.h"
#include "table/catalogue.h"
#include "table/row_labels.h"

namespace zemat {

namespace {

// A heading as the grid shows it: the name, with units inserted two blanks and "/ unit" after it.
struct Heading {
  std::string name;
  std::string unit;
};

Heading SplitHeading(std::string_view caption) {
  // The first run of two blanks splits name from unit: "TG  / C°" gives "TG" and "C°"; "TG" alone,
  // or a rest not starting with '/', gives an empty unit.
  const size_t gap = caption.find("  ");
  Heading heading{TrimBlanks(caption.substr(0, gap)), ""};
  if (gap != std::string_view::npos) {
    const std::string rest = TrimBlanks(caption.substr(gap));
    if (!rest.empty() && rest.front() == '/') heading.unit = TrimBlanks(rest.substr(1));
  }
  return heading;
}

// The catalogue entry of a heading name (English or Italian); -1 for any other text.
int CatalogueEntry(std::string_view name) {
  // One index serves both heading lists and UnitSuffixes, so an entry picks the name in either
  // language and its unit.
  for (size_t i = 0; i < EnglishHeadings.size(); ++i)
    if (name == EnglishHeadings[i] || name == ItalianHeadings[i]) return static_cast<int>(i);
  return -1;
}

bool IsCustomerBlockHeading(std::string_view name) {
  return std::find(CustomerHeadings.begin(), CustomerHeadings.end(), name) != CustomerHeadings.end();
}

// A catalogue unit suffix without its "/ ".
std::string UnitOf(int entry) {
  if (entry < 0) return {};
  std::string_view suffix = UnitSuffixes[static_cast<size_t>(entry)];
  // A suffix without the "/ " prefix is kept whole.
  if (suffix.substr(0, 2) == "/ ") suffix.remove_prefix(2);
  return std::string(suffix);
}

bool IsTestLabel(std::string_view label) {
  return label == row_label::Test1 || label == row_label::Test2 || label == row_label::Test3;
}

// The report is read by the customer: the row labels in words.
std::string ValueColumnHead(std::string_view label) {
  if (label == row_label::Test1) return "Test 1";
  if (label == row_label::Test2) return "Test 2";
  if (label == row_label::Test3) return "Test 3";
  if (label == row_label::Mean) return "Average";
  return Cp1252ToUtf8(label);
}

}  // namespace

void ReportCollector::Captions(std::span<const ExportCell> captions) {
  columns_.clear();
  indexOfSource_.clear();
  for (const ExportCell& caption : captions) {
    // Captions with a negative column are never mapped, so Row ignores their cells too.
    if (caption.column < 0) continue;
    if (static_cast<size_t>(caption.column) >= indexOfSource_.size())
      indexOfSource_.resize(static_cast<size_t>(caption.column) + 1, -1);
    indexOfSource_[static_cast<size_t>(caption.column)] = static_cast<int>(columns_.size());
    Column column;
    const Heading heading = SplitHeading(caption.value);
    const int entry = CatalogueEntry(heading.name);
    // Column 0 is the label column whatever its heading; the checks run in order, so the
    // customer-number entry wins over the customer block list.
    if (caption.column == 0) {
      column.role = Role::Label;
    } else if (heading.name.empty()) {
      column.role = Role::Skip;  // the empty column after the last heading
    } else if (entry == field::CustomerNo) {
      column.role = Role::Customer;
      column.label = "Customer or plant code";
    } else if (IsCustomerBlockHeading(heading.name)) {
      column.role = Role::Customer;
      column.label = Cp1252ToUtf8(heading.name);
    } else if (entry == field::DateTime) {
      column.role = Role::DateTime;
      column.label = "Date and time";
    } else if (entry == field::Fuel) {
      column.role = Role::Fuel;
      column.label = "Fuel";
    } else {
      column.role = Role::Value;
      column.label = Cp1252ToUtf8(heading.name);
      // Every value carries its unit, also when the table was made without units.
      column.unit = Cp1252ToUtf8(heading.unit.empty() ? UnitOf(entry) : heading.unit);
    }
    columns_.push_back(std::move(column));
  }
}

void ReportCollector::Row(std::span<const ExportCell> cells) {
  PendingRow row;
  // One slot per column, Label and Skip included, so BlockOf can index values by column position;
  // absent cells stay empty.
  row.values.assign(columns_.size(), std::string());
  for (const ExportCell& cell : cells) {
    if (cell.column < 0 || static_cast<size_t>(cell.column) >= indexOfSource_.size()) continue;
    const int index = indexOfSource_[static_cast<size_t>(cell.column)];
    if (index < 0 || columns_[static_cast<size_t>(index)].role == Role::Skip) continue;
    // The label stays in Windows-1252 to compare with the row_label constants; values become UTF-8
    // for the report.
    const std::string text = TrimBlanks(cell.value);
    if (columns_[static_cast<size_t>(index)].role == Role::Label)
      row.label = text;
    else
      row.values[static_cast<size_t>(index)] = Cp1252ToUtf8(text);
  }

  if (IsTestLabel(row.label)) {
    // A first test after others starts the next series.
    if (row.label == row_label::Test1) CloseSeries();
    series_.push_back(std::move(row));
  } else if (row.label == row_label::Mean) {
    // The average row belongs to the series and ends it.
    series_.push_back(std::move(row));
    CloseSeries();
  } else {
    // Any other row closes an open series first, so blocks keep the rows' order; a series without
    // an average is closed here.
    CloseSeries();
    blocks_.push_back(BlockOf({std::move(row)}, false));
  }
}

std::vector<ReportBlock> ReportCollector::TakeBlocks() {
  CloseSeries();
  // Closing first makes a series at the end of the export a block of its own.
  return std::move(blocks_);
}

void ReportCollector::CloseSeries() {
  if (series_.empty()) return;
  blocks_.push_back(BlockOf(series_, true));
  series_.clear();
}

ReportBlock ReportCollector::BlockOf(const std::vector<PendingRow>& rows, bool series) {
  ReportBlock block;
  // Numbered by position among all blocks, so series and single rows share one count: a
  // measurement then a series give "Measurement 1" and "Test series 2".
  const std::string number = std::to_string(blocks_.size() + 1);
  if (series)
    block.title = "Test series " + number;
  else if (rows.front().label == row_label::DraftCorr)
    block.title = "Corrected draft " + number;
  else
    block.title = "Measurement " + number;

  for (size_t c = 0; c < columns_.size(); ++c) {
    const Column& column = columns_[c];
    if (column.role == Role::Customer || column.role == Role::DateTime || column.role == Role::Fuel) {
      // The rows of a series share their record's facts; the first that has one tells it.
      for (const PendingRow& row : rows) {
        if (row.values[c].empty()) continue;
        block.facts.push_back({column.label, row.values[c]});
        break;
      }
    } else if (column.role == Role::Value) {
      ReportLine line{column.label, column.unit, {}};
      // One value per row, "" where the row has none, so each line's values line up with
      // block.columns.
      for (const PendingRow& row : rows) line.values.push_back(row.values[c]);
      block.lines.push_back(std::move(line));
    }
  }
  if (series) {
    // Heads follow the rows in order: rows labelled Test1, Test2 and Mean give "Test 1", "Test 2",
    // "Average".
    for (const PendingRow& row : rows) block.columns.push_back(ValueColumnHead(row.label));
  } else {
    block.columns.push_back("Value");
  }
  return block;
}

}  // namespace zemat
