#pragma once
// An ini file read and written like a Windows profile file: section and key names compare without
// regard to case, keys and sections we do not know stay as they are, and nothing unreadable is
// fatal. Texts are Windows-1252 bytes taken as they are.
//
// A section line without its closing bracket ("[Ports", easily typed when the file is edited by
// hand) is no section: it and the keys under it, up to the next section line, are left out and
// reported, and so never written back.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zemat {

class ProfileFile {
 public:
  enum class LoadResult { Missing, Loaded, Unreadable };

  ProfileFile();
  ~ProfileFile();
  ProfileFile(const ProfileFile&) = delete;
  ProfileFile& operator=(const ProfileFile&) = delete;

  // Reads the whole file. A file that exists but cannot be read leaves the profile empty.
  LoadResult Load(const std::string& path);
  // What the last Load left out, one line each: "Line 3 of <path> is not a section: [Ports".
  const std::vector<std::string>& Warnings() const { return warnings_; }
  // Load for an update that keeps whatever else the file holds; throws SettingsWriteError for a
  // file that exists but cannot be read (overwriting it would lose the user's other settings).
  void LoadForUpdate(const std::string& path);
  // Writes the profile atomically; throws SettingsWriteError when it cannot.
  void Save(const std::string& path);

  // The value as written, without surrounding blanks and control characters; nothing when absent.
  std::optional<std::string> Text(const std::string& section, const std::string& key) const;
  // An integer as the profile functions read it (see ParseProfileInt); nothing when absent or not a number.
  std::optional<int> Int(const std::string& section, const std::string& key) const;
  // "True"/"False" (any case), or a number (non-zero is true); nothing otherwise.
  std::optional<bool> Bool(const std::string& section, const std::string& key) const;
  // The key names of a section, in file order.
  std::vector<std::string> Keys(const std::string& section) const;

  void SetText(const std::string& section, const std::string& key, const std::string& value);
  void SetInt(const std::string& section, const std::string& key, int value);
  // "True" or "False", as the form storage writes booleans.
  void SetBool(const std::string& section, const std::string& key, bool value);

 private:
  struct Ini;
  std::unique_ptr<Ini> ini_;
  std::vector<std::string> warnings_;
};

// The text with every section line that lacks its closing bracket, and the lines under it up to
// the next section line, made empty (line numbers stay); one warning per such line, naming
// `fileName`. Lines end at CR LF, LF or CR; the text ends at its first NUL, as the parser reads it.
std::string WithoutBrokenSections(std::string_view text, const std::string& fileName,
                                  std::vector<std::string>& warnings);

// The integer of a profile value: optional blanks, a sign and decimal digits, or "$"/"0x" and hex
// digits (up to 32 bits: "$FFFFFFFF" is -1), and nothing else. Nothing for anything else.
std::optional<int> ParseProfileInt(const std::string& text);

}  // namespace zemat
