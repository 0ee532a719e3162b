#include "server_options.h"

#include <charconv>
#include <fstream>

namespace velandor::server {

std::string DefaultContentDirectory() {
#ifdef VELANDOR_DEFAULT_CONTENT_DIR
    return VELANDOR_DEFAULT_CONTENT_DIR;
#else
    return "site";
#endif
}

std::string ReadConfigFile(const std::filesystem::path& file, ServerOptions& options,
                           const std::function<bool(std::string_view key)>& given) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return "cannot read the options file " + file.string();
    }
    const auto trim = [](std::string_view text) {
        const std::size_t first = text.find_first_not_of(" \t\r");
        if (first == std::string_view::npos) {
            return std::string_view();
        }
        return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
    };
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const std::string_view text = trim(line);
        if (text.empty() || text.front() == '#') {
            continue;
        }
        const std::size_t equals = text.find('=');
        const std::string where = file.string() + ":" + std::to_string(number) + ": ";
        if (equals == std::string_view::npos) {
            return where + "expected key=value";
        }
        const std::string_view key = trim(text.substr(0, equals));
        const std::string value(trim(text.substr(equals + 1)));
        std::string* target = key == "listen"     ? &options.listen
                              : key == "content"  ? &options.content
                              : key == "database" ? &options.database
                              : key == "release"  ? &options.release
                                                  : nullptr;
        if (target == nullptr) {
            return where + "unknown key \"" + std::string(key) +
                   "\" (known: listen, content, database, release)";
        }
        if (!given(key)) {
            *target = value;
        }
    }
    return {};
}

std::optional<ListenAddress> ParseListenAddress(std::string_view text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size() ||
        text.size() - colon - 1 > 5) {
        return std::nullopt;
    }
    std::string_view host = text.substr(0, colon);
    if (host.front() == '[') {
        if (host.size() < 3 || host.back() != ']') {
            return std::nullopt;
        }
        host = host.substr(1, host.size() - 2);
    } else if (host.find(':') != std::string_view::npos) {
        return std::nullopt;  // an IPv6 address goes in brackets
    }
    ListenAddress address{std::string(host), 0};
    const std::string_view port = text.substr(colon + 1);
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), address.port);
    if (error != std::errc{} || end != port.data() + port.size() || address.port < 0 ||
        address.port > 65535) {
        return std::nullopt;
    }
    return address;
}

std::filesystem::path PathOfOption(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace velandor::server
