// The attribute view "查看各名字属性": the bodies of the last run 25 a page with the pinyin,
// strokes and elements of every character, add links to the shortlist, and the shortlist itself on
// its second tab.
#pragma once

#include <QWidget>
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;

namespace velandor::app {

class BrowserBox;
class Dialogs;
class ShortlistPanel;

class AttributeView : public QWidget {
    Q_OBJECT

  public:
    // `generated_bodies` gives GeneratedBodies as the main window holds it at each rendering.
    AttributeView(std::function<std::string()> generated_bodies, std::filesystem::path list_file,
                  std::filesystem::path product_directory, Dialogs& dialogs, QWidget* parent);
    ~AttributeView() override;

    // RenderAttributePage: builds page `page` on a worker and shows it; one rendering at a time,
    // a request made meanwhile waits for it.
    void RenderPage(int page);

    int CurrentPage() const { return current_page_; }
    ShortlistPanel* Shortlist() const { return shortlist_; }
    BrowserBox* Browser() const { return browser_; }
    void SetDictionaryOpener(std::function<void(const std::string&)> open);

  signals:
    void PageShown(int page);

  private:
    struct Rendered;
    void StartRendering(int page);
    void ShowRendered(const Rendered& rendered);
    bool BeforeNavigate(const QString& address);
    void ShowNotice(const QString& text);

    std::function<std::string()> generated_bodies_;
    std::filesystem::path list_file_;
    std::filesystem::path product_directory_;
    std::function<void(const std::string&)> open_dictionary_;
    Dialogs& dialogs_;

    QTabWidget* tabs_ = nullptr;       // 选择夹1
    BrowserBox* browser_ = nullptr;    // 超文本浏览框1
    QPushButton* previous_ = nullptr;  // 按钮3
    QPushButton* next_ = nullptr;      // 按钮4
    QComboBox* page_list_ = nullptr;   // 组合框1
    QFrame* notice_frame_ = nullptr;   // 外形框1
    QLabel* notice_ = nullptr;         // 透明标签5
    QTimer* notice_timer_ = nullptr;   // 时钟2
    ShortlistPanel* shortlist_ = nullptr;

    int current_page_ = 0;
    QString page_caption_;
    bool page_list_filled_ = false;
    std::jthread renderer_;
    std::atomic<bool> rendering_{false};
    int waiting_page_ = 0;  // a page asked for while another renders; 0 for none
};

}  // namespace velandor::app
