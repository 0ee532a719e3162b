#include "filter_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "filter/result_filter.h"
#include "form_placement.h"
#include "gbk_qt.h"

namespace velandor::app {
namespace {

const QString kHint =
    QStringLiteral("提示:筛选针对的是公司主体,比如『苏州水天软件有限公司』的『水天』");

constexpr Element kElementOrder[5] = {Element::Metal, Element::Wood, Element::Water, Element::Fire,
                                      Element::Earth};

QString BoxName(int number) {
    return QStringLiteral("选择框%1").arg(number);
}

// A list of the numbers first..last with the first selected at the "from" end and the last at the
// "to" end.
QComboBox* NumberList(QWidget* parent, int number, int last, bool select_last, QRect geometry) {
    auto* list = Named(new QComboBox(parent), QStringLiteral("组合框%1").arg(number), geometry);
    for (int value = 1; value <= last; ++value) {
        list->addItem(QString::number(value));
    }
    list->setCurrentIndex(select_last ? list->count() - 1 : 0);
    return list;
}

// The number a list shows; a text that is no number counts 0.
int ListNumber(const QComboBox* list) {
    return list->currentText().toInt();
}

}  // namespace

FilterWindow::FilterWindow(std::function<std::string()> generated_bodies, int body_length_index,
                           std::array<bool, 4> restriction_filled, QWidget* parent)
    : QWidget(parent, Qt::Window), generated_bodies_(std::move(generated_bodies)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("设置筛选条件"));
    setFixedSize(500, 326);

    tabs_ = Named(new QTabWidget(this), QStringLiteral("选择夹1"), {8, 8, 484, 250});
    const QString titles[4] = {QStringLiteral("根据五行筛选"), QStringLiteral("根据笔画数筛选"),
                               QStringLiteral("根据拼音筛选"), QStringLiteral("根据文字筛选")};
    QWidget* pages[4];
    for (int i = 0; i < 4; ++i) {
        pages[i] = new QWidget(tabs_);
        tabs_->addTab(pages[i], titles[i]);
        Label(pages[i], kHint, {10, 8, 460, 20});
    }
    BuildElementsPage(pages[0]);
    BuildStrokesPage(pages[1]);
    BuildPinyinPage(pages[2]);
    BuildTextPage(pages[3]);

    progress_ = Named(new QProgressBar(this), QStringLiteral("进度条1"), {8, 264, 484, 16});
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    progress_->hide();
    confirm_ = Named(new QPushButton(QStringLiteral("确定"), this), QStringLiteral("按钮1"),
                     {300, 288, 90, 28});
    cancel_ = Named(new QPushButton(QStringLiteral("取消"), this), QStringLiteral("按钮2"),
                    {400, 288, 90, 28});
    connect(confirm_, &QPushButton::clicked, this, &FilterWindow::Confirm);
    connect(cancel_, &QPushButton::clicked, this, &QWidget::close);

    EnableConditions(body_length_index, restriction_filled);
    element_conditions_[0].box->setFocus();
}

void FilterWindow::BuildElementsPage(QWidget* page) {
    struct Row {
        int box;
        const char* caption;
        int first_element;
    };
    // Positions 1-4, then the conditions on every character.
    static const Row rows[6] = {
        {33, "第一个字五行限定", 34},   {4, "第二个字五行限定", 8},
        {5, "第三个字五行限定", 13},    {39, "第四个字五行限定", 40},
        {19, "所有的字必须带五行", 20}, {25, "所有的字不能带五行", 26},
    };
    const QString captions[5] = {QStringLiteral("金"), QStringLiteral("木"), QStringLiteral("水"),
                                 QStringLiteral("火"), QStringLiteral("土")};
    for (int i = 0; i < 6; ++i) {
        const int y = 34 + i * 30;
        ElementCondition& condition = element_conditions_[i];
        condition.box = Named(new QCheckBox(QString::fromUtf8(rows[i].caption), page),
                              BoxName(rows[i].box), {12, y, 140, 22});
        for (int k = 0; k < 5; ++k) {
            condition.elements[k] =
                Named(new QCheckBox(captions[k], page), BoxName(rows[i].first_element + k),
                      {160 + k * 56, y, 50, 22});
            condition.elements[k]->setEnabled(false);
            connect(condition.box, &QCheckBox::toggled, condition.elements[k],
                    &QWidget::setEnabled);
        }
    }
}

void FilterWindow::BuildStrokesPage(QWidget* page) {
    simplified_ = Named(new QRadioButton(QStringLiteral("简体笔画"), page),
                        QStringLiteral("单选框1"), {12, 34, 90, 22});
    kangxi_ = Named(new QRadioButton(QStringLiteral("康熙笔画"), page), QStringLiteral("单选框2"),
                    {110, 34, 90, 22});
    simplified_->setChecked(true);
    struct Row {
        int box;
        const char* caption;
        int from, to, last;
    };
    static const Row rows[5] = {
        {51, "第一个字笔画数范围", 7, 8, 30}, {2, "第二个字笔画数范围", 4, 3, 30},
        {3, "第三个字笔画数范围", 6, 5, 30},  {52, "第四个字笔画数范围", 9, 10, 30},
        {1, "名称总笔画数范围", 2, 1, 60},
    };
    for (int i = 0; i < 5; ++i) {
        const int y = 62 + i * 30;
        StrokeCondition& condition = stroke_conditions_[i];
        condition.box = Named(new QCheckBox(QString::fromUtf8(rows[i].caption), page),
                              BoxName(rows[i].box), {12, y, 150, 22});
        condition.from = NumberList(page, rows[i].from, rows[i].last, false, {170, y, 56, 22});
        Label(page, QStringLiteral("到"), {232, y, 16, 22});
        condition.to = NumberList(page, rows[i].to, rows[i].last, true, {252, y, 56, 22});
        Label(page, QStringLiteral("之间"), {314, y, 30, 22});
        for (QComboBox* list : {condition.from, condition.to}) {
            list->setEnabled(false);
            connect(condition.box, &QCheckBox::toggled, list, &QWidget::setEnabled);
        }
    }
}

void FilterWindow::BuildPinyinPage(QWidget* page) {
    struct Row {
        int box;
        const char* caption;
        int edit;
    };
    static const Row rows[5] = {
        {54, "第一个字拼音限定", 7}, {6, "第二个字拼音限定", 2}, {7, "第三个字拼音限定", 3},
        {55, "第四个字拼音限定", 8}, {18, "所有的字含拼音", 4},
    };
    for (int i = 0; i < 5; ++i) {
        const int y = 34 + i * 32;
        PinyinConditionControls& condition = pinyin_conditions_[i];
        condition.box = Named(new QCheckBox(QString::fromUtf8(rows[i].caption), page),
                              BoxName(rows[i].box), {12, y, 140, 22});
        condition.label = Label(page, QStringLiteral("请输入拼音"), {160, y, 70, 22});
        condition.text = Named(new QLineEdit(page), QStringLiteral("编辑框%1").arg(rows[i].edit),
                               {236, y, 120, 22});
        for (QWidget* shown :
             {static_cast<QWidget*>(condition.label), static_cast<QWidget*>(condition.text)}) {
            shown->hide();
            connect(condition.box, &QCheckBox::toggled, shown, &QWidget::setVisible);
        }
    }
}

void FilterWindow::BuildTextPage(QWidget* page) {
    Label(page, QStringLiteral("名称里必须含某个字"), {12, 40, 130, 22});
    contained_text_ = Named(new QLineEdit(page), QStringLiteral("编辑框1"), {146, 40, 100, 22});
    Label(page, QStringLiteral("请输入指定的字"), {254, 40, 120, 22});
}

void FilterWindow::EnableConditions(int body_length_index, std::array<bool, 4> restriction_filled) {
    // Position 1 always, positions 2-4 as far as the bodies reach, none whose character is fixed.
    for (int position = 0; position < 4; ++position) {
        const bool enabled = position <= body_length_index + 1 && !restriction_filled[position];
        element_conditions_[position].box->setEnabled(enabled);
        stroke_conditions_[position].box->setEnabled(enabled);
        pinyin_conditions_[position].box->setEnabled(enabled);
    }
}

FilterConditions FilterWindow::ReadConditions() const {
    FilterConditions conditions;
    conditions.page = static_cast<FilterPage>(tabs_->currentIndex());

    const auto ticked = [](const ElementCondition& condition) {
        ElementSet set;
        for (int k = 0; k < 5; ++k) {
            if (condition.elements[k]->isChecked()) {
                set.Add(kElementOrder[k]);
            }
        }
        return set;
    };
    for (int position = 0; position < 4; ++position) {
        if (element_conditions_[position].box->isChecked()) {
            conditions.position_elements[position] = ticked(element_conditions_[position]);
        }
    }
    conditions.require_elements = element_conditions_[4].box->isChecked();
    conditions.required_elements = ticked(element_conditions_[4]);
    conditions.forbid_elements = element_conditions_[5].box->isChecked();
    conditions.forbidden_elements = ticked(element_conditions_[5]);

    conditions.kangxi_strokes = kangxi_->isChecked();
    const auto range = [](const StrokeCondition& condition) {
        return StrokeRange{condition.box->isChecked(), ListNumber(condition.from),
                           ListNumber(condition.to)};
    };
    for (int position = 0; position < 4; ++position) {
        conditions.position_strokes[position] = range(stroke_conditions_[position]);
    }
    conditions.total_strokes = range(stroke_conditions_[4]);

    const auto pinyin = [](const PinyinConditionControls& condition) {
        return PinyinCondition{condition.box->isChecked(), ToGbk(condition.text->text())};
    };
    for (int position = 0; position < 4; ++position) {
        conditions.position_pinyin[position] = pinyin(pinyin_conditions_[position]);
    }
    conditions.any_pinyin = pinyin(pinyin_conditions_[4]);

    conditions.contained_text = ToGbk(contained_text_->text());
    return conditions;
}

void FilterWindow::Confirm() {
    confirm_->setEnabled(false);
    QCoreApplication::processEvents();
    if (closed_) {
        return;
    }
    const FilterConditions conditions = ReadConditions();
    progress_->setValue(0);
    progress_->show();
    const std::string kept = FilterBodies(generated_bodies_(), conditions, [this](int position) {
        progress_->setValue(position);
        progress_->repaint();
    });
    progress_->hide();
    emit Confirmed(kept);
    close();
}

void FilterWindow::closeEvent(QCloseEvent* event) {
    closed_ = true;
    QWidget::closeEvent(event);
}

}  // namespace velandor::app
