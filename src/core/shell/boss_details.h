// The company boss as the naming inputs hold him, the birthday group of the settings: his name, sex
// and birth moment, and whether the birth date is one somebody chose rather than the lists'
// first-run default of today, which says nothing about him.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "birthchart/birth_chart_report.h"
#include "birthchart/civil_date.h"
#include "shell/settings_store.h"

namespace velandor {

// The years of the birth year lists.
inline constexpr int kFirstBirthYear = 1949;
inline constexpr int kLastBirthYear = 2030;

struct BossDetails {
    std::string surname;     // GBK, as typed
    std::string given_name;  // GBK, as typed
    int sex = 0;             // 0 男, 1 女
    // Positions in the lists: year - 1949, month - 1, day - 1, the hour (the main window's 24 is
    // "未知"). A position outside its list is no selection.
    int year_index = -1;
    int month_index = -1;
    int day_index = -1;
    int hour_index = 0;
    // The date was chosen in a window, in this run or an earlier one.
    bool birth_date_chosen = false;
};

// The birthday group as stored; a missing date or hour is the first-run default for `today`.
BossDetails ReadBossDetails(const SettingsStore& settings, CivilDate today);

// The birthday group as written, in this order: "选项18", "选项21", "选项22", "选项23",
// "老板姓名1", "老板姓名2", "选项sx", then "生日已选" ("1" once the date was chosen, else "0").
std::vector<std::pair<std::string, std::string>> BossDetailsValues(const BossDetails& boss);

// The element balance of the boss's chart, as the 推荐度 weighs it: only once the date was chosen,
// both name parts are filled in and the date exists.
std::optional<ElementBalance> BossChart(const BossDetails& boss);

}  // namespace velandor
