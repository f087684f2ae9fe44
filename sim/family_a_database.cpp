/*
 * Builds the measurement database a simulated instrument starts with, either in code or from a
 * text file. DefaultDatabase assembles its entries from the record builders, so each line is
 * already in the instrument's own format, and closes each entry with EndOfEntry. LoadDatabase
 * takes lines verbatim, so a file must already hold lines in that format. Both return entries in
 * the order an export reads them.
 */
#include "sim/family_a_database.h"

#include <fstream>

#include "sim/family_a_records.h"

namespace zemat::sim::family_a {

std::vector<Entry> DefaultDatabase() {
  Measurement boiler;
  boiler.time = {26, 12, 8, 14, 3};
  boiler.fuel = 2;
  boiler.airTemperature = 21.5;
  boiler.flueGasTemperature = 145.2;
  boiler.boilerTemperature = 60.1;
  boiler.o2 = 5.2;
  boiler.co = 12;
  boiler.no = 30;
  boiler.pressure = -0.05;
  boiler.lambda = 1.33;
  boiler.co2 = 9.8;
  boiler.coAirFree = 14;
  boiler.flueGasLoss = 7.1;
  boiler.soot = 0;
  boiler.so2 = 0;
  boiler.no2 = 0;
  boiler.nox = 31;

  Entry first = {CustomerLine("4711"), DraftLine(-14.0, -12.5), MeasurementLine(boiler), EndOfEntry()};

  Entry series = {CustomerLine("9")};
  // Steps 1 to 3 become line types 21, 22 and 23, stamped at minutes 11, 12 and 13.
  for (int step = 1; step <= 3; ++step) {
    Measurement m = boiler;
    m.seriesStep = step;
    m.fuel = 1;
    m.time = {26, 12, 9, 10, 10 + step};
    m.flueGasTemperature = 140.0 + step;
    m.co = 10 + step;
    m.flueGasLoss = 6.9 + 0.1 * step;
    series.push_back(MeasurementLine(m));
  }
  // The average keeps seriesStep 0 from the boiler copy, so it is stored as an ordinary type 2
  // line after the three series lines.
  Measurement average = boiler;
  average.fuel = 1;
  average.time = {26, 12, 9, 10, 14};
  average.flueGasTemperature = 142.0;
  average.co = 12;
  average.flueGasLoss = 7.1;
  series.push_back(MeasurementLine(average));
  series.push_back(EndOfEntry());

  // Readings never set here, such as pressure and lambda, are written as empty fields.
  Measurement oil;
  oil.time = {27, 1, 15, 7, 45};
  oil.fuel = 2;
  oil.airTemperature = 18.0;
  oil.flueGasTemperature = 172.4;
  oil.o2 = 3.9;
  oil.co2 = 12.6;
  oil.co = 48;
  oil.flueGasLoss = 0.04;  // below 0.1: the export shows no efficiency
  oil.soot = 0.5;
  oil.secondSoot = 1.0;
  oil.oilDerivate = 0;
  Measurement unknownFuel = oil;
  unknownFuel.fuel = 99;  // beyond the fuel table: the export shows the last name
  unknownFuel.time.minute = 50;
  unknownFuel.flueGasLoss = 9.4;
  Entry third = {CustomerLine("1002"), "7;service note;no reading", MeasurementLine(oil), MeasurementLine(unknownFuel),
                 EndOfEntry()};

  // The last entry holds only its end line.
  return {first, series, third, {EndOfEntry()}};
}

std::optional<std::vector<Entry>> LoadDatabase(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read the database file " + path;
    return std::nullopt;
  }
  std::vector<Entry> entries;
  Entry current;
  std::string line;
  int number = 0;
  // number counts every physical line, skipped ones included, so an error names the line as the
  // file shows it.
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();  // a file written with CR LF
    // The trailing CR is dropped before the blank test, so a line holding only a CR is skipped.
    if (line.empty() || line[0] == '#') continue;
    if (line.find('\r') != std::string::npos) {
      if (error) *error = path + ":" + std::to_string(number) + ": a database line cannot hold a CR";
      return std::nullopt;
    }
    current.push_back(line);
    // Any line starting with X closes the entry, whatever follows the X.
    if (line[0] == 'X') {
      entries.push_back(std::move(current));
      current.clear();
    }
  }
  if (!current.empty()) {
    current.push_back(EndOfEntry());
    entries.push_back(std::move(current));
  }
  // A file with no lines, or only skipped ones, yields an empty database rather than nothing.
  return entries;
}

}  // namespace zemat::sim::family_a
