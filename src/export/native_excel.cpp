#include "export/native_excel.h"

#include <algorithm>
#include <bit>

#include "base/atomic_file.h"
#include "base/text_helpers.h"
#include "export/output_name.h"

namespace zemat {
namespace {

// Record ids.
constexpr uint16_t kBlank = 0x0001, kInteger = 0x0002, kNumber = 0x0003, kLabel = 0x0004;
constexpr uint16_t kEof = 0x000A, kProtect = 0x0012, kHeader = 0x0014, kFooter = 0x0015, kColWidth = 0x0024;
constexpr uint16_t kFont = 0x0031, kCodePage = 0x0042;
constexpr uint16_t kCellFormat2 = 0x0043, kCellFormat3 = 0x0243, kCellFormat4 = 0x0443;
constexpr uint16_t kWindows1252 = 1252;
// A cell names its format in six bits; 63 would mean "see the preceding IXFE record".
constexpr size_t kMaxCellFormats = 63;

void Put16(std::string& out, uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void PutDouble(std::string& out, double value) {
  const auto bits = std::bit_cast<uint64_t>(value);
  for (int i = 0; i < 8; ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// The file in memory, with the appends of an InPlaceText.
struct BytesOut {
  std::string& bytes;
  void Append(char byte) { bytes += byte; }
  void Append(std::string_view piece) { bytes += piece; }
};

std::string_view Cut(std::string_view text) { return text.substr(0, TZorNativeExcel::kMaxText); }

// The extension of a file name ("" when it has none; a leading dot starts no extension).
std::string_view ExtensionOf(std::string_view path) {
  const auto nameStart = path.find_last_of("/\\:");
  const size_t start = nameStart == std::string_view::npos ? 0 : nameStart + 1;
  const auto dot = path.rfind('.');
  if (dot == std::string_view::npos || dot <= start) return {};
  return path.substr(dot + 1);
}


uint8_t AlignmentCode(TZorExcelAlignment alignment) {
  switch (alignment) {
    case TZorExcelAlignment::eaGeneral: return 0;
    case TZorExcelAlignment::eaLeft: return 1;
    case TZorExcelAlignment::eaCenter: return 2;
    case TZorExcelAlignment::eaRight: return 3;
    case TZorExcelAlignment::eaFill: return 4;
    case TZorExcelAlignment::eaMultiPlan: return 7;
  }
  return 0;
}

}  // namespace

TZorNativeExcel::TZorNativeExcel() { Restart(); }

void TZorNativeExcel::SetActiveFont(int index) {
  if (index >= 0 && index <= fontCount_ && index < kMaxFonts) activeFont_ = index;
}

void TZorNativeExcel::SetBIFF(TZorBIFFVersion version) {
  if (version == biff_) return;
  biff_ = version;
  Restart();
}

std::string SpreadsheetFileName(const std::string& name) {
  if (name.empty() || SameTextIgnoringCase(ExtensionOf(name), "xls")) return name;
  return ChangeFileExt(name, "XLS");
}

void TZorNativeExcel::SetFileName(const std::string& name) { fileName_ = SpreadsheetFileName(name); }

void TZorNativeExcel::SetRow(int row) {
  if (row >= 1 && row <= kLastRow) row_ = row;
}

void TZorNativeExcel::SetColumn(int column) {
  if (column >= 1 && column <= kLastColumn) column_ = column;
}

void TZorNativeExcel::Restart() {
  stream_ = nullptr;
  bytes_.clear();
  formats_.clear();
  fontCount_ = 0;
  closed_ = false;

  std::string bof;
  // The version field says BIFF2 whatever the id: every record that follows has that form.
  Put16(bof, 0x0200);
  Put16(bof, 0x0010);  // worksheet
  uint16_t bofId = 0x0009;
  switch (biff_) {
    case TZorBIFFVersion::bvBIFF2: bofId = 0x0009; break;
    case TZorBIFFVersion::bvBIFF3: bofId = 0x0209; break;
    case TZorBIFFVersion::bvBIFF4: bofId = 0x0409; break;
    case TZorBIFFVersion::bvBIFF5: bofId = 0x0809; break;
  }
  if (biff_ != TZorBIFFVersion::bvBIFF2) Put16(bof, 0);
  AppendRecord(bofId, bof);

  std::string dims;
  Put16(dims, 0);
  Put16(dims, kLastRow);
  Put16(dims, 0);
  Put16(dims, kLastColumn);
  if (biff_ != TZorBIFFVersion::bvBIFF2) Put16(dims, 0);
  AppendRecord(biff_ == TZorBIFFVersion::bvBIFF2 ? 0x0000 : 0x0200, dims);

  // Without a code page the readers take the texts for ASCII and refuse the degree sign.
  std::string codePage;
  Put16(codePage, kWindows1252);
  AppendRecord(kCodePage, codePage);

  fontsEnd_ = formatsEnd_ = bytes_.size();
}

void TZorNativeExcel::Close() {
  EnsureOpen();
  AppendRecord(kEof, {});
  closed_ = true;
}

std::optional<std::string> TZorNativeExcel::Save() const { return SaveFileAtomically(fileName_, bytes_); }

void TZorNativeExcel::StreamTo(OutputSink& out) {
  out.Append(bytes_);
  bytes_.clear();
  bytes_.shrink_to_fit();
  stream_ = &out;
}

void TZorNativeExcel::EnsureOpen() {
  if (closed_) Restart();
}

void TZorNativeExcel::Emit(std::string_view bytes) {
  if (stream_) stream_->Append(bytes);
  else bytes_ += bytes;
}

void TZorNativeExcel::AppendRecord(uint16_t id, std::string_view data) {
  const char head[4] = {static_cast<char>(id & 0xFF), static_cast<char>(id >> 8),
                        static_cast<char>(data.size() & 0xFF), static_cast<char>((data.size() >> 8) & 0xFF)};
  Emit(std::string_view(head, 4));
  Emit(data);
}

void TZorNativeExcel::InsertRecord(size_t at, uint16_t id, std::string_view data) {
  std::string record;
  Put16(record, id);
  Put16(record, static_cast<uint32_t>(data.size()));
  record += data;
  bytes_.insert(at, record);
}

void TZorNativeExcel::AddFont(const TZorFont* font) {
  if (!font) return;
  EnsureOpen();
  if (fontCount_ >= kMaxFonts || stream_) return;
  std::string data;
  Put16(data, static_cast<uint32_t>(std::clamp(font->Size, 0, 0xFFFF / 20) * 20));
  Put16(data, (font->Bold ? 1u : 0u) | (font->Italic ? 2u : 0u) | (font->Underline ? 4u : 0u) |
                  (font->StrikeOut ? 8u : 0u));
  const std::string_view name = Cut(font->Name);
  data += static_cast<char>(name.size());
  data += name;
  // The cell formats name fonts by their order, so every font stands before them.
  InsertRecord(fontsEnd_, kFont, data);
  const size_t size = 4 + data.size();
  fontsEnd_ += size;
  formatsEnd_ += size;
  ++fontCount_;
}

void TZorNativeExcel::WriteText(uint16_t id, std::string_view text) {
  EnsureOpen();
  const std::string_view cut = Cut(text);
  std::string data;
  data += static_cast<char>(cut.size());
  data += cut;
  AppendRecord(id, data);
}

void TZorNativeExcel::PageHeader(std::string_view text) { WriteText(kHeader, text); }

void TZorNativeExcel::PageFooter(std::string_view text) { WriteText(kFooter, text); }

void TZorNativeExcel::Margin(TZorExcelMargin side, double inches) {
  EnsureOpen();
  uint16_t id = 0x0026;
  switch (side) {
    case TZorExcelMargin::Left: id = 0x0026; break;
    case TZorExcelMargin::Right: id = 0x0027; break;
    case TZorExcelMargin::Top: id = 0x0028; break;
    case TZorExcelMargin::Bottom: id = 0x0029; break;
  }
  std::string data;
  PutDouble(data, inches);
  AppendRecord(id, data);
}

void TZorNativeExcel::ColumnWidths(int first, int last, int width) {
  EnsureOpen();
  std::string data;
  data += static_cast<char>((first - 1) & 0xFF);
  data += static_cast<char>((last - 1) & 0xFF);
  // A width beyond 255 characters would wrap the 16-bit field into a hair-thin column.
  Put16(data, static_cast<uint32_t>(std::clamp(width, 0, 255) * 256));
  AppendRecord(kColWidth, data);
}

void TZorNativeExcel::Protection(bool on) {
  EnsureOpen();
  std::string data;
  Put16(data, on ? 1 : 0);
  AppendRecord(kProtect, data);
}

// The cell's format record, added on first use. Readers take the look of a cell from its format
// record, not from the attribute bytes, and one of them drops text cells that name none.
uint8_t TZorNativeExcel::CellFormatIndex(uint8_t protection, uint8_t layout) {
  // The readers take a BIFF3 or BIFF4 beginning of file for that generation: they read its format
  // records in that generation's 12-byte form and want the cells' format bits 0. One plain
  // format (font 0, General, locked) then serves every cell.
  if (biff_ == TZorBIFFVersion::bvBIFF3 || biff_ == TZorBIFFVersion::bvBIFF4) {
    if (formats_.empty() && !stream_) {
      std::string data(12, '\0');
      data[2] = 0x01;  // locked
      InsertRecord(formatsEnd_, biff_ == TZorBIFFVersion::bvBIFF3 ? kCellFormat3 : kCellFormat4, data);
      formatsEnd_ += 4 + data.size();
      formats_.push_back({0, 0x40, 0});
    }
    return 0;
  }

  const auto font = static_cast<uint8_t>(activeFont_);
  // Neighbouring cells mostly share their look.
  if (lastFormat_ < formats_.size() && formats_[lastFormat_].font == font &&
      formats_[lastFormat_].protection == protection && formats_[lastFormat_].layout == layout)
    return static_cast<uint8_t>(lastFormat_);
  for (size_t i = 0; i < formats_.size(); ++i)
    if (formats_[i].font == font && formats_[i].protection == protection && formats_[i].layout == layout) {
      lastFormat_ = i;
      return static_cast<uint8_t>(i);
    }
  if (formats_.size() == kMaxCellFormats || stream_) {
    // Out of numbers, or too late to add one: the nearest format, the same font if there is one.
    for (size_t i = 0; i < formats_.size(); ++i)
      if (formats_[i].font == font) return static_cast<uint8_t>(i);
    return 0;
  }
  std::string data;
  data += static_cast<char>(font);
  data += '\0';
  data += static_cast<char>(protection);  // number format 0 (General) in the low bits
  data += static_cast<char>(layout);
  InsertRecord(formatsEnd_, kCellFormat2, data);
  formatsEnd_ += 4 + data.size();
  formats_.push_back({font, protection, layout});
  return static_cast<uint8_t>(formats_.size() - 1);
}

// Record id, length, then the cell head: row, column and the three attribute bytes.
void TZorNativeExcel::WriteCell(uint16_t id, std::string_view value, std::string_view more) {
  EnsureOpen();
  const uint8_t protection = static_cast<uint8_t>((Locked ? 0x40 : 0) | (Hidden ? 0x80 : 0));
  uint8_t layout = AlignmentCode(Alignment);
  if (Borders.Has(TZorExcelBorders::ebLeft)) layout |= 0x08;
  if (Borders.Has(TZorExcelBorders::ebRight)) layout |= 0x10;
  if (Borders.Has(TZorExcelBorders::ebTop)) layout |= 0x20;
  if (Borders.Has(TZorExcelBorders::ebBottom)) layout |= 0x40;
  if (Shading) layout |= 0x80;
  const uint8_t format = CellFormatIndex(protection, layout);

  const size_t length = 7 + value.size() + more.size();
  const auto row = static_cast<uint32_t>(row_ - 1), column = static_cast<uint32_t>(column_ - 1);
  // Stored byte by byte where the record goes: a head assembled on the stack and copied as words
  // would make the processor wait for its bytes.
  auto write = [&](auto& out) {
    out.Append(static_cast<char>(id & 0xFF));
    out.Append(static_cast<char>(id >> 8));
    out.Append(static_cast<char>(length & 0xFF));
    out.Append(static_cast<char>((length >> 8) & 0xFF));
    out.Append(static_cast<char>(row & 0xFF));
    out.Append(static_cast<char>((row >> 8) & 0xFF));
    out.Append(static_cast<char>(column & 0xFF));
    out.Append(static_cast<char>((column >> 8) & 0xFF));
    out.Append(static_cast<char>(protection | format));
    out.Append(static_cast<char>(activeFont_ << 6));
    out.Append(static_cast<char>(layout));
    out.Append(value);
    out.Append(more);
  };
  // One piece for the whole record once streaming: cells are most of the file.
  if (stream_) stream_->Put(4 + length, write);
  else {
    BytesOut out{bytes_};
    write(out);
  }
  MoveCursor();
}

void TZorNativeExcel::MoveCursor() {
  switch (MoveAfterEnter) {
    case TZorMoveAfterEnter::maNone: break;
    case TZorMoveAfterEnter::maUp:
      if (row_ > 1) --row_;
      else if (column_ >= 2) row_ = kLastRow, --column_;
      break;
    case TZorMoveAfterEnter::maDown:
      if (row_ < kLastRow) ++row_;
      else if (column_ < kLastColumn) row_ = 1, ++column_;
      break;
    case TZorMoveAfterEnter::maLeft:
      if (column_ > 1) --column_;
      else if (row_ > 1) column_ = kLastColumn, --row_;
      break;
    case TZorMoveAfterEnter::maRight:
      if (column_ < kLastColumn) ++column_;
      else if (row_ < kLastRow) column_ = 1, ++row_;
      break;
  }
}

void TZorNativeExcel::WriteBlank() { WriteCell(kBlank, {}); }

void TZorNativeExcel::WriteInteger(int64_t value) {
  const char data[2] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
  WriteCell(kInteger, std::string_view(data, 2));
}

void TZorNativeExcel::WriteNumber(double value) {
  const auto bits = std::bit_cast<uint64_t>(value);
  char data[8];
  for (int i = 0; i < 8; ++i) data[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  WriteCell(kNumber, std::string_view(data, 8));
}

void TZorNativeExcel::WriteLabel(std::string_view text) {
  const std::string_view cut = Cut(text);
  const char length = static_cast<char>(cut.size());
  WriteCell(kLabel, std::string_view(&length, 1), cut);
}

void TZorNativeExcel::WriteValue(const ExcelValue& value) {
  struct Visitor {
    TZorNativeExcel& x;
    void operator()(int32_t v) { x.WriteInteger(v); }
    void operator()(double v) { x.WriteNumber(v); }
    void operator()(std::string_view s) { x.WriteLabel(s); }
  };
  std::visit(Visitor{*this}, value);
}

}  // namespace zemat
