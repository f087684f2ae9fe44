/*
 * Encodes family C records, blocks and table replies as fixed-width text. A record starts from a
 * Skeleton of 127 '9' characters that carries the 14-character header, the type, the date and the
 * fuel. The measurement encoders then overwrite their fields at positions counted from the end of
 * the header, so the gaps between fields stay '9'. Every numeric field passes through EncodeFixed,
 * which scales a physical reading to an integer.
 */
#include "sim/family_c_records.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zemat::sim::family_c {

namespace {

// Positions the layouts leave unused carry '9', so that a reader that slips by one position
// meets digits that make its numbers visibly wrong.
constexpr char kUnused = '9';
constexpr int kHeaderLength = 14;
constexpr int kMeasurementLength = 113;  // M1..M113
constexpr int kGroupLength = 38;
constexpr int kBlockLength = 3 * kGroupLength;
constexpr int kNoxBlockLength = 92;

std::string Digits(int64_t value, int width) {
  // The sign is dropped here and a value wider than `width` is not cut; callers handle both.
  std::string s = std::to_string(value < 0 ? -value : value);
  if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), '0');
  return s;
}

std::string Padded(const std::string& text, int width) {
  std::string s = text.substr(0, static_cast<size_t>(width));
  s.resize(static_cast<size_t>(width), ' ');
  return s;
}

// Writes `text` at 1-based `position` of `out`.
void Put(std::string& out, int position, const std::string& text) { out.replace(position - 1, text.size(), text); }

// A record with its header written and its measurement part still unused.
std::string Skeleton(const RecordHeader& h, int type) {
  // Header positions 7 and 12-14 are never written and keep '9'.
  std::string r(kHeaderLength + kMeasurementLength, kUnused);
  Put(r, 1, Digits(h.customerIndex, 4));
  Put(r, 5, Digits(h.inspector, 2));
  Put(r, 8, Digits(h.block, 4));
  auto m = [&](int p, const std::string& text) { Put(r, p + kHeaderLength, text); };
  m(1, Digits(type, 2));
  m(3, Digits(h.status, 1));
  m(4, Padded(h.packedDate, 10));
  m(14, Digits(h.fuel, 2));
  return r;
}

}  // namespace

std::string EncodeFixed(Reading value, int width, int scale) {
  if (!value) return std::string(static_cast<size_t>(width), '-');
  // Example: -0.12 hPa with width 6 and scale 100 rounds to -12; the sign takes one place and
  // leaves 5 digits, so the result is "-00012". 142.3 with width 5 and scale 10 gives "01423", and
  // 123456 in width 5 gives "99999".
  const auto n = static_cast<int64_t>(std::llround(*value * scale));
  const int digits = n < 0 ? width - 1 : width;
  const int64_t largest = static_cast<int64_t>(std::pow(10.0, digits)) - 1;
  const int64_t magnitude = std::min<int64_t>(n < 0 ? -n : n, largest);
  return (n < 0 ? "-" : "") + Digits(magnitude, digits);
}

std::string BuildHeaderRecord(const RecordHeader& header) { return Skeleton(header, kHeaderOnly); }

std::string BuildMeasurementRecord(int type, const RecordHeader& header, const Measurement& v) {
  std::string r = Skeleton(header, type);
  auto m = [&](int p, Reading value, int width, int scale) { Put(r, p + kHeaderLength, EncodeFixed(value, width, scale)); };
  m(21, v.airTemp, 4, 10);
  m(28, v.flueTemp, 5, 10);
  m(33, v.o2, 3, 10);
  m(36, v.co, 5, 1);
  m(41, v.co0, 5, 1);
  m(51, v.co2, 3, 10);
  m(54, v.qa, 4, 10);
  m(58, v.eta, 4, 10);
  m(67, v.lambda, 4, 100);
  m(71, v.pressure, 6, 100);
  m(77, v.boilerTemp, 3, 1);
  m(89, v.soot, 3, 10);
  m(103, v.fuelFlow, 4, 10);
  m(109, v.no, 5, 1);
  return r;
}

std::string BuildDraftRecord(const RecordHeader& header, Reading draftPa) {
  std::string r = Skeleton(header, kCorrectedDraft);
  Put(r, 24 + kHeaderLength, EncodeFixed(draftPa, 6, 10));
  return r;
}

std::string BuildSubMeasurementBlock(const std::array<SubMeasurement, 3>& subs) {
  std::string b(kBlockLength, kUnused);
  for (int k = 0; k < 3; ++k) {
    const SubMeasurement& s = subs[k];
    // The groups start at 1, 39 and 77. Each uses offsets 0-32, so its last five characters stay
    // '9'.
    const int start = 1 + kGroupLength * k;
    auto at = [&](int offset, Reading value, int width, int scale) {
      Put(b, start + offset, EncodeFixed(value, width, scale));
    };
    at(0, s.flueTemp, 5, 10);
    at(5, s.o2, 3, 10);
    at(8, s.co, 5, 1);
    at(13, s.co0, 5, 1);
    at(18, s.co2, 3, 10);
    at(21, s.qa, 4, 10);
    at(25, s.eta, 4, 10);
    at(29, s.lambda, 4, 100);
  }
  return b;
}

std::string BuildNoxBlock(Reading factor, const std::array<Reading, 3>& no) {
  std::string b(kNoxBlockLength, kUnused);
  // Positions 1-73 carry no data. The factor 1.05 is written as "0105", followed by the three
  // 5-digit NO values at 78, 83 and 88.
  Put(b, 74, EncodeFixed(factor, 4, 100));
  for (int k = 0; k < 3; ++k) Put(b, 78 + 5 * k, EncodeFixed(no[k], 5, 1));
  return b;
}

std::string BuildCustomerPart(int part, int index, const Customer& c) {
  // Characters 1-5: the index the instrument answers for, then a blank.
  std::string r = Digits(index, 4) + " ";
  switch (part) {
    case 1: r += Padded(c.number, 16) + Padded(c.name, 30); break;
    case 2: r += Padded(c.installation, 16) + Padded(c.street, 30); break;
    case 3: r += Padded(c.intervention, 16) + Padded(c.plantCode, 16); break;
    default: r += Padded(c.city, 30) + Padded(c.phone, 30); break;
  }
  return r;
}

std::string BuildInspector(const Inspector& i) {
  // 108 characters in fields of 3, 30, 30, 5, 25 and 15, each cut or padded with blanks.
  return Padded(i.number, 3) + Padded(i.name, 30) + Padded(i.company, 30) + Padded(i.zip, 5) + Padded(i.city, 25) +
         Padded(i.phone, 15);
}

std::string BuildCounters(int measurements, int customers, int extra, int inspectors, bool extendedCustomers) {
  return Digits(measurements, 5) + Digits(customers, 5) + Digits(extra, 5) + Digits(inspectors, 5) +
         (extendedCustomers ? " 1" : " 0");
}

}  // namespace zemat::sim::family_c
