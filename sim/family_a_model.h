#pragma once
// The simulated "QVR 310" (family A): identity, memory with the identity block at address 16,
// fuel table and a measurement database that an export reads and "W304" erases.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/instrument_model.h"

namespace zemat::sim::family_a {

// Which service code and serial number command the instrument knows.
enum class Generation {
  Any,    // answers both (the default: the program's setting never matters)
  Older,  // "HWSWGIG360" and the identity block; silent on "XAPESMY598" and "R004"
  Newer,  // versions 2.x and 3.x: "XAPESMY598" and "R004"; silent on "HWSWGIG360"
};

// One database entry: its lines in order, the last one beginning with "X".
using Entry = std::vector<std::string>;

struct QvrSetup {
  Generation generation = Generation::Any;
  std::string name = "QVR 310";
  std::string version = "V3.10";
  int32_t serialCode = 1107050123;  // gives "KRYE-0123"
  int capacity = 250;
  std::vector<std::string> fuels = {"Natural gas", "Oil EL", "Propane", "Butane",
                                    "Wood pellets", "Town gas", "Biogas", "Coke"};
  std::vector<Entry> database;
};

class QvrModel final : public InstrumentModel {
 public:
  explicit QvrModel(QvrSetup setup);

  std::optional<std::string> Answer(const std::string& line) override;
  int LineSpeed() const override { return 9600; }

  const std::vector<Entry>& Database() const { return setup_.database; }
  // The serial number the identity block and "R004" give ("KRYE-0123").
  std::string SerialNumber() const;

 private:
  std::optional<std::string> Command(const std::string& command);
  std::string MemoryHex(int address) const;
  std::string Counters() const;

  QvrSetup setup_;
  std::array<uint8_t, 256> memory_{};
  size_t entry_ = 0;
  size_t nextLine_ = 0;
};

}  // namespace zemat::sim::family_a
