// The udev rules the package installs name exactly the cables of the driver table, give their
// ports to the dialout group and the user at the seat, and keep ModemManager away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "instruments/driver.h"

namespace zemat {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The rule lines (no comments, no blank lines).
std::vector<std::string> RuleLines() {
  std::ifstream in(std::string(ZEMAT_PACKAGING_DIR) + "/linux/70-zemat.rules");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  return lines;
}

std::string LineWith(const std::string& text) {
  for (const auto& line : RuleLines())
    if (line.find(text) != std::string::npos) return line;
  return {};
}

TEST(UdevRules, CoverTheCableOfEveryFamily) {
  const std::string tty = LineWith("SUBSYSTEM==\"tty\"");
  const std::string usb = LineWith("SUBSYSTEM==\"usb\"");
  ASSERT_FALSE(tty.empty());
  ASSERT_FALSE(usb.empty());
  std::vector<std::string> products;
  for (const InstrumentDriver* driver : InstrumentDrivers()) {
    const std::string vendor = Lower(std::string(driver->cable.vendor));
    const std::string product = Lower(std::string(driver->cable.product));
    products.push_back(product);
    for (const auto& line : {tty, usb}) {
      EXPECT_NE(line.find("{idVendor}==\"" + vendor + "\""), std::string::npos) << line;
      EXPECT_NE(line.find(product), std::string::npos) << driver->instrumentName << ": " << line;
    }
  }
  // No cable beyond the drivers' own: the product alternatives are exactly theirs.
  const auto start = tty.find("{idProduct}==\"") + 14;
  std::string listed = tty.substr(start, tty.find('"', start) - start);
  std::sort(products.begin(), products.end());
  std::replace(listed.begin(), listed.end(), '|', ' ');
  std::istringstream words(listed);
  std::vector<std::string> got{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, products);
}

TEST(UdevRules, GiveThePortToTheSeatAndKeepModemManagerAway) {
  const std::string tty = LineWith("SUBSYSTEM==\"tty\"");
  for (const char* action : {"GROUP=\"dialout\"", "MODE=\"0660\"", "TAG+=\"uaccess\"", "ENV{ID_MM_DEVICE_IGNORE}=\"1\""})
    EXPECT_NE(tty.find(action), std::string::npos) << action;
  EXPECT_NE(LineWith("SUBSYSTEM==\"usb\"").find("ENV{ID_MM_DEVICE_IGNORE}=\"1\""), std::string::npos);
}

}  // namespace
}  // namespace zemat
