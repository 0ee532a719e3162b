// The results table's context menu "隐藏菜单" and its commands.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "naming/candidate_name.h"

class QAction;
class QMenu;
class QTableView;

namespace velandor::app {

class ResultsModel;

// What the menu needs of the main window.
struct ResultsMenuHooks {
    std::function<QString()> region_prefix;                    // "编辑框1" now
    std::function<QString()> industry_suffix;                  // "编辑框2" now
    std::function<void(int, const QString&)> set_restriction;  // "编辑框A1".."编辑框A4"
    std::function<void(const QString&)> show_status;           // "状态条1"
    std::function<const GeneratedTexts&()> generated;          // GeneratedNames of the table
    std::filesystem::path data_directory;
    std::filesystem::path product_directory;
    std::function<void(const std::filesystem::path&)> open_file;  // the text viewer
    std::function<void(const QString& body)> evaluate;            // the evaluation window
    std::function<void(const QString& body)> check_duplicates;    // the duplicate check
    // A file that could not be written, and why: the message box of InformWriteFailure.
    std::function<void(const std::filesystem::path&, const std::error_code&)> write_failed;
};

class ResultsMenu : public QObject {
    Q_OBJECT

  public:
    ResultsMenu(QTableView& table, const ResultsModel& results, ResultsMenuHooks hooks,
                QObject* parent);

    // Sets the captions and visibility for the selected row, as the right-click does, and returns
    // the menu; nullptr when no row with a name is selected (then no menu shows).
    QMenu* Prepare();

  private:
    void Open(const QPoint& position);
    void Copy();
    void Evaluate();
    void TakeRestriction(int slot);
    void AddToShortlist();
    void ExportNames();
    int SelectedRow() const;

    QTableView& table_;
    const ResultsModel& results_;
    ResultsMenuHooks hooks_;
    QMenu* menu_ = nullptr;
    QAction* copy_ = nullptr;
    QAction* evaluate_ = nullptr;
    QAction* duplicate_check_ = nullptr;
    std::array<QAction*, 4> restriction_{};
    QAction* shortlist_ = nullptr;
    QAction* export_ = nullptr;

    // MenuContext, kept from the opening of the menu for the commands that use it.
    std::string body_;
    std::array<std::string, 4> characters_;
};

}  // namespace velandor::app
