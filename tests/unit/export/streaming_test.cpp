// Documents stream through a fixed buffer into the temporary file of the atomic save: a document
// larger than the buffer comes out whole, and a save that fails leaves the earlier file and no
// temporary file. The disk that fills up midway is in streaming_posix_test.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "export/format_table.h"
#include "export/output_sink.h"
#include "unit/export/engine_fixture.h"
#include "unit/export/large_grid.h"

namespace zemat::testing {
namespace {

using T = TZorExportType;

constexpr size_t kBuffer = OutputSink::kCapacity;

// A target that keeps every piece handed to it, so a test can see where the flushes fell.
class PieceTarget final : public ByteTarget {
 public:
  void Write(std::string_view bytes) override { pieces.emplace_back(bytes); }
  std::string Joined() const {
    std::string all;
    for (const auto& piece : pieces) all += piece;
    return all;
  }
  std::vector<std::string> pieces;
};

TEST(OutputSink, HandsOnEveryByteInOrderWhateverTheSizeOfThePieces) {
  const struct {
    const char* name;
    std::vector<size_t> appends;  // sizes of the pieces appended, each of its own letter
  } cases[] = {
      {"small pieces", {1, 2, 3, 10, 100}},
      {"exactly the buffer", {kBuffer}},
      {"a piece straddling the end of the buffer", {kBuffer - 3, 7, 5}},
      {"a piece larger than the buffer", {10, 3 * kBuffer + 17, 4}},
      {"many pieces", std::vector<size_t>(5000, 97)},
  };
  for (const auto& c : cases) {
    PieceTarget target;
    std::string expected;
    {
      OutputSink sink(target);
      char letter = 'a';
      for (const size_t size : c.appends) {
        const std::string piece(size, letter);
        sink.Append(piece);
        expected += piece;
        letter = letter == 'z' ? 'a' : static_cast<char>(letter + 1);
      }
      sink.AddLine("end");
      sink.AppendFill(kBuffer + 1, ' ');
      sink.Append('!');
      expected += "end\r\n" + std::string(kBuffer + 1, ' ') + "!";
      EXPECT_EQ(sink.Size(), expected.size()) << c.name;
      sink.Flush();
    }
    EXPECT_TRUE(SameBytes(target.Joined(), expected)) << c.name;
    for (const auto& piece : target.pieces) EXPECT_LE(piece.size(), kBuffer) << c.name << ": the buffer never grows";
  }
}

TEST(OutputSink, PutWritesAPieceInPlaceWhereverItFallsAndWhateverItsSize) {
  // Each piece: a fill of blanks, then letters; its bound is what it writes plus the 16 bytes a
  // short fill may touch beyond itself.
  const struct {
    const char* name;
    std::vector<std::pair<size_t, size_t>> pieces;  // blanks, letters
  } cases[] = {
      {"short pieces", {{0, 1}, {3, 5}, {16, 0}, {17, 2}}},
      {"a piece that does not fit behind the others", {{0, kBuffer - 10}, {5, 20}}},
      {"exactly the buffer", {{0, kBuffer - 16}}},
      {"a piece larger than the buffer", {{2, 10}, {kBuffer, kBuffer + 3}, {1, 1}}},
  };
  for (const auto& c : cases) {
    PieceTarget target;
    std::string expected;
    {
      OutputSink sink(target);
      char letter = 'a';
      for (const auto& [blanks, letters] : c.pieces) {
        const std::string text(letters, letter);
        sink.Put(blanks + letters + 16, [&](InPlaceText& out) {
          out.AppendFill(blanks, ' ');
          out.Append(text);
        });
        expected += std::string(blanks, ' ') + text;
        letter = letter == 'z' ? 'a' : static_cast<char>(letter + 1);
      }
      EXPECT_EQ(sink.Size(), expected.size()) << c.name;
      sink.Flush();
    }
    EXPECT_TRUE(SameBytes(target.Joined(), expected)) << c.name;
    for (const auto& piece : target.pieces) EXPECT_LE(piece.size(), kBuffer) << c.name << ": the buffer never grows";
  }
}

TEST(Streaming, ADocumentOfManyBuffersIsWrittenWhole) {
  const GridRows rows = LargeGrid();
  // The expected TAB and CSV documents, made here without the engine.
  std::string tab, csv;
  for (const auto& row : rows) {
    for (size_t c = 0; c < row.size(); ++c) {
      tab += (c ? "\t" : "") + row[c];
      const bool quoted = row[c].find(',') != std::string::npos;
      csv += (c ? "," : "") + (quoted ? "\"" + row[c] + "\"" : row[c]);
    }
    tab += "\r\n";
    csv += "\r\n";
  }
  tab += "Created: 08.12.2026 14:03:27\r\n";
  ASSERT_GT(tab.size(), 3 * kBuffer);

  EngineFixture f;
  f.Fill(rows);
  EXPECT_TRUE(SameBytes(f.Export(T::xtTAB, "large.txt"), tab));
  EXPECT_TRUE(SameBytes(f.Export(T::xtCSV, "large.csv"), csv));
  EXPECT_EQ(f.folder.Names(), (std::vector<std::string>{"large.csv", "large.txt"})) << "no temporary file stays";
}

TEST(Streaming, MemoryAndFileGiveTheSameBytesInEveryFormat) {
  for (const ExportFormat& format : ExportFormats()) {
    // The report is drawn by the front ends' renderer (and dated inside): its own tests.
    if (format.type == T::xtClipboard || format.type == T::xtPDF) continue;
    EngineFixture f;
    f.Fill(LargeGrid());
    f.Export(format.type, "doc");
    std::string memory;
    const ExportResult result = f.engine.ExportToMemory(memory);
    EXPECT_EQ(result.status, ExportResult::Status::Written) << format.id;
    EXPECT_EQ(result.target, "") << format.id;
    // The workbook is compressed: its document is smaller, its scratch file was not.
    if (format.type != T::xtXLSX) {
      EXPECT_GT(memory.size(), 3 * kBuffer) << format.id;
    }
    EXPECT_TRUE(SameBytes(memory, ReadBytes(f.lastResult.target))) << format.id;
  }
}

TEST(Streaming, TheClipboardsTextGoesToMemoryWithoutTouchingTheClipboard) {
  EngineFixture f;
  f.Fill(kNoTemp);
  const std::string txt = f.Export(T::xtTXT);
  f.engine.SetExportType(T::xtClipboard);
  std::string memory;
  EXPECT_EQ(f.engine.ExportToMemory(memory).status, ExportResult::Status::Written);
  EXPECT_EQ(memory, txt);
  EXPECT_TRUE(f.desk.clipboard.empty());
  EXPECT_TRUE(f.desk.Texts("ShowInfo").empty());
}

TEST(Streaming, AFolderThatTurnsOutUnwritableAtTheEndKeepsWhatWasThere) {
  // The document streams into its temporary file, but the rename cannot replace a folder.
  EngineFixture f;
  f.Fill(LargeGrid());
  std::filesystem::create_directory(f.folder / "doc.csv");
  WriteBytes(f.folder / "doc.csv/inside", "x");
  f.engine.SetExportType(T::xtCSV);
  const ExportResult result = f.engine.ExportToFile(f.folder / "doc.csv");
  EXPECT_TRUE(result.Failed());
  EXPECT_FALSE(result.reason.empty());
  EXPECT_EQ(f.folder.Names(), std::vector<std::string>{"doc.csv"});
  EXPECT_EQ(ReadBytes(f.folder / "doc.csv/inside"), "x");
}

TEST(AtomicFileWriter, NothingChangesUntilCommitAndADroppedWriterLeavesNoTrace) {
  ScopedTempDir folder;
  WriteBytes(folder / "doc", "old");
  {
    AtomicFileWriter file;
    ASSERT_EQ(file.Open(folder / "doc"), std::nullopt);
    ASSERT_EQ(file.Write("new "), std::nullopt);
    ASSERT_EQ(file.Write("bytes"), std::nullopt);
    EXPECT_EQ(ReadBytes(folder / "doc"), "old");
    EXPECT_EQ(folder.Names().size(), 2u) << "the document and its temporary file";
  }
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"doc"});
  EXPECT_EQ(ReadBytes(folder / "doc"), "old");

  AtomicFileWriter file;
  ASSERT_EQ(file.Open(folder / "doc"), std::nullopt);
  ASSERT_EQ(file.Write("new bytes"), std::nullopt);
  EXPECT_EQ(file.Commit(), std::nullopt);
  EXPECT_EQ(ReadBytes(folder / "doc"), "new bytes");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"doc"});
  EXPECT_NE(file.Write("more"), std::nullopt) << "a committed writer takes nothing more";
}

}  // namespace
}  // namespace zemat::testing
