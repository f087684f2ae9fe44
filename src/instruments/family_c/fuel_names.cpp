#include "instruments/family_c/fuel_names.h"

#include <array>
#include <string_view>

namespace zemat::family_c {

namespace {

// Windows-1252 bytes: \xF6 ö, \xFC ü, \xE0 à, \xE1 á, \xED í, \xF1 ñ, \xF3 ó.
// Column 4 (English for the second language setting) repeats column 1.
constexpr std::array<std::array<std::string_view, 4>, kBuiltInFuelCount> kNames = {{
    {"Heiz\xF6l EL", "Fuel oil EL", "Gasolio", "Gas\xF3leo extra ligero"},
    {"Erdgas", "Natural gas", "Metano", "Gas natural"},
    {"Fl\xFCssiggas Propan", "Propan", "Propano", "Propano l\xEDquido"},
    {"Heiz\xF6l S", "Fuel oil S", "Olio comb.", "Gas\xF3leo pesado"},
    {"Pellets", "Pellets", "Pellets", "Pellets"},
    {"Holz", "Wood", "Legno", "Le\xF1" "a"},
    {"Braunkohle", "Brown cole", "Lignite", "Lignito"},
    {"Steinkohle", "Hard cole", "Carbon fossile", "Hulla"},
    {"Steinkohle Briketts", "Hard cole briquet", "Briquetta", "Briquetas de hulla"},
    {"Steinkohle Koks", "Hard cole coke", "Coke", "Coque de hulla"},
    {"Anthrazit", "Anthrazit", "Antracite", "Antracita"},
    {"Biogas", "Biogas", "Biogas", "Biog\xE1s"},
    {"Fl\xFCssiggas  Butan", "Butan", "Butano", "Butano l\xEDquido"},  // two blanks, as the instrument spells it
    {"Stadtgas", "City gas", "Gas citt\xE0", "Gas ciudad"},
    {"Kokereigas", "Coke oven gas", "Gas cokeria", "Gas de coque"},
}};

// Cells carry the names padded to the width of their language column.
constexpr std::array<int, kLanguageCount> kWidths = {19, 17, 15, 20, 17};
constexpr std::array<int, kLanguageCount> kSourceColumn = {0, 1, 2, 3, 1};

}  // namespace

std::string BuiltInFuelName(int fuel, int language) {
  if (fuel < 0 || fuel >= kBuiltInFuelCount || language < 0 || language >= kLanguageCount) return {};
  std::string name(kNames[fuel][kSourceColumn[language]]);
  if (static_cast<int>(name.size()) < kWidths[language]) name.resize(kWidths[language], ' ');
  return name;
}

}  // namespace zemat::family_c
