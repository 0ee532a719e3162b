// The page window: one page of the product's web server (by design "历史上的今天") in a browser
// box, with a toolbar to go back to it, walk the history, print and close.
#pragma once

#include <QMainWindow>
#include <QString>

namespace velandor::app {

class BrowserBox;

class PageWindow : public QMainWindow {
    Q_OBJECT

  public:
    // Shows `address`; a non-empty `caption` is the window's caption, else "历史上的今天". The
    // window deletes itself when closed; the opener shows it maximised.
    PageWindow(const QString& caption, const QString& address, QWidget* parent = nullptr);

    // "返回首页": the opening address again.
    void ShowHomePage();

  private:
    QString home_;
    BrowserBox* browser_ = nullptr;  // 超文本浏览框1
};

}  // namespace velandor::app
