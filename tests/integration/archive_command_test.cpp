// The archive from the command line against the simulated instruments: an export archives its
// readout, "archive list|show|export|delete" find it, show it, write it again (byte for byte the
// document of the export, the creation time aside) and delete it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/sim_fixture.h"

namespace zemat::integration {
namespace {

namespace fs = std::filesystem;

// Substring test used for every check of command output.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Every field, units in the headings, row numbers and the creation time in the documents.
std::string WriteSettings(const ScopedTempDir& dir, const std::string& extra = "") {
  // Turns three checkboxes on by replacing their "=False" entries, so the data file must hold each
  // key with "=False". The 6 is the length of "=False", so the replaced span is the key plus that
  // suffix.
  std::string text = ReadBytes(DataFile("all_fields_settings.ini"));
  for (const char* key : {"CBDimension_Checked", "CBNumberRows_Checked", "CBtimestamp_Checked"}) {
    const size_t at = text.find(std::string(key) + "=False");
    text.replace(at, std::string(key).size() + 6, std::string(key) + "=True");
  }
  const std::string path = (dir / "zemat_it.ini");
  // Binary mode keeps the data file's line endings. `extra` is appended after it, such as an
  // [Archive] section.
  std::ofstream(path, std::ios::binary) << text << extra;
  return path;
}

// The document without its "Created: <date and time>" line.
std::string WithoutCreationTime(const std::string& document) {
  std::istringstream in(document);
  std::string kept, line;
  // Drops every line containing "Created:", so two documents written at different times compare
  // equal.
  while (std::getline(in, line))
    if (!Contains(line, "Created:")) kept += line + "\n";
  return kept;
}

struct Exported {
  CliRun run;
  std::string document;  // the path written
};

// Runs the export command and takes the written path from its output. If "Exported to " is
// missing, document stays empty.
Exported Export(char family, const std::string& format, const std::string& output, const std::vector<std::string>& more) {
  std::vector<std::string> args = {"export", "--family", std::string(1, family), "--format", format, "--output", output};
  args.insert(args.end(), more.begin(), more.end());
  Exported e{RunCli(args), ""};
  const std::string prefix = "Exported to ";
  // The path starts after the 12-character prefix and ends before the next newline. For "Exported
  // to P\n" the result is P.
  if (const size_t at = e.run.out.find(prefix); at != std::string::npos)
    e.document = e.run.out.substr(at + prefix.size(), e.run.out.find('\n', at) - at - prefix.size());
  return e;
}

// Same parsing as Export, for re-exporting archived readout `id`.
Exported ExportArchived(int id, const std::string& format, const std::string& output,
                        const std::vector<std::string>& more) {
  std::vector<std::string> args = {"archive", "export", std::to_string(id), "--format", format, "--output", output};
  args.insert(args.end(), more.begin(), more.end());
  Exported e{RunCli(args), ""};
  const std::string prefix = "Exported to ";
  if (const size_t at = e.run.out.find(prefix); at != std::string::npos)
    e.document = e.run.out.substr(at + prefix.size(), e.run.out.find('\n', at) - at - prefix.size());
  return e;
}

TEST(ArchiveCommands, AnExportIsArchivedAndTheArchiveCommandsFindShowExportAndDeleteIt) {
  SimulatedInstrument rz('b');
  // Skips the test when the transport cannot reach this simulator's port.
  SKIP_UNLESS_TRANSPORT_REACHES(rz.ComNumber());
  ScopedTempDir dir;
  const std::string settings = WriteSettings(dir);
  const std::string archive = (dir / "visits.sqlite");
  // Every command names the same fresh archive and settings, so the first export becomes readout
  // 1.
  const std::vector<std::string> where = {"--archive", archive, "--settings", settings};

  const Exported first = Export('b', "csv", (dir / "first"), where);
  ASSERT_EQ(first.run.status, 0) << first.run.err;
  EXPECT_TRUE(Contains(first.run.out, "Archived as readout 1 in " + archive)) << first.run.out;

  CliRun list = RunCli({"archive", "list", "--archive", archive});
  EXPECT_EQ(list.status, 0) << list.err;
  EXPECT_TRUE(Contains(list.out, "ID  Read at")) << list.out;
  // The list is a fixed-width table. This is the row of the single archived readout.
  EXPECT_TRUE(Contains(list.out, "RZ470       47012345    5        complete")) << list.out;
  list = RunCli({"archive", "list", "--archive", archive, "--json", "--serial", "47012345"});
  EXPECT_TRUE(Contains(list.out, "\"serialNumber\": \"47012345\", \"records\": 5, \"total\": 5")) << list.out;
  EXPECT_TRUE(Contains(list.out, "\"documents\": 1")) << list.out;
  // --serial matches only the whole serial number, so a prefix gives an empty JSON array.
  EXPECT_EQ(RunCli({"archive", "list", "--archive", archive, "--json", "--serial", "4701"}).out, "[]\n");

  const CliRun show = RunCli({"archive", "show", "1", "--archive", archive});
  EXPECT_EQ(show.status, 0) << show.err;
  EXPECT_TRUE(Contains(show.out, "Readout 1: RZ470 47012345 (V2.10)")) << show.out;
  EXPECT_TRUE(Contains(show.out, "Document ")) << show.out;
  EXPECT_TRUE(Contains(show.out, "CUST-1000")) << show.out;
  EXPECT_TRUE(Contains(show.out, "T Fumi  / C\xC2\xB0")) << "UTF-8 on the terminal: " << show.out;

  const Exported again = ExportArchived(1, "csv", (dir / "again"), where);
  ASSERT_EQ(again.run.status, 0) << again.run.err;
  // Re-exporting from the archive must give the direct export's bytes, apart from the
  // creation-time line.
  ExpectSameBytes(WithoutCreationTime(ReadBytes(again.document)), WithoutCreationTime(ReadBytes(first.document)));
  // The readout's record now names both documents.
  EXPECT_TRUE(Contains(RunCli({"archive", "list", "--archive", archive, "--json"}).out, "\"documents\": 2"));

  // Without --yes nobody confirms, so delete ends with status 3 and keeps the readout.
  EXPECT_EQ(RunCli({"archive", "delete", "1", "--archive", archive}).status, 3) << "nobody confirmed";
  const CliRun removed = RunCli({"archive", "delete", "1", "--archive", archive, "--yes"});
  EXPECT_EQ(removed.status, 0) << removed.err;
  EXPECT_TRUE(Contains(removed.err, "Delete readout 1 (RZ470 47012345, read ")) << removed.err;
  // An empty archive lists as no output at all, not even the header line.
  EXPECT_EQ(RunCli({"archive", "list", "--archive", archive}).out, "");
  const CliRun gone = RunCli({"archive", "show", "1", "--archive", archive});
  // A missing readout is status 1, unlike the usage errors with status 2.
  EXPECT_EQ(gone.status, 1);
  EXPECT_TRUE(Contains(gone.err, "There is no readout 1 in the archive " + archive)) << gone.err;
}

TEST(ArchiveCommands, ExportingAgainGivesTheDirectDocumentInEveryFamily) {
  ScopedTempDir dir;
  const std::string settings = WriteSettings(dir);
  const std::string archive = (dir / "readouts.sqlite");
  const std::vector<std::string> where = {"--archive", archive, "--settings", settings};
  // Archive ids grow by one per direct export across all families and formats. After 3 families
  // with 5 formats each, the last export is readout 15, which `id` tracks.
  int id = 0;
  for (const char family : {'a', 'b', 'c'}) {
    // One instrument at a time; family C as its own tests run it: at the line's pace, with the
    // extended customer block.
    std::unique_ptr<SimulatedQvr> qvr;
    std::unique_ptr<SimulatedInstrument> other;
    // Each iteration creates only its own family's simulator, and the pointers are destroyed when
    // the loop body ends.
    if (family == 'a') qvr = std::make_unique<SimulatedQvr>();
    if (family == 'b') other = std::make_unique<SimulatedInstrument>('b');
    if (family == 'c') other = std::make_unique<SimulatedInstrument>('c', std::map<std::string, std::string>{{"model", "14"}, {"extended", "yes"}}, true);
    // Family A uses the fixed simulator port; the others use their instrument's COM number.
    SKIP_UNLESS_TRANSPORT_REACHES(family == 'a' ? kQvrPort : other->ComNumber());
    for (const char* format : {"csv", "html", "xls", "rtf", "txt"}) {
      SCOPED_TRACE(std::string(1, family) + " " + format);
      // The output name has no extension. The program adds one, as the later read of c-direct.TXT
      // shows.
      const Exported direct = Export(family, format, (dir / std::string(1, family) + "-direct"), where);
      ASSERT_EQ(direct.run.status, 0) << direct.run.err;
      ++id;
      const Exported again = ExportArchived(id, format, (dir / std::string(1, family) + "-again"), where);
      ASSERT_EQ(again.run.status, 0) << again.run.err;
      ExpectSameBytes(WithoutCreationTime(ReadBytes(again.document)), WithoutCreationTime(ReadBytes(direct.document)));
    }
  }
  // Today's settings or those of the read (of the last family C readout).
  const std::string otherSettings = (dir / "other.ini");
  // A small settings file that differs from the all-fields one used at export time.
  std::ofstream(otherSettings) << "[FIELDS]\nFIELD07=1\n[Settings]\nRGrpdeci_ItemIndex=1\n";
  const std::vector<std::string> other = {"--archive", archive, "--settings", otherSettings};
  // By default the archived readout is laid out with today's settings. The first 11 bytes are the
  // header line with its CRLF.
  const Exported today = ExportArchived(id, "csv", (dir / "today"), other);
  EXPECT_EQ(ReadBytes(today.document).substr(0, 11), "Prova,O2,\r\n") << "only O2 selected today";
  // --as-read lays it out with the settings stored at read time, matching the last family C direct
  // export.
  const Exported asRead = ExportArchived(id, "txt", (dir / "as-read"), {"--archive", archive, "--settings", otherSettings, "--as-read"});
  ExpectSameBytes(WithoutCreationTime(ReadBytes(asRead.document)), WithoutCreationTime(ReadBytes((dir / "c-direct.TXT"))));
}

TEST(ArchiveCommands, TheSettingsNameTheArchiveAndNoArchiveKeepsNothing) {
  SimulatedInstrument rz('b');
  SKIP_UNLESS_TRANSPORT_REACHES(rz.ComNumber());
  ScopedTempDir dir;
  const std::string settings = WriteSettings(dir, "[Archive]\nFile=site.sqlite\n");
  const std::string named = (dir / "site.sqlite");

  // --no-archive overrides the settings' [Archive] file, so no archive is created.
  const Exported skipped = Export('b', "csv", (dir / "a"), {"--settings", settings, "--no-archive"});
  EXPECT_EQ(skipped.run.status, 0) << skipped.run.err;
  EXPECT_FALSE(Contains(skipped.run.out, "Archived"));
  EXPECT_FALSE(fs::exists(named));

  const Exported kept = Export('b', "csv", (dir / "b"), {"--settings", settings});
  EXPECT_EQ(kept.run.status, 0) << kept.run.err;
  // The relative name from the settings ends up as site.sqlite in the settings folder here.
  EXPECT_TRUE(Contains(kept.run.out, "Archived as readout 1 in " + named)) << kept.run.out;
  EXPECT_TRUE(Contains(RunCli({"archive", "list", "--settings", settings}).out, "47012345"));

  // --no-archive together with --archive is a usage error, status 2.
  EXPECT_EQ(RunCli({"export", "--family", "b", "--format", "csv", "--output", "x", "--no-archive", "--archive", named}).status, 2);
}

TEST(ArchiveCommands, AFileThatIsNoArchiveIsAClearErrorAndStaysAsItWas) {
  SimulatedInstrument rz('b');
  SKIP_UNLESS_TRANSPORT_REACHES(rz.ComNumber());
  ScopedTempDir dir;
  const std::string notes = (dir / "notes.txt");
  std::ofstream(notes) << "Boiler room key: under the mat\n";
  const std::string settings = WriteSettings(dir);

  // --archive points at a file that is not a database. The export still writes its document but
  // exits with status 1.
  const Exported e = Export('b', "csv", (dir / "doc"), {"--archive", notes, "--settings", settings});
  EXPECT_EQ(e.run.status, 1);
  EXPECT_TRUE(Contains(e.run.err, notes + " is not a readout archive")) << e.run.err;
  EXPECT_FALSE(e.document.empty()) << "the export still ran: " << e.run.out;
  // The foreign file is left byte for byte as it was.
  EXPECT_EQ(ReadBytes(notes), "Boiler room key: under the mat\n");

  // list and show refuse the same file with the same message.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"archive", "list", "--archive", notes},
                                               {"archive", "show", "1", "--archive", notes}}) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 1) << args[1];
    EXPECT_TRUE(Contains(run.err, "is not a readout archive")) << run.err;
  }
  EXPECT_EQ(ReadBytes(notes), "Boiler room key: under the mat\n");
}

TEST(ArchiveCommands, BadUsage) {
  // Missing or non-numeric ids, id 0 and these export option sets are usage errors with status 2;
  // --help succeeds with 0.
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"archive"}, 2},
      {{"archive", "show"}, 2},
      {{"archive", "show", "x"}, 2},
      {{"archive", "show", "0"}, 2},
      {{"archive", "export", "1", "--format", "csv"}, 2},
      {{"archive", "export", "1", "--format", "odt", "--view"}, 2},
      {{"archive", "list", "--help"}, 0},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.status, c.status) << ::testing::PrintToString(c.args) << "\n" << run.err;
  }
}

}  // namespace
}  // namespace zemat::integration
