// Combination mode ("组合模式"): every ordered arrangement of two or three different characters
// that the user typed into the combination window.
#pragma once

#include <filesystem>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "naming/run_front_end.h"
#include "platform/file_io.h"

namespace velandor {

// At most this many characters are combined: 50 x 49 x 48 = 117,600 three-character rows.
inline constexpr std::size_t kCombinationLimit = 50;

// The text the combination window starts with when no archive exists (GBK).
std::string CombinationDefaultText();

// Full-width ASCII forms become ASCII ("，" ","  "￥" "$"), the ideographic space a blank, "～"
// "~", "☆" and "★" "*"; every other character stays.
std::string ToHalfWidth(std::string_view text);

struct CombinationExtraction {
    std::string cleaned_text;             // what the input box shows afterwards
    std::vector<std::string> characters;  // CombinationCharacters, distinct, in first-seen order
    std::string joined;                   // the same characters as one text
};

// The extraction of "确定(&O)": half-width forms, the ASCII strip list (any case) and the
// punctuation marks removed in turn, then the distinct two-high-byte characters in order of first
// occurrence. 美，美 达a达 gives 美 and 达.
CombinationExtraction ExtractCombinationCharacters(std::string_view text);

// "为保证正常运行,请不要输入超过50个汉字.当前字数:51" (GBK), shown above the limit.
std::string CombinationLimitMessage(std::size_t count);

// CombinationArchive: "组词模式存档.txt" in the product directory, the joined characters as GBK.
std::filesystem::path CombinationArchivePath(const std::filesystem::path& product_directory);
// A missing or unreadable archive reads as empty text.
std::string LoadCombinationArchive(const std::filesystem::path& product_directory);
// Creates the product directory when it is missing, so a first run keeps the user's characters.
WriteResult SaveCombinationArchive(const std::filesystem::path& product_directory,
                                   std::string_view joined);

// The run: cleaning as smart mode 1 does (questions through `front_end`), preparation, then every
// arrangement in index order (美达, 美威, 达美, 达威, 威美, 威达), the end. Body lengths other than
// 2 and 3 write no rows.
void RunCombination(NamingRequest request, const std::vector<std::string>& characters,
                    RunFrontEnd& front_end, std::stop_token stop);

}  // namespace velandor
