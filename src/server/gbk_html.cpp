#include "gbk_html.h"

#include <algorithm>
#include <cctype>

#include "text/gbk.h"
#include "text/gbk_codec.h"
#include "text/utf8.h"

namespace velandor::server {
namespace {

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Where the tag that opens the head ends (just past its ">"), or npos.
std::size_t AfterHeadTag(std::string_view lower) {
    for (std::size_t at = lower.find("<head"); at != std::string_view::npos;
         at = lower.find("<head", at + 1)) {
        const char next = at + 5 < lower.size() ? lower[at + 5] : '\0';
        if (next == '>' || next == ' ' || next == '\t' || next == '\n' || next == '\r') {
            const std::size_t end = lower.find('>', at);
            return end == std::string_view::npos ? end : end + 1;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::string Utf8ToGbkHtml(std::string_view utf8) {
    const GbkCodec& codec = GbkCodec::Instance();
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const auto byte = static_cast<unsigned char>(utf8.front());
        if (byte < 0x80) {
            out += static_cast<char>(byte);
            utf8.remove_prefix(1);
            continue;
        }
        const auto code_point = PopUtf8(utf8);
        if (!code_point) {
            out += '?';
            utf8.remove_prefix(1);
            continue;
        }
        const std::uint16_t code = codec.Encode(*code_point);
        if (code == 0) {
            out += "&#" + std::to_string(static_cast<std::uint32_t>(*code_point)) + ';';
        } else {
            GbkCodec::AppendCode(out, code);
        }
    }
    return out;
}

std::string EscapeHtml(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

bool IsGbk(std::string_view bytes) {
    const GbkCodec& codec = GbkCodec::Instance();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b <= 0x80) {
            continue;  // ASCII, or 0x80 the euro sign
        }
        const int index = i + 1 < bytes.size()
                              ? DoubleByteIndexOf(b, static_cast<unsigned char>(bytes[i + 1]))
                              : -1;
        if (index < 0 || codec.Decode(index) == 0) {
            return false;
        }
        ++i;
    }
    return true;
}

std::optional<std::string> ClientTextToUtf8(std::string_view bytes) {
    const bool utf8 = IsUtf8(bytes);
    if (utf8) {
        // GBK text can happen to be well-formed UTF-8, but then it reads as characters below
        // U+0800 or as code points GBK does not have; Chinese typed as UTF-8 reads as neither,
        // or as ideographs of the supplementary planes (U+20000-U+3FFFF).
        const GbkCodec& codec = GbkCodec::Instance();
        bool chinese = true;
        for (std::string_view rest = bytes; !rest.empty() && chinese;) {
            const char32_t c = *PopUtf8(rest);
            chinese =
                c < 0x80 || (c >= 0x800 && codec.Encode(c) != 0) || (c >= 0x20000 && c <= 0x3FFFF);
        }
        if (chinese) {
            return std::string(bytes);
        }
    }
    if (IsGbk(bytes)) {
        return GbkToUtf8(bytes);
    }
    if (utf8) {
        return std::string(bytes);
    }
    return std::nullopt;
}

std::string RenderPage(std::string_view title_utf8, std::string_view body_html_utf8) {
    std::string page;
    page.reserve(body_html_utf8.size() + 2048);
    page += "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n";
    page += kCharsetMeta;
    page += "\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    page += EscapeHtml(title_utf8);
    page += " - Velandor 公司起名</title>\n";
    page +=
        "<style>\n"
        "body{font-family:\"SimSun\",\"Noto Sans CJK SC\",sans-serif;margin:0 auto;max-width:60em;"
        "padding:0 1em;line-height:1.6;color:#222}\n"
        "nav{border-bottom:2px solid #b22;padding:.5em 0;margin-bottom:1em}\n"
        "nav a{color:#b22;text-decoration:none}\n"
        "a{color:#1a4f9c}\ntable{border-collapse:collapse}\n"
        "th,td{border:1px solid #ccc;padding:.2em .6em;text-align:left;vertical-align:top}\n"
        "th{background:#f4efe6}\n.big{font-size:6em;line-height:1.2;margin:.1em 0}\n"
        ".chars a{display:inline-block;min-width:1.4em;text-decoration:none}\n"
        ".other{color:#999}\n.term{color:#b22}\n.festival{color:#fff;background:#b22}\n"
        "footer{border-top:1px solid #ccc;margin-top:2em;padding:.5em 0;color:#777;"
        "font-size:.9em}\n"
        "</style>\n</head>\n<body>\n";
    // The links are set apart by text, not by style alone: the program's own browser box
    // ignores margins of inline elements.
    page +=
        "<nav><a href=\"/\">首页</a> | "
        "<a href=\"/P20111229/html2/\">拼音查字</a> | <a href=\"/P20111229/html/\">部首查字</a> | "
        "<a href=\"/P20111229/j2011.htm\">黄道吉日</a> | "
        "<a href=\"/P20111229/wnl2/index.html\">万年历</a> | "
        "<a href=\"/P20111229/doc/list.asp\">常用文档</a> | "
        "<a href=\"/shangbiaochaxun/\">商标查询</a></nav>\n<h1>";
    page += EscapeHtml(title_utf8);
    page += "</h1>\n";
    page += body_html_utf8;
    page += "\n<footer>Velandor 公司起名软件</footer>\n</body>\n</html>\n";
    return Utf8ToGbkHtml(page);
}

std::string HtmlDocumentToGbk(std::string_view utf8_html) {
    const std::string lower = AsciiLower(utf8_html);
    std::string out;
    out.reserve(utf8_html.size() + kCharsetMeta.size());
    std::size_t copied = 0;
    bool placed = false;
    for (std::size_t at = lower.find("<meta"); at != std::string::npos;) {
        const std::size_t end = lower.find('>', at);
        if (end == std::string::npos) {
            break;
        }
        if (std::string_view(lower).substr(at, end - at).find("charset") != std::string::npos) {
            out.append(utf8_html.substr(copied, at - copied));
            if (!placed) {
                out += kCharsetMeta;
                placed = true;
            }
            copied = end + 1;
        }
        at = lower.find("<meta", end);
    }
    out.append(utf8_html.substr(copied));
    if (!placed) {
        const std::size_t head_end = AfterHeadTag(AsciiLower(out));
        const std::size_t at = head_end == std::string::npos ? 0 : head_end;
        out.insert(at, std::string(kCharsetMeta) + (at == 0 ? "\n" : ""));
    }
    return Utf8ToGbkHtml(out);
}

}  // namespace velandor::server
