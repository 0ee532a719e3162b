// Feeds arbitrary bytes to the GBK layer and every character lookup: none may crash, leak or
// break its contract (the traditional form keeps the byte length; a round trip through UTF-8
// keeps decodable text).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "charkb/char_info.h"
#include "charkb/five_grid.h"
#include "charkb/kangxi_strokes.h"
#include "charkb/luck.h"
#include "charkb/traditional_form.h"
#include "text/gbk.h"
#include "text/units.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    using namespace velandor;

    const std::string utf8 = GbkToUtf8(bytes);
    if (!Utf8ToGbk(utf8)) {
        std::abort();  // decoding must always give valid UTF-8
    }
    (void)Utf8ToGbk(bytes);

    if (TraditionalForm(bytes).size() != bytes.size()) {
        std::abort();
    }
    for (const std::string_view unit : GbkCharacters(bytes)) {
        (void)CharInfoOf(unit, CharField::All);
    }
    const std::size_t half = size / 2;
    (void)FiveGridOf(bytes.substr(0, half), bytes.substr(half));
    if (size >= 4) {
        const int number = static_cast<int>(data[0] | data[1] << 8) - 1000;
        (void)LuckScore(number);
        (void)NumberExplanation(FoldTo81(number, 4));
    }
    SetKangxiCorrections(bytes);
    (void)KangxiStrokes(bytes);
    return 0;
}
