/*
 * Byte-exact golden comparisons: SameBytes finds the first differing offset and prints a 60-byte
 * window of both sides, starting 20 bytes before it, through Visible; WithoutParts and
 * WithoutLines take expected traces out of the bytes before comparing; MatchesGolden resolves the
 * file under ZEMAT_TEST_DATA_DIR and either rewrites it or compares against it.
 */
#include "support/golden.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace zemat::testing {
namespace {

std::string Visible(const std::string& bytes, size_t from, size_t count) {
  std::string out;
  for (size_t i = from; i < bytes.size() && i < from + count; ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    // The backslash itself is escaped too, so a literal "\x0D" in the data cannot be mistaken for
    // an escaped CR byte.
    if (b < 32 || b > 126 || b == '\\') {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", b);
      out += buf;
    } else {
      out += static_cast<char>(b);
    }
  }
  return out;
}

}  // namespace

std::string ReadBytes(const std::string& path) {
  // Binary mode keeps CR LF line ends as they are in the file.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string TestDataPath(const std::string& relative) { return std::string(ZEMAT_TEST_DATA_DIR) + "/" + relative; }

::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  // Stops at the first mismatch or at the end of the shorter side: "abc" against "abcd" gives 3,
  // with the sizes showing the difference.
  size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  // A difference at byte 100 shows bytes 80 to 139; one at byte 5 starts from byte 0.
  const size_t from = at > 20 ? at - 20 : 0;
  return ::testing::AssertionFailure() << "first difference at byte " << at << " (sizes " << actual.size()
                                       << " and " << expected.size() << ")\n  actual:   ..."
                                       << Visible(actual, from, 60) << "\n  expected: ..."
                                       << Visible(expected, from, 60);
}

std::string WithoutParts(std::string bytes, const std::vector<std::string>& parts) {
  for (const auto& part : parts) {
    // Only the first occurrence is removed; a missing part is a non-fatal failure and the
    // remaining parts are still removed.
    const auto at = bytes.find(part);
    if (at == std::string::npos) {
      ADD_FAILURE() << "not in the bytes: " << Visible(part, 0, part.size());
      continue;
    }
    bytes.erase(at, part.size());
  }
  return bytes;
}

std::string WithoutLines(const std::string& bytes, const std::vector<std::string>& lines) {
  std::vector<std::string> parts;
  // Each line must be followed by CR LF in the bytes to match.
  for (const auto& line : lines) parts.push_back(line + "\r\n");
  return WithoutParts(bytes, parts);
}

::testing::AssertionResult MatchesGolden(const std::string& actual, const std::string& relative) {
  const std::string path = TestDataPath(relative);
  // Only the exact value "1" rewrites, and the rewrite counts as success without any comparison.
  if (const char* update = std::getenv("ZEMAT_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    WriteBytes(path, actual);
    return ::testing::AssertionSuccess();
  }
  if (!std::filesystem::exists(path)) return ::testing::AssertionFailure() << "missing golden file " << path;
  auto result = SameBytes(actual, ReadBytes(path));
  // The golden file's path is appended only to a failure.
  if (!result) result << "\n  golden file: " << path;
  return result;
}

std::string MissingFolderReason() {
#ifdef _WIN32
  return std::system_category().message(ERROR_PATH_NOT_FOUND);
#else
  return std::generic_category().message(ENOENT);
#endif
}

}  // namespace zemat::testing
