#pragma once
// Folders of the user a document may go to when the program's own folder is not writable (an
// installed program's folder never is).
#include <string>

namespace zemat {

// True when this user may create files in `folder` (on Windows tried with a file that goes away
// at once: the read-only attribute says nothing about folder rights).
bool FolderWritable(const std::string& folder);

// The user's documents folder: on Windows <profile>\Documents; elsewhere $XDG_DOCUMENTS_DIR,
// else ~/Documents when it exists, else the home folder. "" when not even a home is known.
std::string DocumentsFolder();

}  // namespace zemat
