#include "naming/smart_mode2.h"

#include <string>
#include <vector>

#include "naming/input_cleaning.h"
#include "naming/run_frame.h"
#include "naming/smart_mode1.h"
#include "text/gbk.h"

namespace velandor {
namespace {

constexpr int kPairPoolWords = 500;
constexpr int kWholeWordAttempts = 30;

// Entries of `width` bytes at every position of `text`; a shorter tail is no entry.
std::vector<std::string_view> Entries(std::string_view text, std::size_t width) {
    std::vector<std::string_view> entries;
    for (std::size_t i = 0; i + width <= text.size(); i += width) {
        entries.push_back(text.substr(i, width));
    }
    return entries;
}

std::string_view Draw(const std::vector<std::string_view>& entries, std::mt19937_64& random) {
    std::uniform_int_distribution<std::size_t> pick(0, entries.size() - 1);
    return entries[pick(random)];
}

// PairPool: 500 words of two characters drawn independently over the character pool's positions,
// so a word may repeat a character (美美). The progress bar runs from 0 to 100 meanwhile; a stop
// request cuts the pool short.
std::string BuildPairPool(const std::vector<std::string_view>& characters, RunFrame& run,
                          std::mt19937_64& random) {
    std::string pairs;
    pairs.reserve(kPairPoolWords * 4);
    run.ShowBar(0);
    for (int i = 1; i <= kPairPoolWords && !run.StopRequested(); ++i) {
        run.ShowBar(i * 100 / kPairPoolWords);
        pairs += Draw(characters, random);
        pairs += Draw(characters, random);
    }
    return pairs;
}

}  // namespace

std::string_view LeadCharacters() {
    static const std::string lead =
        Gbk("爱奥白百邦宝贝博彩创达大德东凡飞风福富高冠海花华惠汇吉嘉金精凯康科酷蓝兰雷利联龙迈茂美"
            "梦欧启"
            "千清全瑞润尚盛胜圣时世双水顺苏速泰天铁通同万微维新信星亚耀亿银优羽玉元缘远月悦云泽真振"
            "正智中");
    return lead;
}

int SmartMode2Attempts(int names_per_run, int body_length) {
    return names_per_run - (body_length == 2 ? 1550 : 1700);
}

void RunSmartMode2(NamingRequest request, const GeneratorData& data, RunFrontEnd& front_end,
                   std::mt19937_64& random, std::stop_token stop) {
    front_end.RunStarted();
    CleanNamingInputs(request, front_end, /*clean_restrictions=*/false);
    front_end.InputsCleaned(request);

    RunFrame run(front_end, stop);
    run.ShowBar(0);
    run.Prepare(request.region_prefix, request.industry_suffix, request.recommend_inputs);
    const int length = request.body_length;
    const std::vector<std::string_view> words = Entries(data.word_pool, 4);
    const std::vector<std::string_view> leads = PoolEntries(LeadCharacters());
    std::string pair_pool;
    std::vector<std::string_view> pairs;
    if (length == 2) {
        pair_pool = BuildPairPool(PoolEntries(data.char_pool), run, random);
        if (run.StopRequested()) {
            return;
        }
        pairs = Entries(pair_pool, 4);
    }
    const int attempts = SmartMode2Attempts(data.names_per_run, length);
    run.ShowBar(0);

    for (int attempt = 1; attempt <= attempts && !words.empty(); ++attempt) {
        if (run.StopRequested()) {
            return;
        }
        run.ShowAttempt(attempt, attempts);
        std::string body;
        if (length == 2) {
            body = attempt <= kWholeWordAttempts ? Draw(words, random) : Draw(pairs, random);
        } else if (length == 3) {
            body.append(Draw(leads, random)).append(Draw(words, random));
        } else {
            // Two words at different positions of the pool.
            std::uniform_int_distribution<std::size_t> pick_first(0, words.size() - 1);
            const std::size_t first = pick_first(random);
            body = words[first];
            if (words.size() > 1) {
                std::uniform_int_distribution<std::size_t> pick_second(0, words.size() - 2);
                std::size_t second = pick_second(random);
                second += second >= first ? 1 : 0;
                body += words[second];
            }
        }
        run.Append(body);
    }
    run.End();
}

}  // namespace velandor
