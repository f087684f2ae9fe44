// Stand-ins for core parts that land from other branches (settings file, port choice, cable
// lookup, instance guard, export selection, field captions), so the window links on its own
// branch. Compiled only with ZEMAT_TEMPORARY_CORE_STUBS; delete this file and the definition in
// CMakeLists.txt when the core lands.
#ifdef ZEMAT_TEMPORARY_CORE_STUBS

#include <set>
#include <vector>

#include "export/export_selection.h"
#include "link/usb_cable.h"
#include "shell/instance_guard.h"
#include "shell/port_choice.h"
#include "shell/settings_file.h"
#include "table/catalogue.h"

namespace zemat {

std::string DefaultSettingsPath(const std::string& programFolder) { return programFolder + "zemat_it.ini"; }
void LoadSettings(const std::string&, Settings&) {}
SettingsWriteError::SettingsWriteError(const std::string& path)
    : std::runtime_error("In " + path + " kann nicht geschrieben werden") {}
void SaveSettings(const std::string&, const Settings&) {}
void RestoreFormStorage(const std::string&, Settings&, WindowPlacement*) {}
void SaveFormStorage(const std::string&, const Settings&, const WindowPlacement*) {}

void FillPortList(PortDiscovery& ports, Settings&, int&, const PortProbe&) { ports.CableLabel = "No USB-Cable"; }
std::string ChooseExchangePort(PortDiscovery&, Settings&, int& exchangePort, const PortProbe&) {
  exchangePort = 1;
  return {};
}

int FindUsbComPort(const std::string&, const std::string&, const std::string&) { return 0; }

// In-process only: enough for one process holding the guard twice. handle_ indexes the names.
namespace {
std::set<std::string>& HeldGuards() {
  static std::set<std::string> held;
  return held;
}
std::vector<std::string>& GuardNames() {
  static std::vector<std::string> names;
  return names;
}
}  // namespace
InstanceGuard::InstanceGuard(const std::string& name) {
  alreadyRunning_ = !HeldGuards().insert(name).second;
  if (alreadyRunning_) return;
  GuardNames().push_back(name);
  handle_ = static_cast<intptr_t>(GuardNames().size() - 1);
}
InstanceGuard::~InstanceGuard() {
  if (handle_ >= 0) HeldGuards().erase(GuardNames()[static_cast<size_t>(handle_)]);
}
std::string AlreadyRunningMessage() { return "Program already running!"; }

ExportSelection::ExportSelection(TZorCustomExport& engine) : engine_(engine) {}
std::string ExportSelection::Title() const { return "Exporting data"; }
std::string ExportSelection::ExportCaption() const { return "&Export"; }
std::string ExportSelection::CancelCaption() const { return "&Cancel"; }
std::string ExportSelection::GroupCaption() const { return " E&xport formats: "; }
std::string ExportSelection::ViewCaption() const { return "&View only"; }
std::string ExportSelection::FileCaption() const { return "Export &to file"; }
TZorExportType ExportSelection::TypeAt(int index) const { return static_cast<TZorExportType>(index); }
void ExportSelection::SelectItem(int index) { selected_ = index; }
bool ExportSelection::ViewStyle() const { return true; }
void ExportSelection::SetViewStyle(bool) {}

const std::array<std::string_view, 24> ListCaptions = {
    "Serial No.", "Customer No.", "Date / Time", "Fuel", "T - combustion air ", "T - flue gas", "T - boiler",
    "O2", "CO2", "CO", "CO - [@ 0% O2]", "NO", "NOx", "SO2", "NO2", "P", "Lambda", "Qa", "ETA", "Fuel Flow",
    "Soot", "", "Oil derivate", "Draft [corr]"};

}  // namespace zemat

#endif  // ZEMAT_TEMPORARY_CORE_STUBS
