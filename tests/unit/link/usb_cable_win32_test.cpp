// The registry lookup of the cables on keys the test writes under HKEY_CURRENT_USER, laid out
// like Windows' USB enumeration.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "link/usb_cable_lookup.h"

namespace zemat {
namespace {

class RegistryCables : public ::testing::Test {
 protected:
  RegistryCables() { ::RegDeleteTreeA(HKEY_CURRENT_USER, kRoot); }
  ~RegistryCables() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, kRoot); }

  static void Put(const std::string& key, const char* portName, DWORD type = REG_SZ) {
    HKEY handle = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, (std::string(kRoot) + "\\" + key).c_str(), 0, nullptr, 0,
                                KEY_WRITE, nullptr, &handle, nullptr),
              ERROR_SUCCESS);
    ::RegSetValueExA(handle, "PortName", 0, type, reinterpret_cast<const BYTE*>(portName),
                     static_cast<DWORD>(std::strlen(portName) + 1));
    ::RegCloseKey(handle);
  }
  static int Find(const char* product = "8075") {
    return FindUsbComPortInRegistry(HKEY_CURRENT_USER, kRoot, "10C4", product, "0001");
  }

  static constexpr const char* kRoot = "Software\\zemat-tests\\Enum\\USB";
  static constexpr const char* kComposite = "Vid_10C4&Pid_8075&Mi_00\\0001_00\\Device Parameters";
  static constexpr const char* kPlain = "Vid_10C4&Pid_8075\\0001\\Device Parameters";
};

TEST_F(RegistryCables, NoKeyNoCable) { EXPECT_EQ(Find(), 0); }

TEST_F(RegistryCables, PlainDevice) {
  Put(kPlain, "COM7");
  EXPECT_EQ(Find(), 7);
  EXPECT_EQ(Find("830F"), 0);  // another family's cable is not this one
}

TEST_F(RegistryCables, CompositeInterfaceComesFirst) {
  Put(kPlain, "COM7");
  Put(kComposite, "COM12");
  EXPECT_EQ(Find(), 12);
}

TEST_F(RegistryCables, UnusableCompositeNameFallsBackToThePlainDevice) {
  Put(kComposite, "COM123");  // beyond COM99
  Put(kPlain, "COM4");
  EXPECT_EQ(Find(), 4);
}

TEST_F(RegistryCables, KeyNamesCompareWithoutRegardToCase) {
  Put("VID_10C4&PID_8075\\0001\\Device Parameters", "COM9");
  EXPECT_EQ(Find(), 9);
}

TEST_F(RegistryCables, PortNameThatIsNoTextIsIgnored) {
  Put(kPlain, "COM5", REG_BINARY);
  EXPECT_EQ(Find(), 0);
}

}  // namespace
}  // namespace zemat
