// The conditions of the filter window's four pages; only the page that is showing applies.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "charkb/element.h"

namespace velandor {

enum class FilterPage { Elements, Strokes, Pinyin, Text };

// A set of elements, as the ticked boxes 金 木 水 火 土 of one condition.
class ElementSet {
  public:
    ElementSet() = default;
    void Add(Element element) { bits_ |= Bit(element); }
    bool Contains(Element element) const { return (bits_ & Bit(element)) != 0; }
    bool Empty() const { return bits_ == 0; }

  private:
    static std::uint8_t Bit(Element element) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(element));
    }
    std::uint8_t bits_ = 0;
};

struct StrokeRange {
    bool checked = false;
    int from = 1;
    int to = 30;
};

struct PinyinCondition {
    bool checked = false;
    std::string text;  // as typed (GBK); compared in lower case
};

struct FilterConditions {
    FilterPage page = FilterPage::Elements;

    // Page "根据五行筛选": per position the ticked elements (an empty set tests nothing, also when
    // its box is checked); "所有的字必须带五行" and "所有的字不能带五行".
    std::array<ElementSet, 4> position_elements;
    bool require_elements = false;
    ElementSet required_elements;
    bool forbid_elements = false;
    ElementSet forbidden_elements;

    // Page "根据笔画数筛选": Kangxi counts instead of simplified ones ("康熙笔画"), ranges per
    // position and for the body's total; both ends count as inside.
    bool kangxi_strokes = false;
    std::array<StrokeRange, 4> position_strokes;
    StrokeRange total_strokes{false, 1, 60};

    // Page "根据拼音筛选": per position, and "所有的字含拼音" (any character's reading).
    std::array<PinyinCondition, 4> position_pinyin;
    PinyinCondition any_pinyin;

    // Page "根据文字筛选": text the body must contain, letter case ignored.
    std::string contained_text;
};

}  // namespace velandor
