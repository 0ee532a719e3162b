#include "views/own_list.h"

#include <algorithm>
#include <system_error>

#include "platform/file_io.h"
#include "platform/file_lock.h"
#include "shell/questions.h"
#include "text/gbk.h"
#include "text/gbk_search.h"

namespace velandor {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kClearQuestion =
    "\xCA\xC7\xB7\xF1\xC7\xE5\xBF\xD5\xD7\xD4\xD1\xA1\xC1\xD0\xB1\xED\xA3\xBF";  // 是否清空自选列表？

bool IsUnsafeInFileName(unsigned char b) {
    return b < 0x20 ||
           std::string_view("/\\:*?\"<>|").find(static_cast<char>(b)) != std::string_view::npos;
}

// `text` with every one-byte character that could lead out of the product directory or that a
// Windows file name cannot hold replaced by "_". The walk reads characters exactly as the
// conversion to a path does (GbkToUtf8): a lead byte with a valid trail byte is one character and
// stays whole, even when its trail byte is 0x5C "\" or 0x7C "|"; any other byte is checked alone,
// so a stray lead byte cannot shield the "/" after it.
std::string SafeFileNamePart(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size();) {
        if (DoubleByteIndex(std::string_view(out).substr(i)) >= 0) {
            i += 2;
            continue;
        }
        const auto b = static_cast<unsigned char>(out[i]);
        if (b == '.') {
            const std::size_t run_end = std::min(out.find_first_not_of('.', i), out.size());
            if (run_end - i >= 2) {
                std::fill(out.begin() + static_cast<std::ptrdiff_t>(i),
                          out.begin() + static_cast<std::ptrdiff_t>(run_end), '_');
            }
            i = run_end;
            continue;
        }
        if (IsUnsafeInFileName(b)) {
            out[i] = '_';
        }
        ++i;
    }
    return out;
}

WriteResult WriteEntries(const std::filesystem::path& file,
                         const std::vector<std::string>& entries) {
    std::string text;
    for (const std::string& entry : entries) {
        text.append(entry).append(kLineEnd);
    }
    return WriteFileAtomically(file, text);
}

OwnListChange Written(const WriteResult& written) {
    return {static_cast<bool>(written), written.error};
}

}  // namespace

std::filesystem::path OwnListPath(const std::filesystem::path& product_directory,
                                  std::string_view region_prefix,
                                  std::string_view industry_suffix) {
    std::error_code ignored;
    std::filesystem::create_directories(product_directory, ignored);
    const std::string name =
        SafeFileNamePart(industry_suffix) + "_" + SafeFileNamePart(region_prefix) + "__Name.txt";
    return product_directory / PathFromGbk(name);
}

std::vector<std::string> OwnListEntries(const std::filesystem::path& file) {
    const std::string text = ReadFileBytes(file);
    std::vector<std::string> entries;
    // LF is below 0x40 and never a trail byte, so cutting at it is safe in GBK.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view entry = std::string_view(text).substr(start, end - start);
        if (end < text.size() && !entry.empty() && entry.back() == '\r') {
            entry.remove_suffix(1);
        }
        entries.emplace_back(entry);
        start = end + 1;
    }
    return entries;
}

OwnListChange OwnListAdd(const std::filesystem::path& file, std::string_view body) {
    if (body.find_first_of("\r\n") != std::string_view::npos) {
        return {};
    }
    const FileLock lock(LockFileFor(file));
    if (lock.Error()) {
        return {false, lock.Error()};
    }
    std::string text = ReadFileBytes(file);
    if (FindAtCharBoundary(text, body) != std::string_view::npos) {
        return {};
    }
    // A hand-edited file may lack the final line end; without one the new body would be glued to
    // the last entry.
    if (!text.empty() && text.back() != '\n') {
        text.append(kLineEnd);
    }
    text.append(body).append(kLineEnd);
    return Written(WriteFileAtomically(file, text));
}

OwnListChange OwnListRemove(const std::filesystem::path& file, std::string_view body) {
    const FileLock lock(LockFileFor(file));
    if (lock.Error()) {
        return {false, lock.Error()};
    }
    std::vector<std::string> entries = OwnListEntries(file);
    const auto removed = std::erase(entries, body);
    if (removed == 0) {
        return {};
    }
    return Written(WriteEntries(file, entries));
}

OwnListChange OwnListClear(const std::filesystem::path& file, Questions& questions) {
    if (!questions.AskYesNo(kClearQuestion)) {
        return {};
    }
    const FileLock lock(LockFileFor(file));
    if (lock.Error()) {
        return {false, lock.Error()};
    }
    return Written(WriteFileAtomically(file, ""));
}

}  // namespace velandor
