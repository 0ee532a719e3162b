#include "charkb/luck.h"

#include <array>
#include <string>

#include "data/builtin_data.h"
#include "data/data_lines.h"
#include "text/gbk.h"

namespace velandor {
namespace {

constexpr int kNumbers = 81;

// LuckTable81 reads "|1|吉|2|凶|...|81|吉|": each number is followed by its verdict. The verdicts
// are kept by number so that a lookup needs no search.
std::array<std::string, kNumbers + 1> LoadVerdicts() {
    std::array<std::string, kNumbers + 1> verdicts;
    data::ForEachDataLine(data::LuckTable81(), [&](std::string_view line) {
        const std::string table = Utf8ToGbk(line).value_or(std::string());
        std::string_view rest = table;
        while (rest.starts_with('|')) {
            rest.remove_prefix(1);
            const int number = data::PopNumber(rest);
            if (!rest.starts_with('|')) {
                break;
            }
            rest.remove_prefix(1);
            const auto end = rest.find('|');
            if (number >= 1 && number <= kNumbers && verdicts[number].empty()) {
                verdicts[number] = rest.substr(0, end);
            }
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
        }
    });
    return verdicts;
}

// The explanation table as the program uses it: GBK with CR LF line ends, cut into the blocks
// between each key "【n】" and the first "【结束】" after it.
class Explanations {
  public:
    Explanations() {
        const std::string gbk = Utf8ToGbk(data::NumberExplanationTable()).value_or(std::string());
        text_.reserve(gbk.size() + gbk.size() / 16);
        for (const char c : gbk) {
            if (c == '\n') {
                text_ += '\r';
            }
            text_ += c;
        }
        const std::string end_mark = *Utf8ToGbk("【结束】");
        for (int n = 1; n <= kNumbers; ++n) {
            const std::string key = *Utf8ToGbk("【" + std::to_string(n) + "】");
            const auto start = text_.find(key);
            if (start == std::string::npos) {
                continue;
            }
            const auto from = start + key.size();
            const auto end = text_.find(end_mark, from);
            blocks_[n] = std::string_view(text_).substr(from, end - from);
        }
    }

    std::string_view Block(int n) const { return n >= 1 && n <= kNumbers ? blocks_[n] : ""; }

  private:
    std::string text_;
    std::array<std::string_view, kNumbers + 1> blocks_{};
};

}  // namespace

int FoldTo81(int number, int max_steps) {
    for (int step = 0; step < max_steps && number > kNumbers; ++step) {
        number -= 80;
    }
    return number;
}

std::string_view LuckVerdict(int number) {
    static const auto verdicts = LoadVerdicts();
    return number >= 1 && number <= kNumbers ? std::string_view(verdicts[number]) : "";
}

int LuckScore(int total) {
    const std::string_view verdict = LuckVerdict(FoldTo81(total, 5));
    if (verdict == "\xBC\xAA") {  // 吉
        return 100;
    }
    if (verdict == "\xB0\xEB\xBC\xAA") {  // 半吉
        return 99;
    }
    if (verdict == "\xD0\xD7") {  // 凶
        return 98;
    }
    return 0;
}

std::string_view NumberExplanation(int number) {
    static const Explanations explanations;
    return explanations.Block(number);
}

}  // namespace velandor
