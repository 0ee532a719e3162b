#include "shell/settings_store.h"

#include <climits>
#include <optional>

#include "platform/file_io.h"
#include "shell/profile_text.h"

namespace velandor {

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {}

std::string SettingsStore::Read(std::string_view key, std::string_view default_value) const {
    try {
        std::optional<std::string> value = ProfileValue(ReadFileBytes(file_), kSection, key);
        return value ? std::move(*value) : std::string(default_value);
    } catch (...) {
        return std::string(default_value);
    }
}

int SettingsStore::ReadInt(std::string_view key, int default_value) const {
    std::optional<std::string> value;
    try {
        value = ProfileValue(ReadFileBytes(file_), kSection, key);
    } catch (...) {
        return default_value;
    }
    if (!value || value->empty()) {
        return default_value;
    }
    std::string_view digits = *value;
    const bool negative = digits.front() == '-';
    if (negative || digits.front() == '+') {
        digits.remove_prefix(1);
    }
    long long number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            break;
        }
        number = number * 10 + (c - '0');
        if (number > static_cast<long long>(INT_MAX) + 1) {
            break;  // saturated below
        }
    }
    number = negative ? -number : number;
    return number > INT_MAX ? INT_MAX : number < INT_MIN ? INT_MIN : static_cast<int>(number);
}

void SettingsStore::Write(std::string_view key, std::string_view value) const {
    try {
        const std::optional<std::string> text =
            WithProfileValue(ReadFileBytes(file_), kSection, key, value);
        if (!text) {
            return;
        }
        std::error_code ignored;
        if (file_.has_parent_path()) {
            std::filesystem::create_directories(file_.parent_path(), ignored);
        }
        WriteFileAtomically(file_, *text);
    } catch (...) {
        // Settings that cannot be saved are not worth interrupting the user for.
    }
}

}  // namespace velandor
