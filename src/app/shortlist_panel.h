// The shortlist as a page with a remove link per entry, and its buttons "打印(&P)", "清空", "导出":
// the second tab of the attribute view and the whole of the shortlist window.
#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>

#include "exported_file.h"

class QLabel;
class QPrinter;
class QPushButton;

namespace velandor::app {

class BrowserBox;
class Dialogs;

class ShortlistPanel : public QWidget {
    Q_OBJECT

  public:
    ShortlistPanel(std::filesystem::path list_file, std::filesystem::path product_directory,
                   Dialogs& dialogs, QWidget* parent);

    // RebuildShortlistPage: the entries as "namelist2.htm", shown in the box; returns the count.
    std::size_t Rebuild();
    // How the export is shown (when no viewer starts the panel says where the file is); the
    // platform's text viewer by default.
    void SetFileOpener(FileOpener open);
    // What a dictionary link asks for: the character to look up (GBK).
    void SetDictionaryOpener(std::function<void(const std::string&)> open);
    // "打印(&P)": a print preview, in portrait, of the entries as Print lays them out.
    void PreviewPrint();
    // The entries printed on `printer` as a page of their own (shortlist_print.h).
    void Print(QPrinter& printer);

    BrowserBox* Browser() const { return browser_; }

  signals:
    // The page was rebuilt and holds this many entries.
    void Rebuilt(std::size_t count);

  private:
    bool BeforeNavigate(const QString& address);

    std::filesystem::path list_file_;
    std::filesystem::path product_directory_;
    Dialogs& dialogs_;
    FileOpener open_file_;
    std::function<void(const std::string&)> open_dictionary_;
    BrowserBox* browser_ = nullptr;  // 超文本浏览框2
};

}  // namespace velandor::app
