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

}  // namespace
}  // namespace zemat
