#include "access_log.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "request_guard.h"

namespace velandor::server {
namespace {

std::string TimeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

void AccessLog::Write(std::string_view method, std::string_view raw_target, int status,
                      std::size_t bytes, std::optional<double> milliseconds, bool cut) {
    std::string line = TimeStamp();
    line += ' ';
    line += LoggableToken(method);
    line += ' ';
    line += LoggablePath(raw_target);
    line += ' ' + std::to_string(status) + ' ' + std::to_string(bytes) + ' ';
    if (milliseconds) {
        char took[32];
        std::snprintf(took, sizeof took, "%.2fms", *milliseconds);
        line += took;
    } else {
        line += '-';
    }
    if (cut) {
        line += " cut";
    }
    line += '\n';
    WriteLine(line);
}

void AccessLog::Note(std::string_view text) {
    WriteLine(TimeStamp() + ' ' + std::string(text) + '\n');
}

void AccessLog::WriteLine(const std::string& line) {
    const std::lock_guard lock(mutex_);
    out_ << line << std::flush;
}

}  // namespace velandor::server
