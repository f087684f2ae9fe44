/*
 * Tests how settings travel between a Settings object and an INI-style file. LoadSettings and
 * RestoreFormStorage together fill a Settings from the FIELDS, Settings, Ports and Archive
 * sections. SaveSettings and SaveFormStorage write the values back and keep every other key,
 * section and comment. Each fixture test uses a file in a fresh temporary folder. TearDown clears
 * the pins that LoadSettings puts into the process-wide port map, so one test's ports cannot reach
 * the next. Further tests cover warnings for broken section lines, write errors, and how the
 * default settings and archive paths follow the environment.
 */
#include "config/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/profile_file.h"
#include "link/port_map.h"
#include "support/scoped_env.h"
#include "support/scoped_temp_dir.h"

namespace zemat {
namespace {

using test::ScopedEnv;
using testing::ScopedTempDir;

// Binary mode lets "\r\n" and other bytes reach the file unchanged. The temporary stream is
// flushed and closed at the end of the statement, so the file is complete before the next line
// reads it.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Copies the whole file byte for byte, so tests can search for exact key texts, including the line
// endings.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Counts the selected fields, so a test can check that no field is selected without naming each
// index.
int CheckedFields(const Settings& s) {
  int n = 0;
  for (bool f : s.FieldSelected) n += f ? 1 : 0;
  return n;
}

class SettingsFile : public ::testing::Test {
 protected:
  // LoadSettings pins the ports of a [Ports] section in ProcessPortMap, a map shared by the whole
  // process, so the pins must be cleared after every test.
  void TearDown() override { ProcessPortMap().ClearPins(); }
  ScopedTempDir dir;
  // dir is declared before path, so it is built first and path can be formed from it.
  std::string path = dir / "zemat_it.ini";
};

TEST_F(SettingsFile, RoundTrip) {
  Settings saved;
  // The file names fields with two digits: index 5 is FIELD05, and the unselected index 6 is
  // written as FIELD06=0.
  saved.FieldSelected[0] = saved.FieldSelected[5] = saved.FieldSelected[23] = true;
  // The selected entry "COM4 ..." is why the loaded StoredComport is 4: the number after COM is
  // taken and the text after it is dropped.
  saved.PortEntries = {"COM1", "COM4 QVR310 USB"};
  saved.SelectedPortEntry = 1;
  saved.DateFormatIndex = 3;
  saved.YearFormatIndex = 0;
  saved.DecimalDelimiterIndex = 1;
  saved.InsertHeadline = saved.InsertUnits = saved.TimeStamp = saved.NumberRows = saved.Vers23Protocol = true;
  saved.FastPlusExport = true;
  saved.TextEncodingIndex = 1;
  // A value with non-ASCII bytes, a semicolon and an equals sign must come back unchanged, even
  // though these characters have meaning in INI lines.
  saved.Company = "Heiztechnik M\xfcller & S\xf6hne; Nord=2";
  saved.Technician = "A. Rossi";
  // A negative top checks that signed window positions survive the round trip.
  const WindowPlacement where{120, -40, true};
  SaveSettings(path, saved);
  SaveFormStorage(path, saved, &where);

  Settings loaded;
  WindowPlacement restored;
  LoadSettings(path, loaded);
  RestoreFormStorage(path, loaded, &restored);
  EXPECT_EQ(loaded.FieldSelected, saved.FieldSelected);
  EXPECT_EQ(loaded.StoredComport, 4);
  EXPECT_EQ(loaded.DateFormatIndex, 3);
  EXPECT_EQ(loaded.YearFormatIndex, 0);
  EXPECT_EQ(loaded.DecimalDelimiterIndex, 1);
  EXPECT_EQ(loaded.TextEncodingIndex, 1);
  EXPECT_EQ(loaded.Company, saved.Company);
  EXPECT_EQ(loaded.Technician, saved.Technician);
  EXPECT_TRUE(loaded.InsertHeadline && loaded.InsertUnits && loaded.TimeStamp && loaded.NumberRows &&
              loaded.Vers23Protocol && loaded.FastPlusExport);
  EXPECT_EQ(restored.left, 120);
  EXPECT_EQ(restored.top, -40);
  EXPECT_TRUE(restored.maximized);

  // Checks the exact spelling of keys and values: checkboxes as True, indexes and ports as plain
  // digits, field keys with two digits.
  const std::string text = ReadText(path);
  for (const char* line : {"FIELD05=1", "FIELD06=0", "Comport=4", "CBHeader_Checked=True", "RGrpDate_ItemIndex=3",
                           "GrpBoxCom_Tag=0", "cbsvers_Checked=True", "CBFastCheck_Checked=True", "FormVersion=0",
                           "RGrpEncoding_ItemIndex=1", "EditTechnician_Text=A. Rossi"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  }
}

// With no SelectedPortEntry, no Comport key is written at all, while every field key is still
// written, unselected ones with 0.
TEST_F(SettingsFile, NoSelectedPortWritesNoComport) {
  Settings s;
  s.PortEntries = {"COM1"};
  SaveSettings(path, s);
  const std::string text = ReadText(path);
  EXPECT_NE(text.find("FIELD23=0"), std::string::npos);
  EXPECT_EQ(text.find("Comport"), std::string::npos);
}

// A missing file leaves every member at its built-in value. StoredComport stays 0, unlike the -1
// that an existing file without a usable key gives.
TEST_F(SettingsFile, MissingFileKeepsTheBuiltInDefaults) {
  Settings s;
  LoadSettings(dir / "absent.ini", s);
  RestoreFormStorage(dir / "absent.ini", s);
  const Settings defaults;
  EXPECT_EQ(s.FieldSelected, defaults.FieldSelected);
  EXPECT_EQ(s.StoredComport, 0);
  EXPECT_EQ(s.DateFormatIndex, 0);
  EXPECT_EQ(s.YearFormatIndex, 1);
  EXPECT_EQ(s.DecimalDelimiterIndex, 0);
  EXPECT_EQ(s.TextEncodingIndex, 0) << "Windows-1252, as the documents always were";
  EXPECT_FALSE(s.InsertHeadline || s.InsertUnits || s.TimeStamp || s.NumberRows || s.Vers23Protocol ||
               s.FastPlusExport);
}

// Every damaged file reads as if the keys were absent: no field selected, StoredComport -1, date
// index 0, headline off. LoadSettings must not throw on any of them.
TEST_F(SettingsFile, DamagedFilesReadAsDefaults) {
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"truncated in a key", "[FIELDS]\nFIELD0"},
      {"truncated in a section name", "[FIEL"},
      {"binary garbage", std::string("\xff\xfe[\x01=\xfe\n=\n==\n[[FIELDS\nFIELD\x01=1\n\x00\x00\x7f", 30)},
      {"values that are no numbers", "[FIELDS]\nFIELD00=yes\nFIELD01=True\nFIELD02=1x\n[Settings]\nComport=COM3\n"
                                     "RGrpDate_ItemIndex=two\nCBHeader_Checked=maybe\n"},
  };
  for (const auto& c : cases) {
    WriteText(path, c.text);
    Settings s;
    LoadSettings(path, s);
    RestoreFormStorage(path, s);
    EXPECT_EQ(CheckedFields(s), 0) << c.what;
    EXPECT_EQ(s.StoredComport, -1) << c.what;  // the file is there, the key is not usable
    EXPECT_EQ(s.DateFormatIndex, 0) << c.what;
    EXPECT_FALSE(s.InsertHeadline) << c.what;
  }
}

// Only keys present in the file change a field, and any field absent from the file ends up
// unselected. The file exists without Comport, so StoredComport is -1.
TEST_F(SettingsFile, OnlyTheKeysPresentAreChecked) {
  WriteText(path, "[FIELDS]\nFIELD05=1\n");
  Settings s;
  LoadSettings(path, s);
  for (int i = 0; i < kFieldCount; ++i) EXPECT_EQ(s.FieldSelected[i], i == 5) << i;
  EXPECT_EQ(s.StoredComport, -1);
}

// Surrounding spaces are skipped and a leading $ reads hexadecimal: $0C gives 12. A field counts
// as selected for any nonzero number, so 2, -1 and $10 (16) all select, and only 0 does not.
TEST_F(SettingsFile, NumbersReadLikeTheProfileFunctions) {
  WriteText(path, "[FIELDS]\nFIELD00= 2 \nFIELD01=-1\nFIELD02=$10\nFIELD03=0\n[Settings]\nComport=$0C\n");
  Settings s;
  LoadSettings(path, s);
  EXPECT_TRUE(s.FieldSelected[0]);
  EXPECT_TRUE(s.FieldSelected[1]);
  EXPECT_TRUE(s.FieldSelected[2]);
  EXPECT_FALSE(s.FieldSelected[3]);
  EXPECT_EQ(s.StoredComport, 12);
}

// Section and key names match in any case, and so does the value TRUE.
TEST_F(SettingsFile, NamesCompareWithoutRegardToCase) {
  WriteText(path, "[fields]\nfield05=1\n[SETTINGS]\ncomport=3\ncbheader_checked=TRUE\nRGRPYEAR_ITEMINDEX=0\n");
  Settings s;
  LoadSettings(path, s);
  RestoreFormStorage(path, s);
  EXPECT_TRUE(s.FieldSelected[5]);
  EXPECT_EQ(s.StoredComport, 3);
  EXPECT_TRUE(s.InsertHeadline);
  EXPECT_EQ(s.YearFormatIndex, 0);

  // A save must update the key with the spelling already in the file, rather than add an
  // upper-case duplicate. The port "COM7" is written as comport=7.
  s.FieldSelected[5] = false;
  s.PortEntries = {"COM7"};
  s.SelectedPortEntry = 0;
  SaveSettings(path, s);
  const std::string text = ReadText(path);
  EXPECT_NE(text.find("field05=0"), std::string::npos) << text;  // the existing key, not a second one
  EXPECT_EQ(text.find("FIELD05"), std::string::npos) << text;
  EXPECT_NE(text.find("comport=7"), std::string::npos) << text;
}

// A load followed by both saves must keep hand-written comments, unknown keys and unknown
// sections. With no selected port, SaveSettings leaves the existing Comport=2 in place.
TEST_F(SettingsFile, OtherKeysAndSectionsSurviveASave) {
  WriteText(path,
            "; written by hand\n[Settings]\nLanguage=de\nComport=2\n[Customer]\nName=M\xfcller\n"
            "[FIELDS]\nFIELD05=1\nExtra=keep\n");
  Settings s;
  LoadSettings(path, s);
  SaveSettings(path, s);
  SaveFormStorage(path, s);
  const std::string text = ReadText(path);
  for (const char* kept : {"; written by hand", "Language=de", "Comport=2", "[Customer]", "Name=M\xfcller", "Extra=keep"})
    EXPECT_NE(text.find(kept), std::string::npos) << kept << " in\n" << text;
}

// Indexes are pulled into the range of their group, from -1 up to the last item. Date 9 becomes 4,
// the last of the five date layouts, year -5 becomes -1, and a valid 1 stays.
TEST_F(SettingsFile, RadioGroupIndexesStayWithinTheirItems) {
  WriteText(path, "[Settings]\nRGrpDate_ItemIndex=9\nRGrpYear_ItemIndex=-5\nRGrpdeci_ItemIndex=1\n");
  Settings s;
  RestoreFormStorage(path, s);
  EXPECT_EQ(s.DateFormatIndex, 4);
  EXPECT_EQ(s.YearFormatIndex, -1);
  EXPECT_EQ(s.DecimalDelimiterIndex, 1);
}

// A regular file stands where a folder is needed, so the save cannot create its file. The error
// message must contain the full path.
TEST_F(SettingsFile, UnwritableFileThrowsWithThePath) {
  WriteText(dir / "file", "not a folder");
  const std::string bad = dir / "file/zemat_it.ini";
  Settings s;
  try {
    SaveSettings(bad, s);
    // Only reached if SaveSettings returned without throwing.
    FAIL() << "no error";
  } catch (const SettingsWriteError& e) {
    EXPECT_EQ(std::string(e.what()), "In " + bad + " kann nicht geschrieben werden");
  }
  EXPECT_THROW(SaveFormStorage(bad, s), SettingsWriteError);
}

// When a folder occupies the settings path, the save throws and the folder is left as it was.
TEST_F(SettingsFile, UnreadableFileIsNotOverwritten) {
  std::filesystem::create_directory(path);  // something that is no file stands in its place
  Settings s;
  EXPECT_THROW(SaveSettings(path, s), SettingsWriteError);
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

#ifndef _WIN32  // a link to the settings file is a Linux habit
// Saving through a symbolic link must write into its target and keep the link a link. Exactly two
// entries in the folder, the target and the link, show that no temporary file was left behind.
TEST_F(SettingsFile, SaveLeavesNoTemporaryFileAndFollowsALink) {
  WriteText(dir / "real.ini", "[Other]\nx=1\n");
  std::filesystem::create_symlink("real.ini", path);
  SaveSettings(path, Settings{});
  EXPECT_TRUE(std::filesystem::is_symlink(path));
  EXPECT_NE(ReadText(dir / "real.ini").find("FIELD00=0"), std::string::npos);
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 2);
}
#endif

// SaveSettings creates the missing parent folders on the first save.
TEST_F(SettingsFile, FirstSaveCreatesTheFolder) {
  const std::string nested = dir / "config/zemat/zemat_it.ini";
  SaveSettings(nested, Settings{});
  EXPECT_TRUE(std::filesystem::exists(nested));
}

// Keys COM<n> with n of at least 1 are accepted in any case, such as com98. COM0, a non-number and
// an empty path are dropped. Each accepted pin must be readable both ways in the port map, from
// number to path and from path to number.
TEST_F(SettingsFile, PinnedPortsAreReadAndPinned) {
  WriteText(path, "[Ports]\nCOM7=/dev/serial/by-id/usb-cable\ncom98=/dev/ttyUSB9\nCOM0=/dev/x\nCOMx=/dev/y\nCOM8=\n");
  Settings s;
  LoadSettings(path, s);
  EXPECT_EQ(s.PinnedPorts, (std::map<int, std::string>{{7, "/dev/serial/by-id/usb-cable"}, {98, "/dev/ttyUSB9"}}));
  EXPECT_EQ(ProcessPortMap().DevicePath(7), "/dev/serial/by-id/usb-cable");
  EXPECT_EQ(ProcessPortMap().ComNumberOf("/dev/ttyUSB9"), 98);
}

// "[Ports" typed without its bracket used to turn into a section named after two lines: the keys
// under it vanished and every save added a line to the file.
TEST_F(SettingsFile, ASectionLineWithoutItsBracketIsReportedAndSkippedWithItsKeys) {
  // CRLF endings are used throughout. Keys under a broken header are skipped until the next valid
  // section: COM7 is not pinned, FIELD01 is not selected, and Comport=4 under "  [Settings" is not
  // read.
  const std::string original =
      "[Ports\r\nCOM7=/dev/ttyS9\r\n; the port of the bench\r\nFIELD01=1\r\n"
      "[FIELDS]\r\nFIELD05=1\r\n  [Settings\r\nComport=4\r\n[Other]\r\nx=1\r\n";
  WriteText(path, original);
  Settings s;
  // Lines are counted from 1, and the reported text has its leading spaces removed.
  EXPECT_EQ(LoadSettings(path, s), (std::vector<std::string>{"Line 1 of " + path + " is not a section: [Ports",
                                                             "Line 7 of " + path + " is not a section: [Settings"}));
  EXPECT_TRUE(s.PinnedPorts.empty());
  EXPECT_EQ(CheckedFields(s), 1);
  EXPECT_TRUE(s.FieldSelected[5]);
  EXPECT_EQ(s.StoredComport, -1);

  // Saving drops the broken headers and their keys but keeps [Other]. Afterwards, loading gives no
  // warning and further save cycles leave the file unchanged byte for byte.
  SaveSettings(path, s);
  SaveFormStorage(path, s);
  const std::string saved = ReadText(path);
  EXPECT_EQ(saved.find("[Ports"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("COM7"), std::string::npos) << saved;
  EXPECT_NE(saved.find("[Other]"), std::string::npos) << saved;
  EXPECT_TRUE(LoadSettings(path, s).empty());
  for (int cycle = 0; cycle < 3; ++cycle) {
    SaveSettings(path, s);
    SaveFormStorage(path, s);
    EXPECT_EQ(ReadText(path), saved) << "cycle " << cycle;
  }
}

// WithoutBrokenSections reports a header as broken only where a section is expected. A comment
// after a closing bracket is fine, a bare CR also ends a line, a last line without a line end is
// checked too, a bracket inside a value is ignored, and "[]" is not reported.
TEST_F(SettingsFile, BrokenSectionLinesAreFoundWhereverTheParserSeesThem) {
  const struct {
    const char* text;
    std::vector<std::string> lines;  // the reported lines, as "<number>:<text>"
  } cases[] = {
      {"[FIELDS]\nFIELD05=1\n", {}},
      {"[FIELDS] ; fields\nFIELD05=1\n", {}},
      {"\t[FIELDS\rFIELD05=1\r", {"1:[FIELDS"}},
      {"x=1\n\n[FIEL", {"3:[FIEL"}},
      {"[a\n[b\n[c]\n", {"1:[a", "2:[b"}},
      {"[ok]\nFIELD=[not a section\n", {}},
      {"[ok]\n[]\n", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> warnings;
    WithoutBrokenSections(c.text, "f.ini", warnings);
    std::vector<std::string> expected;
    for (const std::string& line : c.lines) {
      // Each expected entry is split at its first colon into the line number and the reported
      // text.
      const auto colon = line.find(':');
      expected.push_back("Line " + line.substr(0, colon) + " of f.ini is not a section: " + line.substr(colon + 1));
    }
    EXPECT_EQ(warnings, expected) << ::testing::PrintToString(std::string(c.text));
  }
}

// An existing program folder puts the file beside the program, and a trailing slash gives no
// doubled separator. A missing folder falls back to the user's configuration folder plus zemat.
TEST(DefaultSettingsPath, BesideTheProgramWhenPossibleElseInTheUserConfig) {
  const ScopedTempDir dir;
  EXPECT_EQ(DefaultSettingsPath(dir.path().string()), dir / "zemat_it.ini");
  EXPECT_EQ(DefaultSettingsPath(dir.path().string() + "/"), dir.path().string() + "/zemat_it.ini");

#ifdef _WIN32
  const ScopedEnv appData("APPDATA", "C:\\Users\\tech\\AppData\\Roaming");
  EXPECT_EQ(DefaultSettingsPath("C:\\nonexistent\\program"), "C:\\Users\\tech\\AppData\\Roaming\\zemat\\zemat_it.ini");
#else
  const ScopedEnv xdg("XDG_CONFIG_HOME", "/home/tech/.config");
  EXPECT_EQ(DefaultSettingsPath("/nonexistent/program"), "/home/tech/.config/zemat/zemat_it.ini");
  // With XDG_CONFIG_HOME given as nullptr, the path is built from HOME plus .config.
  const ScopedEnv noXdg("XDG_CONFIG_HOME", nullptr);
  const ScopedEnv home("HOME", "/home/tech");
  EXPECT_EQ(DefaultSettingsPath("/nonexistent/program"), "/home/tech/.config/zemat/zemat_it.ini");
#endif
}

TEST(ArchivePath, TheDefaultIsTheUsersDataFolder) {
#ifdef _WIN32
  const ScopedEnv local("LOCALAPPDATA", "C:\\Users\\tech\\AppData\\Local");
  EXPECT_EQ(DefaultArchivePath(), "C:\\Users\\tech\\AppData\\Local\\zemat\\readouts.sqlite");
  // Ends the Windows run here, so the XDG checks below run only on other platforms.
  return;
#endif
  const ScopedEnv xdg("XDG_DATA_HOME", "/home/tech/data");
  EXPECT_EQ(DefaultArchivePath(), "/home/tech/data/zemat/readouts.sqlite");
  // A relative XDG_DATA_HOME is passed over, and the path falls back to HOME plus .local/share.
  const ScopedEnv relativeXdg("XDG_DATA_HOME", "data");  // not absolute: ignored, as the XDG rules say
  const ScopedEnv home("HOME", "/home/tech");
  EXPECT_EQ(DefaultArchivePath(), "/home/tech/.local/share/zemat/readouts.sqlite");
}

// An empty file or an empty File value gives the default archive, and an absolute path is used as
// given. A relative name is trimmed and placed beside the settings file, and the section and key
// names match in any case.
TEST_F(SettingsFile, TheArchiveFileKeyNamesAnotherArchive) {
#ifdef _WIN32
  const ScopedEnv local("LOCALAPPDATA", "C:\\Users\\tech\\AppData\\Local");
  const std::string byDefault = "C:\\Users\\tech\\AppData\\Local\\zemat\\readouts.sqlite";
  const std::string shared = "C:\\srv\\shared\\readouts.sqlite";
#else
  const ScopedEnv xdg("XDG_DATA_HOME", "/home/tech/data");
  const std::string byDefault = "/home/tech/data/zemat/readouts.sqlite";
  const std::string shared = "/srv/shared/readouts.sqlite";
#endif
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {"", byDefault},
      {"[Archive]\nFile=" + shared + "\n", shared},
      {"[archive]\nfile =  visits.sqlite  \n", dir / "visits.sqlite"},  // beside the settings file
      {"[Archive]\nFile=\n", byDefault},
  };
  for (const auto& c : cases) {
    WriteText(path, c.text);
    Settings settings;
    LoadSettings(path, settings);
    EXPECT_EQ(ArchivePathOf(settings.ArchiveFile, path), c.expected) << c.text;
  }
  // The program never writes the key: it stays as the user wrote it.
  WriteText(path, "[Archive]\nFile=visits.sqlite\n");
  Settings settings;
  LoadSettings(path, settings);
  SaveSettings(path, settings);
  EXPECT_NE(ReadText(path).find("File=visits.sqlite"), std::string::npos);
}

}  // namespace
}  // namespace zemat
