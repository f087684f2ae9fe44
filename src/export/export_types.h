#pragma once
// The export engine's vocabulary: export types, styles and options with the ordinals that
// stored configurations and callers rely on.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zemat {

enum class TZorExportType : int {
  xtHTML = 0,
  xtExcel = 1,
  xtWord = 2,
  xtTXT = 3,
  xtCSV = 4,
  xtTAB = 5,
  xtRTF = 6,
  xtDIF = 7,
  xtSYLK = 8,
  xtClipboard = 9,
  xtXLSX = 10,  // the workbook; only in a build with libxlsxwriter (ZEMAT_WITH_XLSX)
  xtPDF = 11,   // the hand-over report; only in a build with its renderer (ZEMAT_WITH_PDF)
};
// The types a build offers: the ten of every build and those its libraries allow.
inline constexpr int kExportTypeCount = 10
#ifdef ZEMAT_WITH_XLSX
                                        + 1
#endif
#ifdef ZEMAT_WITH_PDF
                                        + 1
#endif
    ;

enum class TZorExportStyle : int { xsFile = 0, xsView = 1 };

enum class TZorExportOptions : int {
  xoClipboardMessage = 0,
  xoExportInvisibles = 1,
  xoFooterLine = 2,
  xoHeaderLine = 3,
  xoRowNumbers = 4,
  xoShowExportDate = 5,
  xoShowHeader = 6,
  xoShowProgress = 7,
  xoSelectedRowsOnly = 8,
  xoTruncate = 9,
  xoUseAlignments = 10,
};

// A set of enumeration values held as bits (bit n = ordinal n), like the component's sets.
template <typename Enum, typename Bits>
class EnumSet {
 public:
  constexpr EnumSet() = default;
  constexpr EnumSet(std::initializer_list<Enum> values) {
    for (Enum v : values) Include(v);
  }
  static constexpr EnumSet FromBits(Bits bits) {
    EnumSet s;
    s.bits_ = bits;
    return s;
  }
  constexpr bool Has(Enum v) const { return (bits_ >> static_cast<int>(v)) & 1u; }
  constexpr void Include(Enum v) { bits_ = static_cast<Bits>(bits_ | Bit(v)); }
  constexpr void Exclude(Enum v) { bits_ = static_cast<Bits>(bits_ & ~Bit(v)); }
  constexpr void Set(Enum v, bool on) { on ? Include(v) : Exclude(v); }
  constexpr Bits ToBits() const { return bits_; }
  constexpr bool Empty() const { return bits_ == 0; }
  friend constexpr bool operator==(EnumSet, EnumSet) = default;

 private:
  static constexpr Bits Bit(Enum v) { return static_cast<Bits>(Bits{1} << static_cast<int>(v)); }
  Bits bits_ = 0;
};

using TZorExportTypeSet = EnumSet<TZorExportType, uint16_t>;
using TZorExportOptionSet = EnumSet<TZorExportOptions, uint16_t>;

// Every type the build can write.
inline constexpr TZorExportTypeSet kAllExportTypes = {
    TZorExportType::xtHTML, TZorExportType::xtExcel, TZorExportType::xtWord,  TZorExportType::xtTXT,
    TZorExportType::xtCSV,  TZorExportType::xtTAB,   TZorExportType::xtRTF,   TZorExportType::xtDIF,
    TZorExportType::xtSYLK, TZorExportType::xtClipboard,
#ifdef ZEMAT_WITH_XLSX
    TZorExportType::xtXLSX,
#endif
#ifdef ZEMAT_WITH_PDF
    TZorExportType::xtPDF,
#endif
};

// One value of a row: a view of the source's text, valid until the source is asked for the next
// row. The grid source always gives a text; another source may give "no value".
using TZorValue = std::optional<std::string_view>;
// The values of one row, one per column.
using TZorValues = std::vector<TZorValue>;

// Column alignment as a data source reports it.
enum class CellAlignment : int { None = 0, Left = 1, Right = 2, Centre = 3 };

}  // namespace zemat
