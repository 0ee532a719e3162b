#include "naming/generator_data.h"

#include <charconv>
#include <map>

#include "data/builtin_data.h"
#include "data/data_lines.h"
#include "text/gbk.h"

namespace velandor {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The double-byte GBK characters of `text`, whitespace skipped; "" with an error for anything else.
bool ReadCharacters(std::string_view utf8, std::string& gbk, std::string& error) {
    while (!utf8.empty()) {
        if (IsBlank(utf8.front())) {
            utf8.remove_prefix(1);
            continue;
        }
        const std::string_view before = utf8;
        const int index = data::PopDoubleByteIndex(utf8);
        if (index < 0) {
            const std::string_view shown = before.substr(0, before.size() - utf8.size());
            error = "\"" + std::string(shown) + "\" is not a Chinese character";
            return false;
        }
        gbk += DoubleByteCode(index);
    }
    return true;
}

bool ReadWords(std::string_view utf8, std::string& gbk, std::string& error) {
    while (!utf8.empty()) {
        const auto start = utf8.find_first_not_of(" \t\r\n");
        if (start == std::string_view::npos) {
            break;
        }
        utf8.remove_prefix(start);
        const auto end = utf8.find_first_of(" \t\r\n");
        const std::string_view word = utf8.substr(0, end);
        utf8.remove_prefix(word.size());
        std::string characters;
        if (!ReadCharacters(word, characters, error)) {
            return false;
        }
        if (characters.size() != 4) {
            error = "\"" + std::string(word) + "\" is not a two-character word";
            return false;
        }
        gbk += characters;
    }
    return true;
}

}  // namespace

GeneratorData BuiltinGeneratorData() {
    GeneratorData data;
    data.two_char_pool =
        Gbk("美汇邦瑞科创智尚恒欧耀辉天诺金亿嘉信康泰新天博冠胜航格联耀翔冠通富盛畅");
    data.char_pool = data.two_char_pool;
    data.word_pool =
        Gbk("富瑞惠科科龙海翔亚辉赛邦天亿科雷恒力润信盛德傲创欧润宝通雷克嘉信康纳科雷远航创梦启邦华"
            "通志扬赛"
            "莱耀康利安永耀梦瑞世鼎微腾世通万德远信金益智远科盛百傲");
    data.names_per_run = 2000;
    return data;
}

GeneratorDataLoad ParseGeneratorPools(std::string_view utf8) {
    // Collect each section's lines first, so sections may come in any order.
    std::map<std::string, std::string, std::less<>> sections;
    std::string current;
    std::string error;
    data::ForEachDataLine(utf8, [&](std::string_view line) {
        if (!error.empty()) {
            return;
        }
        if (line.starts_with('[')) {
            const auto close = line.find(']');
            current = std::string(line.substr(1, close == std::string_view::npos ? 0 : close - 1));
            if (current != "NamesPerRun" && current != "TwoCharPool" && current != "CharPool" &&
                current != "WordPool") {
                error = "unknown section [" + current + "]";
            } else if (sections.contains(current)) {
                error = "section [" + current + "] stands twice";
            }
            sections[current];
            return;
        }
        if (current.empty()) {
            error = "text before the first section";
            return;
        }
        sections[current].append(line).append("\n");
    });

    GeneratorData data;
    for (const char* name : {"NamesPerRun", "TwoCharPool", "CharPool", "WordPool"}) {
        if (error.empty() && !sections.contains(name)) {
            error = std::string("section [") + name + "] is missing";
        }
    }
    if (error.empty()) {
        std::string_view count = sections["NamesPerRun"];
        while (!count.empty() && IsBlank(count.back())) {
            count.remove_suffix(1);
        }
        while (!count.empty() && IsBlank(count.front())) {
            count.remove_prefix(1);
        }
        const auto [end, status] =
            std::from_chars(count.data(), count.data() + count.size(), data.names_per_run);
        if (status != std::errc{} || end != count.data() + count.size() || data.names_per_run < 1) {
            error = "[NamesPerRun] is not a positive number";
        }
    }
    const bool pools_read = error.empty() &&
                            ReadCharacters(sections["TwoCharPool"], data.two_char_pool, error) &&
                            ReadCharacters(sections["CharPool"], data.char_pool, error) &&
                            ReadWords(sections["WordPool"], data.word_pool, error);
    if (pools_read && !data.IsLoaded()) {
        error = "a pool is empty";
    }
    if (!error.empty()) {
        return {BuiltinGeneratorData(), error};
    }
    return {std::move(data), {}};
}

GeneratorDataLoad ShippedGeneratorData() {
    return ParseGeneratorPools(data::GeneratorPools());
}

}  // namespace velandor
