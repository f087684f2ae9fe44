#pragma once
// The user's settings: what the configuration page shows and the file "zemat_it.ini" keeps.
#include <array>
#include <map>
#include <string>
#include <vector>

namespace zemat {

inline constexpr int kFieldCount = 24;

struct Settings {
  std::array<bool, kFieldCount> FieldSelected{};  // catalogue order
  int DateFormatIndex = 0;        // RGrpDate, 0..4; -1 when no item is chosen
  int YearFormatIndex = 1;        // RGrpYear: 0 "CCYY", 1 "YY"
  int DecimalDelimiterIndex = 0;  // RGrpdeci: 0 "Comma", 1 "Point"
  bool InsertHeadline = false;    // CBHeader
  bool InsertUnits = false;       // CBDimension
  bool TimeStamp = false;         // CBtimestamp
  bool NumberRows = false;        // CBNumberRows
  bool Vers23Protocol = false;    // cbsvers
  // CBFastCheck: the family B export checks each record's date as the transfer reads it,
  // instead of reading every record once more beforehand at 9600 bit/s.
  bool FastPlusExport = false;
  // RGrpEncoding: 0 "Windows-1252" (what the documents always were), 1 "UTF-8" for the text
  // formats and HTML; -1 when no item is chosen (read as Windows-1252).
  int TextEncodingIndex = 0;
  int GrpBoxComTag = 0;           // stored by the form storage, always 0
  // The family A port list of the configuration page: its entries and the selected one (-1: none).
  std::vector<std::string> PortEntries;
  int SelectedPortEntry = -1;
  // The port number read from the file at start (0 without a file, -1 without the key).
  int StoredComport = 0;
  // Section "Ports": COM number -> device path pinned by the user (Linux).
  std::map<int, std::string> PinnedPorts;
  // The PDF report's header: who hands the measurements over. Optional (empty: not shown).
  std::string Company;     // EditCompany
  std::string Technician;  // EditTechnician
  // Section "Archive", key "File": where readouts are archived ("": the default place). Only
  // read, never written by the program.
  std::string ArchiveFile;
};

}  // namespace zemat
