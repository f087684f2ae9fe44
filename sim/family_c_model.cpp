/*
 * Simulates a family C instrument by matching each command line first against exact identity,
 * counter and erase commands, then against indexed reads of fuels, customers, inspectors, records
 * and blocks. The Add methods fill the public memory that those reads return. Test series go
 * through AddTestSeries, so their blocks are numbered from nextBlock_, which the measurement erase
 * resets to 0. Every received line is logged before it is answered, including lines that get no
 * answer.
 */
#include "sim/family_c_model.h"

#include <cctype>

namespace zemat::sim {

using namespace family_c;

namespace {

constexpr const char* kClearMeasurements = "V426671932083";
constexpr const char* kClearCustomers = "I798898563904";

// The number in `text` when it is exactly `width` characters of digits, possibly led by blanks.
std::optional<int> Index(const std::string& text, size_t width) {
  // The index must fill its width exactly: " 7" and "07" both give 7 for width 2, while "7" or an
  // all-blank field gives nothing.
  if (text.size() != width) return std::nullopt;
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size()) return std::nullopt;
  int value = 0;
  for (; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

template <typename T>
const T* At(const std::vector<T>& items, int index) {
  // A negative or too-large index gives null, so callers answer with an empty line instead of
  // reading out of range.
  return index >= 0 && index < static_cast<int>(items.size()) ? &items[index] : nullptr;
}

}  // namespace

FamilyCModel::FamilyCModel() : FamilyCModel(Identity{}) {}

FamilyCModel::FamilyCModel(Identity id) : identity(std::move(id)) {
  fuelNames = {"Gasolio", "Metano", "Propano", "Olio comb.", "Pellets", "Legno", "Lignite", "Carbon fossile",
               "Briquetta", "Coke", "Antracite", "Biogas", "Butano", "Gas citt\xE0", "Gas cokeria", "Test"};
}

void FamilyCModel::AddHeaderOnly(const RecordHeader& header) { records.push_back(BuildHeaderRecord(header)); }

void FamilyCModel::AddSingle(const RecordHeader& header, const Measurement& values) {
  records.push_back(BuildMeasurementRecord(kSingle, header, values));
}

void FamilyCModel::AddDraft(const RecordHeader& header, Reading draftPa) {
  records.push_back(BuildDraftRecord(header, draftPa));
}

int FamilyCModel::AddTestSeries(RecordHeader header, const Measurement& average,
                                const std::array<SubMeasurement, 3>& subs, Reading noxFactor,
                                const std::array<Reading, 3>& subNo) {
  // The record names the block after its first one: NOx models keep block A there and block B
  // under the record's own number; the others keep only block B there.
  if (DeliversNox()) blocks[nextBlock_++] = BuildNoxBlock(noxFactor, subNo);
  blocks[nextBlock_++] = BuildSubMeasurementBlock(subs);
  // Trace from an empty memory: a NOx model stores A at 0 and B at 1, and the record names 1; the
  // next series stores blocks 2 and 3 and names 3. Without NOx the first B goes to 0 and the
  // record still names 1, so B sits one below the record's number.
  header.block = nextBlock_ - (DeliversNox() ? 1 : 0);
  records.push_back(BuildMeasurementRecord(kTestSeries, header, average));
  return header.block;
}

std::optional<std::string> FamilyCModel::Answer(const std::string& line) {
  received.push_back(line);
  if (line == "R001") return identity.unit;
  if (line == "R004") return identity.serial;
  if (line == "R002") return identity.version;
  if (line == "R005") return std::to_string(identity.modelNumber);
  if (line == "R1400") return identity.languageReply;
  if (line == "R301")
    return BuildCounters(static_cast<int>(records.size()), static_cast<int>(customers.size()), identity.extraRecords,
                         static_cast<int>(inspectors.size()), identity.extendedCustomers);
  // The fuel count followed by ";30", for example "16;30" with the default names.
  if (line == "R402") return std::to_string(fuelNames.size()) + ";30";
  // Only the exact full line erases. Erasing measurements also drops the blocks and restarts block
  // numbering at 0.
  if (line == kClearMeasurements) {
    records.clear();
    blocks.clear();
    nextBlock_ = 0;
    return "OK";
  }
  if (line == kClearCustomers) {
    customers.clear();
    return "OK";
  }
  return AnswerIndexed(line);
}

std::optional<std::string> FamilyCModel::AnswerIndexed(const std::string& line) {
  // An index the memory does not hold is answered with an empty line.
  if (StartsWith(line, "R401")) {
    const auto n = Index(line.substr(4), 2);
    if (!n) return std::nullopt;
    const std::string* name = At(fuelNames, *n - 1);
    // Fuel n is answered as "n;n-1;name"; n = 0 maps to index -1 and gets an empty line.
    return name ? std::to_string(*n) + ";" + std::to_string(*n - 1) + ";" + *name : std::string();
  }
  // A request that fails these checks falls through to the later prefixes and ends silent. Here
  // the index counts from 0 in customers.
  if (StartsWith(line, "R303") && line.size() == 9 && line[4] >= '1' && line[4] <= '4') {
    const auto i = Index(line.substr(5), 4);
    if (!i) return std::nullopt;
    const Customer* c = At(customers, *i);
    return c ? BuildCustomerPart(line[4] - '0', *i, *c) : std::string();
  }
  if (StartsWith(line, "R306")) {
    const auto j = Index(line.substr(4), 5);
    if (!j) return std::nullopt;
    const Inspector* i = At(inspectors, *j);
    return i ? BuildInspector(*i) : std::string();
  }
  if (StartsWith(line, "R302")) {
    const auto k = Index(line.substr(4), 5);
    if (!k) return std::nullopt;
    const std::string* r = At(records, *k);
    return r ? *r : std::string();
  }
  if (StartsWith(line, "R305")) {
    const auto b = Index(line.substr(4), 5);
    if (!b) return std::nullopt;
    const auto it = blocks.find(*b);
    return it != blocks.end() ? it->second : std::string();
  }
  return std::nullopt;  // a command this instrument does not know: it stays silent
}

}  // namespace zemat::sim
