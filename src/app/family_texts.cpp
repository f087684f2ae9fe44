/*
 * Holds one fixed text table for each family, and TextsOf hands out a reference to the matching
 * one. Each table fills FamilyTexts in field order: the info title and lines, six value captions,
 * the export title and lines, then the clear title and lines. The order of the six captions
 * decides where each value stands on the page. The ValueLabels a table names decide which labels
 * SetValue can reach on that page.
 */
#include "app/family_texts.h"

namespace zemat::app {

namespace {

// Several lines end in a blank: the instrument documentation the technicians know has them so.
const FamilyTexts kFamilyA{
    "Info",
    {"With the Info function you will get information about the program ",
     "version of the QVR 310 and the QVR 310 database counters."},
    {{{ValueLabel::Unit, "Unit"},
      {ValueLabel::SerialNo, "Ser.Nr."},
      {ValueLabel::Version, "Version"},
      {ValueLabel::Capacity, "Capacity records:"},
      {ValueLabel::Used, "Used data records: "},
      {ValueLabel::Measurements, "Meas.data records:"}}},
    "Data Export (QVR 310)",
    {"With the data export function you will receive the data stored in the ",
     "QVR 310. The used comport and the protocol version (Vers 2.x, 3.x) are ",
     "set in the configuration section.",
     "You can repeat these function until the data memory in QVR 310 is cleared.",
     "After the data export you will get a dialog to select the dataformat and ",
     "destination software."},
    "Clear memory",
    {"ATTENTION!!! ", "With this function you clear the QVR 310 data memory."},
};

// The right column here runs Measurements, Used, Extra; it has no Capacity, so a capacity value
// sent to this page is ignored.
const FamilyTexts kFamilyB{
    "Info",
    {"With the Info function you will get information about the program ",
     "version of the RZ470 and RZ470 database counters."},
    {{{ValueLabel::Unit, "Unit"},
      {ValueLabel::SerialNo, "Ser.Nr."},
      {ValueLabel::Version, "Version"},
      {ValueLabel::Measurements, "Meas.data records:"},
      {ValueLabel::Used, "Used data records: "},
      {ValueLabel::Extra, "Extra records:"}}},
    "Data Export (RZ470 Plus)",
    {"With the data export function you will receive the data stored in the ",
     "RZ470. The used comport and dataformat details are in the ",
     "configuration section.",
     "You can repeat these function until the data memory in RZ470 is cleared.",
     "After the data export you will get a dialog to select the dataformat and ",
     "destination software."},
    "Clear memory",
    {"ATTENTION!!! ", "With this function you clear the RZ470 data memory."},
};

// Uses the same labels and order as the previous table. Its export text says the cable is found
// automatically instead of naming a comport setting.
const FamilyTexts kFamilyC{
    "Info",
    {"With the Info function you will get information about the program ",
     "version of the WL6100/WL9100 and its database counters."},
    {{{ValueLabel::Unit, "Unit"},
      {ValueLabel::SerialNo, "Ser.Nr."},
      {ValueLabel::Version, "Version"},
      {ValueLabel::Measurements, "Meas.data records:"},
      {ValueLabel::Used, "Used data records: "},
      {ValueLabel::Extra, "Extra records:"}}},
    "Data Export (WL6100/WL9100)",
    {"With the data export function you will receive the data stored in the ",
     "WL6100 or WL9100. The USB cable is found automatically; the data ",
     "format details are in the configuration section.",
     "You can repeat these function until the data memory is cleared.",
     "After the data export you will get a dialog to select the dataformat and ",
     "destination software."},
    "Clear memory",
    {"ATTENTION!!! ", "With this function you clear the WL6100/WL9100 data memory."},
};

}  // namespace

// Each Family value has its own case.
const FamilyTexts& TextsOf(Family page) {
  switch (page) {
    case Family::A: return kFamilyA;
    case Family::B: return kFamilyB;
    case Family::C: return kFamilyC;
  }
  // A value outside the three cases, such as one cast from an integer, falls back to the first
  // table.
  return kFamilyA;
}

}  // namespace zemat::app
