#pragma once
// The simulated instruments by family letter. A family plugs its model in with one entry of the
// table in models.cpp: its letter, its instrument name, the USB cable it publishes and a factory.
#include <map>
#include <memory>
#include <span>
#include <string>

#include "sim/instrument_model.h"
#include "sim/usb_fixture.h"

namespace zemat::sim {

struct ModelOptions {
  std::string databaseFile;                     // --database FILE; empty: the built-in memory
  std::map<std::string, std::string> settings;  // --set KEY=VALUE, read by the family's factory
};

struct ModelFactory {
  char family;             // 'a', 'b', 'c'
  const char* instrument;  // shown by zemat-sim
  UsbIdentity cable;       // published under --sysfs-dir
  const char* defaultTty;  // the tty name the cable usually gets
  // Builds the model; nothing (and `error` set) for options it cannot use. Null while the family
  // has no simulator yet.
  std::unique_ptr<InstrumentModel> (*make)(const ModelOptions& options, std::string* error);
};

std::span<const ModelFactory> ModelFactories();
// The entry of a family letter (either case); null for an unknown letter.
const ModelFactory* FindModelFactory(char family);

// Family A: settings "generation" (any, older, newer), "serial" (serial code), "version", "name".
std::unique_ptr<InstrumentModel> MakeFamilyAModel(const ModelOptions& options, std::string* error);

// Family B: settings "plus", "records", "customers", "inspectors", "fuels", "impossible-date",
// "serial", "version".
std::unique_ptr<InstrumentModel> MakeFamilyBModel(const ModelOptions& options, std::string* error);
// Family C: settings "model" (12 and 14 deliver NOx test series), "language" (the "R1400" reply),
// "extended" (customer format), "records", "serial", "unit".
std::unique_ptr<InstrumentModel> MakeFamilyCModel(const ModelOptions& options, std::string* error);

}  // namespace zemat::sim
