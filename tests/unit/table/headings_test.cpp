/*
 * Checks how LayOutHeadings fills row 0 and the tables it reads its captions from. Column 0 gets a
 * label, empty in English and "Prova" in Italian. Each selected field gets the next column in the
 * chosen language, with an optional unit suffix, and one empty column follows the last field. With
 * the customer block on, the customer entry spreads over four captions, and DraftColumn records
 * where the draft heading landed. ClearGrid then empties the cells while keeping the grid's size.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "config/settings.h"
#include "table/catalogue.h"
#include "table/measurement_table.h"

namespace zemat {
namespace {

// Marks the given fields in FieldSelected and sets whether unit suffixes are added.
Settings Selecting(std::initializer_list<int> fields, bool units = false) {
  Settings s;
  for (int f : fields) s.FieldSelected[f] = true;
  s.InsertUnits = units;
  return s;
}

// Reads row 0 across every column of the grid.
std::vector<std::string> HeadingRow(const MeasurementTable& t) {
  std::vector<std::string> row;
  for (int c = 0; c < t.grid.ColCount(); ++c) row.push_back(t.grid.Cell(c, 0));
  return row;
}

TEST(HeadingLayout, PutsEachSelectedFieldInTheNextColumnAndOneEmptyColumnAfterTheLast) {
  const struct {
    const char* name;
    std::initializer_list<int> fields;
    HeadingLanguage language;
    bool units;
    bool customerBlock;
    std::vector<std::string> expected;
  } cases[] = {
      {"only ETA, English", {field::Eta}, HeadingLanguage::English, false, false, {"", "Eta", ""}},
      {"only ETA, Italian", {field::Eta}, HeadingLanguage::Italian, false, false, {"Prova", "Rendimento", ""}},
      {"units: two blanks even without a unit",
       {field::SerialNo, field::TAir},
       HeadingLanguage::English,
       true,
       false,
       {"", "Serial No.  ", "TA  / C\xb0", ""}},
      {"Italian units", {field::Pressure, field::DraftCorr}, HeadingLanguage::Italian, true, false,
       {"Prova", "Press.  / hPa", "Tiraggio corr.  / Pa", ""}},
      {"customer block widens entry 1 to four columns",
       {field::SerialNo, field::CustomerNo, field::DateTime},
       HeadingLanguage::Italian,
       true,
       true,
       {"Prova", "N.matricola  ", "Cliente", "No.Install.", "No.Intervento", "Codice impianto", "Data/ora  ", ""}},
      {"customer block as the last entry still gets its empty column",
       {field::SerialNo, field::CustomerNo},
       HeadingLanguage::Italian,
       false,
       true,
       {"Prova", "N.matricola", "Cliente", "No.Install.", "No.Intervento", "Codice impianto", ""}},
      {"without the block entry 1 is one column",
       {field::CustomerNo, field::Soot2},
       HeadingLanguage::English,
       false,
       false,
       {"", "Cust.No.", "St 2", ""}},
  };
  // With units on, each caption gets two blanks and then its suffix, so a field without a unit
  // still ends in two blanks. The three extra customer captions get no suffix at all.
  for (const auto& c : cases) {
    MeasurementTable t;
    t.LayOutHeadings(c.language, c.customerBlock, Selecting(c.fields, c.units));
    EXPECT_EQ(HeadingRow(t), c.expected) << c.name;
  }
}

TEST(HeadingLayout, RemembersTheDraftColumnCountingTheCustomerBlock) {
  MeasurementTable t;
  t.LayOutHeadings(HeadingLanguage::Italian, true, Selecting({field::CustomerNo, field::Eta, field::DraftCorr}));
  // CustomerNo widened to columns 1..4 pushes Eta to 5 and DraftCorr to 6.
  EXPECT_EQ(t.DraftColumn, 6);
  EXPECT_EQ(t.grid.Cell(6, 0), "Tiraggio corr.");
  t.LayOutHeadings(HeadingLanguage::Italian, false, Selecting({field::Eta}));
  // A layout without DraftCorr sets DraftColumn back to 0.
  EXPECT_EQ(t.DraftColumn, 0);
}

TEST(HeadingLayout, NoSelectedFieldKeepsTheEarlierColumnCount) {
  MeasurementTable t;
  t.LayOutHeadings(HeadingLanguage::English, false, Selecting({field::O2, field::CO2, field::CO}));
  // Three fields plus the label column and the trailing empty column give 5.
  ASSERT_EQ(t.grid.ColCount(), 5);
  t.ClearGrid();
  t.LayOutHeadings(HeadingLanguage::English, false, Selecting({}));
  // An empty selection keeps the old column count, and only ClearGrid has emptied the old
  // captions.
  EXPECT_EQ(t.grid.ColCount(), 5);
  EXPECT_EQ(t.grid.Cell(1, 0), "");
}

TEST(ClearGrid, EmptiesEveryCellButKeepsTheCounts) {
  MeasurementTable t;
  t.LayOutHeadings(HeadingLanguage::Italian, false, Selecting({field::O2, field::CO2}));
  t.AddRow();
  t.SetCell(1, "20,5");
  t.AddRow();
  t.SetCell(0, std::string("Med."));
  ASSERT_EQ(t.grid.RowCount(), 3);
  t.ClearGrid();
  EXPECT_EQ(t.GridRow, 0);
  // GridRow returns to 0 while the counts stay: 4 columns are the label, O2, CO2 and the trailing
  // empty one.
  EXPECT_EQ(t.grid.RowCount(), 3);
  EXPECT_EQ(t.grid.ColCount(), 4);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(t.grid.Cell(c, r), "") << c << "," << r;
}

TEST(Catalogue, KeepsTheListQuirksAndTheLatin1DegreeSign) {
  // The list captions are kept exactly as stored, including a trailing blank and an empty caption
  // for Soot2.
  EXPECT_EQ(ListCaptions[field::TAir], "T - combustion air ");
  EXPECT_EQ(ListCaptions[field::Soot2], "");
  EXPECT_EQ(UnitSuffixes[field::TFlue], "/ C\xb0");
  EXPECT_EQ(UnitSuffixes[field::TFlue].size(), 4u);  // one byte for the degree sign
  EXPECT_EQ(EnglishHeadings[field::DraftCorr], "Draft[corr]");
  // The Italian customer heading is the same string as entry 3 of the customer block captions.
  EXPECT_EQ(ItalianHeadings[field::CustomerNo], CustomerHeadings[3]);
}

}  // namespace
}  // namespace zemat
