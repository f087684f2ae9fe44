#pragma once
// The hand-over report's content: who made it, who was read, and one block per measurement or
// test series, gathered from the rows of an export. Plain data in UTF-8; a renderer outside the
// core (src/report) lays it out on pages, so the core stays free of any drawing library.
#include <functional>
#include <string>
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

}  // namespace zemat
