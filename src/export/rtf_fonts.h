#pragma once
// Font table entries and font styles of the RTF document. The core has no screen to ask for a
// font's metrics, so family and character set come from the font's name.
#include <string>
#include <string_view>

#include "export/export_options.h"

namespace zemat {

// What the platform reports of a font: pitch-and-family byte (family in the high nibble) and
// character set.
struct FontClass {
  int pitchAndFamily = 0x10;  // roman
  int charSet = 0;            // ANSI
};

// The class of a known font name (case-insensitive): "MS Sans Serif" and "Arial" swiss,
// "Times New Roman" roman, "Courier New" modern, ...; any other name roman, character set 0.
FontClass FontClassOf(std::string_view name);

// "fdontcare", "froman", "fswiss", "fmodern", "fscript", "fdecorative" by the high nibble;
// anything else "froman".
std::string_view RtfFamilyWord(int pitchAndFamily);
// "fcharset0", "fcharset2", "fcharset128", "fcharset255"; any other set "fcharset1".
std::string RtfCharsetWord(int charSet);

// "{\f<number>\<family>\<charset> <name>;}", e.g. {\f0\fswiss\fcharset0 MS Sans Serif;}.
std::string RtfFontEntry(int number, const TZorFont& font);
// "\fs<twice the points>" then "\b", "\i", "\ul", "\strike" as set (8 point bold: \fs16\b).
std::string RtfFontStyle(const TZorFont& font);

}  // namespace zemat
