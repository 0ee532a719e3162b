#include "byte_ranges.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "text/trim.h"

namespace velandor::server {
namespace {

constexpr std::uint64_t kHuge = std::numeric_limits<std::uint64_t>::max();

// Decimal digits; a number beyond 64 bits is taken as the largest (it lies past any answer).
std::optional<std::uint64_t> Number(std::string_view digits) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        value = value > (kHuge - digit) / 10 ? kHuge : value * 10 + digit;
    }
    return value;
}

}  // namespace

RangeChoice ChooseRange(std::string_view header, std::uint64_t size) {
    header = TrimSpaceAndTab(header);
    constexpr std::string_view kUnit = "bytes=";
    if (header.size() < kUnit.size()) {
        return {};
    }
    for (std::size_t i = 0; i < kUnit.size(); ++i) {
        const char c = header[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c) != kUnit[i]) {
            return {};
        }
    }
    const std::string_view ranges = TrimSpaceAndTab(header.substr(kUnit.size()));
    if (ranges.find(',') != std::string_view::npos) {
        return {};
    }
    const std::size_t dash = ranges.find('-');
    if (dash == std::string_view::npos) {
        return {};
    }
    const std::string_view left = TrimSpaceAndTab(ranges.substr(0, dash));
    const std::string_view right = TrimSpaceAndTab(ranges.substr(dash + 1));
    if (left.empty()) {
        const auto suffix = Number(right);
        if (!suffix) {
            return {};
        }
        if (*suffix == 0 || size == 0) {
            return {RangeChoice::Unsatisfiable};
        }
        return {RangeChoice::Part, size - std::min(*suffix, size), size - 1};
    }
    const auto first = Number(left);
    const auto last = right.empty() ? std::optional<std::uint64_t>(kHuge) : Number(right);
    if (!first || !last || *last < *first) {
        return {};
    }
    if (*first >= size) {
        return {RangeChoice::Unsatisfiable};
    }
    return {RangeChoice::Part, *first, std::min(*last, size - 1)};
}

}  // namespace velandor::server
