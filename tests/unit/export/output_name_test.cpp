// Where a document goes: forced extensions, temporary names, the save dialog and atomic saving.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "export/custom_export.h"
#include "export/output_name.h"
#include "unit/export/engine_fixture.h"

namespace zemat::testing {
namespace {

using T = TZorExportType;
using S = TZorExportStyle;

// ChangeFileExt looks only at the last path component. A dot inside a folder name, or a leading
// dot as in .profile, is not an extension; a trailing dot is an empty extension and gets replaced.
TEST(ChangeFileExt, ReplacesOrAppendsTheExtension) {
  const struct {
    const char* path;
    const char* expected;
  } cases[] = {
      {"result.txt", "result.XLS"},
      {"/data/run.1/result", "/data/run.1/result.XLS"},
      {"C:\\Daten\\messung.xls", "C:\\Daten\\messung.XLS"},
      {"a.b.c", "a.b.XLS"},
      {"/home/t/.profile", "/home/t/.profile.XLS"},
      {"noext", "noext.XLS"},
      {"trailing.", "trailing.XLS"},
  };
  for (const auto& c : cases) EXPECT_EQ(ChangeFileExt(c.path, "XLS"), c.expected) << c.path;
}

// A name that already ends in the format's extension, in any letter case, is written as given:
// on Linux "readout.csv" and "readout.CSV" are two files.
TEST(WithExtension, KeepsTheFormatsOwnExtensionInAnyCaseAndReplacesAnother) {
  const struct {
    const char* path;
    const char* expected;
  } cases[] = {
      {"readout.csv", "readout.csv"},
      {"readout.Csv", "readout.Csv"},
      {"readout.CSV", "readout.CSV"},
      {"readout.txt", "readout.CSV"},
      {"readout.csv.bak", "readout.csv.CSV"},
      {"/data/run.csv/readout", "/data/run.csv/readout.CSV"},
      {"/home/t/.csv", "/home/t/.csv.CSV"},
      {"readout", "readout.CSV"},
  };
  // "readout.csv.bak" ends in .bak, so only that part is replaced. "/home/t/.csv" is a hidden name
  // with no extension, so .CSV is appended.
  for (const auto& c : cases) EXPECT_EQ(WithExtension(c.path, "CSV"), c.expected) << c.path;
  // FolderOf keeps the separator for a root folder and gives "" for a bare name.
  EXPECT_EQ(FolderOf("/data/run/readout.CSV"), "/data/run");
  EXPECT_EQ(FolderOf("/readout.CSV"), "/");
  EXPECT_EQ(FolderOf("C:\\readout.CSV"), "C:\\");
  EXPECT_EQ(FolderOf("readout.CSV"), "");
  EXPECT_EQ(FileNameOf("/data/run/readout.CSV"), "readout.CSV");
}

// Export() in file style writes straight to FileName with no dialog, forcing the format's
// extension (XLS, then CSV).
TEST(FileStyle, TheFormatsExtensionReplacesTheUsersOne) {
  EngineFixture f;
  f.Fill(kNoTemp);
  f.engine.ExportStyle = S::xsFile;
  f.engine.FileName = f.folder / "result.txt";
  f.engine.SetExportType(T::xtExcel);
  EXPECT_EQ(f.engine.Export().target, f.folder / "result.XLS");
  f.engine.SetExportType(T::xtCSV);
  EXPECT_EQ(f.engine.Export().target, f.folder / "result.CSV");
  EXPECT_EQ(ReadBytes(f.folder / "result.CSV"), "No,Temp\r\n1,20.5\r\n2,21\r\n");
  EXPECT_TRUE(f.desk.openedDocuments.empty()) << "file style leaves the document where it is";
  // A lower-case .csv is already the format's extension and is kept as given.
  f.engine.FileName = f.folder / "lower.csv";
  EXPECT_EQ(f.engine.Export().target, f.folder / "lower.csv");
}

// A name kept from the last export would silently replace that document: every file export asks.
TEST(FileStyle, EveryExportAsksForANameOfferingTheSuggestedOne) {
  EngineFixture f;
  f.Fill(kNoTemp);
  f.engine.ExportStyle = S::xsFile;
  f.engine.SaveDialogFolder = "/opt/zemat";
  f.engine.SuggestedName = "QVR310_KRYE-0123_2026-12-13";
  f.engine.SetExportType(T::xtTXT);
  // Two names are queued, one for each Execute. The .dat extension of the first becomes .TXT.
  f.desk.saveNames.push_back(f.folder / "messung.dat");
  f.desk.saveNames.push_back(f.folder / "second");
  EXPECT_EQ(f.engine.Execute().status, ExportResult::Status::Written);
  ASSERT_EQ(f.desk.saveDialogs.size(), 1u);
  EXPECT_EQ(f.desk.saveDialogs[0].title, "Save document");
  EXPECT_EQ(f.desk.saveDialogs[0].filter, "Text Files (*.txt)|*.TXT");
  EXPECT_EQ(f.desk.saveDialogs[0].defaultExtension, "TXT");
  EXPECT_EQ(f.desk.saveDialogs[0].folder, "/opt/zemat");
  // The suggested name gets the format's extension appended.
  EXPECT_EQ(f.desk.saveDialogs[0].suggestedName, "QVR310_KRYE-0123_2026-12-13.TXT");

  // The tab format also writes .TXT files and offers the same suggestion; the second file gets the
  // tab separator.
  f.engine.SetExportType(T::xtTAB);
  EXPECT_EQ(f.engine.Execute().status, ExportResult::Status::Written);
  ASSERT_EQ(f.desk.saveDialogs.size(), 2u) << "the second export asks again";
  EXPECT_EQ(f.desk.saveDialogs[1].suggestedName, "QVR310_KRYE-0123_2026-12-13.TXT");
  EXPECT_EQ(f.folder.Names(), (std::vector<std::string>{"messung.TXT", "second.TXT"}));
  EXPECT_EQ(ReadBytes(f.folder / "messung.TXT").substr(0, 9), "No Temp\r\n");
  EXPECT_EQ(ReadBytes(f.folder / "second.TXT").substr(0, 9), "No\tTemp\r\n");
}

// The question names the file the document really goes to (with the format's extension); No
// goes back to the dialog, and the earlier file stays as it was.
TEST(FileStyle, AnExistingFileIsReplacedOnlyAfterAYes) {
  EngineFixture f;
  f.Fill(kNoTemp);
  f.engine.ExportStyle = S::xsFile;
  f.engine.SetExportType(T::xtCSV);
  WriteBytes(f.folder / "day.CSV", "keep");
  // "day" becomes day.CSV, which exists: the user answers No, and then No again for "day.CSV". The
  // third dialog's "other" does not exist, so other.CSV is written without a question.
  f.desk.saveNames = {f.folder / "day", f.folder / "day.CSV", f.folder / "other"};
  f.desk.yesNoAnswers = {false, false};
  EXPECT_EQ(f.engine.Execute().status, ExportResult::Status::Written);
  EXPECT_EQ(f.desk.Texts("AskYesNo"), (std::vector<std::string>{f.folder / "day.CSV" + " already exists.\nReplace it?",
                                                               f.folder / "day.CSV" + " already exists.\nReplace it?"}));
  ASSERT_EQ(f.desk.saveDialogs.size(), 3u);
  // The dialog opened after a refusal starts in the refused file's folder and offers its name.
  EXPECT_EQ(f.desk.saveDialogs[1].folder, f.folder.path().string());
  EXPECT_EQ(f.desk.saveDialogs[1].suggestedName, "day.CSV") << "the refused name is offered again";
  EXPECT_EQ(ReadBytes(f.folder / "day.CSV"), "keep");
  EXPECT_EQ(ReadBytes(f.folder / "other.CSV"), "No,Temp\r\n1,20.5\r\n2,21\r\n");

  // A Yes to the question replaces the existing day.CSV with the new document.
  f.desk.saveNames = {f.folder / "day.CSV"};
  f.desk.yesNoAnswers = {true};
  EXPECT_EQ(f.engine.Execute().status, ExportResult::Status::Written);
  EXPECT_EQ(ReadBytes(f.folder / "day.CSV"), "No,Temp\r\n1,20.5\r\n2,21\r\n");
}

// With no queued name the fake dialog is cancelled: the status is Cancelled and no file is made.
TEST(FileStyle, CancellingTheSaveDialogExportsNothing) {
  EngineFixture f;
  f.Fill(kNoTemp);
  f.engine.ExportStyle = S::xsFile;
  f.engine.SetExportType(T::xtTXT);
  EXPECT_EQ(f.engine.Execute().status, ExportResult::Status::Cancelled);
  EXPECT_TRUE(f.folder.Names().empty());
}

// Export() in file style with no FileName fails with the reason below and creates nothing.
TEST(FileStyle, ExportWithoutAFileNameIsAFailure) {
  EngineFixture f;
  f.Fill(kNoTemp);
  f.engine.ExportStyle = S::xsFile;
  f.engine.SetExportType(T::xtTXT);
  const ExportResult result = f.engine.Export();
  EXPECT_TRUE(result.Failed());
  EXPECT_EQ(result.reason, "no file name was given");
  EXPECT_TRUE(f.folder.Names().empty());
}

// In the default (view) style, documents go to the temporary folder as ZOR<n>.TXT, with n counted
// in hex and starting at 1. The first unused name is taken and then opened, while existing files
// stay untouched.
TEST(ViewStyle, TakesTheNextFreeZorNumberInHexAndOpensTheDocument) {
  const struct {
    std::vector<std::string> present;
    const char* expected;
  } cases[] = {
      {{}, "ZOR1.TXT"},
      {{"ZOR1.TXT", "ZOR2.TXT"}, "ZOR3.TXT"},
      {{"ZOR1.TXT", "ZOR2.TXT", "ZOR3.TXT", "ZOR4.TXT", "ZOR5.TXT", "ZOR6.TXT", "ZOR7.TXT", "ZOR8.TXT",
        "ZOR9.TXT"},
       "ZORA.TXT"},
      {{"ZOR1.CSV", "ZOR2.TXT"}, "ZOR1.TXT"},
  };
  for (const auto& c : cases) {
    EngineFixture f;
    f.Fill(kNoTemp);
    for (const auto& name : c.present) WriteBytes(f.folder / name, "keep");
    f.engine.SetExportType(T::xtTXT);
    const ExportResult result = f.engine.Execute();
    EXPECT_EQ(result.target, f.folder / c.expected);
    EXPECT_EQ(f.desk.openedDocuments, std::vector<std::string>{f.folder / c.expected});
    EXPECT_EQ(ReadBytes(f.folder / c.expected).substr(0, 9), "No Temp\r\n");
    for (const auto& name : c.present) EXPECT_EQ(ReadBytes(f.folder / name), "keep");
  }
}

// A temporary folder that does not exist gives the missing-folder reason, and nothing is opened.
TEST(ViewStyle, AnUnwritableTemporaryFolderIsAFailureAndOpensNothing) {
  EngineFixture f;
  f.Fill(kNoTemp);
  f.engine.TempDir = f.folder / "gone";
  f.engine.SetExportType(T::xtTXT);
  const ExportResult result = f.engine.Export();
  EXPECT_TRUE(result.Failed());
  EXPECT_EQ(result.reason, MissingFolderReason());
  EXPECT_TRUE(f.desk.openedDocuments.empty());
}

// The faulty source fails at row 1 after its temporary file was created; the file is removed, so
// the folder ends empty.
TEST(ViewStyle, AFailedExportRemovesItsPlaceholderAndOpensNothing) {
  FakeDesk desk;
  ScopedTempDir folder;
  StringGrid grid;
  FillGrid(grid, kNoTemp);
  FaultyGridExport source(desk);
  source.Grid = &grid;
  source.TempDir = folder.path().string();
  source.failingRow = 1;
  source.SetExportType(T::xtTXT);
  EXPECT_TRUE(source.Export().Failed());
  EXPECT_TRUE(folder.Names().empty());
  EXPECT_TRUE(desk.openedDocuments.empty());
}

// An existing name gives AlreadyExists, not Created. A missing folder gives Failed and fills in
// the reason when a pointer is passed.
TEST(CreateFileExclusively, NeverTakesAnExistingName) {
  ScopedTempDir folder;
  EXPECT_EQ(CreateFileExclusively(folder / "a"), CreateResult::Created);
  EXPECT_EQ(CreateFileExclusively(folder / "a"), CreateResult::AlreadyExists);
  std::string reason;
  EXPECT_EQ(CreateFileExclusively(folder / "no/a", &reason), CreateResult::Failed);
  EXPECT_EQ(reason, MissingFolderReason());
}

// The new content is shorter than the old one and contains a NUL, yet the whole file is replaced
// with exactly nine bytes. Only "doc" remains in the folder.
TEST(SaveFileAtomically, ReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  ScopedTempDir folder;
  WriteBytes(folder / "doc", "a much longer old document");
  EXPECT_EQ(SaveFileAtomically(folder / "doc", std::string("new\0bytes", 9)), std::nullopt);
  EXPECT_EQ(ReadBytes(folder / "doc"), std::string("new\0bytes", 9));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"doc"});
}

// The rename onto a folder fails, so a message is returned. Only the folder remains, with no
// temporary file beside it.
TEST(SaveFileAtomically, AFailedRenameKeepsNothingHalfWritten) {
  ScopedTempDir folder;
  std::filesystem::create_directory(folder / "dir");  // a folder cannot be replaced by a file
  WriteBytes(folder / "dir/inside", "x");
  EXPECT_NE(SaveFileAtomically(folder / "dir", "bytes"), std::nullopt);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"dir"});
}

}  // namespace
}  // namespace zemat::testing
