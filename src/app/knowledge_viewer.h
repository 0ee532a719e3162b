// The knowledge viewer (取名知识): the ArticleList on the left, the chosen article of the product's
// web server on the right. The row last chosen is kept in the settings under the caption.
#pragma once

#include <QMainWindow>
#include <QString>
#include <thread>

#include "shell/settings_store.h"

class QTreeWidget;

namespace velandor::app {

class BrowserBox;

class KnowledgeViewer : public QMainWindow {
    Q_OBJECT

  public:
    // `folder` is the articles' folder on the server, e.g. "page_Gs". The list is filled on a
    // worker; then the row stored under the caption's key (0 when there is none) is chosen. The
    // window deletes itself when closed; the opener shows it maximised.
    KnowledgeViewer(const QString& caption, const QString& folder, const SettingsStore& settings,
                    QWidget* parent = nullptr);
    ~KnowledgeViewer() override;

    bool Listing() const { return listing_; }

  signals:
    // The list is filled and the stored row (if it exists) is chosen.
    void ArticlesListed();

  private:
    struct Row {
        QString title;
        QString file;
    };

    void FillList(const std::vector<Row>& rows);
    void OnRowChosen();

    QString caption_;
    QString folder_;
    SettingsStore settings_;
    QTreeWidget* list_ = nullptr;    // 超级列表框1
    BrowserBox* browser_ = nullptr;  // 超文本浏览框1
    bool listing_ = false;
    std::jthread worker_;
};

}  // namespace velandor::app
