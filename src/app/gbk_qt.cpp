#include "gbk_qt.h"

#include "text/gbk.h"

namespace velandor::app {

QString FromGbk(std::string_view gbk) {
    return QString::fromStdString(GbkToUtf8(gbk));
}

std::string ToGbk(const QString& text) {
    // Qt's UTF-8 is always well formed (a lone surrogate becomes U+FFFD), so this never fails.
    return Utf8ToGbk(text.toStdString()).value_or(std::string());
}

}  // namespace velandor::app
