#include "birthchart_command.h"

#include <CLI/App.hpp>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "birthchart/birth_chart_report.h"
#include "console_text.h"
#include "text/gbk.h"

namespace velandor::cli {
namespace {

struct BirthChartOptions {
    std::string surname, given, date;
    int hour = 0;
    bool hour_given = false;
    bool yes = false;
};

// Answers the question about non-Chinese characters from --yes / --no and says on stderr what
// it answered, as `generate` does.
class TerminalQuestions : public Questions {
  public:
    explicit TerminalQuestions(bool yes) : yes_(yes) {}

    bool AskYesNo(std::string_view question) override {
        std::cerr << GbkToUtf8(question) << (yes_ ? " yes\n" : " no\n");
        return yes_;
    }

  private:
    bool yes_;
};

// "YYYY-MM-DD" into year, month and day; the date itself is judged by the report.
bool ParseDate(const std::string& text, BirthChartInput& input) {
    int* const parts[] = {&input.year, &input.month, &input.day};
    std::size_t pos = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t start = pos;
        int value = 0;
        while (pos < text.size() && pos - start < 4 && text[pos] >= '0' && text[pos] <= '9') {
            value = value * 10 + (text[pos++] - '0');
        }
        if (pos == start || (i == 0 && pos - start != 4) || (i > 0 && pos - start > 2)) {
            return false;
        }
        *parts[i] = value;
        if (i < 2 && (pos >= text.size() || text[pos++] != '-')) {
            return false;
        }
    }
    return pos == text.size();
}

void PrintReport(const BirthChartOptions& options) {
    BirthChartInput input;
    input.surname = NameArgumentToGbk(options.surname, "--surname");
    input.given_name = NameArgumentToGbk(options.given, "--given");
    if (!ParseDate(options.date, input)) {
        std::cerr << "velandor-cli: --date wants YYYY-MM-DD, not " << options.date << '\n';
        throw CLI::RuntimeError(1);
    }
    if (options.hour_given) {
        input.hour = options.hour;
    }
    TerminalQuestions questions(options.yes);
    std::string report = GbkToUtf8(BirthChartReport(input, questions));
    std::string out;
    out.reserve(report.size() + 1);
    for (const char c : report) {
        if (c != '\r') {
            out += c;
        }
    }
    if (out.empty() || out.back() != '\n') {
        out += '\n';
    }
    std::cout << out;
}

}  // namespace

void AddBirthChartCommand(CLI::App& app) {
    auto options = std::make_shared<BirthChartOptions>();
    CLI::App* command = app.add_subcommand(
        "birthchart",
        "The report of 公司五行平衡取名法: the owner's name and birth moment (Beijing time), "
        "their five elements and the elements a company name should add or avoid");
    command->add_option("--surname", options->surname, "The owner's surname")->required();
    command->add_option("--given", options->given, "The owner's given name")->required();
    command->add_option("--date", options->date, "Birth date YYYY-MM-DD (1900-2100)")->required();
    CLI::Option* hour =
        command->add_option("--hour", options->hour, "Birth hour 0-23 (leave out when unknown)")
            ->check(CLI::Range(0, 23));
    CLI::Option* yes =
        command->add_flag("--yes", options->yes,
                          "Answer Yes to the question about non-Chinese characters in the "
                          "surname (remove them)");
    command->add_flag("--no")
        ->description("Answer No: keep the surname as typed (the default)")
        ->excludes(yes);
    command->callback([options, hour] {
        options->hour_given = hour->count() > 0;
        PrintReport(*options);
    });
}

}  // namespace velandor::cli
