#pragma once
// Where the family C decoder writes: the measurement table in the program (TableSink), a small
// recording fake in the tests. The decoder never reads the grid except the cells it wrote.
#include <string>
#include <string_view>

namespace zemat {
class MeasurementTable;
struct Settings;
}  // namespace zemat

namespace zemat::family_c {

class RowSink {
 public:
  virtual ~RowSink() = default;
  // Decimal delimiter and year layout from the settings (once per export).
  virtual void TakeFormats(const Settings& settings) = 0;
  // The Italian heading row from the field selection, with the four customer columns when
  // `customerBlock` is set; "Prova" in the corner cell.
  virtual void LayOutHeadings(bool customerBlock, const Settings& settings) = 0;
  // Adds a row after the last one; it becomes the current row. Returns its index.
  virtual int AddRow() = 0;
  virtual void SetCell(int col, int row, std::string text) = 0;
  virtual std::string Cell(int col, int row) const = 0;
  // A fixed-width instrument value scaled by the divisor with `decimals` digits into (col, current
  // row); an empty cell for a missing reading (blanks, empty, or a text ending in '-').
  virtual void PlaceValue(int col, std::string_view text, int decimals, double divisor) = 0;
  // A packed YYMMDDhhmm date/time in the user's date layout.
  virtual std::string FormatDate(std::string_view packed) const = 0;
};

// The program's sink: the measurement table and the settings its date layout is read from.
class TableSink final : public RowSink {
 public:
  TableSink(MeasurementTable& table, const Settings& settings) : table_(table), settings_(settings) {}
  void TakeFormats(const Settings& settings) override;
  void LayOutHeadings(bool customerBlock, const Settings& settings) override;
  int AddRow() override;
  void SetCell(int col, int row, std::string text) override;
  std::string Cell(int col, int row) const override;
  void PlaceValue(int col, std::string_view text, int decimals, double divisor) override;
  std::string FormatDate(std::string_view packed) const override;

 private:
  MeasurementTable& table_;
  const Settings& settings_;
};

}  // namespace zemat::family_c
