/*
 * Simulates a family B instrument: stored records, customers, inspectors and a fuel table, with
 * the commands that read or erase them. SampleRecords makes a deterministic mix of records from
 * the options, and the constructor adds generated customers, inspectors and fuel names. Answer
 * handles the fixed commands and passes any other line to AnswerIndexed; an empty optional from
 * there becomes "?", while an empty string means no such item. The plus option changes the
 * customer command layout and the record prefix, and enables the speed switch.
 */
#include "sim/family_b_model.h"

#include <algorithm>
#include <cctype>

namespace zemat::sim {

namespace fb = family_b;

namespace {

constexpr int kMaxFollowUp = 213;  // the instrument has no more follow-up blocks

// The first sixteen fuels take these names; any further ones are numbered.
const char* const kFuelNames[] = {"Gasolio", "Metano", "GPL", "Propano", "Butano", "Olio combustibile",
                                  "Legna", "Pellet", "Cippato", "Biogas", "Gas citta", "Kerosene",
                                  "Carbone", "Coke", "Antracite", "Gas di cokeria"};

// Digits only, and exactly `count` of them; -1 otherwise.
int ParseIndex(const std::string& text) {
  // Any nonempty run of digits is accepted here; the callers' fixed line lengths decide how many
  // arrive, so std::stoi sees at most five.
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
    return -1;
  return std::stoi(text);
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Values rise with the test index j and vary with the record index k, so the tests of one series
// differ.
fb::TestValues SampleTest(int k, int j) {
  fb::TestValues t;
  t.airTemp10 = 180 + 5 * j + k % 7;
  t.flueTemp10 = 1500 + 20 * j + k % 50;
  t.o2_10 = 30 + j + k % 20;
  t.co = 10 + 3 * j + k % 40;
  t.no10 = 400 + 10 * j + k % 30;
  t.pressure100 = 1013 + j;
  t.eta10 = 920 + j + k % 30;
  t.qa10 = 60 + j + k % 10;
  t.co2_10 = 100 + j + k % 15;
  t.co0 = 12 + j + k % 40;
  return t;
}

// Year 26, month 1 to 12, day 1 to 28, hour 8 to 17, minute 0 to 59, so every generated stamp is a
// real date.
fb::Stamp SampleStamp(int k) { return {26, 1 + k % 12, 1 + k % 28, 8 + k % 10, k % 60}; }

}  // namespace

std::vector<FamilyBStoredRecord> SampleRecords(const FamilyBOptions& options) {
  std::vector<FamilyBStoredRecord> out;
  int series = 0;
  for (int k = 0; k < options.recordCount; ++k) {
    // Customers run from 0 to customerCount, so customerCount 3 and k 5 give 1; with no customers
    // every record uses 0.
    const int customer = options.customerCount > 0 ? k % (options.customerCount + 1) : 0;
    // k % 5 picks the kind: 0 ordinary type 2, 1 three-test series, 2 type 1 single, 3 draft, 4
    // two-test series.
    int kind = k % 5;
    // Once 213 series exist, later series slots become ordinary measurements.
    if ((kind == 1 || kind == 4) && series >= kMaxFollowUp) kind = 0;
    if (kind == 1 || kind == 4) {
      fb::TestSeries s;
      s.when = SampleStamp(k);
      // Series are numbered 1, 2, 3 in the order made; R305 looks them up by this number.
      s.followUp = ++series;
      // std::max(1, ...) avoids a modulo by zero when no fuels are configured.
      s.fuel = 1 + k % std::max(1, options.fuelCount);
      s.boilerTemp = 60 + k % 20;
      s.flowOrSoot10 = 10 + k % 9;
      s.tests = kind == 1 ? 3 : 2;
      for (int j = 0; j < 3; ++j) s.test[j] = SampleTest(k, j);
      s.mean = SampleTest(k, 1);
      s.noxFactor100 = 105;
      // Minutes wrap without carrying into the hour: k 57 is stamped 15:57 and gives 1557, 1502
      // and 1507.
      s.testTimes = {s.when.hour * 100 + s.when.minute, s.when.hour * 100 + (s.when.minute + 5) % 60,
                     s.when.hour * 100 + (s.when.minute + 10) % 60};
      out.push_back({customer, s});
    } else if (kind == 3) {
      fb::DraftRecord d;
      d.when = SampleStamp(k);
      d.draft10 = -(5 + k % 40);
      out.push_back({customer, d});
    } else {
      fb::SingleMeasurement m;
      m.type = kind == 2 ? 1 : 2;
      m.when = SampleStamp(k);
      m.fuel = 1 + k % std::max(1, options.fuelCount);
      m.flueTemp10 = 1450 + k % 300;
      m.airTemp10 = 200 + k % 40;
      m.o2_10 = 25 + k % 60;
      m.co = 8 + k % 90;
      m.no10 = 350 + k % 100;
      m.pressure100 = 1000 + k % 30;
      m.co2_10 = 95 + k % 30;
      m.nox10 = 370 + k % 100;
      m.qa10 = 55 + k % 30;
      m.eta10 = 915 + k % 50;
      m.boilerTemp = 65 + k % 20;
      m.soot10 = k % 10;
      m.oilDerivate10 = 0;  // shares character 71 with CO at 0 % O2, whose leading digit is 0
      m.co0 = 10 + k % 90;
      // Only type 2 measurements carry SO2 and NO2.
      if (m.type == 2) {
        m.so2 = 5 + k % 20;
        m.no2 = 3 + k % 10;
      }
      out.push_back({customer, m});
    }
  }
  // April 31 is added as a lone draft record when there are no records; otherwise it replaces the
  // last record's stamp, unless that record is a raw string, which has no stamp.
  if (options.impossibleDate) {
    fb::DraftRecord d;
    d.when = {26, 4, 31, 12, 0};
    d.draft10 = 12;
    if (out.empty()) out.push_back({0, d});
    else std::visit([](auto& r) {
           if constexpr (!std::is_same_v<std::decay_t<decltype(r)>, std::string>) r.when = {26, 4, 31, 12, 0};
         }, out.back().record);
  }
  return out;
}

FamilyBModel::FamilyBModel(const FamilyBOptions& options) : options_(options) {
  if (options_.unit.empty()) options_.unit = options_.plus ? "RZ470 Plus" : "RZ470";
  records = SampleRecords(options_);
  for (int i = 0; i < options_.customerCount; ++i) {
    fb::Customer c;
    // Every field first gets a placeholder, then fields 0, 1 and 6 are overwritten; field 6 cycles
    // through 1 to 9.
    for (size_t f = 0; f < c.fields.size(); ++f) c.fields[f] = "C" + std::to_string(i + 1) + "F" + std::to_string(f);
    c.fields[0] = "CUST-" + std::to_string(1000 + i);
    c.fields[1] = "Customer " + std::to_string(i + 1);
    c.fields[6] = std::to_string(1 + i % 9);
    customers.push_back(c);
  }
  for (int j = 0; j < options_.inspectorCount; ++j) {
    fb::Inspector in;
    in.fields = {std::to_string(j + 1), "Inspector " + std::to_string(j + 1), "Street " + std::to_string(j + 1),
                 "2010" + std::to_string(j % 10), "Milano", "02-555" + std::to_string(j)};
    inspectors.push_back(in);
  }
  for (int n = 0; n < options_.fuelCount; ++n)
    fuels.push_back(n < 16 ? kFuelNames[n] : "Fuel " + std::to_string(n + 1));
  // extraRecords is only reported through R301; it adds no records.
  extraRecords = options_.extraRecords;
}

std::string FamilyBModel::RecordReply(size_t index) const {
  // at() throws on a bad index; AnswerIndexed checks the bound before calling.
  const FamilyBStoredRecord& stored = records.at(index);
  const std::string record = std::visit(
      [](const auto& r) -> std::string {
        using T = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<T, fb::SingleMeasurement>) return fb::EncodeSingle(r);
        else if constexpr (std::is_same_v<T, fb::TestSeries>) return fb::EncodeSeries(r);
        else if constexpr (std::is_same_v<T, fb::DraftRecord>) return fb::EncodeDraft(r);
        else return r;
      },
      stored.record);
  // A raw record is sent exactly as stored, prefix and all.
  if (std::holds_alternative<std::string>(stored.record)) return record;
  return fb::WithCustomerPrefix(record, stored.customer, options_.plus);
}

std::optional<std::string> FamilyBModel::Answer(const std::string& line) {
  if (line.empty()) return std::string();  // a lone CR is answered with an empty line
  if (line == "R001") return options_.unit;
  if (line == "R004") return options_.serial;
  if (line == "R002") return options_.version;
  if (line == "W3071") return options_.plus ? std::string("OK") : std::string("?");
  if (line == "W9521") {
    if (!options_.plus) return std::string("?");
    speed_ = kPlusSpeed;  // no answer: it would go out at a speed the program is not yet using
    return std::nullopt;
  }
  if (line == "R301")
    return fb::EncodeCounters(static_cast<int>(records.size()), static_cast<int>(customers.size()), extraRecords,
                              static_cast<int>(inspectors.size()));
  if (line == "R402") return fb::EncodeFuelCount(static_cast<int>(fuels.size()));
  if (line == "V426671932083") {
    records.clear();
    return std::string("OK");
  }
  if (line == "I798898563904") {
    customers.clear();
    return std::string("OK");
  }
  // An engaged empty string is a real reply and passes through; only an empty optional falls
  // through to "?".
  if (auto indexed = AnswerIndexed(line)) return indexed;
  return std::string("?");
}

std::optional<std::string> FamilyBModel::AnswerIndexed(const std::string& line) const {
  // R401 takes exactly two digits: with eight fuels, "R40103" gives fuel 3, "R40109" an empty line
  // and "R401x1" "?".
  if (line.size() == 6 && StartsWith(line, "R401")) {
    const int n = ParseIndex(line.substr(4));
    if (n >= 1 && n <= static_cast<int>(fuels.size())) return fb::EncodeFuelName(n, 10 + n, fuels[n - 1]);
    return n < 0 ? std::nullopt : std::optional<std::string>("");
  }
  // Every other indexed command is four characters followed by exactly five more.
  if (line.size() != 9) return std::nullopt;
  if (StartsWith(line, "R303")) {
    // Plus: "R303" + part + four digits; plain: "R303" + five digits.
    const int part = options_.plus ? line[4] - '0' : 0;
    const int i = ParseIndex(line.substr(options_.plus ? 5 : 4));
    if (i < 0 || (options_.plus && (part < 1 || part > 4))) return std::nullopt;
    // An index past the last customer gets an empty line.
    if (i >= static_cast<int>(customers.size())) return std::string();
    return options_.plus ? fb::EncodePlusCustomerPart(customers[i], i, part) : fb::EncodePlainCustomer(customers[i]);
  }
  if (StartsWith(line, "R306")) {
    const int j = ParseIndex(line.substr(4));
    if (j < 0) return std::nullopt;
    return j < static_cast<int>(inspectors.size()) ? fb::EncodeInspector(inspectors[j]) : std::string();
  }
  if (StartsWith(line, "R302")) {
    const int k = ParseIndex(line.substr(4));
    if (k < 0) return std::nullopt;
    return k < static_cast<int>(records.size()) ? RecordReply(static_cast<size_t>(k)) : std::string();
  }
  if (StartsWith(line, "R305")) {
    // The block number comes right-aligned in five characters, padded with blanks.
    // The instrument reads the number only in that form: "R30500012" finds no block.
    std::string number = line.substr(4);
    // An all-blank number is erased to nothing, which ParseIndex rejects, so "R305" with five
    // blanks gets "?".
    number.erase(0, number.find_first_not_of(' '));
    const int n = ParseIndex(number);
    if (n < 0) return std::nullopt;
    // "00012" parses as 12 but is longer than "12", so it gets an empty reply, while "   12" finds
    // block 12.
    if (std::to_string(n).size() != number.size()) return std::string();
    // The first series with that follow-up number answers.
    for (const auto& stored : records)
      if (const auto* s = std::get_if<fb::TestSeries>(&stored.record); s && s->followUp == n)
        return fb::EncodeFollowUp(*s);
    return std::string();
  }
  return std::nullopt;
}

std::unique_ptr<InstrumentModel> MakeFamilyBModel(const FamilyBOptions& options) {
  return std::make_unique<FamilyBModel>(options);
}

}  // namespace zemat::sim
