#include "request_guard.h"

#include <algorithm>

#include "text/percent_encoding.h"

namespace velandor::server {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool IsControl(unsigned char b) {
    return b < 0x20 || b == 0x7F;
}

// Percent-decodes `text`; false on a malformed escape.
bool PercentDecode(std::string_view text, bool plus_is_space, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            if (i + 2 >= text.size()) {
                return false;
            }
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) {
                return false;
            }
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else if (c == '+' && plus_is_space) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return true;
}

}  // namespace

Target ParseTarget(std::string_view raw_target) {
    Target target;
    if (raw_target.size() > kMaxTargetLength) {
        target.status = 414;
        return target;
    }
    const std::size_t question = raw_target.find('?');
    const std::string_view raw_path = raw_target.substr(0, question);
    if (question != std::string_view::npos) {
        target.query = std::string(raw_target.substr(question + 1));
        if (target.query.size() > kMaxQueryLength) {
            target.status = 414;
            return target;
        }
    }
    if (!raw_path.starts_with('/')) {
        target.status = 400;
        return target;
    }
    for (const char c : raw_target) {
        if (IsControl(static_cast<unsigned char>(c)) || c == '\\' || c == ' ') {
            target.status = 400;
            return target;
        }
    }
    if (!PercentDecode(raw_path, false, target.path)) {
        target.status = 400;
        return target;
    }
    // Decoded, the path must hold no more separators than it showed: %2f %5c stay refused, and so
    // does any control byte that an escape brought in (%00 %0a).
    for (const char c : target.path) {
        if (c == '\\' || IsControl(static_cast<unsigned char>(c))) {
            target.status = 400;
            return target;
        }
    }
    if (std::count(target.path.begin(), target.path.end(), '/') !=
        std::count(raw_path.begin(), raw_path.end(), '/')) {
        target.status = 400;
        return target;
    }
    // Segments: none empty but the last (a trailing "/"), none "." or "..".
    std::string_view rest = std::string_view(target.path).substr(1);
    while (true) {
        const std::size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        if (segment == "." || segment == ".." ||
            (segment.empty() && slash != std::string_view::npos)) {
            target.status = 400;
            return target;
        }
        if (slash == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(slash + 1);
    }
    return target;
}

bool ParseQuery(std::string_view query, std::vector<std::pair<std::string, std::string>>& out) {
    out.clear();
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query.remove_prefix(amp == std::string_view::npos ? query.size() : amp + 1);
        if (pair.empty()) {
            continue;
        }
        const std::size_t equals = pair.find('=');
        std::string name, value;
        if (!PercentDecode(pair.substr(0, equals), true, name) ||
            !PercentDecode(
                equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1),
                true, value)) {
            out.clear();
            return false;
        }
        out.emplace_back(std::move(name), std::move(value));
    }
    return true;
}

std::string QueryValue(const std::vector<std::pair<std::string, std::string>>& pairs,
                       std::string_view name) {
    for (const auto& [key, value] : pairs) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name.front() == '.') {
        return false;
    }
    for (const char c : name) {
        if (c == '/' || c == '\\' || IsControl(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

namespace {

// Printable ASCII as it is, every other byte as %XX, cut after `limit` bytes with "...".
std::string Escaped(std::string_view text, std::size_t limit) {
    if (text.empty()) {
        return "-";
    }
    std::string out;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b > 0x20 && b < 0x7F) {
            out += c;
        } else {
            AppendPercentEscape(out, b);
        }
        if (out.size() >= limit) {
            out += "...";
            break;
        }
    }
    return out;
}

}  // namespace

std::string LoggablePath(std::string_view raw_target) {
    return Escaped(raw_target.substr(0, raw_target.find('?')), 256);
}

std::string LoggableToken(std::string_view word) {
    return Escaped(word, 16);
}

}  // namespace velandor::server
