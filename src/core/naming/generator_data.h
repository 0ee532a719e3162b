// The pools the two smart modes draw name bodies from.
#pragma once

#include <string>
#include <string_view>

namespace velandor {

struct GeneratorData {
    std::string two_char_pool;  // characters for two-character bodies of smart mode 1 (GBK)
    std::string char_pool;      // characters for longer bodies, and for smart mode 2's pairs
    std::string word_pool;      // two-character words for smart mode 2, four bytes each
    int names_per_run = 2000;   // attempts of a smart mode 1 run

    // Loaded: every pool holds something.
    bool IsLoaded() const {
        return !two_char_pool.empty() && !char_pool.empty() && !word_pool.empty();
    }
};

// The program's own small pools: 35 characters and 37 words.
GeneratorData BuiltinGeneratorData();

// The outcome of reading a pool file: the pools, or the built-in ones and why the file was refused.
struct GeneratorDataLoad {
    GeneratorData data;
    std::string error;  // UTF-8; empty when the file was used
};

// Reads pools from UTF-8 text in the pool-file format: the sections [NamesPerRun], [TwoCharPool],
// [CharPool] and [WordPool], each header on a line of its own and followed by its lines (a number;
// characters such as 美汇邦; words such as 富瑞 惠科). "#" starts a comment line; whitespace
// between characters and words is ignored. Every character
// must be a double-byte GBK character and every word exactly two of them. A text that breaks these
// rules or lacks a section gives the built-in pools with an error.
GeneratorDataLoad ParseGeneratorPools(std::string_view utf8);

// The pools shipped with the program (data/generator-pools.txt), the default.
GeneratorDataLoad ShippedGeneratorData();

}  // namespace velandor
