// The window "公司名称测算": the Kangxi stroke evaluation of one name as a page, and a dictionary
// tab for each of its characters.
#pragma once

#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "recommend/recommendation.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;

namespace velandor {
struct Evaluation;
}

namespace velandor::app {

class BrowserBox;
class Dialogs;

class EvaluationWindow : public QWidget {
    Q_OBJECT

  public:
    // Shows the three texts with the company kind selected and, when the body is not empty,
    // evaluates them at once. The window deletes itself when closed and opens maximised. The
    // report's 推荐度 takes `recommend_inputs` into account (the boss's chart of the main window).
    EvaluationWindow(const QString& region_prefix, const QString& body,
                     const QString& industry_suffix, std::filesystem::path data_directory,
                     std::function<bool()> generator_data_loaded, Dialogs& dialogs,
                     QWidget* parent = nullptr, RecommendInputs recommend_inputs = {});
    ~EvaluationWindow() override;

    // "立刻测算 >>": the boxes the kind needs must not be empty and the generator data must be
    // loaded; then the evaluation starts.
    void EvaluateClicked();

    bool Evaluating() const { return evaluating_; }

  signals:
    // An evaluation has ended: the page is shown and the dictionary tabs are rebuilt.
    void EvaluationShown();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void SelectKind(bool company);
    void StartEvaluation();
    void ShowEvaluation(const Evaluation& evaluation, const std::vector<std::string>& titles,
                        bool page_written);
    void RebuildDictionaryTabs(const std::vector<std::string>& titles);
    void OnTabChanged(int index);
    void ShowHint(QLineEdit* box);
    void FocusMissing(QLineEdit* box, const QString& message);

    std::filesystem::path data_directory_;
    std::function<bool()> generator_data_loaded_;
    RecommendInputs recommend_inputs_;
    Dialogs& dialogs_;

    QRadioButton* company_kind_ = nullptr;  // 单选框1
    QRadioButton* general_kind_ = nullptr;  // 单选框2
    QLineEdit* prefix_ = nullptr;           // 编辑框1
    QLineEdit* body_ = nullptr;             // 编辑框2
    QLineEdit* suffix_ = nullptr;           // 编辑框3
    QPushButton* evaluate_ = nullptr;       // 按钮1
    QLabel* hint_ = nullptr;                // 图片框1
    QTabWidget* tabs_ = nullptr;            // 高级选择夹1
    QStackedWidget* tab_pages_ = nullptr;   // the tab widget's page area
    BrowserBox* report_ = nullptr;          // 超文本浏览框1
    BrowserBox* dictionary_ = nullptr;      // 超文本浏览框被复制

    bool evaluating_ = false;
    std::jthread worker_;
};

}  // namespace velandor::app
