#include "shell/region_picker.h"

#include <map>

#include "data/builtin_data.h"
#include "text/gbk.h"
#include "text/gbk_search.h"
#include "text/lines.h"

namespace velandor {
namespace {

// The names of the insert lines of `text`: the text between the first apostrophe and the next.
// A line without two apostrophes names nothing. The apostrophe is ASCII and never the trail byte
// of a double-byte GBK character, but the search keeps to character boundaries all the same.
std::vector<std::string> InsertedNames(std::string_view text) {
    std::vector<std::string> names;
    for (const std::string_view line : Lines(text)) {
        if (FindAtCharBoundary(line, "insert") == std::string_view::npos) {
            continue;
        }
        const auto open = FindAtCharBoundary(line, "'");
        if (open == std::string_view::npos) {
            continue;
        }
        const auto close = FindAtCharBoundary(line, "'", open + 1);
        if (close == std::string_view::npos) {
            continue;
        }
        names.emplace_back(line.substr(open + 1, close - open - 1));
    }
    return names;
}

// The built-in texts in GBK, with the cities of every listed province worked out once.
struct RegionTables {
    std::string city_text = Gbk(data::CityText());
    std::vector<std::string> provinces = ParseProvinceNames(Gbk(data::ProvinceText()));
    std::map<std::string, std::vector<std::string>, std::less<>> cities_of;

    RegionTables() {
        for (const std::string& province : provinces) {
            cities_of.emplace(province, ParseCityNames(city_text, province));
        }
    }
};

const RegionTables& Tables() {
    static const RegionTables tables;
    return tables;
}

}  // namespace

std::vector<std::string> ParseProvinceNames(std::string_view province_text) {
    return InsertedNames(province_text);
}

std::vector<std::string> ParseCityNames(std::string_view city_text, std::string_view province) {
    if (province.empty()) {
        return {};
    }
    const auto at = FindAtCharBoundary(city_text, province);
    if (at == std::string_view::npos) {
        return {std::string(province)};
    }
    std::string_view block = city_text.substr(at + province.size());
    block = block.substr(0, FindAtCharBoundary(block, "--"));
    return InsertedNames(block);
}

std::vector<std::string> ProvinceNames() {
    return Tables().provinces;
}

std::vector<std::string> CityNames(std::string_view province) {
    const RegionTables& tables = Tables();
    if (const auto found = tables.cities_of.find(province); found != tables.cities_of.end()) {
        return found->second;
    }
    return ParseCityNames(tables.city_text, province);
}

std::string RegionPrefixOf(std::string_view place) {
    static const std::string province_mark = Gbk("省");
    static const std::string city_mark = Gbk("市");
    return RemoveAll(RemoveAll(place, province_mark), city_mark);
}

}  // namespace velandor
