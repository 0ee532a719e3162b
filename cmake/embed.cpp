// Writes a C++ source file that holds the bytes of one data file:
//   velandor_embed <input> <function> <output>
// The output defines `std::string_view velandor::data::<function>()`. A byte array rather than
// a string literal keeps large tables within every compiler's literal length limit.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: velandor_embed <input> <function> <output>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "velandor_embed: cannot read " << argv[1] << '\n';
        return 1;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    const std::string function = argv[2];

    std::string out;
    out.reserve(bytes.size() * 5 + 512);
    out += "// Generated from ";
    out += argv[1];
    // The array is named after the function, so that several tables can share one unity source.
    const std::string array = "k" + function + "Bytes";
    out += "; do not edit.\n#include <string_view>\n\nnamespace {\nconst unsigned char " + array +
           "[] = {";
    char cell[8];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(cell, sizeof cell, "%s%u,", i % 24 == 0 ? "\n" : "", bytes[i]);
        out += cell;
    }
    // A trailing zero keeps the array non-empty for an empty file; it is not part of the view.
    out += "0};\n}  // namespace\n\nnamespace velandor::data {\nstd::string_view " + function +
           "() {\n    return {reinterpret_cast<const char*>(" + array + "), " +
           std::to_string(bytes.size()) + "};\n}\n}  // namespace velandor::data\n";

    std::ofstream file(argv[3], std::ios::binary);
    file << out;
    if (!file) {
        std::cerr << "velandor_embed: cannot write " << argv[3] << '\n';
        return 1;
    }
    return 0;
}
