// The places the operating system offers the program for its files. Which of them becomes the data
// directory, and what is tried first, is decided in shell/directories.
#pragma once

#include <filesystem>

namespace velandor {

// Where the program keeps its data when it can write there: D:\Kestrin on Windows, where the
// program has always kept it; $XDG_DATA_HOME/Kestrin (~/.local/share/Kestrin) elsewhere.
std::filesystem::path PreferredDataDirectory();

// Where the data goes when the preferred directory cannot be written: <drive of the Windows
// directory>:\Program Files\3d on Windows, ~/.Kestrin/3d elsewhere.
std::filesystem::path FallbackDataDirectory();

// The directory that holds the settings file when the preferred data directory cannot be written:
// the Windows system directory, or $XDG_CONFIG_HOME (~/.config) elsewhere.
std::filesystem::path SystemDirectory();

}  // namespace velandor
