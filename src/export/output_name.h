#pragma once
// Names of export documents: the forced extension of file style, the temporary names of view
// style and the folders both start from. The engine's DefaultExtension and FileFilter are
// defined in output_name.cpp too.
#include <string>

namespace zemat {

// The path with its extension replaced by "." + ext (appended when it has none). A dot that
// begins the file name (".profile") is not an extension.
std::string ChangeFileExt(const std::string& path, const std::string& ext);
// The path as given when its extension is already `ext` in any letter case ("readout.csv" for
// CSV), else ChangeFileExt: a name typed in lower case is not turned into another file.
std::string WithExtension(const std::string& path, const std::string& ext);
// The folder part of a path without its last separator ("" for a bare name).
std::string FolderOf(const std::string& path);
// The file name part of a path.
std::string FileNameOf(const std::string& path);
// Folder and name joined with one separator ("" folder: the name alone).
std::string JoinPath(const std::string& folder, const std::string& name);

// Takes the first free name <folder>/<prefix><n in upper-case hex>.<ext> for n = 1, 2, ...
// by creating it exclusively, so that no other program can take the same name in between.
// False with `reason` when the folder cannot be written or no number is free.
bool ReserveViewName(const std::string& folder, const std::string& prefix, const std::string& ext,
                     std::string& name, std::string& reason);

// The system's temporary folder.
std::string SystemTempFolder();

}  // namespace zemat
