// The company-name registry of velandor-server. Every registered name here is synthetic: each one
// starts with 测试.
#include "registry/name_registry.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_io.h"
#include "platform/test_environment.h"
#include "text/gbk.h"

namespace velandor::server {
namespace {

using Names = std::vector<std::string>;

// Sorted by name (byte order of UTF-8) to keep the expectations below easy to check.
const Names kNames = {
    "测试100%_天有限公司",  "测试O'天有限公司",         "测试a\\b有限公司",
    "测试a_b有限公司",      "测试axb有限公司",          "测试云帆网络科技有限公司",
    "测试天水工作室",       "测试山水天成餐饮有限公司", "测试水天一号软件有限公司",
    "测试水天科技有限公司", "测试水天贸易有限公司",     "测试水天（合成）集团",
};

std::string Lines(const Names& names, std::string_view end = "\n") {
    std::string text;
    for (const std::string& name : names) {
        text += name;
        text += end;
    }
    return text;
}

// What a search must give, worked out the slow way: the names containing the key, those whose
// 字号 is the key first, each group in name order.
Names Expected(Names names, std::string_view key, std::size_t limit) {
    std::sort(names.begin(), names.end());
    Names by_trade, others;
    for (const std::string& name : names) {
        if (name.find(key) == std::string::npos) {
            continue;
        }
        (TradeNameOf(name) == key ? by_trade : others).push_back(name);
    }
    by_trade.insert(by_trade.end(), others.begin(), others.end());
    by_trade.resize(std::min(by_trade.size(), limit));
    return by_trade;
}

// Every substring of every name, of 1 to 10 characters (UTF-8 is cut at character starts only).
Names KeysOf(const Names& names) {
    Names keys;
    for (const std::string& name : names) {
        std::vector<std::size_t> starts;
        for (std::size_t i = 0; i < name.size(); ++i) {
            if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) {
                starts.push_back(i);
            }
        }
        starts.push_back(name.size());
        for (std::size_t a = 0; a + 1 < starts.size(); ++a) {
            for (std::size_t b = a + 1; b < starts.size() && b - a <= 10; ++b) {
                keys.push_back(name.substr(starts[a], starts[b] - starts[a]));
            }
        }
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

class RegistryTest : public ::testing::Test {
  protected:
    std::filesystem::path Database() const { return dir_ / "registry" / "names.db"; }

    std::filesystem::path FileWith(std::string_view bytes) {
        const std::filesystem::path file = dir_ / ("import-" + std::to_string(files_++) + ".txt");
        EXPECT_TRUE(WriteFileAtomically(file, bytes));
        return file;
    }

    NameRegistry::ImportResult ImportText(NameRegistry& registry, std::string_view bytes) {
        NameRegistry::ImportResult result = registry.Import(FileWith(bytes));
        EXPECT_EQ(result.error, "");
        return result;
    }

    // Every key of `key_names` and a few limits give what Expected gives for `names`.
    void ExpectSearchesMatch(const NameRegistry& registry, const Names& names,
                             const Names& key_names) {
        for (const std::string& key : KeysOf(key_names)) {
            for (const std::size_t limit : {std::size_t{1}, std::size_t{2}, std::size_t{200}}) {
                ASSERT_EQ(registry.Search(key, limit), Expected(names, key, limit))
                    << "key " << key << ", limit " << limit;
            }
        }
    }

    test::TempDirectory dir_;
    int files_ = 0;
};

TEST_F(RegistryTest, SearchOrderLimitsAndKeyLengths) {
    NameRegistry registry(Database());
    ASSERT_EQ(registry.Error(), "");
    ImportText(registry, Lines(kNames));

    struct Case {
        std::string key;
        std::size_t limit;
        Names expected;
    };
    const Case cases[] = {
        // 字号 测试水天 first, although 测试水天一号… comes first by name.
        {"测试水天",
         200,
         {"测试水天科技有限公司", "测试水天贸易有限公司", "测试水天（合成）集团",
          "测试水天一号软件有限公司"}},
        {"测试水天", 1, {"测试水天科技有限公司"}},
        {"测试水天", 0, {}},
        // No 字号 is 水天: name order throughout. 天水 is no match for 水天.
        {"水天",
         200,
         {"测试山水天成餐饮有限公司", "测试水天一号软件有限公司", "测试水天科技有限公司",
          "测试水天贸易有限公司", "测试水天（合成）集团"}},
        {"水天", 2, {"测试山水天成餐饮有限公司", "测试水天一号软件有限公司"}},
        {"帆", 200, {"测试云帆网络科技有限公司"}},
        {"测试水天一", 200, {"测试水天一号软件有限公司"}},
        // Keys up to 30 characters, longer than any 字号, are searched.
        {"测试水天一号软件有限公司", 200, {"测试水天一号软件有限公司"}},

        {"", 200, {}},
        {"\xE6\xB5", 200, {}},  // a truncated character
        {"测试甲", 200, {}},
        // The parenthesised part is not the 字号, but it is part of the name.
        {"（合成）", 200, {"测试水天（合成）集团"}},
        {"测试水天（合成）", 200, {"测试水天（合成）集团"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(registry.Search(c.key, c.limit), c.expected) << "key " << c.key;
    }

    // A synthetic name of 35 characters: keys of 30 characters find it, longer ones are refused.
    std::string long_name = "测试";
    for (int i = 0; i < 29; ++i) {
        long_name += "长";
    }
    long_name += "有限公司";
    ImportText(registry, long_name + "\n");
    EXPECT_TRUE(registry.HoldsNames());
    EXPECT_EQ(registry.Search(long_name.substr(0, 30 * 3)), Names{long_name});
    EXPECT_EQ(registry.Search(long_name.substr(0, 31 * 3)), Names{});
}

TEST_F(RegistryTest, AnEmptyRegistryHoldsNoNames) {
    NameRegistry registry(Database());
    EXPECT_FALSE(registry.HoldsNames());
    EXPECT_EQ(registry.NameCount(), 0u);
}

TEST_F(RegistryTest, SqlAndLikeCharactersMatchOnlyThemselves) {
    NameRegistry registry(Database());
    ImportText(registry, Lines(kNames));
    struct Case {
        std::string key;
        Names expected;
    };
    const Case cases[] = {
        {"%", {"测试100%_天有限公司"}},
        {"_", {"测试100%_天有限公司", "测试a_b有限公司"}},
        {"%_", {"测试100%_天有限公司"}},
        {"a_b", {"测试a_b有限公司"}},  // not 测试axb有限公司
        {"'", {"测试O'天有限公司"}},
        {"'天", {"测试O'天有限公司"}},
        {"\\", {"测试a\\b有限公司"}},
        {"a\\b", {"测试a\\b有限公司"}},
        {"'--", {}},
        {"' OR 1=1", {}},
        {"*", {}},
        {"?", {}},
        {"[a]", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(registry.Search(c.key), c.expected) << "key " << c.key;
    }
}

TEST_F(RegistryTest, EveryKeyOfEveryNameAgreesWithTheSlowWay) {
    NameRegistry registry(Database());
    ImportText(registry, Lines(kNames));
    ExpectSearchesMatch(registry, kNames, kNames);
}

// Names enough for imports of a name or a few to be added between those present instead of
// rebuilding the index: 测试填充000号, 测试填充001号, …
Names Filler(int count = 100) {
    Names names;
    for (int i = 0; i < count; ++i) {
        names.push_back("测试填充" + std::to_string(i / 100) + std::to_string(i / 10 % 10) +
                        std::to_string(i % 10) + "号");
    }
    return names;
}

TEST_F(RegistryTest, TheNameCountFollowsEveryImport) {
    Names names = Filler(300);
    names.insert(names.end(), kNames.begin(), kNames.end());
    {
        NameRegistry registry(Database());
        ImportText(registry, Lines(names));
        EXPECT_EQ(registry.NameCount(), 312u);
        // Duplicates add nothing; a new name is placed between the others, 300 new ones rebuild
        // the index: either way the count is the names held.
        ImportText(registry, Lines(names) + "测试新一\n");
        EXPECT_EQ(registry.NameCount(), 313u);
        ImportText(registry, Lines(Filler(600)));
        EXPECT_EQ(registry.NameCount(), 613u);
        EXPECT_NE(registry.Import(dir_ / "missing.txt").error, "");
        EXPECT_EQ(registry.NameCount(), 613u);
    }
    {
        NameRegistry reopened(Database());
        ASSERT_EQ(reopened.Error(), "");
        EXPECT_EQ(reopened.NameCount(), 613u);
    }
    // A registry written before the count was stored is counted once when it is opened.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Database().string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE name_count", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    NameRegistry counted(Database());
    ASSERT_EQ(counted.Error(), "");
    EXPECT_EQ(counted.NameCount(), 613u);

    // A registry that cannot be read has no count, never a 0 that would read as empty.
    NameRegistry broken(FileWith(std::string(4096, 'x')));
    EXPECT_EQ(broken.NameCount(), std::nullopt);
}

TEST_F(RegistryTest, NamesAddedLaterFallIntoNameOrder) {
    // Half the names first, the rest one import at a time, in an order that puts them before,
    // between and after those present.
    NameRegistry registry(Database());
    Names present = Filler();
    for (std::size_t i = 0; i < kNames.size(); i += 2) {
        present.push_back(kNames[i]);
    }
    ImportText(registry, Lines(present));
    for (std::size_t i = kNames.size() - 1; i < kNames.size(); i -= 2) {
        const NameRegistry::ImportResult result = ImportText(registry, kNames[i] + "\n");
        EXPECT_EQ(result.added, 1u);
        present.push_back(kNames[i]);
    }
    ExpectSearchesMatch(registry, present, kNames);
}

TEST_F(RegistryTest, ManyNamesIntoOneGapStayInOrder) {
    // Each name sorts between 测试甲 and the one added before it, so the same gap is halved
    // again and again until it runs out and the import renumbers every name.
    NameRegistry registry(Database());
    Names names = Filler();
    names.push_back("测试甲");
    names.push_back("测试乙");
    ImportText(registry, Lines(names));
    Names added = {"测试甲", "测试乙"};
    for (char c = 'z'; c >= 'f'; --c) {
        const std::string name = std::string("测试甲") + c;
        EXPECT_EQ(ImportText(registry, name + "\n").added, 1u) << name;
        names.push_back(name);
        added.push_back(name);
    }
    ExpectSearchesMatch(registry, names, added);
}

TEST_F(RegistryTest, ChunksThatGrowSplit) {
    // 300 names share 测试填充, listed in chunks of 128. Two more after each of the first 80, four
    // an import, all go into the first chunk, which outgrows 256 and splits.
    NameRegistry registry(Database());
    Names names = Filler(300);
    ImportText(registry, Lines(names));
    const Names first = names;
    for (std::size_t i = 0; i < 80; i += 2) {
        const Names more = {first[i] + "+", first[i] + "-", first[i + 1] + "+", first[i + 1] + "-"};
        EXPECT_EQ(ImportText(registry, Lines(more)).added, 4u);
        names.insert(names.end(), more.begin(), more.end());
    }
    for (const std::string key : {"测试填充", "填充0", "+", "-", "号+", "充00", "充1", "9号"}) {
        for (const std::size_t limit : {std::size_t{1}, std::size_t{200}, std::size_t{1000}}) {
            EXPECT_EQ(registry.Search(key, limit), Expected(names, key, limit)) << key;
        }
    }
}

TEST_F(RegistryTest, ImportSkipsDuplicatesAndBlankLines) {
    NameRegistry registry(Database());
    struct Case {
        std::string bytes;
        std::size_t read, added, duplicates;
    };
    const Case cases[] = {
        {"测试一\n测试二\n测试一\n", 3, 2, 1},  // repeated in the file
        {"测试二\n测试三\n", 2, 1, 1},          // already present
        // CR LF, blank lines, blanks around names (ASCII and U+3000), no newline at the end.
        {"\r\n  测试四\r\n\r\n\t \r\n\u3000测试五\u3000\r\n测试 六\r\n测试一 ", 4, 3, 1},
        {"", 0, 0, 0},
        {"\n\r\n \n", 0, 0, 0},
        {"\xEF\xBB\xBF测试七\n", 1, 1, 0},  // a UTF-8 byte-order mark is no part of the name
    };
    for (const Case& c : cases) {
        const NameRegistry::ImportResult result = ImportText(registry, c.bytes);
        EXPECT_EQ(result.read, c.read) << c.bytes;
        EXPECT_EQ(result.added, c.added) << c.bytes;
        EXPECT_EQ(result.duplicates, c.duplicates) << c.bytes;
    }
    EXPECT_EQ(registry.Search("测试"),
              (Names{"测试 六", "测试一", "测试七", "测试三", "测试二", "测试五", "测试四"}));
}

TEST_F(RegistryTest, GbkAndUtf8FilesBothImport) {
    NameRegistry registry(Database());
    const std::string utf8 = "测试甲乙有限公司\r\n测试丙丁工作室\r\n";
    const std::string gbk = Utf8ToGbk("测试戊己有限公司\n测试庚辛商行\n测试甲乙有限公司\n").value();
    ASSERT_NE(gbk.substr(0, 4), utf8.substr(0, 4));

    EXPECT_EQ(ImportText(registry, utf8).added, 2u);
    const NameRegistry::ImportResult from_gbk = ImportText(registry, gbk);
    EXPECT_EQ(from_gbk.added, 2u);
    EXPECT_EQ(from_gbk.duplicates, 1u) << "the GBK line is the same name as the UTF-8 one";
    EXPECT_EQ(registry.Search("戊己"), Names{"测试戊己有限公司"});
    EXPECT_EQ(registry.Search("测试庚辛"), Names{"测试庚辛商行"});
    EXPECT_EQ(registry.Search("工作室"), Names{"测试丙丁工作室"});
}

TEST_F(RegistryTest, UnreadableFilesAndDatabasesSayWhy) {
    NameRegistry registry(Database());
    ImportText(registry, Lines(kNames));
    for (const std::filesystem::path& file : {dir_ / "missing.txt", dir_.Path()}) {
        const NameRegistry::ImportResult result = registry.Import(file);
        EXPECT_NE(result.error, "") << file;
        EXPECT_EQ(result.read + result.added + result.duplicates, 0u) << file;
    }

    // A database under a regular file, and a file that is no database.
    const std::filesystem::path not_a_directory = FileWith("x");
    const std::filesystem::path not_a_database = FileWith(std::string(4096, 'x'));
    for (const std::filesystem::path& database : {not_a_directory / "names.db", not_a_database}) {
        NameRegistry broken(database);
        EXPECT_NE(broken.Error(), "") << database;
        EXPECT_EQ(broken.Search("测试"), Names{}) << database;
        EXPECT_NE(broken.Import(FileWith("测试一\n")).error, "") << database;
    }
}

TEST_F(RegistryTest, NamesOutliveTheRegistryObject) {
    {
        NameRegistry registry(Database());
        ImportText(registry, Lines(kNames));
    }
    NameRegistry reopened(Database());
    EXPECT_EQ(reopened.Error(), "");
    EXPECT_EQ(reopened.Search("帆"), Names{"测试云帆网络科技有限公司"});
    EXPECT_EQ(ImportText(reopened, Lines(kNames)).duplicates, kNames.size());
}

TEST_F(RegistryTest, SearchesFromSeveralThreadsWhileImporting) {
    // Each search sees the registry wholly before or wholly after the import.
    NameRegistry registry(Database());
    ImportText(registry, Lines(kNames));
    const Names more = {"测试水天甲", "测试甲乙"};
    Names all = kNames;
    all.insert(all.end(), more.begin(), more.end());
    const Names keys = KeysOf(kNames);
    std::vector<Names> before, after;
    for (const std::string& key : keys) {
        before.push_back(Expected(kNames, key, 200));
        after.push_back(Expected(all, key, 200));
    }
    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < mismatches.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 3; ++round) {
                for (std::size_t k = t; k < keys.size(); k += 2) {
                    const Names found = registry.Search(keys[k]);
                    mismatches[t] += found != before[k] && found != after[k];
                }
            }
        });
    }
    ImportText(registry, Lines(more));
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(mismatches, std::vector<int>(mismatches.size(), 0));
    for (std::size_t k = 0; k < keys.size(); ++k) {
        ASSERT_EQ(registry.Search(keys[k]), after[k]) << keys[k];
    }
}

TEST_F(RegistryTest, CompareFindsWhatTheRegistrationOfficeWouldObjectTo) {
    const Names registered = {"苏州水天软件有限公司",   "苏州水天贸易有限公司",
                              "杭州水天软件有限公司",   "苏州水田科技有限公司",
                              "苏州大水天软件有限公司", "苏州山河软件有限公司"};
    using Likeness = NameRegistry::Likeness;
    const std::vector<NameRegistry::SimilarName> expected = {
        {Likeness::Conflict, "苏州水天软件有限公司"},
        {Likeness::SameTradeName, "杭州水天软件有限公司"},
        {Likeness::SameTradeName, "苏州水天贸易有限公司"},
        {Likeness::SameSound, "苏州水田科技有限公司"},
        {Likeness::Contains, "苏州大水天软件有限公司"},
    };
    const auto text = [](const std::vector<NameRegistry::SimilarName>& found) {
        std::string out;
        for (const NameRegistry::SimilarName& s : found) {
            out += std::to_string(static_cast<int>(s.likeness)) + " " + s.name + "\n";
        }
        return out;
    };
    {
        NameRegistry registry(Database());
        ImportText(registry, Lines(registered));
        // 苏州市 is the same region as 苏州: the registered name of the same industry conflicts.
        EXPECT_EQ(text(registry.Compare("苏州市水天软件有限公司")), text(expected));
        EXPECT_EQ(text(registry.Compare("水天（苏州）软件有限公司")), text(expected));
        EXPECT_EQ(text(registry.Compare("苏州河马软件有限公司")), "");
        EXPECT_EQ(text(registry.Compare("有限公司")), "");
    }
    {
        // A registry written before the trade names were kept gets them when it is opened.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(Database().string().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "DROP TABLE parsed", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        NameRegistry registry(Database());
        ASSERT_EQ(registry.Error(), "");
        EXPECT_EQ(text(registry.Compare("苏州市水天软件有限公司")), text(expected));
    }
}

TEST(RegistryTradeName, DropsRegionFormAndIndustry) {
    struct Case {
        std::string name, trade;
    };
    const Case cases[] = {
        {"苏州测试软件有限公司", "测试"},
        {"江苏省苏州市吴中区测试网络科技有限公司", "测试"},
        {"北京测试科技股份有限公司", "测试"},
        {"北京市测试贸易有限责任公司", "测试"},
        {"内蒙古测试商贸有限公司", "测试"},
        {"广西壮族自治区测试实业有限公司", "测试"},
        {"上海浦东新区测试信息技术有限公司", "测试"},  // 上海, then up to 区
        {"江苏苏州测试", "测试"},
        {"测试（苏州）软件有限公司", "测试"},
        {"测试集团有限公司", "测试"},
        {"测试工作室", "测试"},
        {"苏州测试超市有限公司", "测试"},  // 超市 is no city
        {"苏州测试市场管理有限公司", "测试"},
        {"测试区块链科技有限公司", "测试区块链"},                      // 区块 is no district
        {"测试一二三四五六七县科技有限公司", "测试一二三四五六七县"},  // 县 too far in
        // No region is dropped when only forms and industry phrases would follow it; an industry
        // phrase stays when dropping it would leave less than two characters.
        {"朝阳（测试）科技有限公司", "朝阳"},
        {"苏州（测试）天科技有限公司", "天科技"},
        {"苏州（测试）有限公司", "苏州"},
        {"测试", "测试"},
        {"公司", "公司"},
        {"", ""},
        {"测试\xFF", ""},  // malformed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TradeNameOf(c.name), c.trade) << c.name;
    }
}

}  // namespace
}  // namespace velandor::server
