#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The UTF-8 folder and file names of the settings and the report as paths.
std::filesystem::path PathFromUtf8(std::string_view text);

// The file `name` in `folder`, joined by a separator as the folder picker
// leaves it: a root cut of its separator ("" or "D:") stays that root.
std::filesystem::path FileInFolder(std::string_view folder, std::string_view name);

// What "opening the file for writing" checks before an atomic replace: the
// folder is there and takes a new file, and the name is no folder. Leaves
// nothing behind.
bool CanCreateFile(const std::filesystem::path& file);

// True when the meter number can name a file in a chosen folder: not empty,
// no folder separator, no "..", no control character and none of the
// characters that no file name may hold.
bool IsSafeFileBaseName(std::string_view name);
