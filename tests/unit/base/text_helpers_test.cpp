/*
 * Checks the loose readers that pull an integer or a real out of text after leading junk,
 * fixed-decimal formatting with half-away-from-zero rounding, and small padding, trimming,
 * clamping, hex and backslash helpers. The piece takers Mid, CharAt and NextField are one-based,
 * and NextField moves a caller-owned position forward. Table-driven cases print their input on
 * failure. One test switches the process-wide numeric locale and restores it before ending.
 */
#include "base/text_helpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <limits>

namespace zemat {
namespace {

// A leading '$' reads hexadecimal, digits stop at the first non-digit, a decimal value past the
// int32 range gives 0, while "$FFFFFFFF" wraps to -1 and "$100000000" gives 0.
TEST(StrToIntLoose, ReadsTheIntegerAfterLeadingJunk) {
  const struct {
    const char* text;
    int32_t expected;
  } cases[] = {
      {"COM12", 12},      {"COM3 QVR310 USB", 3}, {"  42;7", 42},  {"$1a", 26},        {"x$FF00", 65280},
      {"abc", 0},         {"A-B7", 0},            {"--5", 0},      {"-5x", -5},        {"", 0},
      {"2147483648", 0},  {"-2147483648", INT32_MIN}, {"$", 0},    {"$G1", 0},         {"$FFFFFFFF", -1},
      {"$100000000", 0},  {"007", 7},             {"R301 12", 301}, {"\xe4$ff", 255},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToIntLoose(c.text), c.expected) << '"' << c.text << '"';
}

TEST(StrToFloatLoose, ReadsTheRealAfterLeadingJunk) {
  const struct {
    const char* text;
    double expected;
  } cases[] = {
      {"12,5 kg", 12.5}, {"-0.75", -0.75}, {"T=3.0", 3.0}, {"abc", 0}, {"", 0},    {"1.2.3", 0},
      {",5", 0.5},       {"-", 0},         {"0234", 234},  {"1-2", 1}, {"  -12,50x", -12.5},
  };
  // A comma or a point is the decimal mark; a second mark as in "1.2.3" gives 0, while in "1-2"
  // reading stops at the minus and gives 1.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(StrToFloatLoose(c.text), c.expected) << '"' << c.text << '"';
}

TEST(StrToFloatLoose, IgnoresTheProcessLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = old ? old : "C";
  // Without a German locale the test skips; with it, the point is still read as the decimal mark
  // and the comma still written, so neither follows the locale.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale here";
  EXPECT_DOUBLE_EQ(StrToFloatLoose("12.5"), 12.5);
  EXPECT_EQ(FloatToStrDec(0, 1, 12.34L), "12,3");
  // The name was copied into saved because setlocale may overwrite the string it returned.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(IntToStr, PadsButNeverCuts) {
  EXPECT_EQ(IntToStrZero(7, 2), "07");
  // The text of the number is padded with its sign included, so -5 at width 3 becomes "0-5"; a
  // longer number keeps every digit.
  EXPECT_EQ(IntToStrZero(-5, 3), "0-5");
  EXPECT_EQ(IntToStrZero(3, 3), "003");
  EXPECT_EQ(IntToStrZero(1234, 2), "1234");
  EXPECT_EQ(IntToStrWidth(12, 5), "   12");
  EXPECT_EQ(IntToStrWidth(12, 0), "12");
}

// Halves round away from zero, 12.5 to 13 and -12.5 to -13; a negative that rounds to zero prints
// without a sign, as -0.04 to "0,0".
TEST(FloatToStrDec, RoundsHalfAwayFromZeroOnEighteenDigits) {
  const struct {
    int width, decimals;
    long double x;
    const char* expected;
  } cases[] = {
      {0, 1, 12.34L, "12,3"}, {6, 2, 1.5L, "  1,50"}, {0, 0, 12.5L, "13"},   {0, 0, -12.5L, "-13"},
      {0, 1, 0.05L, "0,1"},   {0, 0, 12.5L, "13"},    {0, 2, 0.005L, "0,01"}, {0, 1, 99.95L, "100,0"},
      {0, 0, 0.4L, "0"},      {0, 1, -0.04L, "0,0"},  {0, 0, 0.0L, "0"},     {0, 2, 1e-30L, "0,00"},
      {0, 0, 9.5L, "10"},     {0, 1, 1234567.25L, "1234567,3"}, {0, 0, 0.5L, "1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FloatToStrDec(c.width, c.decimals, c.x), c.expected) << static_cast<double>(c.x);
  // 12.915 (12.3 x 1.05 in binary) rounds to 13 with no decimals.
  EXPECT_EQ(FloatToStrDec(0, 0, 12.3L * 1.05L), "13");
  // 125/10 is exactly 12.5, so only the single decimal is written and nothing is rounded.
  EXPECT_EQ(FloatToStrDec(0, 1, 125.0L / 10), "12,5");
}

TEST(FloatToStrDec, CutsToThirtyCharacters) {
  // Width 40 is cut to 30 characters; NaN prints as "NAN".
  EXPECT_EQ(FloatToStrDec(40, 0, 1).size(), 30u);
  EXPECT_EQ(FloatToStrDec(0, 0, std::numeric_limits<double>::quiet_NaN()), "NAN");
}

TEST(TextHelpers, PadTrimClampHex) {
  EXPECT_EQ(PadTo3("7"), "007");
  // An empty text pads to two zeros; text of three or more characters comes back unchanged.
  EXPECT_EQ(PadTo3(""), "00");
  EXPECT_EQ(PadTo3("42"), "042");
  EXPECT_EQ(PadTo3("1234"), "1234");
  EXPECT_EQ(TrimBlanks("  a b\t "), "a b\t");
  EXPECT_EQ(TrimBlanks("\tx "), "\tx");
  EXPECT_EQ(TrimBlanks("   "), "");
  EXPECT_EQ(TrimControls("\r\n x \t\0"), "x");
  EXPECT_FALSE(HasNonBlank(""));
  EXPECT_FALSE(HasNonBlank("   "));
  // Only spaces count as blank here, so a tab makes the text non-blank, while TrimBlanks above
  // also keeps tabs.
  EXPECT_TRUE(HasNonBlank(" \t"));
  EXPECT_EQ(ClampInt(12000, 0, 9999), 9999);
  EXPECT_EQ(ClampInt(-3, 0, 9999), 0);
  EXPECT_DOUBLE_EQ(ClampFloat(-1, 0, 10), 0);
  // NaN clamps to the lower bound.
  EXPECT_DOUBLE_EQ(ClampFloat(std::nan(""), 0, 10), 0);
  EXPECT_EQ(ByteToHex(10), "0A");
  EXPECT_EQ(ByteToHex(255), "FF");
  EXPECT_EQ(AddBackslash("C:\\x"), "C:\\x\\");
  EXPECT_EQ(AddBackslash("C:\\x\\"), "C:\\x\\");
  // An empty path stays empty instead of gaining a backslash.
  EXPECT_EQ(AddBackslash(""), "");
}

TEST(UpperGerman, UpperCasesAsciiAndUmlautsOnly) {
  EXPECT_EQ(UpperGerman("stra\xdf" "e"), "STRA\xdf" "E");  // ß stays
  EXPECT_EQ(UpperGerman("\xe4\xf6\xfc\xc4"), "\xc4\xd6\xdc\xc4");
  EXPECT_EQ(UpperGerman("\xe9z1"), "\xe9Z1");
}

TEST(NextField, WalksSemicolonSeparatedFields) {
  int pos = 1;
  const std::string text = "12;ab;;7";
  EXPECT_EQ(NextField(text, pos), "12");
  EXPECT_EQ(NextField(text, pos), "ab");
  EXPECT_EQ(NextField(text, pos), "");
  EXPECT_EQ(NextField(text, pos), "7");
  // pos is one-based and steps past each semicolon, so after the last field of 8 characters it
  // stands at 9, and further calls give empty fields.
  EXPECT_EQ(pos, 9);
  EXPECT_EQ(NextField(text, pos), "");
  EXPECT_EQ(NextField(text, pos), "");

  pos = 1;
  EXPECT_EQ(NextField("abc", pos, FieldEnd::FamilyBC), "abc");
  // With FamilyBC the field also ends at the text's end, but pos lands two past it, at 5 for three
  // characters.
  EXPECT_EQ(pos, 5);
  EXPECT_EQ(NextField("abc", pos, FieldEnd::FamilyBC), "");
  pos = 1;
  EXPECT_EQ(NextField("", pos), "");
}

TEST(Mid, TakesOneBasedPiecesAndStopsAtTheEnd) {
  EXPECT_EQ(Mid("COM12", 4, 4), "12");
  EXPECT_EQ(Mid("abc", 5, 2), "");
  EXPECT_EQ(Mid("abc", 3, 0), "");
  // Positions before the text only shorten the piece, down to the smallest int (found by fuzzing:
  // the count was once reduced with an overflowing subtraction).
  EXPECT_EQ(Mid("abc", 0, 2), "a");
  // Each position before 1 shortens the count: start -1 skips two positions, so 5 leaves 3 and the
  // whole text.
  EXPECT_EQ(Mid("abc", -1, 5), "abc");
  // INT_MIN with INT_MAX must leave an empty piece without overflowing the count.
  EXPECT_EQ(Mid("abc", INT_MIN, INT_MAX), "");
  EXPECT_EQ(Mid("abc", 2, INT_MAX), "bc");
  EXPECT_EQ(CharAt("abc", 3), 'c');
  // CharAt is one-based and gives '\0' outside 1 to the text's length.
  EXPECT_EQ(CharAt("abc", 4), '\0');
  EXPECT_EQ(CharAt("abc", 0), '\0');
}

}  // namespace
}  // namespace zemat
