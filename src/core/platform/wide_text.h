// Conversions between UTF-8 and the UTF-16 text of Windows' own calls (Windows only).
#pragma once

#include <string>
#include <string_view>

namespace velandor {

// Ill-formed input becomes U+FFFD, as the system converts it.
std::string Utf8FromWide(std::wstring_view wide);
std::wstring WideFromUtf8(std::string_view utf8);

}  // namespace velandor
