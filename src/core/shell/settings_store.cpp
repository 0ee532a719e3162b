#include "shell/settings_store.h"

#include <climits>
#include <optional>

#include "platform/file_io.h"
#include "platform/file_lock.h"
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

WriteResult SettingsStore::Write(std::string_view key, std::string_view value) const {
    return Write({{std::string(key), std::string(value)}});
}

WriteResult SettingsStore::Write(
    const std::vector<std::pair<std::string, std::string>>& values) const {
    try {
        std::error_code ignored;
        if (file_.has_parent_path()) {
            std::filesystem::create_directories(file_.parent_path(), ignored);
        }
        const FileLock lock(LockFileFor(file_));
        if (lock.Error()) {
            return {lock.Error()};
        }
        std::string text = ReadFileBytes(file_);
        for (const auto& [key, value] : values) {
            std::optional<std::string> changed = WithProfileValue(text, kSection, key, value);
            if (!changed) {
                return {std::make_error_code(std::errc::invalid_argument)};
            }
            text = std::move(*changed);
        }
        return WriteFileAtomically(file_, text);
    } catch (const std::system_error& error) {
        return {error.code()};
    } catch (const std::bad_alloc&) {
        return {std::make_error_code(std::errc::not_enough_memory)};
    }
}

}  // namespace velandor
