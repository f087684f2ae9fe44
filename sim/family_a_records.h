#pragma once
// Record builder of the simulated "QVR 310": turns measurements, given by meaning, into the
// database lines the instrument stores (";"-separated, decimal comma). Written from the
// instrument's side, independently of the program's decoder.
#include <optional>
#include <string>

namespace zemat::sim::family_a {

struct Timestamp {
  int year = 26;  // within the century
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
};

// One stored measurement; a reading the instrument did not take stays unset and is stored as an
// empty field.
struct Measurement {
  int seriesStep = 0;  // 0 ordinary (or the average after a series), 1-3 test-series measurement
  Timestamp time;
  int fuel = 1;  // number in the fuel table, from 1
  std::optional<double> airTemperature, flueGasTemperature, boilerTemperature;  // degrees C
  std::optional<double> o2, co2;                                                // Vol%
  std::optional<double> co, coAirFree, no, nox, so2, no2;                       // ppm
  std::optional<double> pressure;                                               // hPa
  std::optional<double> lambda;
  std::optional<double> flueGasLoss;  // Qa, %
  std::optional<double> fuelFlow;
  std::optional<double> soot, secondSoot;
  std::optional<double> oilDerivate;
};

// Line type 1.
std::string CustomerLine(const std::string& customerNumber);
// Line type 2, or 21/22/23 for a test-series measurement.
std::string MeasurementLine(const Measurement& m);
// Line type 12: a draft measurement in Pa; the program reads only the corrected draft (field 5).
std::string DraftLine(double measuredDraft, double correctedDraft);
// The line that ends every entry.
inline std::string EndOfEntry() { return "X"; }
// A number as the instrument prints it: fixed decimals and a decimal comma.
std::string InstrumentNumber(double value, int decimals);

}  // namespace zemat::sim::family_a
