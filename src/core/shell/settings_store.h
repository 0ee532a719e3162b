// The program's settings: one profile (INI) file in GBK, read and written the way Windows reads
// and writes profile files, so that a file edited by hand or by an older version keeps working.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_io.h"

namespace velandor {

class SettingsStore {
  public:
    // The section that holds every setting of the program.
    static constexpr std::string_view kSection = "Velandor";

    explicit SettingsStore(std::filesystem::path file);

    // The value of `key` (GBK), or `default_value` when the file, the section or the key is
    // missing. Key and section names match without regard to ASCII case; whitespace around the
    // value and one pair of double quotes enclosing it are dropped. Every call reads the file
    // again, since other windows of the program write it too.
    std::string Read(std::string_view key, std::string_view default_value) const;

    // The leading decimal number of the value, the way atoi reads it ("12x" is 12, "x" is 0),
    // saturated to the range of int; `default_value` when the key is missing or its value is
    // empty.
    int ReadInt(std::string_view key, int default_value) const;

    // Sets `key` to `value`, creating the file and the section when needed, and keeps every other
    // line of the file as it was. The value is written on one line: CR and LF are dropped from it.
    // A key that could not be read back as this key (empty, holding CR, LF or "=", or starting
    // with "[" or ";") is refused (std::errc::invalid_argument). The file is replaced atomically
    // while the lock on LockFileFor(Path()) is held, so that two programs changing settings at once
    // keep each other's keys.
    WriteResult Write(std::string_view key, std::string_view value) const;

    // Sets several keys in the order given, in one rewrite of the file under one lock; the file
    // changes only when every key is usable.
    WriteResult Write(const std::vector<std::pair<std::string, std::string>>& values) const;

    const std::filesystem::path& Path() const { return file_; }

  private:
    std::filesystem::path file_;
};

}  // namespace velandor
