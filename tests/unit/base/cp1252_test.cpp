#include "base/cp1252.h"

#include <gtest/gtest.h>

namespace zemat {
namespace {

TEST(Cp1252, MapsEveryByteAndBackAgain) {
  EXPECT_EQ(Cp1252ToUtf8("T  / C\xb0"), "T  / C\xc2\xb0");
  EXPECT_EQ(Cp1252ToUtf8("\x80 \x84\x93\x94 \x9f"), "\xe2\x82\xac \xe2\x80\x9e\xe2\x80\x9c\xe2\x80\x9d \xc5\xb8");
  EXPECT_EQ(Cp1252ToUtf8("a\x81z"), "a\xef\xbf\xbdz") << "an undefined byte is marked, never dropped";
  EXPECT_EQ(Cp1252ToUtf8(std::string_view("\0x", 2)), std::string("\0x", 2));
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t cp = Cp1252CodePoint(static_cast<unsigned char>(byte));
    if (cp == 0 && byte != 0) continue;  // the five undefined bytes
    EXPECT_EQ(Cp1252ByteOf(cp), byte) << byte;
  }
  EXPECT_EQ(Cp1252ByteOf(0x0100), -1);
  EXPECT_EQ(Cp1252ByteOf(0x0081), -1);
}

// Paths on Linux are UTF-8; the program's messages are Windows-1252.
TEST(Cp1252, ReadsUtf8BackAndKeepsWhatIsNoUtf8) {
  const struct {
    std::string utf8;
    std::string cp1252;
  } cases[] = {
      {"/home/m\xc3\xbcller/Messungen \xe2\x82\xac", "/home/m\xfcller/Messungen \x80"},
      {"\xd0\x96 \xf0\x9f\x94\xa5", "? ?"},        // a character the code page lacks: one '?' each
      {"/mnt/m\xfcller", "/mnt/m\xfcller"},            // a Latin-1 name: its bytes stay
      {"cut \xc3", "cut \xc3"},                        // a character cut short
      {"\xc3\x28 \xc0\xaf", "\xc3\x28 \xc0\xaf"},  // no continuation; no lead byte
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
  for (int byte = 0xA0; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(one)), one) << byte;
  }
}

}  // namespace
}  // namespace zemat
