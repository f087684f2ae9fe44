// Reading the grid's formatted texts back as numbers and dates, as the workbook does.
#include <gtest/gtest.h>

#include "export/excel_cell_value.h"

namespace zemat::testing {
namespace {

// A text becomes a number only with the delimiter the grid was formatted with. Leading spaces are
// skipped, and "0" and "0,5" pass while "0042" keeps its zeros as text. Grouped thousands, units,
// hexadecimal, inf and dates stay text. decimals counts the digits after the delimiter, and -1
// marks an exponent form such as 1e3.
TEST(ReadGridNumber, TakesOnlyTheDelimiterTheGridWasFormattedWith) {
  const struct {
    const char* text;
    char delimiter;
    bool number;
    double value;
    int decimals;
  } cases[] = {
      {"23,4", ',', true, 23.4, 1},
      {"1,05", ',', true, 1.05, 2},
      {"-1,2", ',', true, -1.2, 1},
      {"12", ',', true, 12, 0},
      {" 105", '.', true, 105, 0},
      {"0,5", ',', true, 0.5, 1},
      {"0", ',', true, 0, 0},
      {"20.5", '.', true, 20.5, 1},
      {"1e3", '.', true, 1000, -1},
      {"20.5", ',', false, 0, 0},   // the other delimiter: not what the formatting wrote
      {"20,5", '.', false, 0, 0},
      {"1.234,5", ',', false, 0, 0},
      {"0042", ',', false, 0, 0},   // a customer number keeps its zeros as text
      {"-007", ',', false, 0, 0},
      {"", ',', false, 0, 0},
      {"   ", ',', false, 0, 0},
      {"12 kg", ',', false, 0, 0},
      {"$1A", '.', false, 0, 0},
      {"inf", '.', false, 0, 0},
      {"08.12.2026  14:03", '.', false, 0, 0},
  };
  for (const auto& c : cases) {
    const auto number = ReadGridNumber(c.text, c.delimiter);
    ASSERT_EQ(number.has_value(), c.number) << '"' << c.text << "\" with " << c.delimiter;
    if (!number) continue;
    EXPECT_DOUBLE_EQ(number->value, c.value) << c.text;
    EXPECT_EQ(number->decimals, c.decimals) << c.text;
  }
}

// Covers every layout from 0 to 4 in both year widths, and a two-digit year such as 26 reads as
// 2026. GridDateNumberFormat escapes the dots and slashes of a layout but leaves the hyphen bare.
TEST(ReadGridDateTime, ReadsEveryLayoutAndBothYearForms) {
  const struct {
    int layout;
    bool fourDigits;
    const char* text;
    const char* format;
  } cases[] = {
      {0, true, "08.12.2026  14:03", "dd\\.mm\\.yyyy  hh:mm"},
      {0, false, "08.12.26  14:03", "dd\\.mm\\.yy  hh:mm"},
      {1, true, "12.08.2026  14:03", "mm\\.dd\\.yyyy  hh:mm"},
      {2, true, "2026.12.08  14:03", "yyyy\\.mm\\.dd  hh:mm"},
      {3, true, "2026-12-08  14:03", "yyyy-mm-dd  hh:mm"},
      {3, false, "26-12-08  14:03", "yy-mm-dd  hh:mm"},
      {4, true, "2026/12/08  14:03", "yyyy\\/mm\\/dd  hh:mm"},
  };
  for (const auto& c : cases) {
    const TZorGridFormats formats{'.', c.layout, c.fourDigits};
    const auto date = ReadGridDateTime(c.text, formats);
    ASSERT_TRUE(date) << c.text;
    EXPECT_EQ(date->year, 2026) << c.text;
    EXPECT_EQ(date->month, 12) << c.text;
    EXPECT_EQ(date->day, 8) << c.text;
    EXPECT_EQ(date->hour, 14) << c.text;
    EXPECT_EQ(date->minute, 3) << c.text;
    EXPECT_EQ(GridDateNumberFormat(formats), c.format);
  }
}

// Only real calendar dates in the exact layout pass. 31 February, 29 February of 2025, day 0,
// month 13, hour 24 and minute 60 fail, and so do a single space, surrounding characters, a
// two-digit year where four are expected, another layout, a missing time and year 0000.
TEST(ReadGridDateTime, ADateThatIsNoCalendarDateOrOfAnotherLayoutStaysText) {
  const TZorGridFormats dayFirst{',', 0, true};
  for (const char* text : {"31.02.2026  10:00", "29.02.2025  10:00", "00.12.2026  10:00", "08.13.2026  10:00",
                           "08.12.2026  24:00", "08.12.2026  14:60", "08.12.2026 14:03", "08.12.2026  14:03 ",
                           "x08.12.2026  14:03", "08.12.26  14:03", "2026-12-08  14:03", "08.12.2026", "",
                           "08.12.0000  00:00", "08.12.2026  1a:03"})
    EXPECT_FALSE(ReadGridDateTime(text, dayFirst)) << '"' << text << '"';
  // 2024 is a leap year, so its 29 February is accepted.
  EXPECT_TRUE(ReadGridDateTime("29.02.2024  23:59", dayFirst)) << "a leap day";
  // The packed text a layout outside 0..4 leaves unchanged is no date.
  EXPECT_FALSE(ReadGridDateTime("2612081403", TZorGridFormats{',', 5, true}));
  // A layout outside 0 to 4, such as -1, has no number format and gives an empty string.
  EXPECT_EQ(GridDateNumberFormat(TZorGridFormats{',', -1, true}), "");
}

}  // namespace
}  // namespace zemat::testing
