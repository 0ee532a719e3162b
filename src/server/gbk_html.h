// The server's pages: written in UTF-8 here, sent as GBK HTML that declares gb2312, as the
// product's own pages always were.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velandor::server {

inline constexpr std::string_view kHtmlType = "text/html; charset=GBK";
inline constexpr std::string_view kTextType = "text/plain; charset=GBK";
// The tag every page carries in its head, in place of any charset declaration it had.
inline constexpr std::string_view kCharsetMeta =
    R"(<meta http-equiv="Content-Type" content="text/html; charset=gb2312">)";

// UTF-8 HTML as GBK: a character GBK lacks becomes a numeric character reference (&#7743;), a
// malformed byte becomes "?".
std::string Utf8ToGbkHtml(std::string_view utf8);

// UTF-8 text made safe for HTML text and attribute values (& < > " ').
std::string EscapeHtml(std::string_view utf8);

// Whether `bytes` is well-formed GBK of assigned codes (ASCII passes).
bool IsGbk(std::string_view bytes);

// The UTF-8 form of bytes that came from a client: UTF-8 when they read as UTF-8 text whose
// characters are ASCII, at U+0800 and above and in GBK, or ideographs of U+20000-U+3FFFF (Chinese
// typed in a browser); else GBK when they are GBK (the desktop program sends GBK); else UTF-8 of
// any kind; nullopt when they are neither.
std::optional<std::string> ClientTextToUtf8(std::string_view bytes);

// A complete page: the title (text), the body (HTML), the site's navigation; returned as GBK.
std::string RenderPage(std::string_view title_utf8, std::string_view body_html_utf8);

// Replaces the charset declarations of a UTF-8 HTML document by kCharsetMeta (one, where the first
// stood, or right after <head> when there was none) and converts it to GBK.
std::string HtmlDocumentToGbk(std::string_view utf8_html);

}  // namespace velandor::server
