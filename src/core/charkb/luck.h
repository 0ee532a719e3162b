// The 81-number luck of stroke numerology.
#pragma once

#include <string_view>

namespace velandor {

// `number` reduced by 80 as long as it is above 81, at most `max_steps` times:
// FoldTo81(162, 5) is 82 - 80 = 2; FoldTo81(562, 5) stays above 81.
int FoldTo81(int number, int max_steps);

// The verdict of LuckTable81 for a number 1..81 as GBK text: "吉", "半吉" or "凶"; "" for any
// other.
std::string_view LuckVerdict(int number);

// The score of a stroke total after folding with at most five steps: 100 for 吉, 99 for 半吉,
// 98 for 凶, 0 when the folded number has no verdict (0, negative, or still above 81: 482 and up).
int LuckScore(int total);

// The HTML explanation block of a number 1..81 (GBK, CR LF line ends) with the placeholders
// "显示公司名称" and "显示笔画数" still in it; "" for any other number. Callers fold first.
std::string_view NumberExplanation(int number);

}  // namespace velandor
