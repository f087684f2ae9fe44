#pragma once
// Text and measures inside an RTF document.
#include <string>
#include <string_view>

#include "export/in_place_text.h"
#include "export/output_sink.h"

namespace zemat {

// Appends a Windows-1252 text as RTF text: "\", "{" and "}" escaped (\\, \{, \}), bytes above
// 127 as \'hh (the degree sign is \'b0), CR and LF dropped (the lines of a cell are joined).
// Unescaped, a brace or backslash in a cell ends the table early in every reader, and a word
// processor takes a raw high byte as a sign that the file is not RTF at all.
// At most four bytes for each byte of the text.
void AppendRtfText(std::string& out, std::string_view text);
void AppendRtfText(OutputSink& out, std::string_view text);
void AppendRtfText(InPlaceText& out, std::string_view text);

// The right edge, in twips, of cell k (from 1) of a table row: k * 100 / pixelsPerInch *
// cellWidth taken to the nearest integer, halves to the even neighbour. 96 pixels per inch and
// 1400 give 1458, 2917, 4375, ...; a resolution of 0 or less counts as 96.
long long RtfCellEdge(int k, int cellWidth, int pixelsPerInch);

}  // namespace zemat
