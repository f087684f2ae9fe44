/*
 * Formats measurements into the instrument's ";"-separated database lines. InstrumentNumber
 * renders each reading with fixed decimals and a decimal comma, Optional turns an unset reading
 * into an empty field, and MeasurementLine joins a fixed list of 22 fields in the instrument's
 * order.
 */
#include "sim/family_a_records.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace zemat::sim::family_a {

namespace {

std::string TwoDigits(int v) {
  // Wraps any int into 0 to 99, negatives included: 2026 gives "26" and -1 gives "99".
  v = ((v % 100) + 100) % 100;
  return {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}

std::string Optional(const std::optional<double>& v, int decimals) {
  return v ? InstrumentNumber(*v, decimals) : std::string();
}

}  // namespace

std::string InstrumentNumber(double value, int decimals) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string text(buffer, result.ptr);
  // A negative value that rounds to zero is printed without its sign.
  if (text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
  for (char& c : text)
    if (c == '.') c = ',';
  return text;
}

std::string CustomerLine(const std::string& customerNumber) { return "1;" + customerNumber; }

std::string MeasurementLine(const Measurement& m) {
  // seriesStep 2 gives type 22; 0 or any value outside 1 to 3 gives type 2.
  const int type = m.seriesStep >= 1 && m.seriesStep <= 3 ? 20 + m.seriesStep : 2;
  const Timestamp& t = m.time;
  // The instrument's own field order after type, packed time and fuel number.
  const std::vector<std::string> fields = {
      std::to_string(type),
      TwoDigits(t.year) + TwoDigits(t.month) + TwoDigits(t.day) + TwoDigits(t.hour) + TwoDigits(t.minute),
      std::to_string(m.fuel),
      Optional(m.airTemperature, 1),
      Optional(m.flueGasTemperature, 1),
      Optional(m.boilerTemperature, 1),
      Optional(m.o2, 1),
      Optional(m.co, 0),
      Optional(m.no, 0),
      Optional(m.pressure, 2),
      Optional(m.lambda, 2),
      Optional(m.co2, 1),
      Optional(m.coAirFree, 0),
      Optional(m.flueGasLoss, 1),
      Optional(m.fuelFlow, 2),
      Optional(m.soot, 1),
      Optional(m.secondSoot, 1),
      Optional(m.oilDerivate, 0),
      Optional(m.so2, 0),
      Optional(m.no2, 0),
      std::string(),  // a reserved field the instrument leaves empty
      Optional(m.nox, 0),
  };
  std::string line;
  // Unset readings leave neighbouring separators, as in ";;".
  for (size_t i = 0; i < fields.size(); ++i) line += (i ? ";" : "") + fields[i];
  return line;
}

std::string DraftLine(double measuredDraft, double correctedDraft) {
  // DraftLine(-14.0, -12.5) gives "12;-14,0;0;0;-12,5".
  return "12;" + InstrumentNumber(measuredDraft, 1) + ";0;0;" + InstrumentNumber(correctedDraft, 1);
}

}  // namespace zemat::sim::family_a
