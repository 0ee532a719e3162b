#include "naming/smart_mode1.h"

#include <utility>

#include "naming/input_cleaning.h"
#include "naming/run_frame.h"
#include "text/units.h"

namespace velandor {
namespace {

// Byte offset and width of the character at `index` (from 0); past the end, the text's size and 0.
std::pair<std::size_t, std::size_t> CharacterAt(std::string_view text, std::size_t index) {
    std::size_t at = 0;
    for (const std::string_view character : GbkCharacters(text)) {
        if (index-- == 0) {
            return {at, character.size()};
        }
        at += character.size();
    }
    return {text.size(), 0};
}

}  // namespace

std::vector<std::string_view> PoolEntries(std::string_view pool) {
    std::vector<std::string_view> entries;
    entries.reserve(pool.size() / 2);
    for (const std::string_view character : GbkCharacters(pool)) {
        if (character.size() == 2) {
            entries.push_back(character);
        }
    }
    return entries;
}

std::string BuildBody(std::vector<std::string_view>& entries, int length, std::mt19937_64& random) {
    // A partial shuffle: each draw takes one of the positions not drawn yet and moves it behind
    // them.
    std::string body;
    std::size_t remaining = entries.size();
    for (int i = 0; i < length && remaining > 0; ++i, --remaining) {
        std::uniform_int_distribution<std::size_t> pick(0, remaining - 1);
        const std::size_t drawn = pick(random);
        body += entries[drawn];
        std::swap(entries[drawn], entries[remaining - 1]);
    }
    return body;
}

std::string ApplyRestrictions(std::string body, const std::array<std::string, 4>& restrictions,
                              int length) {
    for (int slot = 1; slot <= 4 && slot <= length; ++slot) {
        const std::string& restriction = restrictions[slot - 1];
        if (restriction.empty()) {
            continue;
        }
        // Past the end (the pool was shorter than the body) the text is appended.
        const auto [at, width] = CharacterAt(body, static_cast<std::size_t>(slot - 1));
        body.replace(at, width, restriction);
    }
    return body;
}

void RunSmartMode1(NamingRequest request, const GeneratorData& data, RunFrontEnd& front_end,
                   std::mt19937_64& random, std::stop_token stop) {
    front_end.RunStarted();
    CleanNamingInputs(request, front_end, /*clean_restrictions=*/true);
    front_end.InputsCleaned(request);

    RunFrame run(front_end, stop);
    run.Prepare(request.region_prefix, request.industry_suffix, request.recommend_inputs);
    const int length = request.body_length;
    std::vector<std::string_view> entries =
        PoolEntries(length == 2 ? data.two_char_pool : data.char_pool);
    const int attempts = data.names_per_run;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        if (run.StopRequested()) {
            return;
        }
        run.ShowAttempt(attempt, attempts);
        run.Append(
            ApplyRestrictions(BuildBody(entries, length, random), request.restrictions, length));
    }
    run.End();
}

}  // namespace velandor
