// Text crossing between Qt and the core: QString on the window side, GBK bytes in the core.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace velandor::app {

QString FromGbk(std::string_view gbk);

// The GBK form of a window text; characters GBK lacks become "?", as they would in a GBK program.
std::string ToGbk(const QString& text);

// The GBK form of a typed name, prefix, suffix or body, without the blanks around it.
std::string TypedNameToGbk(const QString& text);

// The GBK form of a multi-line box's text with CR LF line ends, as the program's texts hold lines.
std::string ToGbkLines(const QString& text);

}  // namespace velandor::app
