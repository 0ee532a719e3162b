#include "filter_command.h"

#include <CLI/App.hpp>
#include <array>
#include <iostream>
#include <memory>
#include <set>
#include <string>

#include "console_text.h"
#include "filter/result_filter.h"
#include "text/gbk.h"
#include "text/units.h"

namespace velandor::cli {
namespace {

struct FilterOptions {
    std::array<std::string, 4> elements;
    std::string all_elements, no_elements;
    std::string strokes;
    std::array<std::string, 4> ranges;
    std::string total;
    std::array<std::string, 4> pinyin;
    std::string any_pinyin;
    std::string contains;
};

[[noreturn]] void Refuse(const std::string& message) {
    std::cerr << "velandor-cli filter: " << message << '\n';
    throw CLI::RuntimeError(1);
}

ElementSet ParseElements(const std::string& utf8, const std::string& option) {
    ElementSet set;
    const std::string gbk = ArgumentToGbk(utf8, option);
    for (const std::string_view character : GbkCharacters(gbk)) {
        const Element element = character.size() == 2 ? ElementKindOf(character) : Element::Unknown;
        const bool is_element_name =
            element != Element::Unknown && ElementText(element) == character;
        if (!is_element_name) {
            Refuse(option + " takes the characters 金 木 水 火 土");
        }
        set.Add(element);
    }
    return set;
}

StrokeRange ParseRange(const std::string& text, const std::string& option) {
    StrokeRange range{true, 0, 0};
    const auto dash = text.find('-');
    try {
        std::size_t from_end = 0;
        std::size_t to_end = 0;
        range.from = std::stoi(text.substr(0, dash), &from_end);
        range.to = std::stoi(text.substr(dash + 1), &to_end);
        if (dash == std::string::npos || from_end != dash || dash + 1 + to_end != text.size()) {
            Refuse(option + " takes a range such as 8-12");
        }
    } catch (const std::logic_error&) {
        Refuse(option + " takes a range such as 8-12");
    }
    return range;
}

FilterConditions ConditionsOf(const FilterOptions& o, const CLI::App& command) {
    // The window tests one page at a time; options of two pages cannot both apply.
    const std::array<std::pair<FilterPage, std::vector<std::string>>, 4> pages{{
        {FilterPage::Elements,
         {"--elements1", "--elements2", "--elements3", "--elements4", "--all-elements",
          "--no-elements"}},
        {FilterPage::Strokes,
         {"--strokes", "--range1", "--range2", "--range3", "--range4", "--total"}},
        {FilterPage::Pinyin, {"--pinyin1", "--pinyin2", "--pinyin3", "--pinyin4", "--any-pinyin"}},
        {FilterPage::Text, {"--contains"}},
    }};
    FilterConditions c;
    std::set<FilterPage> used;
    for (const auto& [page, options] : pages) {
        for (const std::string& option : options) {
            if (command.count(option) > 0) {
                used.insert(page);
                c.page = page;
            }
        }
    }
    if (used.size() > 1) {
        Refuse("conditions of one page only: elements, strokes, pinyin or --contains");
    }
    const auto given = [&](const std::string& option) { return command.count(option) > 0; };
    for (std::size_t k = 0; k < 4; ++k) {
        const std::string n = std::to_string(k + 1);
        if (given("--elements" + n)) {
            c.position_elements[k] = ParseElements(o.elements[k], "--elements" + n);
        }
        if (given("--range" + n)) {
            c.position_strokes[k] = ParseRange(o.ranges[k], "--range" + n);
        }
        if (given("--pinyin" + n)) {
            c.position_pinyin[k] = {true, ArgumentToGbk(o.pinyin[k], "--pinyin" + n)};
        }
    }
    if (given("--all-elements")) {
        c.require_elements = true;
        c.required_elements = ParseElements(o.all_elements, "--all-elements");
    }
    if (given("--no-elements")) {
        c.forbid_elements = true;
        c.forbidden_elements = ParseElements(o.no_elements, "--no-elements");
    }
    c.kangxi_strokes = o.strokes == "kangxi";
    if (given("--total")) {
        c.total_strokes = ParseRange(o.total, "--total");
    }
    if (given("--any-pinyin")) {
        c.any_pinyin = {true, ArgumentToGbk(o.any_pinyin, "--any-pinyin")};
    }
    c.contained_text = ArgumentToGbk(o.contains, "--contains");
    return c;
}

void Filter(const FilterOptions& options, const CLI::App& command) {
    const FilterConditions conditions = ConditionsOf(options, command);
    // Bodies one a line, as GeneratedBodies holds them: CR LF after each.
    std::string bodies;
    for (const std::string& body : StandardInputLinesToGbk()) {
        bodies.append(body).append("\r\n");
    }
    std::string kept = FilterBodies(bodies, conditions);
    std::erase(kept, '\r');  // bodies hold no CR of their own: the input lines were cut at LF
    PrintGbk(kept);
}

}  // namespace

void AddFilterCommand(CLI::App& app) {
    auto o = std::make_shared<FilterOptions>();
    CLI::App* filter = app.add_subcommand(
        "filter",
        "Keep the bodies (one a line on standard input) that pass the conditions of one page");
    for (std::size_t k = 0; k < 4; ++k) {
        const std::string n = std::to_string(k + 1);
        filter->add_option("--elements" + n, o->elements[k],
                           "Character " + n + " must have one of these elements, e.g. 金木");
    }
    filter->add_option("--all-elements", o->all_elements, "The body must have all these elements");
    filter->add_option("--no-elements", o->no_elements,
                       "The body must have none of these elements");
    filter->add_option("--strokes", o->strokes, "Count simplified (default) or kangxi strokes")
        ->check(CLI::IsMember({"simplified", "kangxi"}));
    for (std::size_t k = 0; k < 4; ++k) {
        const std::string n = std::to_string(k + 1);
        filter->add_option("--range" + n, o->ranges[k],
                           "Strokes of character " + n + ", e.g. 8-12");
    }
    filter->add_option("--total", o->total, "Strokes of the whole body, e.g. 20-30");
    for (std::size_t k = 0; k < 4; ++k) {
        const std::string n = std::to_string(k + 1);
        filter->add_option("--pinyin" + n, o->pinyin[k], "Pinyin of character " + n + ", e.g. jin");
    }
    filter->add_option("--any-pinyin", o->any_pinyin, "Some character must read so, e.g. hai");
    filter->add_option("--contains", o->contains, "Text the body must contain");
    filter->callback([o, filter] { Filter(*o, *filter); });
}

}  // namespace velandor::cli
