// The window "公司常用文档下载": a banner across the top and the server's list of documents.
#pragma once

#include <QMainWindow>

namespace velandor::app {

class BrowserBox;

class DocumentsWindow : public QMainWindow {
    Q_OBJECT

  public:
    // Shows ServerBase + "/doc/list.asp". The window deletes itself when closed; the opener shows
    // it maximised.
    explicit DocumentsWindow(QWidget* parent = nullptr);

  private:
    BrowserBox* browser_ = nullptr;  // 超文本浏览框1
};

}  // namespace velandor::app
