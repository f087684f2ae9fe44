#pragma once
// The reader programs the round-trip tests hand documents to (LibreOffice, Gnumeric, xlrd, w3m,
// unrtf): finding them, running them with a time limit, and reading back what they write.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "unit/export/grid_engine_setup.h"

namespace zemat::testing {

// True when `program` is an executable file in one of the PATH folders.
bool OnPath(const std::string& program);

// A python3 that can import xlrd ("python3" or "/usr/bin/python3"); "" when there is none.
std::string PythonWithXlrd();

// The text in single quotes for the shell (the tests' paths hold no quote).
std::string ShellQuoted(const std::string& text);

// Runs `command` through the shell; a reader that hangs is stopped after 120 s. Its output goes
// to `output`, or to `log` when `output` is empty; its error output is added to `log`. Fails
// with the command and the log when the exit status is not 0.
::testing::AssertionResult ReaderSucceeds(const std::string& command, const std::string& log,
                                          const std::string& output = "");

// The LibreOffice command that converts the files added after it to `filter` in `outDir`.
// LibreOffice keeps a private profile in `scratch`, so that parallel runs do not meet, and runs
// in the C locale, so that what it makes of text without a declared encoding (SYLK) does not
// depend on the machine. `inFilter`, when given, names the import filter.
std::string LibreOfficeConversion(const std::string& scratch, const std::string& filter, const std::string& outDir,
                                  const std::string& inFilter = "");

// Windows-1252 text in UTF-8, as the readers decode it; a byte the code page leaves undefined
// keeps its own code point.
std::string Cp1252ToUtf8(std::string_view text);
// Latin-1 text in UTF-8: what a reader that ignores the code page gives.
std::string Latin1ToUtf8(std::string_view text);

// Comma-separated records with double-quoted fields ("" inside for a quote), ended by CR LF, LF
// or CR. A line of nothing is a record of one empty field; a final line end adds no record.
GridRows ParseCsv(const std::string& text);

}  // namespace zemat::testing
