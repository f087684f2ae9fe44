// What only a POSIX system lets a test arrange: a disk that fills up in the middle of a streamed
// document, and a document behind a symlink with its own permissions.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "export/format_table.h"
#include "export/output_sink.h"
#include "support/file_size_limit.h"
#include "unit/export/engine_fixture.h"
#include "unit/export/large_grid.h"

namespace zemat::testing {
namespace {

using T = TZorExportType;

constexpr size_t kBuffer = OutputSink::kCapacity;

TEST(Streaming, ADiskFullMidwayKeepsTheEarlierDocumentAndLeavesNoTemporaryFile) {
  for (const ExportFormat& format : ExportFormats()) {
    if (format.type == T::xtClipboard) continue;
    // The compressed workbook stays below this limit; its own test fills the disk sooner. The
    // report is drawn by the front ends' renderer and has its own tests.
    if (format.type == T::xtXLSX || format.type == T::xtPDF) continue;
    EngineFixture f;
    f.Fill(LargeGrid());
    f.engine.SetExportType(format.type);
    const std::string name = f.engine.DefaultExtension() == "XLS" ? "doc.XLS" : "doc";
    WriteBytes(f.folder / name, "the good document");
    ExportResult result;
    {
      FileSizeLimit limit(2 * kBuffer + 100);  // the third flush crosses it
      result = f.engine.ExportToFile(f.folder / name);
    }
    EXPECT_TRUE(result.Failed()) << format.id;
    EXPECT_EQ(result.reason, "File too large") << format.id;
    EXPECT_EQ(ReadBytes(f.folder / name), "the good document") << format.id;
    EXPECT_EQ(f.folder.Names(), std::vector<std::string>{name}) << format.id;
  }
}

TEST(Streaming, ASymlinkedDocumentIsReplacedBehindItsLinkAndKeepsItsPermissions) {
  EngineFixture f;
  f.Fill(kNoTemp);
  std::filesystem::create_directory(f.folder / "real");
  WriteBytes(f.folder / "real/result.csv", "old");
  ::chmod((f.folder / "real/result.csv").c_str(), 0640);
  std::filesystem::create_symlink("real/result.csv", f.folder / "result.csv");
  f.engine.SetExportType(T::xtCSV);
  ASSERT_FALSE(f.engine.ExportToFile(f.folder / "result.csv").Failed());
  EXPECT_TRUE(std::filesystem::is_symlink(f.folder / "result.csv"));
  EXPECT_EQ(ReadBytes(f.folder / "real/result.csv"), "No,Temp\r\n1,20.5\r\n2,21\r\n");
  struct stat st {};
  ASSERT_EQ(::stat((f.folder / "real/result.csv").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(std::filesystem::directory_iterator(f.folder / "real")->path().filename(), "result.csv");
}

}  // namespace
}  // namespace zemat::testing
