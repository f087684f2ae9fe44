// The driver table: every family once, each with what the window, the command line and the
// session need to find it.
#include "instruments/driver.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace zemat {
namespace {

TEST(DriverTable, ListsEveryFamilyOnceWithItsCableAndCaption) {
  std::set<Family> families;
  std::set<std::string> ids, products;
  for (const InstrumentDriver* driver : InstrumentDrivers()) {
    SCOPED_TRACE(std::string(driver->id));
    EXPECT_TRUE(families.insert(driver->family).second) << "listed twice";
    EXPECT_TRUE(ids.insert(std::string(driver->id)).second);
    EXPECT_TRUE(products.insert(driver->cable.product).second) << "two families on one cable";
    EXPECT_EQ(std::string(driver->cable.vendor), "10C4");
    EXPECT_FALSE(driver->caption.empty());
    EXPECT_FALSE(driver->instrumentName.empty());
    EXPECT_TRUE(driver->info && driver->read && driver->clear && driver->decode);
    EXPECT_EQ(&DriverOf(driver->family), driver);
    EXPECT_EQ(FindDriver(driver->id), driver);
    // A direct-session family opens its own cable.
    if (driver->directSession) {
      EXPECT_EQ(std::string(driver->sessionCable.id.product), driver->cable.product);
    }
  }
  EXPECT_EQ(families, (std::set<Family>{Family::A, Family::B, Family::C}));
  EXPECT_EQ(FindDriver("x"), nullptr);
}

}  // namespace
}  // namespace zemat
