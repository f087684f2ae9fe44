/*
 * Checks the built-in family C fuel name table. Each name is padded with blanks to its language's
 * column width, and non-ASCII letters are single Windows-1252 bytes. Language 4 repeats language
 * 1, and fuel or language numbers outside the table give an empty name.
 */
#include "instruments/family_c/fuel_names.h"

#include <gtest/gtest.h>

#include <string>

namespace zemat::family_c {
namespace {

TEST(FamilyCFuelNames, EveryNameIsPaddedToItsLanguageColumnWidth) {
  // Column widths for languages 0..4; language 4 shares language 1's width of 17.
  const int widths[kLanguageCount] = {19, 17, 15, 20, 17};
  for (int language = 0; language < kLanguageCount; ++language)
    for (int fuel = 0; fuel < kBuiltInFuelCount; ++fuel)
      EXPECT_EQ(BuiltInFuelName(fuel, language).size(), static_cast<size_t>(widths[language]))
          << "fuel " << fuel << " language " << language;
}

TEST(FamilyCFuelNames, NamesCarryWindows1252LettersAndKeepTheirInnerBlanks) {
  struct Case {
    int fuel, language;
    std::string name;  // without its padding
    size_t width;
  };
  const Case cases[] = {
      {0, 0, "Heiz\xF6l EL", 19},           // ö
      {12, 0, "Fl\xFCssiggas  Butan", 19},   // two blanks between the words
      {8, 0, "Steinkohle Briketts", 19},     // fills the width: no padding
      {0, 3, "Gas\xF3leo extra ligero", 20}, // ó
      {2, 3, "Propano l\xEDquido", 20},      // í
      {11, 3, "Biog\xE1s", 20},              // á
      {5, 3, "Le\xF1" "a", 20},              // ñ
      {13, 2, "Gas citt\xE0", 15},           // à
      {7, 2, "Carbon fossile", 15},
      {8, 1, "Hard cole briquet", 17},
      {14, 4, "Coke oven gas", 17},
  };
  // The expected text is the bare name plus width − size blanks. For example, "Steinkohle
  // Briketts" fills all 19 characters and gets no padding.
  for (const Case& c : cases)
    EXPECT_EQ(BuiltInFuelName(c.fuel, c.language), c.name + std::string(c.width - c.name.size(), ' '))
        << c.fuel << "/" << c.language;
}

TEST(FamilyCFuelNames, LanguageFourRepeatsTheEnglishColumn) {
  for (int fuel = 0; fuel < kBuiltInFuelCount; ++fuel) EXPECT_EQ(BuiltInFuelName(fuel, 4), BuiltInFuelName(fuel, 1));
}

TEST(FamilyCFuelNames, NumbersOutsideTheTableGiveAnEmptyName) {
  // Fuel 15 and language 5 lie just past the table, and negative numbers are rejected as well.
  EXPECT_EQ(BuiltInFuelName(15, 0), "");  // an instrument may know a 16th fuel
  EXPECT_EQ(BuiltInFuelName(-1, 0), "");
  EXPECT_EQ(BuiltInFuelName(0, 5), "");
  EXPECT_EQ(BuiltInFuelName(0, -1), "");
}

}  // namespace
}  // namespace zemat::family_c
