#pragma once
// The roles of the front end that the export engine and its writers use.
#include <concepts>

#include "base/platform_services.h"
#include "base/user_messages.h"
#include "export/export_dialogs.h"

namespace zemat {

struct ExportDesk {
  UserMessages& messages;     // "Copied to clipboard", a refused row-number format
  ExportDialogs& dialogs;     // format selection, save name, export progress
  PlatformServices& platform; // clipboard, opening the document

  ExportDesk(UserMessages& m, ExportDialogs& d, PlatformServices& p) : messages(m), dialogs(d), platform(p) {}
  // A front end (or fake) that plays all three roles.
  template <class AllRoles>
    requires std::derived_from<AllRoles, UserMessages> && std::derived_from<AllRoles, ExportDialogs> &&
             std::derived_from<AllRoles, PlatformServices>
  ExportDesk(AllRoles& desk) : messages(desk), dialogs(desk), platform(desk) {}  // NOLINT: implicit on purpose
};

}  // namespace zemat
