// Typed prefixes, suffixes and restriction texts mixed at random from hanzi, letters, digits,
// blanks and punctuation: after a run, every column of every row must agree with the cleaned name
// worked out here piece by piece, without walking any GBK text.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "charkb/element.h"
#include "charkb/kangxi_strokes.h"
#include "charkb/luck.h"
#include "charkb/simplified_strokes.h"
#include "charkb/traditional_form.h"
#include "naming/recording_front_end.h"
#include "naming/smart_mode1.h"

namespace velandor {
namespace {

using test::G;
using test::U;

// What cleaning does to a piece of typed text.
enum class Fate {
    Kept,    // hanzi, full-width punctuation, ASCII marks the strip list lacks
    Blank,   // removed silently
    Listed,  // on the strip list: removed on Yes, kept on No
};

struct Piece {
    const char* utf8;
    Fate fate;
};

// The hanzi include characters whose trail byte is an ASCII letter or mark (東 7C "|", 體 77 "w",
// 華 41 "A", 發 6C "l", 丂 40 "@") and one whose trail byte is the first byte of a full-width
// blank (啊 B0 A1).
constexpr Piece kPieces[] = {
    {"杭", Fate::Kept},   {"州", Fate::Kept},  {"科", Fate::Kept},  {"东", Fate::Kept},
    {"東", Fate::Kept},   {"體", Fate::Kept},  {"華", Fate::Kept},  {"發", Fate::Kept},
    {"丂", Fate::Kept},   {"啊", Fate::Kept},  {"，", Fate::Kept},  {"（", Fate::Kept},
    {"@", Fate::Kept},    {"#", Fate::Kept},   {"_", Fate::Kept},   {" ", Fate::Blank},
    {"\t", Fate::Blank},  {"　", Fate::Blank}, {"A", Fate::Listed}, {"z", Fate::Listed},
    {"H", Fate::Listed},  {"2", Fate::Listed}, {"0", Fate::Listed}, {"|", Fate::Listed},
    {"\\", Fate::Listed}, {"(", Fate::Listed}, {"-", Fate::Listed}, {".", Fate::Listed},
    {",", Fate::Listed},  {"=", Fate::Listed},
};

// The hanzi a restriction text may fix; the text around it is blanks and strip-list characters,
// which restriction texts always lose.
constexpr const char* kRestrictionHanzi[] = {"杭", "東", "體", "華", "啊"};

struct Expected {
    std::string gbk;  // the cleaned text
    int simplified = 0;
    std::string traditional;
    int kangxi = 0;
    std::string elements;
};

void Add(Expected& expected, const std::string& character_gbk) {
    expected.gbk += character_gbk;
    expected.simplified += SimplifiedStrokes(character_gbk);
    expected.traditional += TraditionalForm(character_gbk);
    expected.kangxi += KangxiStrokes(character_gbk);
    expected.elements += ElementOf(character_gbk);
}

struct TypedText {
    std::string gbk;  // as typed
    Expected cleaned;
};

TypedText Mix(std::mt19937& random, bool listed_removed) {
    std::uniform_int_distribution<std::size_t> length(0, 8);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kPieces) - 1);
    TypedText text;
    for (std::size_t n = length(random); n > 0; --n) {
        const Piece& piece = kPieces[pick(random)];
        const std::string gbk = G(piece.utf8);
        text.gbk += gbk;
        if (piece.fate == Fate::Kept || (piece.fate == Fate::Listed && !listed_removed)) {
            Add(text.cleaned, gbk);
        }
    }
    return text;
}

// A restriction text: one hanzi with blanks and strip-list characters around it.
std::string RestrictionAround(std::mt19937& random, const std::string& hanzi) {
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kPieces) - 1);
    std::uniform_int_distribution<int> around(0, 3);
    std::string text;
    const auto junk = [&] {
        for (int n = around(random); n > 0;) {
            const Piece& piece = kPieces[pick(random)];
            if (piece.fate != Fate::Kept) {
                text += G(piece.utf8);
                --n;
            }
        }
    };
    junk();
    text += hanzi;
    junk();
    return text;
}

// The characters of a UTF-8 text, each in GBK.
std::vector<std::string> CharactersOfUtf8(const std::string& utf8) {
    std::vector<std::string> characters;
    for (const char c : utf8) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            characters.emplace_back();
        }
        characters.back() += c;
    }
    for (std::string& character : characters) {
        character = G(character);
    }
    return characters;
}

TEST(CleanedNameProperty, EveryColumnAgreesWithTheCleanedName) {
    GeneratorData data = BuiltinGeneratorData();
    data.names_per_run = 12;
    std::mt19937 random(2024);
    std::bernoulli_distribution coin(0.5);
    std::uniform_int_distribution<std::size_t> pick_hanzi(0, std::size(kRestrictionHanzi) - 1);
    for (int trial = 0; trial < 300; ++trial) {
        const bool yes = coin(random);
        const TypedText prefix = Mix(random, yes);
        const TypedText suffix = Mix(random, yes);
        NamingRequest request = test::Request(coin(random) ? 2 : 3);
        request.region_prefix = prefix.gbk;
        request.industry_suffix = suffix.gbk;
        std::string fixed;
        if (coin(random)) {
            fixed = G(kRestrictionHanzi[pick_hanzi(random)]);
            request.restrictions[0] = RestrictionAround(random, fixed);
        }
        const std::string context = "prefix '" + U(prefix.gbk) + "', suffix '" + U(suffix.gbk) +
                                    "', A1 '" + U(request.restrictions[0]) + "', " +
                                    (yes ? "Yes" : "No");
        SCOPED_TRACE(context);

        test::RecordingFrontEnd front_end({yes, yes});
        std::mt19937_64 bodies(static_cast<std::uint64_t>(trial));
        RunSmartMode1(request, data, front_end, bodies, {});
        ASSERT_TRUE(front_end.ended);
        EXPECT_EQ(U(front_end.cleaned.region_prefix), U(prefix.cleaned.gbk));
        EXPECT_EQ(U(front_end.cleaned.industry_suffix), U(suffix.cleaned.gbk));
        ASSERT_FALSE(front_end.rows.empty());

        std::string names;
        for (const CandidateName& row : front_end.rows) {
            Expected body;
            for (const std::string& character : CharactersOfUtf8(U(row.body))) {
                Add(body, character);
            }
            ASSERT_EQ(body.gbk, row.body) << "the body is made of whole characters";
            if (!fixed.empty()) {
                EXPECT_TRUE(row.body.starts_with(fixed)) << U(row.body);
            }
            const int kangxi = prefix.cleaned.kangxi + body.kangxi + suffix.cleaned.kangxi;
            EXPECT_EQ(U(row.full_name), U(prefix.cleaned.gbk + body.gbk + suffix.cleaned.gbk));
            EXPECT_EQ(row.simplified_strokes,
                      prefix.cleaned.simplified + body.simplified + suffix.cleaned.simplified);
            EXPECT_EQ(U(row.traditional_name), U(prefix.cleaned.traditional + body.traditional +
                                                 suffix.cleaned.traditional));
            EXPECT_EQ(row.kangxi_strokes, kangxi);
            EXPECT_EQ(U(row.elements), U(body.elements));
            EXPECT_EQ(row.score, LuckScore(kangxi));
            names += row.full_name + "\r\n";
        }
        EXPECT_EQ(U(front_end.texts.names), U(names));
    }
}

}  // namespace
}  // namespace velandor
