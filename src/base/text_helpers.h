#pragma once
// Text and number helpers shared by every part of the program.
// Texts are single-byte Windows-1252 strings as the instruments send them;
// positions inside texts count from 1, as the instrument record layouts do.
#include <cstdint>
#include <string>
#include <string_view>

namespace zemat {

// Decimal text of v right-aligned with blanks to at least `width` characters; never cut.
std::string IntToStrWidth(int64_t v, int width);
// IntToStrWidth with every blank turned into '0' (7,2 -> "07"; -5,3 -> "0-5").
std::string IntToStrZero(int64_t v, int width);
// "7" -> "007", "" -> "00", "42" -> "042"; texts of three or more characters unchanged.
std::string PadTo3(std::string_view text);
// Fixed point with `decimals` digits, rounded half away from zero on the 18-significant-digit
// text, right-aligned to `width`, cut to 30 characters; the first '.' becomes ','.
std::string FloatToStrDec(int width, int decimals, long double x);
// Integer at the front of a text after skipping junk; "$" selects hexadecimal. 0 when none.
int32_t StrToIntLoose(std::string_view text);
// Real at the front of a text after skipping junk; ',' reads as '.'. 0 when none or malformed.
double StrToFloatLoose(std::string_view text);
// ASCII upper case plus the German umlauts (ä/ö/ü -> Ä/Ö/Ü in Windows-1252); ß stays.
std::string UpperGerman(std::string_view text);
// False for an empty text or one of blanks (code 32) only.
bool HasNonBlank(std::string_view text);
// Equal texts when ASCII letters are compared without regard to case ("COM", "com").
bool SameTextIgnoringCase(std::string_view a, std::string_view b);
// Removes leading and trailing blanks (code 32 only; tabs stay).
std::string TrimBlanks(std::string_view text);
// Removes leading and trailing blanks and control characters (codes 0-32).
std::string TrimControls(std::string_view text);
// Above high gives high, then below low gives low.
int64_t ClampInt(int64_t value, int64_t low, int64_t high);
// As ClampInt; NaN gives low.
double ClampFloat(double value, double low, double high);
// Two upper-case hex digits, high nibble first.
std::string ByteToHex(uint8_t b);
// Appends '\' unless the text is empty or already ends in one.
std::string AddBackslash(std::string_view text);

// The end-of-text position rule differs between the family A readout and the B/C readouts.
enum class FieldEnd { FamilyA, FamilyBC };
// Reads the ';'-separated field at 1-based `pos` and advances `pos` past it. A field ended by the
// end of the text leaves pos at length+1 (FamilyA) or length+2 (FamilyBC); later calls give "".
std::string NextField(std::string_view text, int& pos, FieldEnd end = FieldEnd::FamilyA);

// Characters first..first+count-1 (1-based) of a text; the part beyond the end is simply missing.
std::string Mid(std::string_view text, int first, int count);
// The 1-based character at `pos`, or '\0' when pos lies outside the text.
char CharAt(std::string_view text, int pos);

// The logged-on user's name without surrounding blanks and control characters.
std::string WindowsUserName();

}  // namespace zemat
