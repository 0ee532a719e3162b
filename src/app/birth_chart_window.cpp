#include "birth_chart_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "birthchart/birth_chart_report.h"
#include "boss_details_model.h"
#include "control_values.h"
#include "dialog_questions.h"
#include "dialogs.h"
#include "form_placement.h"
#include "gbk_qt.h"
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

// The number of the selected item; 0 without a selection, which no date has.
int SelectedNumber(const QComboBox* list) {
    return list->currentIndex() < 0 ? 0 : list->currentText().toInt();
}

}  // namespace

BirthChartWindow::BirthChartWindow(BossDetailsModel& boss, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), boss_(boss), dialogs_(dialogs) {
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

    ShowBoss();
    // What is changed here is the boss's at once, and so the main window's too.
    connect(&boss_, &BossDetailsModel::Changed, this, &BirthChartWindow::ShowBoss);
    connect(surname_, &QLineEdit::textChanged, &boss_, &BossDetailsModel::SetSurname);
    connect(given_name_, &QLineEdit::textChanged, &boss_, &BossDetailsModel::SetGivenName);
    for (QComboBox* list : {year_, month_, day_}) {
        connect(list, &QComboBox::currentIndexChanged, &boss_, [this] {
            boss_.ChooseBirthDate(year_->currentIndex(), month_->currentIndex(),
                                  day_->currentIndex());
        });
    }
    connect(hour_, &QComboBox::currentIndexChanged, &boss_, [this](int hour) {
        // Only a picked hour: a list left without one keeps the main window's "未知".
        if (hour >= 0) {
            boss_.SetHour(hour);
        }
    });
    connect(calculate_, &QPushButton::clicked, this, &BirthChartWindow::Calculate);
}

BirthChartWindow::~BirthChartWindow() {
    // The controls go after this window's own part, and must no longer change the details.
    boss_.disconnect(this);
    for (QObject* child : findChildren<QObject*>()) {
        child->disconnect(&boss_);
    }
}

void BirthChartWindow::ShowBoss() {
    ShowText(surname_, boss_.Surname());
    ShowText(given_name_, boss_.GivenName());
    const BossDetails boss = boss_.Details();
    const QSignalBlocker b1(year_), b2(month_), b3(day_), b4(hour_);
    SelectIndex(year_, boss.year_index);
    SelectIndex(month_, boss.month_index);
    SelectIndex(day_, boss.day_index);
    SelectIndex(hour_, boss.hour_index);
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
    InformSettingsWriteFailure(dialogs_, this, boss_.Settings().Path(), boss_.Save());
    QWidget::closeEvent(event);
}

}  // namespace velandor::app
