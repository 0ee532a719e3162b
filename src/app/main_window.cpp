#include "main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <random>
#include <utility>

#include "anchors.h"
#include "birth_chart_window.h"
#include "classical_works_button.h"
#include "combination_window.h"
#include "control_values.h"
#include "dialog_questions.h"
#include "dialogs.h"
#include "exported_file.h"
#include "form_placement.h"
#include "full_name_delegate.h"
#include "gbk_qt.h"
#include "naming/generation.h"
#include "naming/input_cleaning.h"
#include "product_version.h"
#include "refused_rows_toggle.h"
#include "region_picker_panel.h"
#include "registration/affix_question.h"
#include "results_menu.h"
#include "results_model.h"
#include "run_controller.h"
#include "server_root.h"
#include "shell/directories.h"
#include "teardown.h"
#include "text/gbk.h"
#include "update_launcher.h"
#include "write_failure.h"

namespace velandor::app {
namespace {

// The window's design size, and the central area the controls were placed for within it (below
// the menu bar and toolbar, above the status bar).
constexpr QSize kWindowDesignSize{754, 553};
constexpr QSize kDesignSize{754, 475};

const QString kRunEndStatus =
    QStringLiteral("提示:在表格上点击鼠标右键有操作菜单；直接双击表格一行可以查看评分。");

const QString kModeStatus[MainWindow::kModeCount] = {
    QStringLiteral("智慧模式一：由软件根据您设置每次智能生成2000多个公司名；觉得不满意可重复生成，"
                   "名称总量达到一百多万个。"),
    QStringLiteral("智慧模式二：由软件根据您设置每次智能生成300来个公司名；觉得不满意可重复生成，名"
                   "称总量达到五十多万个。"),
    QStringLiteral("组合模式：将您自行输入的汉字组合生成公司名，比如输入‘美达易’将产生‘美达、美易、"
                   "易达’等组合。"),
    QStringLiteral("寓意模式：按行业后缀挑选字义好、搭配得当的字组成字号，每次生成约300个公司名，"
                   "按推荐度从高到低排列；鼠标停在推荐度上可看寓意。"),
    QStringLiteral("诗词模式：从所选诗文的同一句里按先后取两个字组成字号，每个名称都注明出处；"
                   "点“选择诗文…”可选取诗经、楚辞、唐诗等作品。"),
};

// The mode each tab chooses, in the order of the tabs.
constexpr GenerationMode kTabModes[MainWindow::kModeCount] = {
    GenerationMode::SmartMode1, GenerationMode::SmartMode2, GenerationMode::Combination,
    GenerationMode::Meaning, GenerationMode::Classics};
constexpr int kClassicsTab = 4;

// Settings keys, GBK like the settings file.
std::string Key(const char* utf8) {
    return Gbk(utf8);
}

// A label at least as wide as its text, so that no font cuts its end off.
void FitLabel(QLabel* label) {
    label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
}

QLabel* FittedLabel(QWidget* parent, const QString& text, QRect geometry,
                    const char* name = nullptr) {
    auto* label = new QLabel(text, parent);
    if (name != nullptr) {
        label->setObjectName(QString::fromUtf8(name));
    }
    label->setGeometry(geometry);
    FitLabel(label);
    return label;
}

QFrame* Line(QWidget* parent, const char* name, QRect geometry, bool vertical) {
    auto* line = Named(new QFrame(parent), name);
    line->setFrameShape(vertical ? QFrame::VLine : QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(geometry);
    return line;
}

}  // namespace

ProgramDirectories ResolveProgramDirectories() {
    ProgramDirectories d;
    d.data_directory = ResolveDataDirectory();
    d.settings_file = ResolveSettingsPath();
    d.product_directory = ProductDirectoryOf(d.data_directory);
    return d;
}

MainWindow::MainWindow(ProgramDirectories directories, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent),
      directories_(std::move(directories)),
      dialogs_(dialogs),
      settings_(directories_.settings_file),
      boss_(settings_),
      open_file_(ShowExportedFile),
      launch_updater_([](const UpdateInfo& info) { return LaunchUpdater(info); }) {
    setWindowTitle(QStringLiteral("Velandor v") + QString::fromUtf8(kProductVersion));
    setWindowIcon(QIcon(QStringLiteral(":/app-icon.svg")));
    BuildControls();
    BuildMenus();
    resize(kWindowDesignSize);
    progress_->setGeometry(7, 441, 543, 24);
    region_picker_->FillProvinces();
    RegisterAnchors();
    ConnectEvents();
    RestoreInputs();
    LayoutRestrictionBoxes();
    restrictions_[0]->setFocus();
    if (region_->text().isEmpty()) {
        region_->setFocus();
    }
    StartStartupWorker();
}

MainWindow::~MainWindow() {
    // The birth chart windows edit boss_, which goes before the window's children do.
    qDeleteAll(findChildren<BirthChartWindow*>());
    startup_worker_.request_stop();
    // A line edit losing the focus during the teardown would save into a settings store that is
    // gone.
    DisconnectChildren(*this);
    runs_->Stop();
    if (startup_worker_.joinable()) {
        startup_worker_.join();
    }
}

void MainWindow::BuildControls() {
    central_ = new QWidget(this);
    central_->setObjectName(QStringLiteral("主窗口"));
    // Narrower than designed, the hints would run under the picture at the top right.
    central_->setMinimumSize(kDesignSize.width(), 400);
    setCentralWidget(central_);
    central_->resize(kDesignSize);
    central_->installEventFilter(this);

    Line(central_, "进度条1", {7, 2, 727, 2}, false);
    Line(central_, "进度条2", {2, 4, 2, 464}, true);
    Line(central_, "进度条3", {750, 4, 2, 464}, true);

    // The boss row.
    auto* boss = Named(new QFrame(central_), "外形框5", {7, 8, 727, 36});
    FittedLabel(boss, QStringLiteral("公司老板"), {4, 10, 52, 20}, "标签1")->hide();
    FittedLabel(boss, QStringLiteral("姓"), {14, 10, 16, 20});
    surname_ = Named(new QLineEdit(boss), "编辑框N1", {31, 7, 38, 22});
    FittedLabel(boss, QStringLiteral("名"), {95, 10, 16, 20});
    given_name_ = Named(new QLineEdit(boss), "编辑框N2", {112, 7, 72, 22});
    FittedLabel(boss, QStringLiteral("性别"), {207, 10, 28, 20});
    sex_ = Named(new QComboBox(boss), "组合框SX");
    sex_->addItems({QStringLiteral("男"), QStringLiteral("女")});
    sex_->setGeometry(235, 7, 54, 19);
    sex_->hide();
    sex_picture_ = Named(new QToolButton(boss), "图形按钮m4", {236, 7, 46, 20});
    sex_picture_->setIconSize({46, 20});
    sex_picture_->setAutoRaise(true);
    sex_picture_->setToolTip(QStringLiteral("点击切换性别"));
    FittedLabel(boss, QStringLiteral("生日"), {300, 10, 28, 20});
    birth_year_ = Named(new QComboBox(boss), "组合框18", {330, 7, 64, 22});
    FittedLabel(boss, QStringLiteral("年"), {396, 10, 14, 20});
    birth_month_ = Named(new QComboBox(boss), "组合框21", {412, 7, 48, 22});
    FittedLabel(boss, QStringLiteral("月"), {462, 10, 14, 20});
    birth_day_ = Named(new QComboBox(boss), "组合框22", {478, 7, 48, 22});
    FittedLabel(boss, QStringLiteral("日"), {528, 10, 14, 20});
    birth_hour_ = Named(new QComboBox(boss), "组合框23", {544, 7, 60, 22});
    FittedLabel(boss, QStringLiteral("时"), {606, 10, 14, 20});
    // Opens the birth chart window; a button that says what it does, right of the birthday.
    auto* chart_button = Named(new QPushButton(QStringLiteral("起名建议"), boss), "图片框1");
    chart_button->setGeometry(630, 5, std::max(88, chart_button->sizeHint().width()), 26);
    chart_button->setToolTip(QStringLiteral("根据老板姓名、生日分析五行，给出起名建议"));
    chart_button->setAutoDefault(false);
    Line(central_, "进度条5", {7, 48, 727, 2}, false);

    // The naming inputs.
    FittedLabel(central_, QStringLiteral("地区前缀"), {30, 89, 66, 20});
    region_ = Named(new QLineEdit(QStringLiteral("苏州"), central_), "编辑框1", {101, 87, 83, 23});
    region_->setToolTip(QStringLiteral("点击可从列表中选择地区"));
    FittedLabel(central_, QStringLiteral("如『苏州水天软件有限公司』的“苏州”,代表的是公司所在地区"),
                {206, 86, 440, 24}, "透明标签1");
    FittedLabel(central_, QStringLiteral("字词限定"), {30, 120, 66, 20});
    const int restriction_left[5] = {101, 147, 194, 242, 291};
    for (int i = 0; i < 5; ++i) {
        restrictions_[i] = new QLineEdit(central_);
        restrictions_[i]->setObjectName(QStringLiteral("编辑框A%1").arg(i + 1));
        restrictions_[i]->setGeometry(restriction_left[i], 118, 38, 22);
        restrictions_[i]->setAlignment(Qt::AlignCenter);
    }
    restrictions_[4]->hide();
    length_ = Named(new QComboBox(central_), "组合框1");
    length_->addItems({QStringLiteral("二字"), QStringLiteral("三字"), QStringLiteral("四字")});
    length_->setGeometry(347, 119, 52, 20);
    length_hint_ = FittedLabel(central_, {}, {412, 117, 340, 24}, "透明标签2");
    // Takes the hint's place while 诗词模式 is chosen.
    classical_works_ = new ClassicalWorksButton(central_);
    classical_works_->resize(std::max(80, classical_works_->sizeHint().width()), 22);
    classical_works_->hide();
    FittedLabel(central_, QStringLiteral("行业后缀"), {30, 151, 66, 20});
    suffix_ = Named(new QLineEdit(QStringLiteral("软件有限公司"), central_), "编辑框2",
                    {101, 149, 179, 23});
    FittedLabel(central_,
                QStringLiteral("如『苏州水天软件有限公司』的“软件有限公司”,代表的是公司类别"),
                {299, 148, 350, 24}, "透明标签3");

    auto* logo = Named(new QToolButton(central_), "图形按钮1", {656, 91, 80, 79});
    logo->setIcon(QIcon(QStringLiteral(":/logo.svg")));
    logo->setIconSize({80, 79});
    logo->setAutoRaise(true);
    size_toggle_ = FittedLabel(central_, {}, {678, 100, 48, 64}, "透明标签4");
    size_toggle_->setToolTip(QStringLiteral("点击切换最大化或正常大小"));
    size_toggle_->setCursor(Qt::PointingHandCursor);

    // The results table and the picture over it before the first run.
    results_ = new ResultsModel(this);
    table_ = Named(new QTableView(central_), "超级列表框1", {7, 179, 727, 253});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(22);
    table_->setAlternatingRowColors(true);
    table_->setWordWrap(false);
    sorted_results_ = new QSortFilterProxyModel(this);
    sorted_results_->setSourceModel(results_);
    sorted_results_->setSortRole(ResultsModel::kSortRole);
    sorted_results_->setDynamicSortFilter(false);
    table_->setModel(sorted_results_);
    // Sorting is a view: the rows keep their numbers, and no column is sorted until clicked.
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table_->setSortingEnabled(true);
    // Every column shows at the design size: the number columns are as wide as their headings
    // with the sort arrow, and the two names share the rest of the width, whatever it is.
    QHeaderView* header = table_->horizontalHeader();
    for (const int column :
         {ResultsModel::SimplifiedStrokes, ResultsModel::KangxiStrokes, ResultsModel::Elements,
          ResultsModel::Score, ResultsModel::Recommendation}) {
        table_->setColumnWidth(column, header->sectionSizeHint(column));
    }
    // Six-digit row numbers beside the row picture.
    table_->setColumnWidth(ResultsModel::Number,
                           table_->fontMetrics().horizontalAdvance(QStringLiteral("000000")) +
                               table_->style()->pixelMetric(QStyle::PM_SmallIconSize) + 20);
    header->setSectionResizeMode(ResultsModel::FullName, QHeaderView::Stretch);
    header->setSectionResizeMode(ResultsModel::Traditional, QHeaderView::Stretch);
    table_->setColumnHidden(ResultsModel::Body, true);
    table_->setItemDelegateForColumn(ResultsModel::FullName, new FullNameDelegate(table_));
    table_->setTextElideMode(Qt::ElideMiddle);
    intro_ = Named(new QLabel(central_), "图片框3", {7, 179, 727, 253});
    intro_->setAlignment(Qt::AlignCenter);
    // The picture keeps its proportions; the margins beside it hide the empty table too.
    intro_->setBackgroundRole(QPalette::Base);
    intro_->setAutoFillBackground(true);
    intro_->installEventFilter(this);

    // The mode row.
    // Five tabs 6 pixels apart end before "从结果里筛选".
    auto* mode_strip = Named(new QWidget(central_), "图片框模式底", {16, 444, 354, 20});
    const char* tab_names[kModeCount] = {"图形按钮m1", "图形按钮m2", "图形按钮m3", "图形按钮m5",
                                         "图形按钮m6"};
    const QString tab_texts[kModeCount] = {QStringLiteral("智能模式1"), QStringLiteral("智能模式2"),
                                           QStringLiteral("组合模式"), QStringLiteral("寓意模式"),
                                           QStringLiteral("诗词模式")};
    const char* radio_names[kModeCount] = {"单选框1", "单选框3", "单选框2", "单选框4", "单选框5"};
    for (int i = 0; i < kModeCount; ++i) {
        mode_tabs_[i] = Named(new QToolButton(mode_strip), tab_names[i]);
        mode_tabs_[i]->setGeometry(i * 72, 0, 66, 20);
        mode_tabs_[i]->setText(tab_texts[i]);
        mode_radios_[i] = Named(new QRadioButton(tab_texts[i], central_), radio_names[i]);
        mode_radios_[i]->hide();
    }
    ShowModeTabs(0);
    progress_ = Named(new QProgressBar(central_), "进度条4");
    progress_->setTextVisible(false);
    progress_->hide();
    filter_button_ = Named(new QPushButton(QStringLiteral("从结果里筛选"), central_), "按钮2",
                           {376, 440, 98, 28});
    filter_button_->hide();
    attributes_button_ =
        Named(new QPushButton(QStringLiteral("查看各名称属性"), central_), "按钮3");
    attributes_button_->setGeometry(480, 440, 106, 28);
    attributes_button_->hide();
    help_button_ =
        Named(new QPushButton(QStringLiteral("使用帮助"), central_), "按钮4", {480, 440, 106, 28});
    help_button_->hide();
    generate_button_ =
        Named(new QPushButton(QStringLiteral("立即起名"), central_), "按钮1", {592, 440, 124, 28});
    generate_button_->setEnabled(false);
    generate_button_->setDefault(true);

    region_picker_ = new RegionPickerPanel(settings_, central_);
    region_picker_->setGeometry(330, 87, 319, 270);
    region_picker_->hide();

    auto* status = Named(new QStatusBar(this), "状态条1");
    setStatusBar(status);
    // The hint is the bar's own text, not a passing message, which a menu's status tip would
    // wipe for good.
    status_hint_ = Named(new QLabel(status), "状态条1提示");
    status->addWidget(status_hint_, 1);
    // Hides the names the offline registration check refuses.
    auto* hide_refused = Named(new QCheckBox(QStringLiteral("隐藏不通过"), status), "选择框不通过");
    hide_refused->setToolTip(QStringLiteral("隐藏登记规则检查不通过的名称"));
    auto* hidden_count = Named(new QLabel(status), "状态条1隐藏数");
    hidden_count->hide();
    status->addPermanentWidget(hidden_count);
    status->addPermanentWidget(hide_refused);
    auto* refused_rows = new RefusedRowsToggle(*table_, *hide_refused, this);
    refused_rows->SetHiddenCountReport([hidden_count](int hidden) {
        hidden_count->setText(HiddenRowsText(hidden));
        hidden_count->setVisible(hidden > 0);
    });
    ShowStatus(
        QStringLiteral("智慧模式一：由软件根据您设置每次自动生成2000多个公司名；觉得不满意可重复生"
                       "成，名称总量达到一百多万个。"));

    end_timer_ = new QTimer(this);
    end_timer_->setObjectName(QStringLiteral("结束时钟"));
    end_timer_->setSingleShot(true);
    connect(end_timer_, &QTimer::timeout, this, &QWidget::close);
    runs_ = new RunController(
        [this](const QString& question) {
            return dialogs_.Ask(this, QStringLiteral("询问"), question);
        },
        this);
    ResultsMenuHooks hooks;
    hooks.region_prefix = [this] { return region_->text(); };
    hooks.industry_suffix = [this] { return suffix_->text(); };
    hooks.set_restriction = [this](int slot, const QString& text) {
        restrictions_[slot]->setText(text);
    };
    hooks.show_status = [this](const QString& text) { ShowStatus(text); };
    hooks.generated = [this]() -> const GeneratedTexts& { return generated_; };
    hooks.data_directory = directories_.data_directory;
    hooks.product_directory = directories_.product_directory;
    hooks.open_file = [this](const std::filesystem::path& file) {
        PresentExport(open_file_, dialogs_, this, file);
    };
    hooks.evaluate = [this](const QString& body) { OpenEvaluationWindow(body); };
    hooks.check_duplicates = [this](const QString& body) { OpenDuplicateCheck(body); };
    hooks.write_failed = [this](const std::filesystem::path& file, const std::error_code& error) {
        InformWriteFailure(dialogs_, this, file, error);
    };
    results_menu_ = new ResultsMenu(*table_, *results_, std::move(hooks), this);
}

void MainWindow::RegisterAnchors() {
    anchors_ = new Anchors(central_, kDesignSize);
    const auto find = [this](const char* name) {
        return central_->findChild<QWidget*>(QString::fromUtf8(name));
    };
    // The intro picture covers the table exactly, clear of the mode tabs and buttons below it
    // however tall the bars around the central area are.
    anchors_->Register(table_, {true, true, true, true});
    anchors_->Register(intro_, {true, true, true, true});
    for (QWidget* button :
         {static_cast<QWidget*>(generate_button_), static_cast<QWidget*>(filter_button_),
          static_cast<QWidget*>(attributes_button_)}) {
        anchors_->Register(button, {false, false, true, true});
    }
    anchors_->Register(find("图片框模式底"), {true, false, false, true});
    anchors_->Register(progress_, {true, false, true, true});
    anchors_->Register(find("进度条2"), {true, true, false, true});
    anchors_->Register(find("进度条3"), {false, true, true, true});
    anchors_->Register(find("图形按钮1"), {false, true, true, false});
    anchors_->Register(size_toggle_, {false, true, true, false});
    anchors_->Register(find("进度条5"), {true, true, true, false});
}

void MainWindow::ConnectEvents() {
    connect(length_, &QComboBox::currentIndexChanged, this, [this] {
        HideResultButtons();
        LayoutRestrictionBoxes();
        restrictions_[0]->setFocus();
    });
    for (int i = 0; i < 4; ++i) {
        connect(restrictions_[i], &QLineEdit::textChanged, this, &MainWindow::HideResultButtons);
    }
    for (int i = 0; i < kModeCount; ++i) {
        connect(mode_tabs_[i], &QToolButton::clicked, this, [this, i] { SelectMode(i); });
    }
    connect(central_->findChild<QPushButton*>(QStringLiteral("图片框1")), &QPushButton::clicked,
            this, [this] {
                region_picker_->hide();
                OpenBirthChartWindow();
            });
    ConnectBoss();
    connect(generate_button_, &QPushButton::clicked, this, &MainWindow::Generate);
    connect(filter_button_, &QPushButton::clicked, this, &MainWindow::OpenFilterWindow);
    connect(attributes_button_, &QPushButton::clicked, this, &MainWindow::OpenAttributeView);
    // A double-click evaluates the row's body as it stands in the table.
    connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        const CandidateName& row = results_->Row(sorted_results_->mapToSource(index).row());
        if (!row.full_name.empty()) {
            OpenEvaluationWindow(FromGbk(row.body));
        }
    });
    connect(region_picker_, &RegionPickerPanel::RegionPicked, region_, &QLineEdit::setText);
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (table_->selectionModel()->hasSelection()) {
            ShowStatus(kRunEndStatus);
        }
    });
    // Enter in any input starts a run, as a click on "立即起名" would.
    for (QLineEdit* input : {surname_, given_name_, region_, restrictions_[0], restrictions_[1],
                             restrictions_[2], restrictions_[3], restrictions_[4], suffix_}) {
        connect(input, &QLineEdit::returnPressed, generate_button_, [this] {
            if (generate_button_->isEnabled()) {
                generate_button_->click();
            }
        });
    }

    // Presses that open or close the region picker, and the one that resizes the window.
    region_->installEventFilter(this);
    for (QWidget* other : std::initializer_list<QWidget*>{
             restrictions_[0], restrictions_[1], restrictions_[2], restrictions_[3],
             restrictions_[4], suffix_, table_->viewport(), size_toggle_}) {
        other->installEventFilter(this);
    }

    connect(runs_, &RunController::RunStarted, this, &MainWindow::OnRunStarted);
    connect(runs_, &RunController::InputsCleaned, this, &MainWindow::OnInputsCleaned);
    connect(runs_, &RunController::RunPrepared, this, &MainWindow::OnRunPrepared);
    connect(runs_, &RunController::ProgressChanged, progress_, &QProgressBar::setValue);
    connect(runs_, &RunController::CaptionChanged, generate_button_, &QPushButton::setText);
    connect(runs_, &RunController::StatusChanged, this, &MainWindow::ShowStatus);
    connect(runs_, &RunController::RowsArrived, this,
            [this](const std::vector<CandidateName>& rows) { results_->Append(rows); });
    connect(runs_, &RunController::RunEnded, this, &MainWindow::OnRunEnded);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == intro_ && event->type() == QEvent::Resize) {
        intro_->setPixmap(QIcon(QStringLiteral(":/intro.svg")).pixmap(intro_->size()));
    }
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == region_) {
            region_picker_->Toggle();
        } else if (watched == size_toggle_) {
            setWindowState(windowState() ^ Qt::WindowMaximized);
        } else {
            region_picker_->hide();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && region_picker_->isVisible()) {
        region_picker_->hide();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::ShowStatus(const QString& text) {
    status_hint_->setText(text);
}

QString MainWindow::StatusText() const {
    return status_hint_->text();
}

void MainWindow::RestoreInputs() {
    // The controls' own values are the defaults; restoring must not count as the user's changes.
    const QSignalBlocker block_length(length_);
    SelectIndex(length_, settings_.ReadInt(Key("名称字数"), length_->currentIndex()));
    region_->setText(FromGbk(settings_.Read(Key("地区名"), ToGbk(region_->text()))));
    suffix_->setText(FromGbk(settings_.Read(Key("类别名"), ToGbk(suffix_->text()))));
    for (int i = 0; i < 5; ++i) {
        const QSignalBlocker block(restrictions_[i]);
        restrictions_[i]->setText(FromGbk(settings_.Read("A" + std::to_string(i + 1), "")));
    }
    classical_works_->RestoreSetting(settings_.Read(Key("诗词作品"), ""));
    BuildBirthdayLists();
    ShowBoss();
}

// The boss's chart counts once his name is filled in and his birth date chosen, in this window or
// the birth chart window, now or in an earlier run; the lists' default of today is nobody's
// birthday.
RecommendInputs MainWindow::RecommendInputsOfWindow() const {
    RecommendInputs inputs;
    inputs.chart = BossChart(boss_.Details());
    return inputs;
}

void MainWindow::ShowBoss() {
    const BossDetails boss = boss_.Details();
    ShowText(surname_, boss_.Surname());
    ShowText(given_name_, boss_.GivenName());
    const QSignalBlocker b1(birth_year_), b2(birth_month_), b3(birth_day_), b4(birth_hour_),
        b5(sex_);
    SelectIndex(birth_year_, boss.year_index);
    SelectIndex(birth_month_, boss.month_index);
    SelectIndex(birth_day_, boss.day_index);
    SelectIndex(birth_hour_, boss.hour_index);
    SelectIndex(sex_, boss.sex);
    sex_picture_->setIcon(QIcon(sex_->currentIndex() != 1 ? QStringLiteral(":/sex-male.svg")
                                                          : QStringLiteral(":/sex-female.svg")));
}

// Every change of the boss row goes to boss_ at once and is saved as the birthday group: a list's
// change and the sex at once, a name when its box is left.
void MainWindow::ConnectBoss() {
    connect(&boss_, &BossDetailsModel::Changed, this, &MainWindow::ShowBoss);
    connect(surname_, &QLineEdit::textChanged, &boss_, &BossDetailsModel::SetSurname);
    connect(given_name_, &QLineEdit::textChanged, &boss_, &BossDetailsModel::SetGivenName);
    connect(surname_, &QLineEdit::editingFinished, this, &MainWindow::SaveBirthGroup);
    connect(given_name_, &QLineEdit::editingFinished, this, &MainWindow::SaveBirthGroup);
    for (QComboBox* list : {birth_year_, birth_month_, birth_day_}) {
        connect(list, &QComboBox::currentIndexChanged, this, [this] {
            boss_.ChooseBirthDate(birth_year_->currentIndex(), birth_month_->currentIndex(),
                                  birth_day_->currentIndex());
            SaveBirthGroup();
        });
    }
    connect(birth_hour_, &QComboBox::currentIndexChanged, this, [this](int hour) {
        boss_.SetHour(hour);
        SaveBirthGroup();
    });
    connect(sex_picture_, &QToolButton::clicked, this, &MainWindow::ToggleSex);
}

void MainWindow::BuildBirthdayLists() {
    const QSignalBlocker b1(birth_year_), b2(birth_month_), b3(birth_day_), b4(birth_hour_);
    birth_year_->clear();
    for (int year = kFirstBirthYear; year <= kLastBirthYear; ++year) {
        birth_year_->addItem(QString::number(year));
    }
    birth_month_->clear();
    for (int month = 1; month <= 12; ++month) {
        birth_month_->addItem(QString::number(month));
    }
    birth_day_->clear();
    for (int day = 1; day <= 31; ++day) {
        birth_day_->addItem(QString::number(day));
    }
    birth_hour_->clear();
    for (int hour = 0; hour <= 23; ++hour) {
        birth_hour_->addItem(QString::number(hour));
    }
    birth_hour_->addItem(QStringLiteral("未知"));
}

void MainWindow::SaveBirthGroup() {
    InformSettingsWriteFailure(dialogs_, this, settings_.Path(), boss_.Save());
}

void MainWindow::SaveAllInputs() {
    std::vector<std::pair<std::string, std::string>> values = {
        {Key("名称字数"), std::to_string(length_->currentIndex())},
        {Key("地区名"), ToGbk(region_->text())},
        {Key("类别名"), ToGbk(suffix_->text())},
        {Key("诗词作品"), classical_works_->SettingValue()},
    };
    for (int i = 0; i < 5; ++i) {
        values.emplace_back("A" + std::to_string(i + 1), ToGbk(restrictions_[i]->text()));
    }
    const int state = isMaximized() ? 3 : isMinimized() ? 2 : 0;
    values.emplace_back(Key("位置A"), std::to_string(state));
    // The boss's details as last changed, in this window or a birth chart window.
    const std::vector<std::pair<std::string, std::string>> birth_group =
        BossDetailsValues(boss_.Details());
    values.insert(values.end(), birth_group.begin(), birth_group.end());
    InformSettingsWriteFailure(dialogs_, this, settings_.Path(), settings_.Write(values).error);
}

void MainWindow::ShowAsStored() {
    switch (settings_.ReadInt(Key("位置A"), 3)) {
        case 0:
            show();
            break;
        case 1:
            if (const QScreen* screen = QGuiApplication::primaryScreen()) {
                move(screen->availableGeometry().center() - rect().center());
            }
            show();
            break;
        case 2:
            showMinimized();
            break;
        default:
            showMaximized();
            break;
    }
}

void MainWindow::StartStartupWorker() {
    // The pools are read off the window's thread; the generate button waits for them.
    const PoolChoice pools = PoolChoiceOfSetting(settings_.Read(Key("词库"), ""));
    ConfigureServerRoot(FromGbk(settings_.Read(Key(kServerRootKey), "")));
    MarkLineInUse(LineInUse());
    const std::string server_root = ToGbk(ServerRootAddress());
    update_check_ = {{}, Gbk("启动时的检查还没有完成，请稍后再试")};
    startup_worker_ = std::jthread([this, pools, server_root](std::stop_token stop) {
        auto loaded = std::make_shared<const GeneratorData>(LoadPools(pools).data);
        QMetaObject::invokeMethod(
            this,
            [this, loaded] {
                generator_data_ = loaded;
                generate_button_->setEnabled(!runs_->Running());
            },
            Qt::QueuedConnection);
        // The update check, which also brings the Kangxi corrections of the kang key. A closing
        // window stops the fetch at once; the window is then no longer asked anything.
        UpdateCheck check = FetchUpdateInfo(server_root, stop);
        if (stop.stop_requested()) {
            return;
        }
        QMetaObject::invokeMethod(
            this,
            [this, check = std::move(check)] {
                update_check_ = check;
                OfferUpdate(false);
                emit StartupFinished();
            },
            Qt::QueuedConnection);
    });
}

void MainWindow::OfferUpdate(bool from_menu) {
    constexpr std::string_view kRunning = kProductVersion;
    const UpdateInfo& info = update_check_.info;
    const bool forced = !from_menu && IsForced(info, kRunning);
    switch (DecideUpdate(update_check_, kRunning, from_menu, forced)) {
        case UpdateDecision::Silent:
            return;
        case UpdateDecision::UpToDate:
            dialogs_.Inform(this, QStringLiteral("检测结果"), QStringLiteral("您的版本是最新的!"));
            return;
        case UpdateDecision::CheckFailed:
            dialogs_.Inform(this, QStringLiteral("检测结果"),
                            FromGbk(UpdateFailureText(update_check_)));
            return;
        case UpdateDecision::Ask:
            showMinimized();
            if (!dialogs_.Ask(this, QStringLiteral("升级提示"),
                              FromGbk(UpdateQuestion(info, kRunning)))) {
                showNormal();
                return;
            }
            break;
        case UpdateDecision::Launch:
            showMinimized();
            break;
    }
    // The updater replaces the program's file; the program ends a second after handing it over.
    launch_updater_(info);
    hide();
    end_timer_->start(1000);
}

void MainWindow::WaitForStartup() {
    if (startup_worker_.joinable()) {
        startup_worker_.join();
    }
    QCoreApplication::processEvents();
}

void MainWindow::SetFileOpener(FileOpener open) {
    open_file_ = std::move(open);
}

void MainWindow::SetUpdaterLauncher(std::function<bool(const UpdateInfo&)> launch) {
    launch_updater_ = std::move(launch);
}

void MainWindow::SetToday(std::function<QDate()> today) {
    today_ = std::move(today);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    SaveAllInputs();
    runs_->Stop();
    QMainWindow::closeEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    UpdateIntroPicture();
}

void MainWindow::UpdateIntroPicture() {
    // The picture only fits the table area at the design size.
    intro_->setVisible(results_->rowCount() == 0 && size() == kWindowDesignSize);
}

void MainWindow::LayoutRestrictionBoxes() {
    struct Layout {
        int visible_boxes, list_left, hint_left;
        QString hint;
    };
    static const Layout layouts[3] = {
        {2, 207, 272,
         QStringLiteral("如『苏州水天软件有限公司』的“水”或“天”,如不限制任何字请留空")},
        {3, 253, 318, QStringLiteral("如『苏州水天软件有限公司』的“水”或“天”,如不限制请留空")},
        {4, 304, 369, QStringLiteral("如『苏州水天软件有限公司』的“水”或“天”")},
    };
    const int index = length_->currentIndex();
    if (index < 0 || index > 2) {
        return;
    }
    const Layout& layout = layouts[index];
    for (int i = 0; i < 4; ++i) {
        restrictions_[i]->setVisible(i < layout.visible_boxes);
    }
    length_->move(layout.list_left, length_->y());
    // In 诗词模式 the works button comes first, and a shorter hint after it still ends before the
    // picture at the right.
    const bool classics = mode_radios_[kClassicsTab]->isChecked();
    classical_works_->move(layout.hint_left, 118);
    classical_works_->setVisible(classics);
    length_hint_->move(classics ? classical_works_->geometry().right() + 11 : layout.hint_left,
                       length_hint_->y());
    length_hint_->setText(classics ? QStringLiteral("两个字出自同一句诗文") : layout.hint);
    FitLabel(length_hint_);
}

void MainWindow::HideResultButtons() {
    filter_button_->hide();
    attributes_button_->hide();
}

void MainWindow::SelectMode(int tab) {
    ShowModeTabs(tab);
    LayoutRestrictionBoxes();
    ShowStatus(kModeStatus[tab]);
}

void MainWindow::ShowModeTabs(int tab) {
    for (int i = 0; i < kModeCount; ++i) {
        const bool selected = i == tab;
        mode_radios_[i]->setChecked(selected);
        mode_tabs_[i]->setStyleSheet(
            selected ? QStringLiteral(
                           "QToolButton { border-image: url(:/tab-pressed.svg); color: white; }")
                     : QStringLiteral(
                           "QToolButton { border-image: url(:/tab-plain.svg); color: #33475b; }"));
    }
}

void MainWindow::ToggleSex() {
    boss_.SetSex(sex_->currentIndex() == 1 ? 0 : 1);
    SaveBirthGroup();
}

void MainWindow::ShowHelp() {
    const QString divider(41, QChar(0x2504));  // ┄
    const QStringList entries{
        QStringLiteral("『Velandor - 使用帮助』"),
        divider,
        QStringLiteral("【提示】：设置好您的公司信息后,请点击软件右下角的“立即起名”按钮"),
        divider,
        QStringLiteral("地区前缀┊如『苏州水天软件有限公司』的『苏州』，代表的是公司所在地区"),
        QStringLiteral("字词限定┊如『苏州水天软件有限公司』的『水』或『天』，如不限制任何字可留空"),
        QStringLiteral("行业后缀┊如『苏州水天软件有限公司』的『软件有限公司』，代表的是公司类别"),
        divider,
        QStringLiteral(
            "生成┊按您的设置，软件将生成1000个左右的公司名称，每点一次生成，产生的结果都不同"),
        QStringLiteral("从结果里筛选┊对生成的结果进行筛选，有五行、笔画、拼音、文字等多种筛选方式"),
        QStringLiteral(
            "查看各名称属性┊查看剩余的公司名称，五行、笔画、拼音等属性，还可查看字词解释"),
        QStringLiteral("寓意模式┊按行业后缀挑选字义好、搭配得当的字组成二字或三字字号，"
                       "按推荐度排列，每个名称都说明寓意"),
        QStringLiteral("诗词模式┊从诗经、楚辞、唐诗宋词等诗文的同一句里按先后取两个字组成二字"
                       "字号，鼠标停在名称上可看出处；点“选择诗文…”可只用其中几部作品"),
        QStringLiteral(
            "推荐度┊0到100分，主要看字义与寓意、是否契合行业、是否新颖（不是常用词、品牌"
            "或地名），也看字是否常见、读音、是否像人名，数理和老板八字只占少量分数，不能"
            "登记的记0分；鼠标停在分数上可看理由，点表头“推荐度”最好的排在最前"),
        QStringLiteral("登记检查┊软件按企业名称登记规则离线检查每个名称，有问题的名称前带图标，"
                       "鼠标停留可看原因；勾选右下角的“隐藏不通过”可隐藏不能登记的名称"),
        divider,
        QStringLiteral(
            "自选列表┊点查看各名称属性后，可以将选中的公司名称加入自选列表，方便统一查看、导出"),
        QStringLiteral("起名建议┊根据公司老板姓名、生日给出取名建议，在筛选时可以采用此建议"),
        divider,
    };
    dialogs_.Explain(this, QStringLiteral("使用帮助"), entries.join(QStringLiteral("\n\n")));
}

NamingRequest MainWindow::ReadRequest() const {
    NamingRequest request;
    request.region_prefix = TypedNameToGbk(region_->text());
    for (int i = 0; i < 4; ++i) {
        request.restrictions[i] = ToGbk(restrictions_[i]->text());
    }
    request.industry_suffix = TypedNameToGbk(suffix_->text());
    request.body_length = length_->currentIndex() + 2;
    request.boss_surname = TypedNameToGbk(surname_->text());
    request.boss_given_name = TypedNameToGbk(given_name_->text());
    for (int i = 0; i < kModeCount; ++i) {
        if (mode_radios_[i]->isChecked()) {
            request.mode = kTabModes[i];
        }
    }
    if (request.mode == GenerationMode::Classics) {
        request.classical_works = classical_works_->ChosenWorks();
    }
    return request;
}

// "立即起名".
void MainWindow::Generate() {
    if (surname_->text().isEmpty() || given_name_->text().isEmpty()) {
        if (!dialogs_.Ask(this, QStringLiteral("询问"),
                          QStringLiteral("公司老板姓名未设置完整,是否继续？"))) {
            surname_->setFocus();
            return;
        }
    }
    if (!generator_data_ || !generator_data_->IsLoaded()) {
        dialogs_.Inform(
            this, QStringLiteral("提示 ErrorCode=1"),
            QStringLiteral("初始化网络数据失败,请检查您的网络是否通畅,或稍后重打开软件再试一下!"));
        return;
    }
    // The prefix and the suffix are cleaned before they are judged, so that the question is about
    // the texts the names will carry; the run then takes them as they are (StartGeneration).
    NamingRequest request = ReadRequest();
    DialogQuestions cleaning_questions(dialogs_, this);
    CleanAffixes(request, cleaning_questions);
    ShowText(region_, FromGbk(request.region_prefix));
    ShowText(suffix_, FromGbk(request.industry_suffix));
    const AffixQuestion affixes = AskAboutAffixes(request.region_prefix, request.industry_suffix);
    if (!affixes.text.empty() &&
        !dialogs_.Ask(this, QStringLiteral("询问"), FromGbk(affixes.text))) {
        (affixes.about_prefix ? region_ : suffix_)->setFocus();
        return;
    }
    if (const std::optional<std::string> refusal = GenerationRefusal(request)) {
        dialogs_.Inform(this, QStringLiteral("提示"), FromGbk(*refusal));
        return;
    }
    if (request.mode == GenerationMode::Combination) {
        OpenCombinationWindow(request);
        return;
    }
    StartGeneration(std::move(request), {});
}

void MainWindow::StartGeneration(NamingRequest request,
                                 std::vector<std::string> combination_characters) {
    request.recommend_inputs = RecommendInputsOfWindow();
    const std::shared_ptr<const GeneratorData> pools = generator_data_;
    runs_->Start([request, pools, characters = std::move(combination_characters)](
                     RunFrontEnd& front_end, std::stop_token stop) {
        std::mt19937_64 random(std::random_device{}());
        RunGeneration(request, *pools, characters, front_end, random, stop);
    });
}

void MainWindow::OpenCombinationWindow(const NamingRequest& request) {
    generate_button_->setEnabled(false);
    help_button_->setEnabled(false);
    CombinationWindow window(directories_.product_directory, dialogs_, this);
    connect(&window, &CombinationWindow::Confirmed, this,
            [this, request](const std::vector<std::string>& characters) {
                StartGeneration(request, characters);
            });
    window.exec();
    // A run started from the window owns the button until its end.
    generate_button_->setEnabled(!runs_->Running());
    help_button_->setEnabled(true);
}

void MainWindow::OnRunStarted() {
    if (!filter_rebuild_) {
        help_button_->hide();
    }
    generate_button_->setEnabled(false);
    HideResultButtons();
}

void MainWindow::OnInputsCleaned(const NamingRequest& cleaned) {
    // Write back only what changed, so that the restriction boxes do not hide the buttons again.
    ShowText(region_, FromGbk(cleaned.region_prefix));
    ShowText(suffix_, FromGbk(cleaned.industry_suffix));
    for (int i = 0; i < 4; ++i) {
        ShowText(restrictions_[i], FromGbk(cleaned.restrictions[i]));
    }
    restrictions_[0]->setFocus();
}

void MainWindow::OnRunPrepared() {
    // The last results stay until a run really starts: a cancelled combination window keeps them.
    results_->Clear();
    intro_->hide();
    generated_ = {};
    progress_->setValue(0);
    progress_->show();
    progress_->raise();
    // A filter rebuild leaves the table usable.
    table_->setEnabled(filter_rebuild_);
    // New rows come in the order of acceptance.
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

void MainWindow::OnRunEnded(const GeneratedTexts& texts) {
    generated_ = texts;
    progress_->hide();
    generate_button_->setEnabled(true);
    filter_button_->show();
    attributes_button_->show();
    generate_button_->setText(QStringLiteral("立即起名"));
    table_->setEnabled(true);
    if (!filter_rebuild_) {
        ShowStatus(kRunEndStatus);
    }
    filter_rebuild_ = false;
    UpdateIntroPicture();
    emit RunFinished();
}

}  // namespace velandor::app
