/*
 * Each FileSettingsStore method hands its work to the core's settings-file function for the same
 * job, passing the window placement by address to the form storage ones; nothing else is added.
 */
#include "app/settings_store.h"

namespace zemat::app {

std::string FileSettingsStore::DefaultPath(const std::string& programFolder) {
  return DefaultSettingsPath(programFolder);
}

std::vector<std::string> FileSettingsStore::Load(const std::string& path, Settings& settings) {
  return LoadSettings(path, settings);
}

void FileSettingsStore::Save(const std::string& path, const Settings& settings) { SaveSettings(path, settings); }

void FileSettingsStore::RestoreForm(const std::string& path, Settings& settings, WindowPlacement& placement) {
  RestoreFormStorage(path, settings, &placement);
}

void FileSettingsStore::SaveForm(const std::string& path, const Settings& settings,
                                 const WindowPlacement& placement) {
  SaveFormStorage(path, settings, &placement);
}

}  // namespace zemat::app
