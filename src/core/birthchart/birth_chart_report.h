// The report of the window "公司五行平衡取名法": the company owner's name (strokes, readings, the
// five elements, the five grids) and birth moment (lunar date, the four pillars and their
// elements), with the elements a company name should bring in or leave out.
#pragma once

#include <optional>
#include <string>

#include "shell/questions.h"

namespace velandor {

struct BirthChartInput {
    std::string surname;     // GBK
    std::string given_name;  // GBK
    int year = 0, month = 0, day = 0;
    std::optional<int> hour;  // 0-23; nullopt when the hour list has no selection
};

// The report text, GBK with CR LF line ends. Strip-list characters (ASCII digits, letters and
// punctuation) in the surname are asked about through `questions`; on Yes they are removed from
// input.surname, which the window writes back into its field.
std::string BirthChartReport(BirthChartInput& input, Questions& questions);

// The elements the report names as excessive (4 or more in the tally of the name's and the
// pillars' elements) and as missing (none), GBK in the order 金木水火土; nullopt when the report
// would show no analysis (a name part empty, a date that does not exist or is out of range).
struct ElementBalance {
    std::string excess;
    std::string missing;
};
std::optional<ElementBalance> BirthChartBalance(const BirthChartInput& input);

}  // namespace velandor
