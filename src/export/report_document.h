#pragma once
// The hand-over report's content: who made it, who was read, and one block per measurement or
// test series, gathered from the rows of an export. Plain data in UTF-8; a renderer outside the
// core (src/report) lays it out on pages, so the core stays free of any drawing library.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zemat {

class OutputSink;

// The report's header: the company and technician come from the settings and may be empty.
struct ReportHeading {
  std::string company;
  std::string technician;
  std::string instrument;
  std::string serialNumber;
};

// One labelled fact in a block's head: "Date and time", "08.12.2026  14:03".
struct ReportFact {
  std::string label;
  std::string value;
};

// One quantity of a block: "TG" in "C°" with one value per value column ("" when the record has
// none).
struct ReportLine {
  std::string quantity;
  std::string unit;
  std::vector<std::string> values;
};

struct ReportBlock {
  std::string title;                 // "Measurement 3", "Test series 4"
  std::vector<ReportFact> facts;     // customer or plant code, date and time, fuel, as the row has them
  std::vector<std::string> columns;  // the value columns' heads: {"Value"} or {"Test 1", ..., "Average"}
  std::vector<ReportLine> lines;
};

struct ReportDocument {
  ReportHeading heading;
  std::string createdAt;  // when the report was made, local time
  std::vector<ReportBlock> blocks;
};

// Writes the report's bytes (a PDF) into the sink; throws ExportFailure when it cannot.
using ReportRenderer = std::function<void(const ReportDocument&, OutputSink&)>;

// Gathers an export's rows into blocks. Captions are taken first; each row comes with the
// columns that take part, in Windows-1252 as the grid holds them. Rows labelled "Pr.1".."Pr.3"
// make one test series, closed by its "Med." row (the average) or by the next other row.
class ReportCollector {
 public:
  struct Cell {
    int column = 0;  // the source column; column 0 holds the row labels
    std::string_view text;
  };

  void Captions(const std::vector<Cell>& captions);
  void Row(const std::vector<Cell>& cells);
  std::vector<ReportBlock> TakeBlocks();

 private:
  enum class Role { Skip, Label, Customer, DateTime, Fuel, Value };
  struct Column {
    Role role = Role::Skip;
    std::string label;  // a fact's label or a line's quantity (UTF-8)
    std::string unit;
  };
  struct PendingRow {
    std::string label;                // Windows-1252, as in the grid
    std::vector<std::string> values;  // UTF-8, by index into columns_
  };

  void CloseSeries();
  ReportBlock BlockOf(const std::vector<PendingRow>& rows, bool series);

  std::vector<Column> columns_;
  std::vector<int> indexOfSource_;  // source column -> index into columns_; -1 for none
  std::vector<PendingRow> series_;
  std::vector<ReportBlock> blocks_;
};

}  // namespace zemat
