#include "character_lookup_window.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <string>

#include "charkb/element.h"
#include "charkb/kangxi_strokes.h"
#include "charkb/pinyin.h"
#include "charkb/simplified_strokes.h"
#include "charkb/traditional_form.h"
#include "dialogs.h"
#include "form_placement.h"
#include "gbk_qt.h"
#include "text/hanzi_units.h"

namespace velandor::app {
namespace {

// The input box holds at most 199 bytes of GBK: 99 characters and one more byte.
constexpr std::size_t kInputLimit = 200;

// The box's text as the form's edit box holds it: GBK with CR LF line ends.
std::string TypedGbk(const QPlainTextEdit& box) {
    return ToGbkLines(box.toPlainText());
}

// One character's result on a tab: the character (or its traditional form) and its attribute.
std::string Attribute(int tab, std::string_view character) {
    const std::string own(character);
    switch (tab) {
        case CharacterLookupWindow::Elements:
            return own + "(" + std::string(ElementOf(character)) + ")";
        case CharacterLookupWindow::SimplifiedStrokes:
            return own + "(" + std::to_string(SimplifiedStrokes(character)) + ")";
        case CharacterLookupWindow::KangxiStrokes:
            return TraditionalForm(character) + "(" + std::to_string(KangxiStrokes(character)) +
                   ")";
        default:
            return own + "(" + PinyinOf(character) + ")";
    }
}

}  // namespace

CharacterLookupWindow::CharacterLookupWindow(int tab, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), dialogs_(dialogs) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("汉字属性查询"));
    setFixedSize(520, 400);
    tabs_ = Named(new QTabWidget(this), QStringLiteral("选择夹1"), {8, 8, 504, 384});

    struct Form {
        const char* title;
        int input, result, look_up, close;
    };
    static const Form forms[4] = {
        {"五行属性查询", 1, 2, 2, 1},
        {"简体笔画查询", 3, 4, 3, 4},
        {"康熙笔画查询", 7, 8, 7, 8},
        {"拼音查询", 5, 6, 5, 6},
    };
    for (int i = 0; i < 4; ++i) {
        auto* page = new QWidget(tabs_);
        tabs_->addTab(page, QString::fromUtf8(forms[i].title));
        TabControls& controls = controls_[i];
        auto* prompt =
            new QLabel(QStringLiteral("请输入要查询的字 (一次输入不能超过100个字)"), page);
        prompt->setGeometry(10, 8, 400, 20);
        controls.input = Named(new QPlainTextEdit(page),
                               QStringLiteral("编辑框%1").arg(forms[i].input), {10, 30, 478, 90});
        // The separator lines are the form's two-pixel progress bars.
        auto* upper_line =
            Named(new QFrame(page), QStringLiteral("进度条%1").arg(2 * i + 1), {10, 127, 478, 2});
        auto* label = new QLabel(QStringLiteral("查询结果"), page);
        label->setGeometry(10, 134, 100, 20);
        controls.result =
            Named(new QPlainTextEdit(page), QStringLiteral("编辑框%1").arg(forms[i].result),
                  {10, 156, 478, 150});
        controls.result->setReadOnly(true);
        auto* lower_line =
            Named(new QFrame(page), QStringLiteral("进度条%1").arg(2 * i + 2), {10, 313, 478, 2});
        for (QFrame* line : {upper_line, lower_line}) {
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
        }
        controls.look_up =
            Named(new QPushButton(QStringLiteral("查询"), page),
                  QStringLiteral("按钮%1").arg(forms[i].look_up), {300, 322, 90, 28});
        auto* close_button =
            Named(new QPushButton(QStringLiteral("关闭"), page),
                  QStringLiteral("按钮%1").arg(forms[i].close), {398, 322, 90, 28});
        connect(controls.look_up, &QPushButton::clicked, this, [this, i] { LookUp(i); });
        connect(close_button, &QPushButton::clicked, this, &QWidget::close);
    }
    tabs_->setCurrentIndex(tab);
    controls_[static_cast<std::size_t>(tabs_->currentIndex())].input->setFocus();
}

void CharacterLookupWindow::LookUp(int tab) {
    const TabControls& controls = controls_.at(static_cast<std::size_t>(tab));
    if (controls.input->toPlainText().isEmpty()) {
        dialogs_.Inform(this, QStringLiteral("提示"), QStringLiteral("请输入至少一个字"));
        controls.input->setFocus();
        return;
    }
    const std::string typed = TypedGbk(*controls.input);
    if (typed.size() >= kInputLimit) {
        dialogs_.Inform(this, QStringLiteral("提示"), QStringLiteral("输入的文字不能超过100个"));
        controls.input->setFocus();
        return;
    }
    controls.look_up->setEnabled(false);
    controls.result->clear();
    std::string result;
    for (const std::string_view unit : HanziUnits(typed, /*with_blanks=*/true)) {
        result += unit == " " ? std::string(" ") : Attribute(tab, unit);
    }
    controls.result->setPlainText(FromGbk(result));
    controls.look_up->setEnabled(true);
}

}  // namespace velandor::app
