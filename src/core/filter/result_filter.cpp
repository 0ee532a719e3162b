#include "filter/result_filter.h"

#include <algorithm>

#include "charkb/kangxi_strokes.h"
#include "charkb/pinyin.h"
#include "charkb/simplified_strokes.h"
#include "naming/run_frame.h"
#include "text/gbk_search.h"
#include "text/lines.h"
#include "text/units.h"

namespace velandor {
namespace {

std::vector<std::string_view> CharactersOf(std::string_view body) {
    const GbkCharacters walk(body);
    return {walk.begin(), walk.end()};
}

bool PassesElements(const std::vector<std::string_view>& characters, const FilterConditions& c) {
    ElementSet present;
    for (std::size_t j = 0; j < characters.size(); ++j) {
        const Element element = ElementKindOf(characters[j]);
        if (j < 4 && !c.position_elements[j].Empty() && !c.position_elements[j].Contains(element)) {
            return false;
        }
        present.Add(element);
    }
    for (const Element element :
         {Element::Metal, Element::Wood, Element::Water, Element::Fire, Element::Earth}) {
        if (c.require_elements && c.required_elements.Contains(element) &&
            !present.Contains(element)) {
            return false;
        }
        if (c.forbid_elements && c.forbidden_elements.Contains(element) &&
            present.Contains(element)) {
            return false;
        }
    }
    return true;
}

bool InRange(const StrokeRange& range, int strokes) {
    return range.from <= strokes && strokes <= range.to;
}

bool PassesStrokes(const std::vector<std::string_view>& characters, const FilterConditions& c) {
    int total = 0;
    for (std::size_t j = 0; j < characters.size(); ++j) {
        const int strokes =
            c.kangxi_strokes ? KangxiStrokes(characters[j]) : SimplifiedStrokes(characters[j]);
        if (j < 4 && c.position_strokes[j].checked && !InRange(c.position_strokes[j], strokes)) {
            return false;
        }
        total += strokes;
    }
    return !c.total_strokes.checked || InRange(c.total_strokes, total);
}

// Every reading of a character counts, so that a search for zhang finds 长 (main reading chang);
// a character without a reading reads as the empty text.
bool PassesPinyin(const std::vector<std::string_view>& characters, const FilterConditions& c) {
    std::string readings = "|";
    for (std::size_t j = 0; j < characters.size(); ++j) {
        std::vector<std::string> own = PinyinReadingsOf(characters[j]);
        if (own.empty()) {
            own.emplace_back();
        }
        if (j < 4 && c.position_pinyin[j].checked &&
            std::ranges::find(own, AsciiLower(c.position_pinyin[j].text)) == own.end()) {
            return false;
        }
        for (const std::string& pinyin : own) {
            readings.append(pinyin).append("|");
        }
    }
    if (!c.any_pinyin.checked) {
        return true;
    }
    const std::string wanted = "|" + AsciiLower(c.any_pinyin.text) + "|";
    return FindAtCharBoundary(readings, wanted, 0, /*ignore_ascii_case=*/true) != std::string::npos;
}

bool PassesText(std::string_view body, const FilterConditions& c) {
    if (c.contained_text.empty()) {
        return !body.empty();
    }
    return FindAtCharBoundary(body, c.contained_text, 0, /*ignore_ascii_case=*/true) !=
           std::string_view::npos;
}

}  // namespace

bool PassesFilter(std::string_view body, const FilterConditions& conditions) {
    switch (conditions.page) {
        case FilterPage::Elements:
            return PassesElements(CharactersOf(body), conditions);
        case FilterPage::Strokes:
            return PassesStrokes(CharactersOf(body), conditions);
        case FilterPage::Pinyin:
            return PassesPinyin(CharactersOf(body), conditions);
        case FilterPage::Text:
            return PassesText(body, conditions);
    }
    return true;
}

std::string FilterBodies(std::string_view generated_bodies, const FilterConditions& conditions,
                         const std::function<void(int)>& progress) {
    const std::vector<std::string_view> bodies = CrLfLines(generated_bodies);
    std::string kept;
    int shown = -1;
    for (std::size_t number = 1; number <= bodies.size(); ++number) {
        const int position = static_cast<int>(number * 100 / bodies.size());
        if (progress && position != shown) {
            shown = position;
            progress(position);
        }
        if (PassesFilter(bodies[number - 1], conditions)) {
            kept.append(bodies[number - 1]).append("\r\n");
        }
    }
    return kept;
}

void RunFilterRebuild(std::string_view kept_bodies, std::string_view region_prefix,
                      std::string_view industry_suffix, const RecommendInputs& inputs,
                      RunFrontEnd& front_end, std::stop_token stop) {
    front_end.RunStarted();
    RunFrame run(front_end, stop);
    run.Prepare(region_prefix, industry_suffix, inputs);
    const std::vector<std::string_view> bodies = CrLfLines(kept_bodies);
    const int count = static_cast<int>(bodies.size());
    for (int number = 1; number <= count; ++number) {
        if (run.StopRequested()) {
            return;
        }
        run.ShowAttempt(number, count);
        run.Append(bodies[static_cast<std::size_t>(number - 1)]);
    }
    run.End();
}

}  // namespace velandor
