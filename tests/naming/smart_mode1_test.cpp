#include "naming/smart_mode1.h"

#include <gtest/gtest.h>

#include <set>

#include "naming/recording_front_end.h"

namespace velandor {
namespace {

using test::G;
using test::Request;
using test::U;

struct RunRecord {
    test::RecordingFrontEnd front_end;
    std::set<std::string> bodies;
};

RunRecord RunModeOne(NamingRequest request, const GeneratorData& data = BuiltinGeneratorData(),
                     std::uint64_t seed = 7) {
    RunRecord run;
    std::mt19937_64 random(seed);
    RunSmartMode1(std::move(request), data, run.front_end, random, {});
    for (const std::string& body : run.front_end.Bodies()) {
        run.bodies.insert(body);
    }
    return run;
}

// The character at 1-based position `n` of a UTF-8 body of CJK characters (three bytes each).
std::string CharAt(const std::string& body, std::size_t n) {
    return body.substr((n - 1) * 3, 3);
}

TEST(SmartMode1, TwoCharacterRunGivesDistinctRowsFromThePool) {
    RunRecord run = RunModeOne(Request(2));
    ASSERT_TRUE(run.front_end.ended);
    EXPECT_EQ(run.bodies.size(), run.front_end.rows.size()) << "no body twice";
    EXPECT_LE(run.front_end.rows.size(), 35u * 34u);
    const std::string pool = U(BuiltinGeneratorData().two_char_pool);
    for (const std::string& body : run.bodies) {
        ASSERT_EQ(body.size(), 6u);
        EXPECT_NE(pool.find(CharAt(body, 1)), std::string::npos) << body;
        EXPECT_NE(pool.find(CharAt(body, 2)), std::string::npos) << body;
    }
    for (std::size_t i = 0; i < run.front_end.rows.size(); ++i) {
        ASSERT_EQ(run.front_end.rows[i].number, static_cast<int>(i + 1));
    }
}

TEST(SmartMode1, RestrictionsReplaceWholeCharacters) {
    const struct {
        const char* body;
        std::array<const char*, 4> restrictions;
        const char* result;
    } cases[] = {
        {"水天", {"", "金", "", ""}, "水金"},
        // A one-byte character is one slot, and 東 (96 7C) is replaced whole.
        {"A東天", {"", "金", "", ""}, "A金天"},
        {"東天", {"", "", "金", ""}, "東天金"},
        {"水天", {"金木", "", "", ""}, "金木天"},
    };
    for (const auto& c : cases) {
        std::array<std::string, 4> restrictions;
        for (std::size_t i = 0; i < 4; ++i) {
            restrictions[i] = G(c.restrictions[i]);
        }
        EXPECT_EQ(U(ApplyRestrictions(G(c.body), restrictions, 3)), c.result) << c.body;
    }
}

TEST(SmartMode1, RestrictionsTakeTheirSlots) {
    struct Case {
        std::array<const char*, 4> restrictions;
        int length;
        const char* prefix_of_every_body;  // UTF-8
        const char* suffix_of_every_body;
        std::size_t characters;  // of every body
        std::size_t max_rows;
    };
    for (const Case& c : std::initializer_list<Case>{
             {{"水", "", "", ""}, 2, "水", "", 2, 32},     // 32 different characters in the pool
             {{"水", "天", "", ""}, 2, "水天", "", 2, 1},  // every position fixed: one row
             {{"", "", "金", ""}, 3, "", "金", 3, 35 * 34},
             {{"", "", "金", ""}, 2, "", "", 2, 35 * 34},   // no third slot in a two-character body
             {{"水天", "", "", ""}, 2, "水天", "", 3, 32},  // a longer text lengthens the body
             {{"A", "", "", ""}, 2, "", "", 2, 35 * 34},    // cleaned away: fixes nothing
         }) {
        NamingRequest request = Request(c.length);
        for (std::size_t i = 0; i < 4; ++i) {
            request.restrictions[i] = G(c.restrictions[i]);
        }
        RunRecord run = RunModeOne(request);
        SCOPED_TRACE(std::string(c.restrictions[0]) + "|" + c.restrictions[1] + "|" +
                     c.restrictions[2] + " length " + std::to_string(c.length));
        EXPECT_LE(run.front_end.rows.size(), c.max_rows);
        EXPECT_GE(run.front_end.rows.size(), 1u);
        for (const std::string& body : run.bodies) {
            ASSERT_EQ(body.size(), c.characters * 3) << body;
            EXPECT_TRUE(body.starts_with(c.prefix_of_every_body)) << body;
            EXPECT_TRUE(body.ends_with(c.suffix_of_every_body)) << body;
        }
    }
}

TEST(SmartMode1, PositionsAreDrawnWithoutReplacement) {
    GeneratorData data = BuiltinGeneratorData();
    data.two_char_pool = G("天天");  // one character at two positions
    data.char_pool = G("金木水");
    RunRecord two = RunModeOne(Request(2), data);
    EXPECT_EQ(two.bodies, (std::set<std::string>{"天天"}));
    RunRecord three = RunModeOne(Request(3), data);
    EXPECT_EQ(three.bodies.size(), 6u) << "the six orders of 金木水";
    for (const std::string& body : three.bodies) {
        EXPECT_EQ(std::set<std::string>({CharAt(body, 1), CharAt(body, 2), CharAt(body, 3)}).size(),
                  3u);
    }
    RunRecord short_pool = RunModeOne(Request(4), data);
    EXPECT_EQ(short_pool.bodies.size(), 6u)
        << "a pool shorter than the body gives all its characters";
}

TEST(SmartMode1, ProgressCaptionEveryTenthAttempt) {
    RunRecord run = RunModeOne(Request(2));
    const auto& captions = run.front_end.captions;
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(captions.front(), "%1") << "attempt 20 of 2000";
    EXPECT_EQ(captions.back(), "%100");
    EXPECT_EQ(run.front_end.positions.front(), 0) << "attempts 1 to 19 are below one percent";
    EXPECT_EQ(run.front_end.positions.back(), 100);
}

TEST(SmartMode1, TheSameSeedRepeatsARun) {
    EXPECT_EQ(RunModeOne(Request(3), BuiltinGeneratorData(), 42).front_end.Bodies(),
              RunModeOne(Request(3), BuiltinGeneratorData(), 42).front_end.Bodies());
}

// Closing the window stops the run between attempts; the closed window hears nothing more.
TEST(SmartMode1, StopsWhenAsked) {
    class StoppingFrontEnd : public test::RecordingFrontEnd {
      public:
        explicit StoppingFrontEnd(std::stop_source& source) : source_(source) {}
        void ShowProgress(int position) override {
            RecordingFrontEnd::ShowProgress(position);
            if (position == 10) {
                source_.request_stop();
            }
        }

      private:
        std::stop_source& source_;
    };
    std::stop_source source;
    StoppingFrontEnd front_end(source);
    std::mt19937_64 random(1);
    RunSmartMode1(Request(2), BuiltinGeneratorData(), front_end, random, source.get_token());
    EXPECT_FALSE(front_end.ended);
    EXPECT_EQ(front_end.positions.back(), 10);
}

}  // namespace
}  // namespace velandor
