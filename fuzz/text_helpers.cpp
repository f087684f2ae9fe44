// The number and text helpers every decoder stands on. Properties besides the sanitizers':
// integers and fixed-point numbers written by the helpers read back (within half a unit of the
// last digit), the loose readers find a number behind any junk that holds no digit, NextField
// always moves on and its fields joined by ';' give the text back, and Mid is the substring of
// the positions that lie inside the text.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "base/text_helpers.h"
#include "support/fuzz_input.h"

namespace zemat::fuzz {
namespace {

// Junk the loose readers skip: no digit, no sign, no decimal separator, no '$'.
std::string Junk(FuzzedDataProvider& in) {
  std::string junk = in.ConsumeRandomLengthString(8);
  const auto readable = [](char c) { return (c >= '0' && c <= '9') || c == '-' || c == '$' || c == ',' || c == '.'; };
  junk.erase(std::remove_if(junk.begin(), junk.end(), readable), junk.end());
  return junk;
}

void Integers(FuzzedDataProvider& in) {
  const int32_t v = in.ConsumeIntegral<int32_t>();
  const int width = in.ConsumeIntegralInRange(0, 40);
  const std::string text = IntToStrWidth(v, width);
  FUZZ_CHECK(static_cast<int>(text.size()) >= width, "IntToStrWidth pads to its width");
  FUZZ_CHECK(TrimBlanks(text) == std::to_string(v), "IntToStrWidth only pads");
  FUZZ_CHECK(StrToIntLoose(Junk(in) + text + "x") == v, "an integer reads back behind junk");
  if (v >= 0) FUZZ_CHECK(StrToIntLoose(IntToStrZero(v, width)) == v, "a zero-padded integer reads back");
  const auto byte = in.ConsumeIntegral<uint8_t>();
  FUZZ_CHECK(StrToIntLoose("$" + ByteToHex(byte)) == byte, "a hex byte reads back");
  const auto bits = static_cast<uint32_t>(v);
  char hex[16];
  std::snprintf(hex, sizeof hex, "%x", bits);
  FUZZ_CHECK(StrToIntLoose(Junk(in) + "$" + hex) == v, "32 hexadecimal bits read back");
}

void FixedPoint(FuzzedDataProvider& in) {
  const int decimals = in.ConsumeIntegralInRange(0, 6);
  // Up to 12 digits before the point: the text stays within its 30 characters and the 18
  // significant digits the rounding works on.
  const double x = in.ConsumeFloatingPointInRange(-1e12, 1e12);
  const int width = in.ConsumeIntegralInRange(0, 30);
  const std::string text = FloatToStrDec(width, decimals, x);
  FUZZ_CHECK(text.size() <= 30, "FloatToStrDec cuts to 30 characters");
  FUZZ_CHECK(text.find('.') == std::string::npos, "the decimal point is a comma");
  const double back = StrToFloatLoose(Junk(in) + text);
  const double halfUnit = 0.5 * std::pow(10.0, -decimals);
  FUZZ_CHECK(std::fabs(back - x) <= halfUnit * (1 + 1e-9) + std::fabs(x) * 1e-15,
             "a fixed-point number reads back within half a unit");
  const double anything = StrToFloatLoose(in.ConsumeRandomLengthString(40));
  FUZZ_CHECK(std::isfinite(anything), "a loose real is finite");
}

// The reference: the characters of positions first..first+count-1 that lie in 1..size.
std::string ReferenceMid(const std::string& text, int first, int count) {
  const int64_t from = std::max<int64_t>(first, 1);
  const int64_t to = std::min<int64_t>(int64_t{first} + count - 1, static_cast<int64_t>(text.size()));
  return from <= to ? text.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1)) : std::string();
}

void Positions(FuzzedDataProvider& in) {
  const std::string text = in.ConsumeRandomLengthString(64);
  const int size = static_cast<int>(text.size());
  int first = in.ConsumeIntegral<int>();
  int count = in.ConsumeIntegral<int>();
  if (in.ConsumeBool()) {  // mostly positions near the text, sometimes anything
    first = first % (size + 4);
    count = count % (size + 4);
  }
  FUZZ_CHECK(Mid(text, first, count) == ReferenceMid(text, first, count), "Mid is the substring inside the text");
  const int pos = in.ConsumeIntegral<int>();
  const char c = CharAt(text, pos);
  FUZZ_CHECK(pos >= 1 && pos <= size ? c == text[static_cast<size_t>(pos - 1)] : c == '\0', "CharAt");
}

void Fields(FuzzedDataProvider& in) {
  const std::string text = in.ConsumeRandomLengthString(64);
  const int size = static_cast<int>(text.size());
  // From position 1 the fields joined by ';' give the text back; the B/C form stops at size + 2.
  std::string joined;
  int pos = 1;
  for (int calls = 0; pos != size + 2; ++calls) {
    FUZZ_CHECK(calls <= size + 1, "NextField reaches the end");
    const int before = pos;
    const std::string field = NextField(text, pos, FieldEnd::FamilyBC);
    FUZZ_CHECK(pos > before, "NextField moves on");
    joined += (calls == 0 ? "" : ";") + field;
  }
  FUZZ_CHECK(joined == text, "the fields joined by ';' give the text");
  FUZZ_CHECK(NextField(text, pos, FieldEnd::FamilyBC).empty() && pos == size + 2, "past the end every field is empty");

  // From any position: the field is the text up to the next ';', and the position never goes back.
  int start = in.ConsumeIntegral<int>();
  if (in.ConsumeBool()) start = start % (size + 3);
  for (const FieldEnd end : {FieldEnd::FamilyA, FieldEnd::FamilyBC}) {
    int at = start;
    const std::string field = NextField(text, at, end);
    const int from = std::max(start, 1);
    const std::string rest = from <= size ? text.substr(static_cast<size_t>(from - 1)) : std::string();
    FUZZ_CHECK(field == rest.substr(0, rest.find(';')), "NextField reads up to the next ';'");
    // Every position past the end means the end; inside the text the position moves on.
    FUZZ_CHECK(from > size + 1 || at >= from, "NextField never goes back");
    FUZZ_CHECK(from > size || at > from, "NextField moves on inside the text");
  }
}

void Texts(FuzzedDataProvider& in) {
  const std::string text = in.ConsumeRandomLengthString(64);
  const std::string upper = UpperGerman(text);
  FUZZ_CHECK(upper.size() == text.size() && UpperGerman(upper) == upper, "UpperGerman keeps the length and settles");
  const std::string trimmed = TrimBlanks(text);
  FUZZ_CHECK(TrimBlanks(trimmed) == trimmed && text.find(trimmed) != std::string::npos, "TrimBlanks");
  FUZZ_CHECK(HasNonBlank(text) == !trimmed.empty(), "HasNonBlank");
  const std::string padded = PadTo3(text);
  FUZZ_CHECK(padded.size() >= 2 && padded.size() >= text.size() && padded.substr(padded.size() - text.size()) == text,
             "PadTo3 only adds zeros in front");
  const int64_t low = in.ConsumeIntegral<int32_t>(), high = in.ConsumeIntegral<int32_t>();
  const int64_t value = in.ConsumeIntegral<int64_t>();
  const int64_t clamped = ClampInt(value, low, high);
  if (low <= high) FUZZ_CHECK(clamped >= low && clamped <= high, "ClampInt stays within its bounds");
  const auto lowReal = static_cast<double>(low), highReal = static_cast<double>(high);
  const double real = ClampFloat(in.ConsumeFloatingPoint<double>(), lowReal, highReal);
  if (low <= high) FUZZ_CHECK(real >= lowReal && real <= highReal, "ClampFloat stays within its bounds");
}

}  // namespace
}  // namespace zemat::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  using namespace zemat::fuzz;
  switch (in.ConsumeIntegralInRange(0, 4)) {
    case 0: Integers(in); break;
    case 1: FixedPoint(in); break;
    case 2: Positions(in); break;
    case 3: Fields(in); break;
    default: Texts(in); break;
  }
  return 0;
}
