#pragma once
// Byte-exact comparisons with golden files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scoped_temp_dir.h"

namespace zemat::testing {

// The whole file as bytes; "" when it cannot be read.
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
// tests/data/<relative>.
std::string TestDataPath(const std::string& relative);

// Success when equal; otherwise the offset of the first difference with both sides around it,
// control characters and bytes above 126 shown as \xNN.
::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected);
// The bytes with the first occurrence of each part taken out, in order; a part that is not there
// fails the test (a golden file of a feature that went away, compared without its traces).
std::string WithoutParts(std::string bytes, const std::vector<std::string>& parts);
// WithoutParts for whole lines: each line followed by CR LF.
std::string WithoutLines(const std::string& bytes, const std::vector<std::string>& lines);

// Compares with tests/data/<relative>. With ZEMAT_UPDATE_GOLDEN=1 in the environment the file is
// (re)written from `actual` instead, for a reviewer to inspect.
::testing::AssertionResult MatchesGolden(const std::string& actual, const std::string& relative);

// The system's reason for a path whose folder does not exist ("No such file or directory" on Linux).
std::string MissingFolderReason();

}  // namespace zemat::testing
