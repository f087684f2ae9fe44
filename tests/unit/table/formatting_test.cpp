/*
 * Checks the text formatting of MeasurementTable. A packed date and time is written in five
 * layouts. PlaceValue scales, rounds and writes a reading into the next grid column using the
 * table's decimal char. The tests also cover character swapping, formatting derived numbers,
 * taking the delimiter and year format from Settings, and adding rows. The decimal char and year
 * format start as a point and four digits, and TakeFormats changes them.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "config/settings.h"
#include "table/measurement_table.h"

namespace zemat {
namespace {

TEST(FormatDateTime10, WritesTheFiveLayoutsWithTwoBlanksBeforeTheTime) {
  const struct {
    const char* packed;
    int layout;
    bool fourDigits;
    const char* expected;
  } cases[] = {
      {"2612081403", 0, true, "08.12.2026  14:03"},
      {"2612081403", 0, false, "08.12.26  14:03"},
      {"2612081403", 1, true, "12.08.2026  14:03"},
      {"2612081403", 2, true, "2026.12.08  14:03"},
      {"2612081403", 3, true, "2026-12-08  14:03"},
      {"2612081403", 4, false, "26/12/08  14:03"},
      {"26120814", 0, true, "08.12.2026  14:00"},  // missing minutes
      {"0501020304", 0, false, "02.01.05  03:04"},
      {"0501020304", 0, true, "02.01.2005  03:04"},
      {"7 1 2 3 4 ", 2, false, "07.01.02  03:04"},  // "7 " reads as 7
      {"xx12081403", 0, true, "08.12.2000  14:03"},  // a non-numeric part is 00
      {"", 3, true, "2000-00-00  00:00"},
      {"2612081403", 5, true, "2612081403"},  // unknown layout: the packed text as it came
      {"2612081403", -1, true, "2612081403"},
  };
  // The packed text is read as two-character parts: year, month, day, hour and minute. Layouts 0
  // to 4 order the date as day.month.year, month.day.year, year.month.day, year-month-day and
  // year/month/day. A missing or non-numeric part reads as 00, and four-digit mode puts "20"
  // before the year part.
  for (const auto& c : cases) {
    MeasurementTable t;
    t.FourDigitYear = c.fourDigits;
    EXPECT_EQ(t.FormatDateTime10(c.packed, c.layout), c.expected) << c.packed << " layout " << c.layout;
  }
}

TEST(PlaceValue, ScalesRoundsHalfAwayFromZeroAndUsesTheDecimalChar) {
  const struct {
    const char* text;
    int decimals;
    double divisor;
    const char* expected;
  } cases[] = {
      {"0234", 1, 10, "23,4"},  {" 105", 2, 100, "1,05"}, {"00012", 0, 1, "12"},   {"-012", 1, 10, "-1,2"},
      {"125", 0, 10, "13"},     {"-125", 0, 10, "-13"},   {"5", 1, 100, "0,1"},   {"12.5", 0, 1, "13"},
      {"7", 0, 0, "7"},         {"7", 1, 0.0005, "7,0"},  {"3,5", 2, 1, "3,50"},  {"0", 2, 100, "0,00"},
  };
  for (const auto& c : cases) {
    MeasurementTable t;
    t.DecimalChar = ',';
    t.GridRow = 1;
    // The text is parsed and divided by the divisor, then rounded half away from zero and written
    // with DecimalChar into the next column. For example, "125" / 10 = 12.5 with 0 decimals gives
    // "13", and "5" / 100 = 0.05 with 1 decimal gives "0,1". Divisors of 0 and 0.0005 both leave
    // the value unscaled, and input may use a point or a comma.
    t.PlaceValue(c.text, c.decimals, c.divisor);
    // A fresh table has used no value column, so one PlaceValue call moves ValueColumn to 1.
    EXPECT_EQ(t.ValueColumn, 1);
    EXPECT_EQ(t.grid.Cell(1, 1), c.expected) << '"' << c.text << "\" / " << c.divisor;
  }
}

TEST(PlaceValue, MissingValuesLeaveAnEmptyCellButReserveTheColumn) {
  MeasurementTable t;
  t.GridRow = 1;
  t.grid.SetCell(1, 1, "old");
  // Dashes, an empty text, blanks and a trailing dash all count as missing. Each one still moves
  // ValueColumn on by one and empties its cell, which is why "old" is gone from column 1.
  for (const char* missing : {"---", "  -", "", "    ", "12-"}) t.PlaceValue(missing, 1, 10);
  t.PlaceValue("0234", 1, 10);
  EXPECT_EQ(t.ValueColumn, 6);
  for (int c = 1; c <= 5; ++c) EXPECT_EQ(t.grid.Cell(c, 1), "") << c;
  EXPECT_EQ(t.grid.Cell(6, 1), "23.4");  // a point until a readout takes the settings
}

TEST(PlaceValue, IgnoresACommaLocaleOfTheProcess) {
  const char* old = std::setlocale(LC_ALL, nullptr);
  // A failed setlocale leaves the locale unchanged, so the skip below needs no restore.
  const std::string saved = old ? old : "C";
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "it_IT.UTF-8"))
    GTEST_SKIP() << "no comma locale installed";
  MeasurementTable t;
  t.DecimalChar = '.';
  t.GridRow = 1;
  t.PlaceValue("1234", 2, 100);
  // The locale is restored before the check so that later tests run under the saved one.
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(t.grid.Cell(1, 1), "12.34");
}

TEST(SetDecimalChar, TurnsEveryCommaAndPointIntoTheChosenDelimiter) {
  MeasurementTable t;
  t.DecimalChar = '.';
  EXPECT_EQ(t.SetDecimalChar("3,5"), "3.5");
  t.DecimalChar = ',';
  // Every comma and point is swapped, including the thousands separator, so no distinction is
  // kept.
  EXPECT_EQ(t.SetDecimalChar("1.234,5 x"), "1,234,5 x");
  EXPECT_EQ(t.SetDecimalChar(""), "");
}

TEST(FormatNumber, FormatsDerivedValuesLikePlaceValue) {
  MeasurementTable t;
  t.DecimalChar = ',';
  EXPECT_EQ(t.FormatNumber(91.25L, 1), "91,3");
  // -0.04 rounds to zero and is written without a minus sign.
  EXPECT_EQ(t.FormatNumber(-0.04L, 1), "0,0");
  t.DecimalChar = '.';
  EXPECT_EQ(t.FormatNumber(12.5L, 0), "13");
}

TEST(TakeFormats, KeepsThePreviousChoiceWhenNoItemIsChosen) {
  MeasurementTable t;
  EXPECT_EQ(t.DecimalChar, '.');
  EXPECT_TRUE(t.FourDigitYear);
  Settings s;
  // Index 0 of the delimiter list is a comma and index 1 a point; year index 0 is four digits and
  // index 1 two.
  s.DecimalDelimiterIndex = 0;
  s.YearFormatIndex = 1;
  t.TakeFormats(s);
  EXPECT_EQ(t.DecimalChar, ',');
  EXPECT_FALSE(t.FourDigitYear);
  s.DecimalDelimiterIndex = -1;
  // An index of -1 means nothing is chosen, and the earlier formats stay.
  s.YearFormatIndex = -1;
  t.TakeFormats(s);
  EXPECT_EQ(t.DecimalChar, ',');
  EXPECT_FALSE(t.FourDigitYear);
  s.DecimalDelimiterIndex = 1;
  s.YearFormatIndex = 0;
  t.TakeFormats(s);
  EXPECT_EQ(t.DecimalChar, '.');
  EXPECT_TRUE(t.FourDigitYear);
}

TEST(AddRow, KeepsTheRowCountOneAboveTheCursor) {
  MeasurementTable t;
  t.AddRow();
  t.AddRow();
  EXPECT_EQ(t.GridRow, 2);
  // Row 0 holds the headings, so the row count stays one above GridRow.
  EXPECT_EQ(t.grid.RowCount(), 3);
  // SetCell writes column 3 of the current GridRow, while grid.Cell takes its column first and its
  // row second.
  t.SetCell(3, "x");
  EXPECT_EQ(t.grid.Cell(3, 2), "x");
  EXPECT_EQ(t.Cell(3), "x");
}

}  // namespace
}  // namespace zemat
