#include "birthchart/day_gods.h"

#include <array>
#include <string>

#include "birthchart/lunar_calendar.h"
#include "birthchart/sexagenary.h"
#include "text/gbk.h"

namespace velandor {
namespace {

// The GBK names, made once.
const std::array<std::string, 12>& DayGodNames() {
    static const std::array<std::string, 12> names{
        Gbk("青龙"), Gbk("明堂"), Gbk("天刑"), Gbk("朱雀"), Gbk("金匮"), Gbk("天德"),
        Gbk("白虎"), Gbk("玉堂"), Gbk("天牢"), Gbk("玄武"), Gbk("司命"), Gbk("勾陈")};
    return names;
}

// The branch 0-11 of a pillar's second character, -1 when it is none.
int BranchOfPillar(std::string_view pillar) {
    if (pillar.size() != 4) {
        return -1;
    }
    for (int branch = 0; branch < 12; ++branch) {
        if (pillar.substr(2) == BranchText(branch)) {
            return branch;
        }
    }
    return -1;
}

}  // namespace

int DayGodOf(const CivilDate& date) {
    if (!IsCalendarDate(date)) {
        return -1;
    }
    // The month in force at the end of the day, so that a term's day belongs to its new month;
    // the day pillar at noon, clear of the 23:00 change.
    const int month_branch =
        BranchOfPillar(FourPillarsOf({date.year, date.month, date.day, 23, 59}).month);
    const int day_branch =
        BranchOfPillar(FourPillarsOf({date.year, date.month, date.day, 12, 0}).day);
    if (month_branch < 0 || day_branch < 0) {
        return -1;
    }
    // 寅 (2) months put 青龙 on 子 (0) days, and every month after moves it two branches on.
    const int green_dragon = ((month_branch - 2) * 2 % 12 + 12) % 12;
    return ((day_branch - green_dragon) % 12 + 12) % 12;
}

std::string_view DayGodName(int god) {
    return god >= 0 && god < 12 ? std::string_view(DayGodNames()[static_cast<std::size_t>(god)])
                                : std::string_view();
}

bool IsYellowPathGod(int god) {
    return god == 0 || god == 1 || god == 4 || god == 5 || god == 7 || god == 10;
}

}  // namespace velandor
