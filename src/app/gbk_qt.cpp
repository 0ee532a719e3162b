#include "gbk_qt.h"

#include "text/gbk.h"
#include "text/typed_name.h"

namespace velandor::app {

QString FromGbk(std::string_view gbk) {
    return QString::fromStdString(GbkToUtf8(gbk));
}

std::string ToGbk(const QString& text) {
    // Qt's UTF-8 is always well formed (a lone surrogate becomes U+FFFD), so this never fails.
    return Utf8ToGbk(text.toStdString()).value_or(std::string());
}

std::string TypedNameToGbk(const QString& text) {
    return std::string(TrimTypedName(ToGbk(text)));
}

std::string ToGbkLines(const QString& text) {
    const std::string gbk = ToGbk(text);
    std::string with_crlf;
    with_crlf.reserve(gbk.size() + gbk.size() / 16);
    for (const char c : gbk) {
        if (c == '\n') {
            with_crlf += '\r';
        }
        with_crlf += c;
    }
    return with_crlf;
}

}  // namespace velandor::app
