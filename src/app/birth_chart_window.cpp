#include "birth_chart_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "birth_years.h"
#include "birthchart/birth_chart_report.h"
#include "dialog_questions.h"
#include "dialogs.h"
#include "form_placement.h"
#include "gbk_qt.h"
#include "text/gbk.h"
#include "write_failure.h"

namespace velandor::app {
namespace {

QComboBox* NumberList(QWidget* parent, const char* name, int first, int last, QRect geometry) {
    auto* list = Named(new QComboBox(parent), name, geometry);
    for (int value = first; value <= last; ++value) {
        list->addItem(QString::number(value));
    }
    return list;
}

// The stored selection; an index outside the list leaves it without one.
void SelectStored(QComboBox* list, const SettingsStore& settings, const char* key,
                  int default_index) {
    const int index = settings.ReadInt(Gbk(key), default_index);
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

// The number of the selected item; 0 without a selection, which no date has.
int SelectedNumber(const QComboBox* list) {
    return list->currentIndex() < 0 ? 0 : list->currentText().toInt();
}

}  // namespace

BirthChartWindow::BirthChartWindow(const SettingsStore& settings, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings), dialogs_(dialogs) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("公司五行平衡取名法"));
    setFixedSize(520, 420);

    Label(this, QStringLiteral("公司老板姓名"), {12, 12, 84, 22});
    Label(this, QStringLiteral("姓"), {100, 12, 16, 22});
    surname_ = Named(new QLineEdit(this), "编辑框1", {118, 12, 50, 22});
    Label(this, QStringLiteral("名"), {180, 12, 16, 22});
    given_name_ = Named(new QLineEdit(this), "编辑框2", {198, 12, 90, 22});

    Label(this, QStringLiteral("公司老板生日"), {12, 44, 84, 22});
    year_ = NumberList(this, "组合框18", kFirstBirthYear, kLastBirthYear, {100, 44, 64, 22});
    Label(this, QStringLiteral("年"), {166, 44, 14, 22});
    month_ = NumberList(this, "组合框21", 1, 12, {182, 44, 48, 22});
    Label(this, QStringLiteral("月"), {232, 44, 14, 22});
    day_ = NumberList(this, "组合框22", 1, 31, {250, 44, 48, 22});
    Label(this, QStringLiteral("日"), {300, 44, 14, 22});
    hour_ = NumberList(this, "组合框23", 0, 23, {318, 44, 48, 22});
    Label(this, QStringLiteral("时"), {368, 44, 14, 22});
    calculate_ = Named(new QPushButton(QStringLiteral("测算"), this), "按钮1", {410, 42, 96, 26});

    auto* line = Named(new QFrame(this), "进度条1", {12, 76, 496, 2});
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    report_ = Named(new QPlainTextEdit(this), "八字编辑框", {12, 84, 496, 326});
    report_->setReadOnly(true);

    const QDate today = QDate::currentDate();
    SelectStored(year_, settings_, "选项18", today.year() - kFirstBirthYear);
    SelectStored(month_, settings_, "选项21", today.month() - 1);
    SelectStored(day_, settings_, "选项22", today.day() - 1);
    SelectStored(hour_, settings_, "选项23", 0);
    surname_->setText(FromGbk(settings_.Read(Gbk("老板姓名1"), "")));
    given_name_->setText(FromGbk(settings_.Read(Gbk("老板姓名2"), "")));

    connect(calculate_, &QPushButton::clicked, this, &BirthChartWindow::Calculate);
}

void BirthChartWindow::Calculate() {
    BirthChartInput input;
    input.surname = TypedNameToGbk(surname_->text());
    input.given_name = TypedNameToGbk(given_name_->text());
    input.year = SelectedNumber(year_);
    input.month = SelectedNumber(month_);
    input.day = SelectedNumber(day_);
    if (hour_->currentIndex() >= 0) {
        input.hour = hour_->currentText().toInt();
    }
    DialogQuestions questions(dialogs_, this);
    const std::string report = BirthChartReport(input, questions);
    if (const QString cleaned = FromGbk(input.surname); cleaned != surname_->text()) {
        surname_->setText(cleaned);
    }
    report_->setPlainText(FromGbk(report).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void BirthChartWindow::closeEvent(QCloseEvent* event) {
    const WriteResult written = settings_.Write({
        {Gbk("选项18"), std::to_string(year_->currentIndex())},
        {Gbk("选项21"), std::to_string(month_->currentIndex())},
        {Gbk("选项22"), std::to_string(day_->currentIndex())},
        {Gbk("选项23"), std::to_string(hour_->currentIndex())},
        {Gbk("老板姓名1"), ToGbk(surname_->text())},
        {Gbk("老板姓名2"), ToGbk(given_name_->text())},
    });
    InformSettingsWriteFailure(dialogs_, this, settings_.Path(), written.error);
    QWidget::closeEvent(event);
}

}  // namespace velandor::app
