// The filter window "设置筛选条件": conditions on the bodies of the last run, by five element,
// stroke count, pinyin or contained text; only the page showing when "确定" is pressed applies.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "filter/filter_conditions.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace velandor::app {

class FilterWindow : public QWidget {
    Q_OBJECT

  public:
    // `generated_bodies`: the bodies of the last run, GBK, each followed by CR LF, read when "确定"
    // is pressed, so that a run made while the window is open is the one filtered.
    // `body_length_index`: 0, 1 or 2 for bodies of two, three or four characters.
    // `restriction_filled`: which of the restriction boxes "编辑框A1".."编辑框A4" hold text; a
    // fixed character is not filtered.
    FilterWindow(std::function<std::string()> generated_bodies, int body_length_index,
                 std::array<bool, 4> restriction_filled, QWidget* parent);

    // The conditions as the controls stand now.
    FilterConditions ReadConditions() const;

    // "确定": filters the bodies, emits Confirmed with those kept and closes the window.
    void Confirm();

  signals:
    // The bodies that passed, GBK, each followed by CR LF.
    void Confirmed(const std::string& kept_bodies);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // A condition of page "根据五行筛选" and its boxes 金 木 水 火 土.
    struct ElementCondition {
        QCheckBox* box = nullptr;
        std::array<QCheckBox*, 5> elements{};
    };
    // A condition of page "根据笔画数筛选": a range between two lists.
    struct StrokeCondition {
        QCheckBox* box = nullptr;
        QComboBox* from = nullptr;
        QComboBox* to = nullptr;
    };
    // A condition of page "根据拼音筛选": the reading typed beside it.
    struct PinyinConditionControls {
        QCheckBox* box = nullptr;
        QLabel* label = nullptr;
        QLineEdit* text = nullptr;
    };

    void BuildElementsPage(QWidget* page);
    void BuildStrokesPage(QWidget* page);
    void BuildPinyinPage(QWidget* page);
    void BuildTextPage(QWidget* page);
    void EnableConditions(int body_length_index, std::array<bool, 4> restriction_filled);

    std::function<std::string()> generated_bodies_;
    bool closed_ = false;               // "取消" pressed while "确定" let events through
    QTabWidget* tabs_ = nullptr;        // 选择夹1
    QProgressBar* progress_ = nullptr;  // 进度条1
    QPushButton* confirm_ = nullptr;    // 按钮1
    QPushButton* cancel_ = nullptr;     // 按钮2
    // Positions 1-4, then "所有的字必须带五行" and "所有的字不能带五行".
    std::array<ElementCondition, 6> element_conditions_;
    QRadioButton* simplified_ = nullptr;  // 单选框1
    QRadioButton* kangxi_ = nullptr;      // 单选框2
    // Positions 1-4, then "名称总笔画数范围".
    std::array<StrokeCondition, 5> stroke_conditions_;
    // Positions 1-4, then "所有的字含拼音".
    std::array<PinyinConditionControls, 5> pinyin_conditions_;
    QLineEdit* contained_text_ = nullptr;  // 编辑框1
};

}  // namespace velandor::app
