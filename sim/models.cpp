#include "sim/models.h"

#include <cctype>
#include <charconv>

#include "sim/family_a_database.h"
#include "sim/family_a_model.h"

namespace zemat::sim {

namespace {

// The factory table. Families B and C add their entries' factories here when their simulators
// land (sim/family_b_model.*, sim/family_c_model.*): replace the null `make` with the factory.
const ModelFactory kFactories[] = {
    {'a', "QVR 310", {"10c4", "8075", "0001"}, "ttyUSB0", &MakeFamilyAModel},
    {'b', "RZ470", {"10c4", "830f", "0001"}, "ttyUSB1", nullptr /* family B: MakeFamilyBModel */},
    {'c', "WL6100/WL9100", {"10c4", "8310", "0001"}, "ttyUSB2", nullptr /* family C: MakeFamilyCModel */},
};

}  // namespace

std::span<const ModelFactory> ModelFactories() { return kFactories; }

const ModelFactory* FindModelFactory(char family) {
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(family)));
  for (const auto& factory : kFactories)
    if (factory.family == letter) return &factory;
  return nullptr;
}

std::unique_ptr<InstrumentModel> MakeFamilyAModel(const ModelOptions& options, std::string* error) {
  family_a::QvrSetup setup;
  setup.database = family_a::DefaultDatabase();
  if (!options.databaseFile.empty()) {
    auto loaded = family_a::LoadDatabase(options.databaseFile, error);
    if (!loaded) return nullptr;
    setup.database = std::move(*loaded);
  }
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

}  // namespace zemat::sim
