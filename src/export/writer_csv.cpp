// Comma-separated text. Header and footer texts, rules and the date line are left out so that
// a spreadsheet reads nothing but the table.
#include <array>
#include <cstdint>

#include "export/custom_export.h"
#include "export/writers.h"

namespace zemat {
namespace {

// A field holding one of these is enclosed in quotes: a blank or a comma (what the readers of
// these files always got), and also a quote, CR or LF, without which a reader would take the
// quotes literally or break the record. A quote is also doubled inside.
constexpr unsigned kEnclose = 1, kDouble = 2;
constexpr std::array<uint8_t, 256> kKinds = [] {
  std::array<uint8_t, 256> kinds{};
  for (const char c : std::string_view(" ,\r\n")) kinds[static_cast<unsigned char>(c)] = kEnclose;
  kinds['"'] = kEnclose | kDouble;
  return kinds;
}();

// What the field needs, from one look at each byte without a branch on any.
unsigned KindsOf(std::string_view text) {
  unsigned kinds = 0;
  for (const char c : text) kinds |= kKinds[static_cast<unsigned char>(c)];
  return kinds;
}

// A field with a quote inside: enclosed, each quote written twice.
[[gnu::noinline]] char* PutDoubled(char* to, std::string_view text) {
  *to++ = '"';
  for (const char c : text) {
    *to++ = c;
    if (c == '"') *to++ = '"';
  }
  *to++ = '"';
  return to;
}

// The field at `to`, at most 2 * size + 2 bytes; returns its end. Most fields are copied whole,
// enclosed or not: the quotes are written in any case and the text lands after the opening
// one only when it is enclosed, so that no branch depends on it (a closing quote not wanted is
// overwritten by what follows the field).
char* PutField(char* to, std::string_view text) {
  const unsigned kinds = KindsOf(text);
  if (kinds & kDouble) [[unlikely]]
    return PutDoubled(to, text);
  const size_t enclosed = kinds & kEnclose;
  *to = '"';
  InPlaceText::CopyBytes(to + enclosed, text.data(), text.size());
  to[enclosed + text.size()] = '"';
  return to + text.size() + 2 * enclosed;
}

class CsvWriter : public DocumentWriter {
 public:
  Utf8Output TakesUtf8() const override { return Utf8Output::WithByteOrderMark; }
  void CaptionRow(ExportRun& run, const ExportRow& row) override { AddRow(run, row); }
  void DataRow(ExportRun& run, const ExportRow& row) override { AddRow(run, row); }

 private:
  // A comma before each field but the first, CR LF after the last.
  static void AddRow(ExportRun& run, const ExportRow& row) {
    const bool numberColumn = row.numbered || (row.header && run.Has(TZorExportOptions::xoRowNumbers));
    run.out.Put(2 * row.textBytes + 3 * row.cells.size() + 6, [&](auto& out) {
      char* to = out.End();
      if (numberColumn) {
        to = PutField(to, row.rowNumber);
        *to++ = ',';
      }
      for (size_t i = 0; i < row.cells.size(); ++i) {
        if (i > 0) *to++ = ',';
        to = PutField(to, row.cells[i].text);
      }
      *to++ = '\r';
      *to++ = '\n';
      out.SetEnd(to);
    });
  }
};

}  // namespace

std::unique_ptr<DocumentWriter> MakeCsvWriter() { return std::make_unique<CsvWriter>(); }

}  // namespace zemat
