/*
 * Checks how LayOutColumns maps a selection of 24 field flags to grid columns. Column 0 holds the
 * row labels, and each selected field takes the next column in field order, while an unselected
 * field answers 0. base is the column of the last identifying field, with later columns holding
 * values. The extended customer format widens a selected customer field to four columns and shifts
 * every later field by three.
 */
#include "table/columns.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "table/catalogue.h"

namespace zemat {
namespace {

// Builds the 24-flag selection that LayOutColumns takes; each entry must lie in 0..23, since
// std::array's operator[] does no range check.
std::array<bool, 24> Select(std::initializer_list<int> entries) {
  std::array<bool, 24> selected{};
  for (int e : entries) selected[e] = true;
  return selected;
}

TEST(FamilyCColumns, SelectedFieldsTakeConsecutiveColumnsAfterTheLabelColumn) {
  const ColumnLayout l =
      LayOutColumns(Select({field::SerialNo, field::DateTime, field::O2, field::SO2, field::Pressure}), false);
  EXPECT_EQ(l.Of(field::SerialNo), 1);
  EXPECT_EQ(l.Of(field::DateTime), 2);
  EXPECT_EQ(l.Of(field::O2), 3);
  EXPECT_EQ(l.Of(field::SO2), 4);  // a field without family C values still keeps its column
  EXPECT_EQ(l.Of(field::Pressure), 5);
  EXPECT_EQ(l.Of(field::CO), 0);
  // DateTime, at column 2, is the last identifying field here, so the values start after it.
  EXPECT_EQ(l.base, 2);
}

TEST(FamilyCColumns, ExtendedCustomerFormatWidensTheCustomerFieldToFourColumns) {
  const auto selected = Select({field::SerialNo, field::CustomerNo, field::DateTime, field::Fuel});
  const ColumnLayout normal = LayOutColumns(selected, false);
  EXPECT_EQ(normal.Of(field::CustomerNo), 2);
  EXPECT_EQ(normal.Of(field::DateTime), 3);
  EXPECT_EQ(normal.base, 3);

  // Passing true turns on the extended customer format.
  const ColumnLayout wide = LayOutColumns(selected, true);
  EXPECT_TRUE(wide.customerBlock);
  EXPECT_EQ(wide.Of(field::CustomerNo), 2);  // "Cliente", then three more customer columns 3..5
  // The customer block takes columns 2..5, so DateTime moves from 3 to 6 and base moves from 3 to
  // 6.
  EXPECT_EQ(wide.Of(field::DateTime), 6);
  EXPECT_EQ(wide.Of(field::Fuel), 7);
  EXPECT_EQ(wide.base, 6);
}

TEST(FamilyCColumns, CustomerBlockAsLastIdentifyingFieldPutsValuesAfterIt) {
  const ColumnLayout l = LayOutColumns(Select({field::CustomerNo, field::Fuel}), true);
  // CustomerNo sits at column 1 and its block covers 1..4, so base is 4 and Fuel follows at 5.
  EXPECT_EQ(l.base, 4);
  EXPECT_EQ(l.Of(field::Fuel), 5);
}

TEST(FamilyCColumns, ExtendedFormatWithoutCustomerFieldChangesNothing) {
  const ColumnLayout l = LayOutColumns(Select({field::SerialNo, field::Fuel}), true);
  // Without a selected customer field the block flag stays off and no column shifts.
  EXPECT_FALSE(l.customerBlock);
  EXPECT_EQ(l.Of(field::Fuel), 2);
  EXPECT_EQ(l.base, 1);
}

TEST(FamilyCColumns, NoIdentifyingFieldGivesBase0) {
  const ColumnLayout l = LayOutColumns(Select({field::Eta}), false);
  // Eta is a value field, so no identifying column exists and base is 0.
  EXPECT_EQ(l.base, 0);
  EXPECT_EQ(l.Of(field::Eta), 1);
  EXPECT_FALSE(l.Selected(field::DraftCorr));
  // Selected answers false for an index one past the 24 flags.
  EXPECT_FALSE(l.Selected(24));
}

}  // namespace
}  // namespace zemat
