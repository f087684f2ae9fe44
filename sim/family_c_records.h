#pragma once
// Record builder for the simulated "WL6100"/"WL9100": encodes readings in physical units into the
// fixed-width texts the instrument sends. Written from the instrument's layouts alone, apart from
// the program's decoder, so that one shared mistake cannot hide in both.
#include <array>
#include <optional>
#include <string>

namespace zemat::sim::family_c {

// A reading in physical units; nothing when the instrument has no value (sent as dashes).
using Reading = std::optional<double>;

// Digits of round(value * scale), zero-padded to `width`; a negative value carries '-' in front
// of its padded digits; a value too large for the width gives all nines; no reading gives dashes.
std::string EncodeFixed(Reading value, int width, int scale);

// Record types as the instrument numbers them.
inline constexpr int kHeaderOnly = 1, kSingle = 2, kTestSeries = 3, kCorrectedDraft = 18;

// The 14-character header and the identifying part of a record.
struct RecordHeader {
  int customerIndex = 0;  // slot of the customer table from 1; 0: none
  int inspector = 0;
  int block = 0;          // test-series block number (type 3); 0: none
  int status = 1;         // 1: the values are valid
  std::string packedDate = "2612081403";  // YYMMDDhhmm
  int fuel = 0;
};

// The measured values of a single measurement or of a test-series average.
struct Measurement {
  Reading airTemp, flueTemp, boilerTemp;  // degrees C
  Reading o2, co2;                        // Vol%
  Reading co, co0, no;                    // ppm (NO only with a test series)
  Reading pressure;                       // hPa
  Reading lambda;
  Reading qa, eta;  // %
  Reading fuelFlow;
  Reading soot;  // Bacharach
};

// One sub-measurement of a test series.
struct SubMeasurement {
  Reading flueTemp, o2, co, co0, co2, qa, eta, lambda;
};

std::string BuildHeaderRecord(const RecordHeader& header);
// Types 2 and 3.
std::string BuildMeasurementRecord(int type, const RecordHeader& header, const Measurement& values);
std::string BuildDraftRecord(const RecordHeader& header, Reading draftPa);

// Block B: the three sub-measurements.
std::string BuildSubMeasurementBlock(const std::array<SubMeasurement, 3>& subs);
// Block A: the NO-to-NOx factor (for example 1.05) and NO of the three sub-measurements.
std::string BuildNoxBlock(Reading factor, const std::array<Reading, 3>& no);

struct Customer {
  std::string number, name, installation, intervention, plantCode;
  std::string street = "Via Roma 1", city = "Bolzano", phone = "0471 000000";
};
// Reply to "R303" + part + four-digit index (part 1..4).
std::string BuildCustomerPart(int part, int index, const Customer& customer);

struct Inspector {
  std::string number, name, company, zip, city, phone;
};
// Reply to "R306" + five-digit index.
std::string BuildInspector(const Inspector& inspector);

// Reply to "R301": four 5-digit counts and the customer format (" 1" extended, " 0" normal).
std::string BuildCounters(int measurements, int customers, int extra, int inspectors, bool extendedCustomers);

}  // namespace zemat::sim::family_c
