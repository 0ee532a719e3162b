#include "chinese_locale.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace velandor::app {
namespace {

// Qt's Chinese texts with today's mainland wording: Qt's translation still writes 撤消 for Undo,
// where the standard form is 撤销.
class MainlandQtTexts : public QTranslator {
  public:
    using QTranslator::QTranslator;

    bool Load(const QLocale& locale) {
        return qt_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }

    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        QString text = qt_.translate(context, source, disambiguation, n);
        return text.replace(QStringLiteral("撤消"), QStringLiteral("撤销"));
    }
    bool isEmpty() const override { return qt_.isEmpty(); }

  private:
    QTranslator qt_;
};

}  // namespace

bool UseSimplifiedChinese(QApplication& application) {
    const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    QLocale::setDefault(chinese);

    // A Simplified Chinese face first: Noto's CJK faces share their code points between
    // languages, and only the SC face draws the mainland forms.
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei"),
                      QStringLiteral("Microsoft YaHei"), QStringLiteral("SimSun")});
    font.setPixelSize(12);
    QApplication::setFont(font);

    auto* texts = new MainlandQtTexts(&application);
    if (!texts->Load(chinese)) {
        delete texts;
        return false;
    }
    return QCoreApplication::installTranslator(texts);
}

}  // namespace velandor::app
