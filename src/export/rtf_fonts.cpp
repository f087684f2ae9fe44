/*
 * Builds RTF font-table entries and style controls from a font's name alone. FontClassOf looks the
 * name up case-insensitively in a fixed table, falling back to roman with character set 0;
 * RtfFontEntry turns that class into family and charset words through RtfFamilyWord and
 * RtfCharsetWord and escapes the name with AppendRtfText. RtfFontStyle adds size and emphasis
 * controls.
 */
#include "export/rtf_fonts.h"

#include "export/rtf_text.h"

namespace zemat {
namespace {

// These values are the high-nibble cases that RtfFamilyWord maps to words.
constexpr int kDontCare = 0x00, kRoman = 0x10, kSwiss = 0x20, kModern = 0x30;
constexpr int kAnsiCharset = 0, kSymbolCharset = 2;

struct KnownFont {
  std::string_view name;
  FontClass fontClass;
};

// The fonts a Windows installation reports for these names. Symbol fonts carry their own
// character set: a reader must not map their bytes through the Western code page.
constexpr KnownFont kKnownFonts[] = {
    {"MS Sans Serif", {kSwiss, kAnsiCharset}},   {"Arial", {kSwiss, kAnsiCharset}},
    {"Tahoma", {kSwiss, kAnsiCharset}},          {"Verdana", {kSwiss, kAnsiCharset}},
    {"Times New Roman", {kRoman, kAnsiCharset}}, {"MS Serif", {kRoman, kAnsiCharset}},
    {"Courier New", {kModern, kAnsiCharset}},    {"Courier", {kModern, kAnsiCharset}},
    {"Lucida Console", {kModern, kAnsiCharset}}, {"Symbol", {kRoman, kSymbolCharset}},
    {"Wingdings", {kDontCare, kSymbolCharset}},
};

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Only ASCII letters are folded; any other byte must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

FontClass FontClassOf(std::string_view name) {
  for (const auto& known : kKnownFonts)
    if (SameNameIgnoringCase(known.name, name)) return known.fontClass;
  return FontClass{kRoman, kAnsiCharset};
}

std::string_view RtfFamilyWord(int pitchAndFamily) {
  // Only the high nibble counts: 0x22 gives "fswiss" like 0x20, and 0x60 or above gives "froman".
  switch (pitchAndFamily & 0xF0) {
    case 0x00: return "fdontcare";
    case 0x10: return "froman";
    case 0x20: return "fswiss";
    case 0x30: return "fmodern";
    case 0x40: return "fscript";
    case 0x50: return "fdecorative";
    default: return "froman";
  }
}

std::string RtfCharsetWord(int charSet) {
  switch (charSet) {
    case 0:
    case 2:
    case 128:
    // Listed sets are written with their own number; any other, e.g. 186, becomes fcharset1.
    case 255: return "fcharset" + std::to_string(charSet);
    default: return "fcharset1";
  }
}

std::string RtfFontEntry(int number, const TZorFont& font) {
  const FontClass fontClass = FontClassOf(font.Name);
  std::string entry = "{\\f" + std::to_string(number) + "\\";
  entry += RtfFamilyWord(fontClass.pitchAndFamily);
  entry += "\\" + RtfCharsetWord(fontClass.charSet) + " ";
  // The name is escaped like cell text, so a brace, backslash or high byte in it becomes an RTF
  // escape.
  AppendRtfText(entry, font.Name);
  entry += ";}";
  return entry;
}

std::string RtfFontStyle(const TZorFont& font) {
  // RTF font sizes count half points: a 10-point font gives \fs20.
  std::string style = "\\fs" + std::to_string(font.Size * 2);
  if (font.Bold) style += "\\b";
  if (font.Italic) style += "\\i";
  if (font.Underline) style += "\\ul";
  if (font.StrikeOut) style += "\\strike";
  return style;
}

}  // namespace zemat
