/*
 * Turns plain values into the fixed-width and ';'-separated reply texts of a family B instrument.
 * Each fixed-width encoder starts from a blank-filled Layout of the record's length and writes
 * fields at 1-based columns. A field that runs past that length lengthens the line, and where two
 * fields overlap the later one overwrites the earlier. Missing readings become dashes of the
 * field's width and numbers too wide become nines. A test series is split into its type-3 record
 * and its follow-up block, both built from the same TestSeries.
 */
#include "sim/family_b_records.h"

#include <algorithm>
#include <cstdlib>

namespace zemat::sim::family_b {

namespace {

// A line of fixed width, filled with blanks, written field by field at 1-based columns.
class Layout {
 public:
  explicit Layout(size_t width) : text_(width, ' ') {}

  // Digits of `value`, zero-padded to `width`; a negative value keeps its sign in front; a value
  // too wide for the field is written as its largest representable value.
  void Number(size_t column, size_t width, int value) {
    // Example: -5 in width 4 leaves room 3 for digits, giving "-005"; 12345 in width 4 gives
    // "9999", and -12345 gives "-999".
    std::string digits = std::to_string(std::abs(value));
    const size_t room = value < 0 ? width - 1 : width;
    if (digits.size() > room) digits.assign(room, '9');
    digits.insert(0, room - digits.size(), '0');
    Text(column, (value < 0 ? "-" : "") + digits);
  }
  void Value(size_t column, size_t width, const Reading& r) {
    if (r) Number(column, width, *r);
    else Text(column, std::string(width, '-'));
  }
  void Text(size_t column, const std::string& s) {
    // Writing past the end grows the line with blanks instead of failing; the customer encoders
    // rely on this, since they start from a 6-character layout.
    if (column - 1 + s.size() > text_.size()) text_.resize(column - 1 + s.size(), ' ');
    text_.replace(column - 1, s.size(), s);
  }
  // Left-aligned text cut or padded to `width`.
  void Field(size_t column, size_t width, const std::string& s) {
    std::string cell = s.substr(0, width);
    cell.resize(width, ' ');
    Text(column, cell);
  }
  void Stamp10(size_t column, const Stamp& t) {
    Number(column, 2, t.year);
    Number(column + 2, 2, t.month);
    Number(column + 4, 2, t.day);
    Number(column + 6, 2, t.hour);
    Number(column + 8, 2, t.minute);
  }
  const std::string& str() const { return text_; }

 private:
  std::string text_;
};

// Common start of records: the type in columns 1-2, the status in 3, and the stamp as YYMMDDhhmm
// in 4-13.
void Head(Layout& l, int type, int status, const Stamp& when) {
  l.Number(1, 2, type);
  l.Number(3, 1, status);
  l.Stamp10(4, when);
}

// A 43-character test block.
std::string EncodeTest(const TestValues& t) {
  // Fields run back to back, and the last one ends exactly at column 43.
  Layout l(43);
  l.Value(1, 4, t.airTemp10);
  l.Value(5, 4, t.flueTemp10);
  l.Value(9, 3, t.o2_10);
  l.Value(12, 5, t.co);
  l.Value(17, 4, t.no10);
  l.Value(21, 5, t.pressure100);
  l.Value(26, 5, t.eta10);
  l.Value(31, 5, t.qa10);
  l.Value(36, 3, t.co2_10);
  l.Value(39, 5, t.co0);
  return l.str();
}

}  // namespace

std::string EncodeSingle(const SingleMeasurement& m) {
  // Type 1 ends with CO-0 at column 74. Other types reach column 103, so SO2 (96-99) and NO2
  // (100-103) fit, and the columns between stay blank.
  Layout l(m.type == 1 ? 74 : 103);
  Head(l, m.type, m.status, m.when);
  l.Number(14, 2, m.fuel);
  l.Value(19, 4, m.flueTemp10);
  l.Value(23, 4, m.airTemp10);
  l.Value(27, 3, m.o2_10);
  l.Value(30, 5, m.co);
  l.Value(35, 4, m.no10);
  l.Value(39, 5, m.pressure100);
  l.Value(44, 3, m.co2_10);
  l.Value(47, 4, m.nox10);
  l.Value(51, 4, m.qa10);
  l.Value(55, 4, m.eta10);
  l.Value(59, 3, m.boilerTemp);
  l.Value(62, 2, m.soot10);
  // The oil derivate (70-71) and CO at 0 % O2 (71-74) share character 71; CO-0 is written last.
  l.Value(70, 2, m.oilDerivate10);
  l.Value(71, 4, m.co0);
  if (m.type != 1) {
    l.Value(96, 4, m.so2);
    l.Value(100, 4, m.no2);
  }
  return l.str();
}

std::string EncodeSeries(const TestSeries& s) {
  // The first two tests occupy 29-71 and 72-114, columns 115-118 stay blank, and the NOx factor
  // fills 119-121; the third test goes only into the follow-up block.
  Layout l(121);
  Head(l, 3, s.status, s.when);
  l.Number(14, 3, s.followUp);
  l.Number(17, 2, s.fuel);
  l.Value(22, 3, s.boilerTemp);
  l.Value(25, 2, s.flowOrSoot10);
  l.Number(27, 1, s.tests);
  l.Text(29, EncodeTest(s.test[0]));
  l.Text(72, EncodeTest(s.test[1]));
  l.Number(119, 3, s.noxFactor100);
  return l.str();
}

std::string EncodeFollowUp(const TestSeries& s) {
  Layout l(98);
  l.Text(1, EncodeTest(s.test[2]));
  l.Text(44, EncodeTest(s.mean));
  // The test times sit at 87-90, 91-94 and 95-98, which is why the layout is 98 wide.
  for (size_t j = 0; j < 3; ++j) l.Number(87 + 4 * j, 4, s.testTimes[j]);
  return l.str();
}

std::string EncodeDraft(const DraftRecord& d) {
  Layout l(32);
  Head(l, 9, d.status, d.when);
  l.Value(27, 6, d.draft10);
  return l.str();
}

std::string WithCustomerPrefix(const std::string& record, int customer, bool plus) {
  // Plain example: customer 7 gets "0007\" in front. A Plus instrument prefixes every record, even
  // customer 0, as "00000\".
  if (!plus && customer == 0) return record;
  Layout prefix(plus ? 6 : 5);
  prefix.Number(1, plus ? 5 : 4, customer);
  prefix.Text(plus ? 6 : 5, "\\");
  return prefix.str() + record;
}

std::string EncodePlusCustomerPart(const Customer& c, int index, int part) {
  const auto& f = c.fields;
  // The layout grows as fields are written: part 1 ends at column 127 and part 4 at 126. Field 7
  // is sent in part 4, not part 2, and any part other than 1-3 takes the fourth layout.
  Layout l(6);
  // Characters 1-6 echo the request: the part and the index.
  l.Number(1, 1, part);
  // Example: part 2 of index 3 starts with "20003".
  l.Number(2, 4, index);
  switch (part) {
    case 1:
      l.Field(7, 16, f[0]);
      l.Field(23, 30, f[1]);
      l.Field(53, 30, f[2]);
      l.Field(83, 5, f[3]);
      l.Field(88, 25, f[4]);
      l.Field(113, 15, f[5]);
      break;
    case 2:
      l.Field(7, 8, f[6]);
      l.Field(15, 30, f[8]);
      l.Field(45, 30, f[9]);
      l.Field(75, 5, f[10]);
      l.Field(80, 25, f[11]);
      l.Field(105, 25, f[12]);
      break;
    case 3:
      l.Field(7, 30, f[13]);
      l.Field(37, 30, f[14]);
      l.Field(67, 10, f[15]);
      l.Field(77, 30, f[16]);
      break;
    default:
      l.Field(7, 30, f[17]);
      l.Field(37, 30, f[18]);
      l.Field(67, 30, f[19]);
      l.Field(97, 30, f[7]);
      break;
  }
  return l.str();
}

std::string EncodePlainCustomer(const Customer& c) {
  Layout l(42);
  l.Field(1, 16, c.fields[0]);
  // Field 6 is right-aligned in its two characters (" 7").
  std::string group = c.fields[6].substr(0, 2);
  group.insert(0, 2 - group.size(), ' ');
  l.Text(17, group);
  l.Field(19, 24, c.fields[1]);
  return l.str();
}

std::string EncodeInspector(const Inspector& i) {
  Layout l(108);
  l.Field(1, 3, i.fields[0]);
  l.Field(4, 30, i.fields[1]);
  l.Field(34, 30, i.fields[2]);
  l.Field(64, 5, i.fields[3]);
  l.Field(69, 25, i.fields[4]);
  l.Field(94, 15, i.fields[5]);
  return l.str();
}

std::string EncodeCounters(int measurements, int customers, int extra, int inspectors) {
  Layout l(20);
  l.Number(1, 5, measurements);
  l.Number(6, 5, customers);
  l.Number(11, 5, extra);
  l.Number(16, 5, inspectors);
  return l.str();
}

// Example: 5 fuels give "5;0".
std::string EncodeFuelCount(int count) { return std::to_string(count) + ";0"; }

std::string EncodeFuelName(int number, int code, const std::string& name) {
  return std::to_string(number) + ";" + std::to_string(code) + ";" + name;
}

}  // namespace zemat::sim::family_b
