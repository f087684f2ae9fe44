// A build without SQLite (the Windows cross build): the station keeps no archive and the front
// ends offer none, but everything else compiles and links.
#include "archive/archive.h"
#include "base/cp1252.h"

namespace zemat {

struct Archive::Impl {};

namespace {
// Every archive operation of this build ends here; only Open has a path to name in the message.
[[noreturn]] void Unavailable(const std::string& path) {
  throw ArchiveError(ArchiveError::Kind::Other, "This build of the program keeps no readout archive (" + PathForMessage(path) + ").");
}
}  // namespace

// Open always throws, so no Archive is ever made and the bodies below exist only so that the
// program links.
std::unique_ptr<Archive> Archive::Open(const std::string& path, const ArchiveOpenOptions&) { Unavailable(path); }
Archive::Archive(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Archive::~Archive() = default;
// One empty static string, so the returned reference stays valid after the call; ReadOnlyReason
// returns the same one.
const std::string& Archive::Path() const {
  static const std::string kNone;
  return kNone;
}
const std::string& Archive::ReadOnlyReason() const { return Path(); }
ReadoutId Archive::Store(const Readout&) { Unavailable(""); }
void Archive::AddDocument(ReadoutId, const ArchivedDocument&) { Unavailable(""); }
bool Archive::Delete(ReadoutId) { Unavailable(""); }
std::vector<ArchiveEntry> Archive::List(const ArchiveFilter&) const { Unavailable(""); }
std::optional<ArchiveEntry> Archive::Entry(ReadoutId) const { Unavailable(""); }
std::optional<ArchivedReadout> Archive::Load(ReadoutId) const { Unavailable(""); }
std::optional<ArchiveEntry> Archive::LastComplete(Family, const InstrumentIdentity&) const { Unavailable(""); }
std::vector<PlantSummary> Archive::Plants() const { Unavailable(""); }
std::vector<std::string> Archive::PlantsOf(ReadoutId) const { Unavailable(""); }
std::vector<PlantPoint> Archive::History(const std::string&) const { Unavailable(""); }
// Setting the hook is the only member that does nothing instead of throwing.
void Archive::SetBeforeCommit(std::function<void()>) {}

// Callers can check this before Open to leave the archive out.
bool ArchiveSupported() { return false; }

}  // namespace zemat
