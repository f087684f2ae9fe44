/*
 * Strict readers for the export formats: CSV records, RTF brace balance, lines cut at CR LF, SYLK
 * cells, DIF tuples and a BIFF record walk. Each one returns nothing, or false, at the first thing
 * that breaks its format instead of guessing, so the writer target only compares well-formed
 * documents. ReadSylkCells and ReadDifTuples take the output of Lines, so a document is first cut
 * at CR LF and then read line by line.
 */
#include "support/document_readers.h"

#include <charconv>
#include <cstdint>

namespace zemat::fuzz {

// Reads one record after another until the text is used up, so empty text gives no records.
// Example: a,"b""c" followed by CR LF gives one record {a, b"c}, and a CR LF alone gives one
// record holding one empty field.
std::optional<Records> ReadCsv(std::string_view text) {
  Records records;
  size_t i = 0;
  while (i < text.size()) {
    std::vector<std::string> fields;
    while (true) {
      std::string field;
      if (i < text.size() && text[i] == '"') {
        ++i;
        while (true) {
          if (i >= text.size()) return std::nullopt;  // unterminated quotes
          if (text[i] == '"') {
            // Inside quotes a doubled quote stands for one quote, and a single quote closes the
            // field.
            if (i + 1 < text.size() && text[i + 1] == '"') {
              field += '"';
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          field += text[i++];
        }
      } else {
        while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
          if (text[i] == '"') return std::nullopt;  // a quote in a plain field
          field += text[i++];
        }
      }
      fields.push_back(std::move(field));
      if (i < text.size() && text[i] == ',') {
        ++i;
        continue;
      }
      // After a field only a comma or CR LF may follow. A character after a closing quote, or a
      // last record without CR LF, rejects the whole document.
      if (text.substr(i, 2) != "\r\n") return std::nullopt;  // every record ends in CR LF
      i += 2;
      break;
    }
    records.push_back(std::move(fields));
  }
  return records;
}

bool RtfBracesBalance(std::string_view text) {
  int depth = 0;
  bool opened = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A backslash escapes a following \, { or }. For \' the skip also takes the two hex digits,
    // with the loop's ++i taking the last one. Other control words are read as plain characters,
    // and they hold no braces.
    if (c == '\\') {
      if (i + 1 < text.size() && (text[i + 1] == '\\' || text[i + 1] == '{' || text[i + 1] == '}')) ++i;
      else if (i + 1 < text.size() && text[i + 1] == '\'') i += 3;
      continue;
    }
    if (c == '{') {
      if (depth == 0 && opened) return false;  // a second group after the document's end
      ++depth;
      opened = true;
    } else if (c == '}') {
      if (--depth < 0) return false;
    }
  }
  // Empty text, or text with no group at all, is not a document.
  return opened && depth == 0;
}

size_t Occurrences(std::string_view text, std::string_view part) {
  size_t n = 0;
  // Counts matches that do not overlap, because each search starts after the end of the last
  // match. For example, aa occurs once in aaa.
  for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

std::optional<std::vector<std::string>> Lines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    // A CR without an LF, an LF without a CR, or a last line with no ending rejects the text.
    // Empty text gives no lines.
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos || text.substr(end, 2) != "\r\n") return std::nullopt;
    lines.emplace_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

namespace {

std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number, so 12a and empty text both give nothing; a leading '-' is
  // accepted.
  if (res.ec != std::errc() || res.ptr != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The fields of a SYLK record: a single ';' separates, ";;" is a ';' of the field.
std::vector<std::string> SylkFields(std::string_view line) {
  // Starts with one empty field, so an empty line gives one field and a trailing single ';' gives
  // an empty last field. Example: C;X1;Y2;K"a;;b" gives the fields C, X1, Y2 and K"a;b".
  std::vector<std::string> fields(1);
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != ';') {
      fields.back() += line[i];
    } else if (i + 1 < line.size() && line[i + 1] == ';') {
      fields.back() += ';';
      ++i;
    } else {
      fields.emplace_back();
    }
  }
  return fields;
}

std::optional<std::string> Unquoted(std::string_view text) {
  // Only the two outer quotes are taken off; any quote inside stays.
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::nullopt;
  return std::string(text.substr(1, text.size() - 2));
}

}  // namespace

std::optional<std::map<std::pair<int, int>, std::string>> ReadSylkCells(const std::vector<std::string>& lines) {
  std::map<std::pair<int, int>, std::string> cells;
  for (const std::string& line : lines) {
    if (!line.starts_with("C;")) continue;
    const std::vector<std::string> f = SylkFields(line);
    // The record must have exactly four fields, so a record with any further field is rejected
    // rather than ignored.
    if (f.size() != 4 || f[1].empty() || f[1][0] != 'X' || f[2].empty() || f[2][0] != 'Y' || f[3].empty() ||
        f[3][0] != 'K')
      return std::nullopt;
    const std::optional<int> x = Number(std::string_view(f[1]).substr(1));
    const std::optional<int> y = Number(std::string_view(f[2]).substr(1));
    const std::optional<std::string> value = Unquoted(std::string_view(f[3]).substr(1));
    if (!x || !y || !value) return std::nullopt;
    // A second record for the same (X, Y) replaces the first.
    cells[{*x, *y}] = *value;
  }
  return cells;
}

std::optional<Records> ReadDifTuples(const std::vector<std::string>& lines) {
  constexpr size_t kHeaderLines = 12;
  // Needs at least the twelve header lines plus a closing -1,0 and EOD. Only the first and the
  // last header line are checked.
  if (lines.size() < kHeaderLines + 2 || lines[0] != "TABLE" || lines[11] != "\"\"") return std::nullopt;
  Records tuples;
  size_t i = kHeaderLines;
  while (true) {
    if (i + 1 >= lines.size() || lines[i] != "-1,0") return std::nullopt;
    // EOD ends the reading and must be the very last line.
    if (lines[i + 1] == "EOD") return i + 2 == lines.size() ? std::optional<Records>(tuples) : std::nullopt;
    if (lines[i + 1] != "BOT") return std::nullopt;
    i += 2;
    std::vector<std::string> values;
    while (i < lines.size() && lines[i] == "1,0") {
      if (i + 1 >= lines.size()) return std::nullopt;
      const std::string& line = lines[i + 1];
      const size_t first = line.find('"'), last = line.rfind('"');
      // The value line must begin and end with a quote, and these must be two different quotes. So
      // "" is the empty value, and quotes between the two stay in the value.
      if (first != 0 || last != line.size() - 1 || last == first) return std::nullopt;
      values.push_back(line.substr(1, line.size() - 2));
      i += 2;
    }
    // A BOT with no value pairs after it gives an empty tuple.
    tuples.push_back(std::move(values));
  }
}

bool BiffRecordsWalk(std::string_view bytes) {
  // Reads a little-endian 16-bit word. The loop condition keeps both of its bytes inside the
  // input.
  auto word = [&](size_t at) {
    return static_cast<unsigned>(static_cast<uint8_t>(bytes[at])) |
           static_cast<unsigned>(static_cast<uint8_t>(bytes[at + 1])) << 8;
  };
  size_t at = 0;
  bool first = true;
  while (at + 4 <= bytes.size()) {
    const unsigned type = word(at), length = word(at + 2);
    // For the first record only the low byte of the type is checked.
    if (first && (type & 0xFF) != 0x09) return false;  // BOF of any generation
    first = false;
    // Example: 09 08 00 00 then 0A 00 00 00 walks one empty record and then the end record, and
    // returns true. Any byte after the end record makes it return false.
    at += 4 + length;
    if (at > bytes.size()) return false;
    if (type == 0x000A) return length == 0 && at == bytes.size();  // EOF ends the file
  }
  // Running out of whole record headers before an end record fails, and so does empty input.
  return false;
}

}  // namespace zemat::fuzz
