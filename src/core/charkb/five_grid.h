// The five grids of a personal name, after Kangxi stroke counts.
#pragma once

#include <string>
#include <string_view>

namespace velandor {

struct FiveGrid {
    int heaven = 0;             // 天格
    int person = 0;             // 人格
    int earth = 0;              // 地格
    int outer = 0;              // 外格
    int total = 0;              // 总格
    std::string three_talents;  // 三才: the elements of heaven, person and earth, GBK
};

// The element of a grid number by its last digit: 1 2 木, 3 4 火, 5 6 土, 7 8 金, 9 0 水;
// "未" for a negative number. GridElement(21) is "木".
std::string_view GridElement(int number);

// The five grids of a surname of one or two characters and a given name of one to three characters
// (GBK, walked by characters): 王 (4) and 一 (1) give heaven 5, person 5, earth 2, outer 2, total
// 5, 土土木. A name part of another length, or one holding a one-byte character, counts as 0
// throughout.
FiveGrid FiveGridOf(std::string_view surname, std::string_view given_name);

}  // namespace velandor
