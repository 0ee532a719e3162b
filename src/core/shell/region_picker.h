// The places of the region picker: the provinces and, per province, its prefecture-level cities,
// read from two built-in texts of SQL insert statements (data/provinces.sql, data/cities.sql). The
// statements are only parsed, never run. Text in and out is GBK.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velandor {

// The province names of the built-in province text in order: of every line containing "insert"
// (case must match), the text between its first apostrophe and the next.
std::vector<std::string> ProvinceNames();

// The city names of a province: the text after the first occurrence of the province name in the
// built-in city text, cut before the first "--"; of every line in it containing "insert", its name
// as above. A province that does not occur in the city text (the four municipalities) has one
// city, itself; an empty province name has none.
std::vector<std::string> CityNames(std::string_view province);

// The region prefix for a picked place: every "省" and then every "市" deleted, at character
// boundaries (江苏省 → 江苏, 石家庄市 → 石家庄, 内蒙古自治区 unchanged).
std::string RegionPrefixOf(std::string_view place);

// The two parsers above over a given GBK text, whose lines may end in LF or CR LF.
std::vector<std::string> ParseProvinceNames(std::string_view province_text);
std::vector<std::string> ParseCityNames(std::string_view city_text, std::string_view province);

}  // namespace velandor
