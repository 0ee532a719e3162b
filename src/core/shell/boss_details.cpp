#include "shell/boss_details.h"

#include <tuple>

#include "text/gbk.h"
#include "text/typed_name.h"

namespace velandor {
namespace {

// No adult boss was born this few years ago.
constexpr int kAdultAge = 18;

// Files of earlier versions carry no "生日已选": they wrote the lists' selections on every close,
// chosen or not, so a stored date alone does not tell. Their default was the day of the run that
// wrote it, so a stored date at least 18 years before today was chosen, and a later one is most
// likely that default.
bool StoredDateLooksChosen(const SettingsStore& settings, CivilDate today) {
    for (const char* key : {"选项18", "选项21", "选项22"}) {
        if (settings.Read(Gbk(key), "").empty()) {
            return false;
        }
    }
    const int year = kFirstBirthYear + settings.ReadInt(Gbk("选项18"), 0);
    const int month = settings.ReadInt(Gbk("选项21"), 0) + 1;
    const int day = settings.ReadInt(Gbk("选项22"), 0) + 1;
    return std::tie(year, month, day) <=
           std::make_tuple(today.year - kAdultAge, today.month, today.day);
}

}  // namespace

BossDetails ReadBossDetails(const SettingsStore& settings, CivilDate today) {
    BossDetails boss;
    boss.surname = settings.Read(Gbk("老板姓名1"), "");
    boss.given_name = settings.Read(Gbk("老板姓名2"), "");
    boss.sex = settings.ReadInt(Gbk("选项sx"), 0);
    boss.year_index = settings.ReadInt(Gbk("选项18"), today.year - kFirstBirthYear);
    boss.month_index = settings.ReadInt(Gbk("选项21"), today.month - 1);
    boss.day_index = settings.ReadInt(Gbk("选项22"), today.day - 1);
    boss.hour_index = settings.ReadInt(Gbk("选项23"), 0);
    const std::string chosen = settings.Read(Gbk("生日已选"), "");
    boss.birth_date_chosen =
        chosen.empty() ? StoredDateLooksChosen(settings, today) : chosen != "0";
    return boss;
}

std::vector<std::pair<std::string, std::string>> BossDetailsValues(const BossDetails& boss) {
    return {
        {Gbk("选项18"), std::to_string(boss.year_index)},
        {Gbk("选项21"), std::to_string(boss.month_index)},
        {Gbk("选项22"), std::to_string(boss.day_index)},
        {Gbk("选项23"), std::to_string(boss.hour_index)},
        {Gbk("老板姓名1"), boss.surname},
        {Gbk("老板姓名2"), boss.given_name},
        {Gbk("选项sx"), std::to_string(boss.sex)},
        {Gbk("生日已选"), boss.birth_date_chosen ? "1" : "0"},
    };
}

std::optional<ElementBalance> BossChart(const BossDetails& boss) {
    const auto in_list = [](int index, int size) { return index >= 0 && index < size; };
    if (!boss.birth_date_chosen ||
        !in_list(boss.year_index, kLastBirthYear - kFirstBirthYear + 1) ||
        !in_list(boss.month_index, 12) || !in_list(boss.day_index, 31)) {
        return std::nullopt;
    }
    BirthChartInput birth;
    birth.surname = TrimTypedName(boss.surname);
    birth.given_name = TrimTypedName(boss.given_name);
    birth.year = kFirstBirthYear + boss.year_index;
    birth.month = boss.month_index + 1;
    birth.day = boss.day_index + 1;
    // "未知" leaves the hour pillar out, as the chart window does without an hour.
    if (boss.hour_index >= 0 && boss.hour_index < 24) {
        birth.hour = boss.hour_index;
    }
    return BirthChartBalance(birth);
}

}  // namespace velandor
