#include "shell/settings_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/file_io.h"
#include "platform/test_environment.h"
#include "test_text.h"

namespace velandor {
namespace {

using test::G;

class SettingsStoreTest : public ::testing::Test {
  protected:
    std::filesystem::path File() const { return dir_ / "Kestrinsoft.p"; }
    SettingsStore StoreWith(std::string_view text) const {
        EXPECT_TRUE(WriteFileAtomically(File(), text));
        return SettingsStore(File());
    }
    std::string Text() const { return ReadFileBytes(File()); }

    test::TempDirectory dir_;
};

TEST_F(SettingsStoreTest, MissingFileSectionOrKeyGivesTheDefault) {
    const SettingsStore missing_file(File());
    EXPECT_EQ(missing_file.Read("Width", "800"), "800");
    EXPECT_EQ(missing_file.ReadInt("Width", 800), 800);
    EXPECT_FALSE(std::filesystem::exists(File())) << "reading must not create the file";

    const SettingsStore other_section = StoreWith("[Other]\r\nWidth=5\r\n");
    EXPECT_EQ(other_section.Read("Width", "d"), "d");

    // A key after our section belongs to the next one.
    const SettingsStore later_section = StoreWith("[Velandor]\r\nA=1\r\n[Other]\r\nB=2\r\n");
    EXPECT_EQ(later_section.Read("B", "d"), "d");
    EXPECT_EQ(later_section.Read("A", "d"), "1");
}

TEST_F(SettingsStoreTest, ReadsTheWayWindowsReadsProfileFiles) {
    struct Case {
        const char* text;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"[Velandor]\r\nWidth=800\r\n", "Width", "800"},
        {"[Velandor]\nWidth=800\n", "Width", "800"},                        // LF line ends
        {"[velandor]\r\nWIDTH=800\r\n", "width", "800"},                    // ASCII case of names
        {"  [ Velandor ]  \r\n  Width  =  800  \r\n", "Width", "800"},      // whitespace
        {"[Velandor]\r\n\tWidth\t=\t8 0 0\t\r\n", "Width", "8 0 0"},        // inner spaces stay
        {"[Velandor]\r\nTitle=\"  quoted  \"\r\n", "Title", "  quoted  "},  // one pair of quotes
        {"[Velandor]\r\nTitle=\"\"x\"\"\r\n", "Title", "\"x\""},
        {"[Velandor]\r\nTitle=\"open\r\n", "Title", "\"open"},
        {"[Velandor]\r\nEmpty=\r\n", "Empty", ""},   // present, so not the default
        {"[Velandor]\r\nA=1\r\nA=2\r\n", "A", "1"},  // the first one counts
        {"[Velandor]\r\nA=1\r\n[VELANDOR]\r\nA=2\r\n", "A", "1"},
        {"[Velandor]\r\n;A=1\r\nA=2\r\n", "A", "2"},  // comment line
        {"[Velandor]\r\nA\r\nA=2\r\n", "A", "2"},     // line without "="
        {"[Velandor]\r\nUrl=a=b\r\n", "Url", "a=b"},  // only the first "=" splits
        {"[Velandor]\r\nLast=no line end", "Last", "no line end"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoreWith(c.text).Read(c.key, "default"), c.expected) << c.text;
    }
}

TEST_F(SettingsStoreTest, CaseFoldingNeverTouchesTrailBytes) {
    // 丄 is 81 41 and 乤 is 81 61: a byte-wise lower-casing would take them for the same key.
    const SettingsStore store = StoreWith(G("[Velandor]\r\n丄=upper trail\r\n"));
    EXPECT_EQ(store.Read(G("丄"), "d"), "upper trail");
    EXPECT_EQ(store.Read(G("乤"), "d"), "d");
    EXPECT_EQ(StoreWith(G("[Velandor]\r\n地区前缀=苏州\r\n")).Read(G("地区前缀"), ""), G("苏州"));
}

TEST_F(SettingsStoreTest, ReadIntTakesTheLeadingNumber) {
    struct Case {
        const char* value;
        int expected;
    };
    const Case cases[] = {
        {"12", 12},
        {"12x", 12},
        {"x", 0},
        {"-3", -3},
        {"+4", 4},
        {"  7  ", 7},
        {"\"5\"", 5},
        {"1.9", 1},
        {"- 3", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"", 42},  // an empty value reads like a missing one
    };
    for (const Case& c : cases) {
        const SettingsStore store = StoreWith(std::string("[Velandor]\r\nN=") + c.value + "\r\n");
        EXPECT_EQ(store.ReadInt("N", 42), c.expected) << '"' << c.value << '"';
    }
    EXPECT_EQ(StoreWith("[Velandor]\r\n").ReadInt("N", 42), 42);
}

TEST_F(SettingsStoreTest, FirstWriteCreatesFileAndSection) {
    const SettingsStore store(dir_ / "not yet" / "Kestrinsoft.p");
    EXPECT_TRUE(store.Write("Width", "800"));
    EXPECT_EQ(ReadFileBytes(store.Path()), "[Velandor]\r\nWidth=800\r\n");
    EXPECT_EQ(store.ReadInt("Width", 0), 800);

    // A file of another program gets our section after its own, set off by a blank line.
    const SettingsStore shared = StoreWith("[Other]\nKey=1");
    EXPECT_TRUE(shared.Write("A", G("苏州")));
    EXPECT_EQ(Text(), "[Other]\r\nKey=1\r\n\r\n[Velandor]\r\n" + G("A=苏州") + "\r\n");
}

TEST_F(SettingsStoreTest, WriteKeepsEveryOtherLineAsItIs) {
    const SettingsStore store = StoreWith(
        "; settings of Kestrin programs\n"
        "[Other]\n"
        "width=1\n"
        "\n"
        "[velandor]\n"
        "  Width = 640 \n"
        "; the last region used\n"
        "Region=x\n"
        "\n"
        "[Tail]\n"
        "k=v");
    EXPECT_TRUE(store.Write("WIDTH", "800"));  // updates the key in its own spelling
    EXPECT_TRUE(
        store.Write("Height", "600"));  // new key: at the end of the section, before the blank line
    EXPECT_EQ(Text(),
              "; settings of Kestrin programs\r\n"
              "[Other]\r\n"
              "width=1\r\n"
              "\r\n"
              "[velandor]\r\n"
              "Width=800\r\n"
              "; the last region used\r\n"
              "Region=x\r\n"
              "Height=600\r\n"
              "\r\n"
              "[Tail]\r\n"
              "k=v\r\n");
    EXPECT_EQ(store.Read("width", ""), "800");
}

TEST_F(SettingsStoreTest, WriteCannotAddKeysOrSections) {
    const SettingsStore store = StoreWith("[Velandor]\r\nA=1\r\n");
    EXPECT_TRUE(store.Write("A", "x\r\n[Velandor]\r\nB=2\nC=3\r"));
    EXPECT_EQ(Text(), "[Velandor]\r\nA=x[Velandor]B=2C=3\r\n");
    EXPECT_EQ(store.Read("B", "none"), "none");

    for (const char* key : {"", "   ", "B=2", "[Other]", " [Other", "B\r\nC", "B\nC", ";B"}) {
        EXPECT_EQ(store.Write(key, "v").error, std::errc::invalid_argument);
        EXPECT_EQ(Text(), "[Velandor]\r\nA=x[Velandor]B=2C=3\r\n") << '"' << key << '"';
    }
    const SettingsStore fresh(dir_ / "fresh.p");
    EXPECT_FALSE(fresh.Write("a=b", "v"));
    EXPECT_FALSE(std::filesystem::exists(fresh.Path())) << "a refused write creates nothing";
}

TEST_F(SettingsStoreTest, EveryReadSeesTheFileAsItIsNow) {
    const SettingsStore mine = StoreWith("[Velandor]\r\nA=1\r\n");
    EXPECT_EQ(mine.Read("A", ""), "1");
    EXPECT_TRUE(SettingsStore(File()).Write("A", "2"));  // another window
    EXPECT_EQ(mine.Read("A", ""), "2");
    std::filesystem::remove(File());
    EXPECT_EQ(mine.Read("A", "gone"), "gone");
}

}  // namespace
}  // namespace velandor
