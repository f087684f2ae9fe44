#pragma once
// Where a program runs from: its own folder of a portable copy or a build tree, or the bin
// folder of an installation (cmake --install, the Debian package) that keeps its files in
// <prefix>/share/zemat.
#include <string>

namespace zemat {

// True when `programFolder` (with or without a trailing separator) is named "bin" and its sibling
// share/zemat exists. Such a folder belongs to the system even when this user (root) can write it,
// so the settings go to the user's folders instead.
bool IsInstalledProgramFolder(const std::string& programFolder);

}  // namespace zemat
