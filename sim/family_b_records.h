#pragma once
// Builds the replies of a family B instrument from plain values: measurement records in their
// fixed-width layouts, test-series follow-up blocks, customer, inspector, counter and fuel replies.
// Written from the instrument's record layouts alone, independently of the program's decoder, so
// that a mistake in one shows up against the other.
#include <array>
#include <optional>
#include <string>

namespace zemat::sim::family_b {

// A reading as the instrument stores it: an integer in the field's own scale (tenths of a degree,
// hundredths of a hPa, ...), or nothing when the reading is not available (sent as dashes).
using Reading = std::optional<int>;

// Date and time; `year` within the century (26 for 2026).
struct Stamp {
  int year = 26, month = 1, day = 1, hour = 0, minute = 0;
};

// Record types 1 and 2: one measurement. Type 1 carries no SO2 and NO2.
struct SingleMeasurement {
  int type = 2;
  int status = 1;
  Stamp when;
  int fuel = 1;
  Reading flueTemp10, airTemp10, o2_10, co, no10, pressure100, co2_10, nox10, qa10, eta10, boilerTemp, soot10,
      oilDerivate10, co0, so2, no2;
};

// One test (or the mean) of a test series.
struct TestValues {
  Reading airTemp10, flueTemp10, o2_10, co, no10, pressure100, eta10, qa10, co2_10, co0;
};

// Record type 3: up to three tests and their mean; the third test, the mean and the times of the
// tests are sent separately as the follow-up block.
struct TestSeries {
  int status = 1;
  Stamp when;
  int followUp = 1;  // block number of "R305", 1..213
  int fuel = 1;
  Reading boilerTemp;
  Reading flowOrSoot10;  // fuel flow of the tests, soot of the mean
  int tests = 3;
  std::array<TestValues, 3> test{};
  TestValues mean{};
  int noxFactor100 = 100;  // NOx = NO * factor / 100
  std::array<int, 3> testTimes{};  // hhmm of each test
};

// Record type 9: corrected draft.
struct DraftRecord {
  int status = 1;
  Stamp when;
  Reading draft10;
};

std::string EncodeSingle(const SingleMeasurement& m);
std::string EncodeSeries(const TestSeries& s);
std::string EncodeFollowUp(const TestSeries& s);
std::string EncodeDraft(const DraftRecord& d);
// The customer prefix the instrument puts in front of a record: Plus "nnnnn\" always, plain
// "nnnn\" only for a record with a customer (number 0 means none).
std::string WithCustomerPrefix(const std::string& record, int customer, bool plus);

// Customer fields numbered as the program keeps them (0 customer number ... 19).
struct Customer {
  std::array<std::string, 20> fields;
};
// Part 1..4 of a Plus customer reply ("R3031".."R3034"), index from 0.
std::string EncodePlusCustomerPart(const Customer& c, int index, int part);
// A plain instrument's customer reply ("R303"): number, field 6, name.
std::string EncodePlainCustomer(const Customer& c);

struct Inspector {
  std::array<std::string, 6> fields;
};
std::string EncodeInspector(const Inspector& i);

// "R301": four counters of five digits.
std::string EncodeCounters(int measurements, int customers, int extra, int inspectors);
// "R402" and "R401nn": ';'-separated.
std::string EncodeFuelCount(int count);
std::string EncodeFuelName(int number, int code, const std::string& name);

}  // namespace zemat::sim::family_b
