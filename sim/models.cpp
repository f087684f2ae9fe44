/*
 * Maps each family letter to a factory that turns ModelOptions into a model. A factory walks the
 * settings in key order and applies each known key to its setup. It stops at the first unknown key
 * or bad value and returns null with a message in `error`. ReadCount and ReadFlag hold the value
 * checks that families B and C share. Family A starts from the built-in memory and may replace it
 * with a loaded file, while B and C refuse a file; C gets its sample records added after
 * construction.
 */
#include "sim/models.h"

#include <cctype>
#include <charconv>

#include "sim/family_a_database.h"
#include "sim/family_a_model.h"
#include "sim/family_b_model.h"
#include "sim/family_c_sample.h"

namespace zemat::sim {

namespace {

// The factory table: one entry per family.
const ModelFactory kFactories[] = {
    {'a', "QVR 310", {"10c4", "8075", "0001"}, "ttyUSB0", &MakeFamilyAModel},
    {'b', "RZ470", {"10c4", "830f", "0001"}, "ttyUSB1", &MakeFamilyBModel},
    {'c', "WL6100/WL9100", {"10c4", "8310", "0001"}, "ttyUSB2", &MakeFamilyCModel},
};

// A whole number setting; false (and `error` set) when the value is not one.
bool ReadCount(const std::string& key, const std::string& value, int& out, std::string* error) {
  // The whole text must parse with nothing left over and must not be negative: "12" gives 12,
  // while "12x", "-3" and an empty value fail.
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
  if (ec == std::errc() && end == value.data() + value.size() && out >= 0) return true;
  if (error) *error = key + " must be a whole number, not '" + value + "'";
  return false;
}

bool ReadFlag(const std::string& key, const std::string& value, bool& out, std::string* error) {
  // The comma expression stores the flag and then yields true, so one line both assigns and
  // reports success.
  if (value == "yes" || value == "1" || value == "true") return out = true, true;
  if (value == "no" || value == "0" || value == "false") return out = false, true;
  if (error) *error = key + " must be yes or no, not '" + value + "'";
  return false;
}

}  // namespace

std::span<const ModelFactory> ModelFactories() { return kFactories; }

const ModelFactory* FindModelFactory(char family) {
  // The char goes through unsigned char so that tolower gets a valid argument for any byte; 'B'
  // then finds the entry for 'b'.
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(family)));
  for (const auto& factory : kFactories)
    if (factory.family == letter) return &factory;
  // An unknown letter falls through to null, so callers must check the result before using its
  // make.
  return nullptr;
}

std::unique_ptr<InstrumentModel> MakeFamilyAModel(const ModelOptions& options, std::string* error) {
  family_a::QvrSetup setup;
  // The built-in memory is the default and is replaced only when a database file loads; on a
  // failed load, `error` keeps the reason LoadDatabase gave.
  setup.database = family_a::DefaultDatabase();
  if (!options.databaseFile.empty()) {
    auto loaded = family_a::LoadDatabase(options.databaseFile, error);
    if (!loaded) return nullptr;
    setup.database = std::move(*loaded);
  }
  // Settings come from a map, so each key appears once and keys are applied in sorted order; the
  // first unknown key ends the build.
  for (const auto& [key, value] : options.settings) {
    if (key == "generation") {
      if (value == "any") setup.generation = family_a::Generation::Any;
      else if (value == "older") setup.generation = family_a::Generation::Older;
      else if (value == "newer") setup.generation = family_a::Generation::Newer;
      else {
        if (error) *error = "generation must be any, older or newer";
        return nullptr;
      }
    } else if (key == "serial") {
      // The value is parsed into 32 bits, so a code beyond the int32_t range, or one with trailing
      // characters, is refused rather than cut down.
      int32_t code = 0;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), code);
      if (ec != std::errc() || end != value.data() + value.size()) {
        if (error) *error = "serial must be a 32-bit serial code such as 1107050123";
        return nullptr;
      }
      setup.serialCode = code;
    } else if (key == "version") {
      setup.version = value;
    } else if (key == "name") {
      setup.name = value;
    } else {
      if (error) *error = "family a knows no setting '" + key + "' (generation, serial, version, name)";
      return nullptr;
    }
  }
  return std::make_unique<family_a::QvrModel>(std::move(setup));
}

std::unique_ptr<InstrumentModel> MakeFamilyBModel(const ModelOptions& options, std::string* error) {
  if (!options.databaseFile.empty()) {
    if (error) *error = "family b takes its memory from --set, not from a database file";
    return nullptr;
  }
  // Keys not given keep the defaults of FamilyBOptions; serial and version are taken as text
  // without any check.
  FamilyBOptions setup;
  for (const auto& [key, value] : options.settings) {
    bool ok = true;
    if (key == "plus") ok = ReadFlag(key, value, setup.plus, error);
    else if (key == "records") ok = ReadCount(key, value, setup.recordCount, error);
    else if (key == "customers") ok = ReadCount(key, value, setup.customerCount, error);
    else if (key == "inspectors") ok = ReadCount(key, value, setup.inspectorCount, error);
    else if (key == "fuels") ok = ReadCount(key, value, setup.fuelCount, error);
    else if (key == "impossible-date") ok = ReadFlag(key, value, setup.impossibleDate, error);
    else if (key == "serial") setup.serial = value;
    else if (key == "version") setup.version = value;
    else {
      if (error)
        *error = "family b knows no setting '" + key +
                 "' (plus, records, customers, inspectors, fuels, impossible-date, serial, version)";
      return nullptr;
    }
    if (!ok) return nullptr;
  }
  // Hands the gathered options to the MakeFamilyBModel overload that takes FamilyBOptions.
  return MakeFamilyBModel(setup);
}

std::unique_ptr<InstrumentModel> MakeFamilyCModel(const ModelOptions& options, std::string* error) {
  if (!options.databaseFile.empty()) {
    if (error) *error = "family c takes its memory from --set, not from a database file";
    return nullptr;
  }
  FamilyCModel::Identity identity;
  // The number of sample records added when no "records" setting is given.
  int records = 8;
  for (const auto& [key, value] : options.settings) {
    bool ok = true;
    if (key == "model") ok = ReadCount(key, value, identity.modelNumber, error);
    else if (key == "language") identity.languageReply = value;
    else if (key == "extended") ok = ReadFlag(key, value, identity.extendedCustomers, error);
    else if (key == "records") ok = ReadCount(key, value, records, error);
    else if (key == "serial") identity.serial = value;
    else if (key == "unit") identity.unit = value;
    else {
      if (error)
        *error = "family c knows no setting '" + key + "' (model, language, extended, records, serial, unit)";
      return nullptr;
    }
    if (!ok) return nullptr;
  }
  auto model = std::make_unique<FamilyCModel>(identity);
  // The sample memory is added only after the model exists with its identity, using `records` as
  // read, 8 by default.
  family_c::AddSampleMemory(*model, records);
  return model;
}

}  // namespace zemat::sim
