// The main window: the naming inputs, the five generation modes, the results table.
#pragma once

#include <QDate>
#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "boss_details_model.h"
#include "exported_file.h"
#include "naming/candidate_name.h"
#include "naming/generator_data.h"
#include "naming/naming_request.h"
#include "online/update_check.h"
#include "recommend/recommendation.h"
#include "shell/settings_store.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSortFilterProxyModel;
class QTableView;
class QTimer;
class QToolButton;

namespace velandor::app {

class Anchors;
class ClassicalWorksButton;
class Dialogs;
class RegionPickerPanel;
class ResultsMenu;
class ResultsModel;
class RunController;

// Where the program keeps its files.
struct ProgramDirectories {
    std::filesystem::path data_directory;
    std::filesystem::path settings_file;
    std::filesystem::path product_directory;
};
ProgramDirectories ResolveProgramDirectories();

class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    // The mode tabs: 智能模式1, 智能模式2, 组合模式, 寓意模式, 诗词模式.
    static constexpr int kModeCount = 5;

    MainWindow(ProgramDirectories directories, Dialogs& dialogs, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Shows the window in the display state stored under "位置A": normal, centred, minimised or
    // (by default) maximised.
    void ShowAsStored();

    // The start-up worker: loads the GeneratorData and enables "立即起名", then fetches the update
    // file (and with it the Kangxi corrections) and, back on the window's thread, offers the
    // update as DecideUpdate says. Tests may wait for it.
    void WaitForStartup();

    // How an exported file is shown (true when a viewer started; otherwise the window says
    // where the file is); the platform's text viewer by default.
    void SetFileOpener(FileOpener open);

    // How the updater is started for an update; LaunchUpdater (velandor-updater beside the
    // program) by default.
    void SetUpdaterLauncher(std::function<bool(const UpdateInfo&)> launch);

    // Today's date for "开张吉日" (its caption's year, and the month its list starts at); the
    // system's date by default.
    void SetToday(std::function<QDate()> today);

    // The hint of the status bar "状态条1".
    QString StatusText() const;

    const GeneratedTexts& Generated() const { return generated_; }
    const ResultsModel& Results() const { return *results_; }
    const ProgramDirectories& Directories() const { return directories_; }

  signals:
    // The start-up worker has loaded the GeneratorData and fetched the update file.
    void StartupFinished();
    // A generation run or a filter rebuild has ended and the table shows its last row.
    void RunFinished();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void BuildControls();
    void BuildMenus();
    void StartProgram(const QString& program, const QString& what);
    void MarkLineInUse(int line);
    std::filesystem::path OwnListFile() const;
    void OpenShortlistWindow();
    void OpenAttributeView();
    // GeneratedBodies as the table shows them: in its current order, without the rows that
    // "隐藏不通过" hides.
    std::string ShownBodies() const;
    void OpenBirthChartWindow();
    void OpenLookupWindow(int tab);
    void OpenEvaluationWindow(const QString& body);
    void OpenFilterWindow();
    void OpenPageWindow(const QString& caption, const QString& address);
    void OpenDuplicateCheck(const QString& body);
    void OpenDictionary();
    void OpenDictionaryFor(const std::string& word);
    // The update decision: at start-up (silent when up to date) or from "软件升级".
    void OfferUpdate(bool from_menu);
    void StartFilterRebuild(const std::string& kept_bodies);
    void RegisterAnchors();
    void ConnectEvents();
    void RestoreInputs();
    void BuildBirthdayLists();
    // The boss row shows the shared boss details.
    void ShowBoss();
    void ConnectBoss();
    RecommendInputs RecommendInputsOfWindow() const;
    void StartStartupWorker();
    void SaveBirthGroup();
    void SaveAllInputs();

    void LayoutRestrictionBoxes();
    void HideResultButtons();
    void SelectMode(int tab);
    void ShowModeTabs(int tab);
    void ToggleSex();
    void ShowHelp();
    void UpdateIntroPicture();
    void ShowStatus(const QString& text);

    NamingRequest ReadRequest() const;
    void Generate();
    // A run of `request`, whose affixes Generate has cleaned, with the boss of now; a combination
    // run arranges `combination_characters`.
    void StartGeneration(NamingRequest request, std::vector<std::string> combination_characters);
    // The run of `request` starts when the window is confirmed.
    void OpenCombinationWindow(const NamingRequest& request);
    void OnRunStarted();
    void OnInputsCleaned(const NamingRequest& cleaned);
    void OnRunPrepared();
    void OnRunEnded(const GeneratedTexts& texts);

    ProgramDirectories directories_;
    Dialogs& dialogs_;
    SettingsStore settings_;
    // The boss row's values, shared with the birth chart windows.
    BossDetailsModel boss_;
    FileOpener open_file_;
    std::function<bool(const UpdateInfo&)> launch_updater_;
    std::function<QDate()> today_ = &QDate::currentDate;

    QWidget* central_ = nullptr;
    Anchors* anchors_ = nullptr;
    QLineEdit* surname_ = nullptr;        // 编辑框N1
    QLineEdit* given_name_ = nullptr;     // 编辑框N2
    QComboBox* sex_ = nullptr;            // 组合框SX
    QToolButton* sex_picture_ = nullptr;  // 图形按钮m4
    QComboBox* birth_year_ = nullptr;     // 组合框18
    QComboBox* birth_month_ = nullptr;    // 组合框21
    QComboBox* birth_day_ = nullptr;      // 组合框22
    QComboBox* birth_hour_ = nullptr;     // 组合框23
    QLineEdit* region_ = nullptr;         // 编辑框1
    QLineEdit* restrictions_[5] = {};     // 编辑框A1..A5
    QComboBox* length_ = nullptr;         // 组合框1
    QLineEdit* suffix_ = nullptr;         // 编辑框2
    QLabel* length_hint_ = nullptr;       // 透明标签2
    QLabel* size_toggle_ = nullptr;       // 透明标签4
    QTableView* table_ = nullptr;         // 超级列表框1
    QLabel* intro_ = nullptr;             // 图片框3
    // 图形按钮m1..m3, 图形按钮m5 (寓意模式; m4 is the sex picture) and 图形按钮m6 (诗词模式).
    QToolButton* mode_tabs_[kModeCount] = {};
    QRadioButton* mode_radios_[kModeCount] = {};  // 单选框1, 单选框3, 单选框2, 单选框4, 单选框5
    ClassicalWorksButton* classical_works_ = nullptr;  // 诗词出处按钮
    QProgressBar* progress_ = nullptr;                 // 进度条4
    QPushButton* filter_button_ = nullptr;             // 按钮2
    QPushButton* attributes_button_ = nullptr;         // 按钮3
    QPushButton* help_button_ = nullptr;               // 按钮4
    QPushButton* generate_button_ = nullptr;           // 按钮1
    RegionPickerPanel* region_picker_ = nullptr;       // 外形框dq

    ResultsModel* results_ = nullptr;
    QSortFilterProxyModel* sorted_results_ = nullptr;  // the table's view of results_
    QLabel* status_hint_ = nullptr;                    // the text of 状态条1
    ResultsMenu* results_menu_ = nullptr;
    RunController* runs_ = nullptr;
    GeneratedTexts generated_;
    bool filter_rebuild_ = false;  // the run in progress rebuilds the table from the filter
    std::shared_ptr<const GeneratorData> generator_data_;
    std::jthread startup_worker_;
    std::vector<QAction*> line_items_;     // 自动选择, 线路一, 线路二, 线路三
    std::string pending_dictionary_word_;  // PendingDictionaryWord
    UpdateCheck update_check_;             // fetched once by the start-up worker
    QTimer* end_timer_ = nullptr;          // 结束时钟
};

}  // namespace velandor::app
