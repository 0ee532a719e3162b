#include "naming/combination.h"

#include <array>
#include <unordered_set>

#include "naming/input_cleaning.h"
#include "naming/run_frame.h"
#include "platform/file_io.h"
#include "text/gbk.h"
#include "text/gbk_search.h"
#include "text/hanzi_units.h"
#include "text/units.h"

namespace velandor {
namespace {

// Removed from the input after the strip list, in this order: the CR LF pair, then single marks.
constexpr std::string_view kLineBreak = "\r\n";
const std::unordered_set<std::string>& PunctuationMarks() {
    static const std::unordered_set<std::string> marks = [] {
        std::unordered_set<std::string> gbk;
        for (const char* mark :
             {" ", "”",  "“",  "、", "。", "，", "；", "：", ".",  "《", "》", "\"", "’", "'",
              "<", ">",  "[",  "]",  "『", "』", "【", "】", "{",  "}",  "#",  "@",  "!", "$",
              "&", "(",  ")",  "（", "）", "％", "%",  "￥", "＃", "·",  "－", "—",  "_", "-",
              "+", "＋", "～", "`",  "*",  "×",  "/",  "\\", "÷",  "|",  "§",  "＝", "="}) {
            gbk.insert(Gbk(mark));
        }
        return gbk;
    }();
    return marks;
}

// `text` without the characters for which `remove` holds. Deleting whole characters never moves
// the boundaries of the others, so one pass gives what deleting them one kind after another gives.
template <typename Remove>
std::string RemoveCharactersIf(std::string_view text, Remove remove) {
    std::string out;
    out.reserve(text.size());
    for (const std::string_view c : GbkCharacters(text)) {
        if (!remove(c)) {
            out += c;
        }
    }
    return out;
}

// Progress while combining: every tenth row (the first included) the caption, the status text
// "进度：i/total" and the bar. The percentage never reaches 100, since the total counts the
// skipped arrangements too. Caption and bar show the same whole percent, rounded down.
void ShowCombinationProgress(RunFrame& run, RunFrontEnd& front_end, std::size_t rows,
                             std::size_t total) {
    if (rows % 10 != 0) {
        return;
    }
    const int percent = static_cast<int>(rows * 100 / total);
    run.ShowCaption(percent);
    front_end.ShowStatus(Gbk("进度：") + std::to_string(rows) + "/" + std::to_string(total));
    run.ShowBar(percent);
}

}  // namespace

std::string CombinationDefaultText() {
    return Gbk("美达威金誉嘉信康思晟华宏昌泰亿旭");
}

std::string ToHalfWidth(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const std::string_view c : GbkCharacters(text)) {
        const auto lead = c.size() == 2 ? static_cast<unsigned char>(c[0]) : 0;
        const auto trail = c.size() == 2 ? static_cast<unsigned char>(c[1]) : 0;
        if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) {
            out += static_cast<char>(trail - 0x80);
        } else if (lead == 0xA1 && trail == 0xA1) {
            out += ' ';
        } else if (lead == 0xA1 && trail == 0xAB) {
            out += '~';
        } else if (lead == 0xA1 && (trail == 0xEE || trail == 0xEF)) {
            out += '*';
        } else {
            out += c;
        }
    }
    return out;
}

CombinationExtraction ExtractCombinationCharacters(std::string_view text) {
    CombinationExtraction extraction;
    // The CR LF pair goes after the strip list, which can join a CR and an LF, and before the
    // other marks, as the list orders them.
    std::string cleaned = RemoveAsciiStripList(ToHalfWidth(text));
    cleaned = RemoveAll(cleaned, kLineBreak);
    const auto& marks = PunctuationMarks();
    cleaned = RemoveCharactersIf(
        cleaned, [&](std::string_view c) { return marks.contains(std::string(c)); });
    std::unordered_set<std::string_view> seen;
    for (const std::string_view unit : HanziUnits(cleaned, /*with_blanks=*/false)) {
        if (seen.insert(unit).second) {
            extraction.characters.emplace_back(unit);
            extraction.joined += unit;
        }
    }
    extraction.cleaned_text = std::move(cleaned);
    return extraction;
}

std::string CombinationLimitMessage(std::size_t count) {
    return Gbk("为保证正常运行,请不要输入超过50个汉字.当前字数:") + std::to_string(count);
}

std::filesystem::path CombinationArchivePath(const std::filesystem::path& product_directory) {
    return product_directory / PathFromGbk(Gbk("组词模式存档.txt"));
}

std::string LoadCombinationArchive(const std::filesystem::path& product_directory) {
    return ReadFileBytes(CombinationArchivePath(product_directory));
}

WriteResult SaveCombinationArchive(const std::filesystem::path& product_directory,
                                   std::string_view joined) {
    std::error_code ignored;
    std::filesystem::create_directories(product_directory, ignored);
    return WriteFileAtomically(CombinationArchivePath(product_directory), joined);
}

void RunCombination(NamingRequest request, const std::vector<std::string>& characters,
                    RunFrontEnd& front_end, std::stop_token stop) {
    front_end.RunStarted();
    CleanNamingInputs(request, front_end, /*clean_restrictions=*/true);
    front_end.InputsCleaned(request);

    RunFrame run(front_end, stop);
    run.Prepare(request.region_prefix, request.industry_suffix, request.recommend_inputs);
    const std::size_t n = characters.size();
    std::string body;
    if (request.body_length == 2) {
        const std::size_t total = n * n;
        for (std::size_t a = 0; a < n; ++a) {
            if (run.StopRequested()) {
                return;
            }
            for (std::size_t b = 0; b < n; ++b) {
                if (a != b) {
                    ShowCombinationProgress(run, front_end, run.RowCount(), total);
                    body.assign(characters[a]).append(characters[b]);
                    run.Append(body);
                }
            }
        }
    } else if (request.body_length == 3) {
        const std::size_t total = n * n * n;
        for (std::size_t a = 0; a < n; ++a) {
            for (std::size_t b = 0; b < n; ++b) {
                if (run.StopRequested()) {
                    return;
                }
                for (std::size_t c = 0; c < n; ++c) {
                    if (a != b && a != c && b != c) {
                        ShowCombinationProgress(run, front_end, run.RowCount(), total);
                        body.assign(characters[a]).append(characters[b]).append(characters[c]);
                        run.Append(body);
                    }
                }
            }
        }
    }
    run.End();
}

}  // namespace velandor
