// Where the program keeps its data and its settings.
#pragma once

#include <filesystem>
#include <string_view>

namespace velandor {

inline constexpr std::string_view kProductName = "Velandor";

// The directory for the program's data. The preferred directory (D:\Kestrin on Windows,
// $XDG_DATA_HOME/Kestrin elsewhere; $VELANDOR_DATA_DIR instead when set) is created and the notice
// "用户注意.txt" written into it; when that works it is the data directory. Otherwise the
// fallback directory is created and used without a test, as there is nowhere else to go.
std::filesystem::path ResolveDataDirectory();

// The settings file: Kestrinsoft.p in the preferred data directory when the notice can be written
// there, else Parvex.txt in the system directory (the Windows system directory, $XDG_CONFIG_HOME
// elsewhere).
std::filesystem::path ResolveSettingsPath();

// The directory of this product's files inside the data directory, which other programs of the
// same maker share.
std::filesystem::path ProductDirectoryOf(const std::filesystem::path& data_directory);

}  // namespace velandor
