// The program speaks simplified Chinese whatever the machine's locale: Qt's own texts (the
// standard buttons 是/否/确定, the edit menus 撤销/剪切/复制/粘贴) from Qt's Chinese translation,
// numbers and dates the mainland way, and a face with mainland glyph forms.
#pragma once

class QApplication;

namespace velandor::app {

// Sets the default locale and the application font, and installs Qt's translation; false when
// the translation is not installed (Debian: qt6-translations-l10n), in which case Qt's texts
// stay English.
bool UseSimplifiedChinese(QApplication& application);

}  // namespace velandor::app
