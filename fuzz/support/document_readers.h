#pragma once
// Small, strict readers of the export formats, written from the formats' own rules, so that the
// writer target can read a document back and compare it with the grid it came from.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zemat::fuzz {

using Records = std::vector<std::vector<std::string>>;

// RFC 4180: records end in CR LF; fields are separated by commas; a field is either plain (no
// comma, quote, CR or LF) or in quotes with inner quotes doubled. Nothing for anything else.
std::optional<Records> ReadCsv(std::string_view text);

// Every '{' has its '}' (control symbols "\{", "\}", "\\" and "\'hh" are no braces), and the
// document is one group.
bool RtfBracesBalance(std::string_view text);

// How often `part` occurs.
size_t Occurrences(std::string_view text, std::string_view part);

// The document cut at CR LF; nothing when a lone CR or LF stands anywhere (a value that broke its
// line) or the last line has no CR LF.
std::optional<std::vector<std::string>> Lines(std::string_view text);

// SYLK "C" records by (X, Y): the K field without its quotes, ";;" read as ';' (a single ';' ends
// the field, as in every SYLK reader). Nothing for a record that is not "C;X<n>;Y<n>;K...".
std::optional<std::map<std::pair<int, int>, std::string>> ReadSylkCells(const std::vector<std::string>& lines);

// DIF: the values of each tuple after the header, each value line read between its first and
// last quote. Nothing when the layout ("-1,0"/"BOT", "1,0"/value pairs, "-1,0"/"EOD") breaks.
std::optional<Records> ReadDifTuples(const std::vector<std::string>& lines);

// BIFF: records (type, length, data) from a beginning-of-file record to an end-of-file record that
// ends the file, none running past the end.
bool BiffRecordsWalk(std::string_view bytes);

}  // namespace zemat::fuzz
