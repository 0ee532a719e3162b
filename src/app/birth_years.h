// The birth years the windows offer for the boss's birth chart.
#pragma once

namespace velandor::app {

inline constexpr int kFirstBirthYear = 1949;
inline constexpr int kLastBirthYear = 2030;

}  // namespace velandor::app
