// TradeNameOf: the 字号 of a registered company name.

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "registry/code_points.h"
#include "registry/name_registry.h"
#include "shell/region_picker.h"
#include "text/gbk.h"

namespace velandor::server {
namespace {

using Text = std::u32string;

// Organisation forms that end a registered name. Longer forms come first so that 股份有限公司 is
// dropped whole rather than as 公司.
constexpr std::array<std::u32string_view, 14> kOrganisationForms = {
    U"股份有限公司", U"有限责任公司", U"股份合作公司", U"有限公司", U"分公司", U"总公司", U"公司",
    U"集团",         U"工作室",       U"事务所",       U"中心",     U"商行",   U"厂",     U"店",
};

// Industry phrases that stand between the 字号 and the organisation form. Kept short on purpose:
// the common trades of small companies, longer phrases before the shorter ones they end in.
constexpr std::array<std::u32string_view, 50> kIndustryPhrases = {
    U"信息技术", U"网络科技", U"电子商务", U"文化传媒", U"生物科技", U"管理咨询", U"企业管理",
    U"建筑工程", U"装饰工程", U"国际贸易", U"进出口",   U"房地产",   U"新能源",   U"科技",
    U"软件",     U"贸易",     U"商贸",     U"实业",     U"投资",     U"咨询",     U"传媒",
    U"广告",     U"建筑",     U"工程",     U"建设",     U"装饰",     U"物流",     U"餐饮",
    U"服饰",     U"食品",     U"电子",     U"机械",     U"设备",     U"化工",     U"医药",
    U"教育",     U"环保",     U"置业",     U"物业",     U"汽车",     U"技术",     U"信息",
    U"网络",     U"文化",     U"旅游",     U"农业",     U"超市",     U"市场",     U"管理",
    U"服务",
};

// Words in which 市 or 区 is no region marker: the marker at `i` is skipped when one of these
// starts or ends there.
constexpr std::array<std::u32string_view, 6> kNotRegionWords = {
    U"市场", U"市政", U"超市", U"门市", U"区块", U"社区",
};

constexpr std::size_t kRegionMarkerReach = 9;  // a marker counts within the first 9 characters
constexpr std::size_t kMinimumTradeName = 2;

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::u32string_view text) const {
        return std::hash<std::u32string_view>{}(text);
    }
};

// The provinces and prefecture-level cities of the region picker, in full and short.
struct Places {
    std::unordered_set<Text, TextHash, std::equal_to<>> names;
    std::size_t longest = 0;

    Places() {
        const auto add = [&](const Text& name) {
            if (name.size() >= 2) {
                names.insert(name);
                longest = std::max(longest, name.size());
            }
        };
        const auto add_gbk = [&](const std::string& gbk) {
            Text full;
            if (!DecodeUtf8(GbkToUtf8(gbk), full)) {
                return;
            }
            add(full);
            for (const std::u32string_view ending : {U"省", U"市", U"特别行政区", U"自治区"}) {
                if (full.size() > ending.size() && full.ends_with(ending)) {
                    add(full.substr(0, full.size() - ending.size()));
                }
            }
        };
        for (const std::string& province : ProvinceNames()) {
            add_gbk(province);
            for (const std::string& city : CityNames(province)) {
                add_gbk(city);
            }
        }
        // The autonomous regions by their usual short names (广西壮族自治区 → 广西).
        for (const std::u32string_view short_name :
             {U"内蒙古", U"广西", U"西藏", U"宁夏", U"新疆"}) {
            add(Text(short_name));
        }
    }
};

const Places& KnownPlaces() {
    static const Places places;
    return places;
}

bool EndsWith(std::u32string_view text, std::u32string_view ending) {
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

// Step 1: drops every balanced parenthesised part, full-width or ASCII.
Text WithoutParentheses(const Text& text) {
    Text out;
    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t open = text[i];
        if (open == U'（' || open == U'(') {
            const char32_t close = open == U'（' ? U'）' : U')';
            const std::size_t end = text.find(close, i + 1);
            if (end != Text::npos) {
                i = end + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// Steps 2 and 3: the text without the organisation forms and industry phrases at its end, keeping
// at least `keep_forms` characters while dropping forms and `keep_phrases` while dropping phrases.
std::u32string_view WithoutEndings(std::u32string_view text, std::size_t keep_forms = 1,
                                   std::size_t keep_phrases = kMinimumTradeName) {
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (const std::u32string_view form : kOrganisationForms) {
            if (text.size() >= form.size() + keep_forms && EndsWith(text, form)) {
                text.remove_suffix(form.size());
                dropped = true;
                break;
            }
        }
    }
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (const std::u32string_view phrase : kIndustryPhrases) {
            if (text.size() >= phrase.size() + keep_phrases && EndsWith(text, phrase)) {
                text.remove_suffix(phrase.size());
                dropped = true;
                break;
            }
        }
    }
    return text;
}

// Whether `text` has words of its own besides organisation forms and industry phrases.
bool HasOwnWords(std::u32string_view text) {
    return !WithoutEndings(text, 0, 0).empty();
}

bool IsRegionMarker(std::u32string_view text, std::size_t i) {
    const char32_t c = text[i];
    if (c != U'省' && c != U'市' && c != U'区' && c != U'县') {
        return false;
    }
    for (const std::u32string_view word : kNotRegionWords) {
        if (text.substr(i).starts_with(word)) {
            return false;
        }
        if (i + 1 >= word.size() && text.substr(i + 1 - word.size(), word.size()) == word) {
            return false;
        }
    }
    return true;
}

// Step 4: the length of the next region piece at `start`, or 0.
std::size_t RegionPieceAt(std::u32string_view text, std::size_t start) {
    const Places& places = KnownPlaces();
    const std::size_t longest = std::min(places.longest, text.size() - start);
    for (std::size_t length = longest; length >= 2; --length) {
        if (places.names.contains(text.substr(start, length))) {
            return length;
        }
    }
    const std::size_t reach = std::min(kRegionMarkerReach, text.size());
    for (std::size_t i = start + 1; i < reach; ++i) {
        if (IsRegionMarker(text, i)) {
            return i + 1 - start;
        }
    }
    return 0;
}

}  // namespace

std::string TradeNameOf(std::string_view name_utf8) {
    Text decoded;
    if (!DecodeUtf8(name_utf8, decoded)) {
        return {};
    }
    const Text text = WithoutParentheses(decoded);
    const std::u32string_view all = text;
    std::size_t start = 0;
    while (start < all.size()) {
        const std::size_t piece = RegionPieceAt(all, start);
        if (piece == 0 || !HasOwnWords(all.substr(start + piece))) {
            break;
        }
        start += piece;
    }
    return EncodeUtf8(WithoutEndings(all.substr(start)));
}

}  // namespace velandor::server
