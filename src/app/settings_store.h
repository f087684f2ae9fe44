#pragma once
// Where the main window loads and saves the settings. The window only decides when; the file
// work is the core's. Tests count the writes through this seam.
#include <string>
#include <vector>

#include "config/settings.h"
#include "config/settings_file.h"

namespace zemat::app {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual std::string DefaultPath(const std::string& programFolder) = 0;
  // LoadSettings: field selection and StoredComport; returns what was wrong with the file.
  virtual std::vector<std::string> Load(const std::string& path, Settings& settings) = 0;
  // SaveSettings; throws SettingsWriteError when the file cannot be written.
  virtual void Save(const std::string& path, const Settings& settings) = 0;
  // The form storage: check boxes, radio groups and the window placement.
  virtual void RestoreForm(const std::string& path, Settings& settings, WindowPlacement& placement) = 0;
  // Throws SettingsWriteError when the file cannot be written.
  virtual void SaveForm(const std::string& path, const Settings& settings, const WindowPlacement& placement) = 0;
};

// The settings file "zemat_it.ini".
class FileSettingsStore final : public SettingsStore {
 public:
  std::string DefaultPath(const std::string& programFolder) override;
  std::vector<std::string> Load(const std::string& path, Settings& settings) override;
  void Save(const std::string& path, const Settings& settings) override;
  void RestoreForm(const std::string& path, Settings& settings, WindowPlacement& placement) override;
  void SaveForm(const std::string& path, const Settings& settings, const WindowPlacement& placement) override;
};

// Reads through `inner` and never writes: a screenshot run must not change the user's file.
class ReadOnlySettingsStore final : public SettingsStore {
 public:
  explicit ReadOnlySettingsStore(SettingsStore& inner) : inner_(inner) {}
  std::string DefaultPath(const std::string& programFolder) override { return inner_.DefaultPath(programFolder); }
  std::vector<std::string> Load(const std::string& path, Settings& settings) override {
    return inner_.Load(path, settings);
  }
  void Save(const std::string&, const Settings&) override {}
  void RestoreForm(const std::string& path, Settings& settings, WindowPlacement& placement) override {
    inner_.RestoreForm(path, settings, placement);
  }
  void SaveForm(const std::string&, const Settings&, const WindowPlacement&) override {}

 private:
  SettingsStore& inner_;
};

}  // namespace zemat::app
