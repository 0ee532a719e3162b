#include "knowledge_viewer.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QMetaObject>
#include <QStatusBar>
#include <QTreeWidget>
#include <string>
#include <utility>
#include <vector>

#include "browser_box.h"
#include "gbk_qt.h"
#include "online/article_list.h"
#include "server_root.h"

namespace velandor::app {

KnowledgeViewer::KnowledgeViewer(const QString& caption, const QString& folder,
                                 const SettingsStore& settings, QWidget* parent)
    : QMainWindow(parent), caption_(caption), folder_(folder), settings_(settings) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption_);
    setWindowIcon(QIcon(QStringLiteral(":/tool-knowledge.svg")));
    resize(960, 640);

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    list_ = new QTreeWidget(central);
    list_->setObjectName(QStringLiteral("超级列表框1"));
    list_->setColumnCount(2);
    list_->setHeaderLabels({QStringLiteral("标题"), QStringLiteral("文件")});
    list_->setColumnHidden(1, true);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setFixedWidth(300);
    layout->addWidget(list_);
    browser_ = new BrowserBox(central);
    browser_->setObjectName(QStringLiteral("超文本浏览框1"));
    layout->addWidget(browser_, 1);
    setCentralWidget(central);
    setStatusBar(new QStatusBar(this));
    statusBar()->setObjectName(QStringLiteral("状态条1"));

    connect(list_, &QTreeWidget::itemSelectionChanged, this, &KnowledgeViewer::OnRowChosen);

    listing_ = true;
    list_->setEnabled(false);
    worker_ = std::jthread([this](std::stop_token stop) {
        std::vector<Row> rows;
        for (const ArticleEntry& entry : ArticleListEntries()) {
            if (stop.stop_requested()) {
                return;
            }
            rows.push_back({FromGbk(entry.title), FromGbk(entry.file)});
        }
        // The window is the context: rows still queued when it is destroyed are dropped.
        QMetaObject::invokeMethod(
            this, [this, rows = std::move(rows)] { FillList(rows); }, Qt::QueuedConnection);
    });
}

KnowledgeViewer::~KnowledgeViewer() {
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
    list_->disconnect(this);
}

void KnowledgeViewer::FillList(const std::vector<Row>& rows) {
    QList<QTreeWidgetItem*> items;
    for (const Row& row : rows) {
        items << new QTreeWidgetItem(QStringList{row.title, row.file});
    }
    list_->addTopLevelItems(items);
    list_->setEnabled(true);
    listing_ = false;

    const int stored = settings_.ReadInt(ToGbk(caption_), 0);
    if (stored >= 0 && stored < list_->topLevelItemCount()) {
        QTreeWidgetItem* item = list_->topLevelItem(stored);
        list_->setCurrentItem(item);  // selects it, which shows the article
        list_->scrollToItem(item);
    }
    emit ArticlesListed();
}

void KnowledgeViewer::OnRowChosen() {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    const int row = list_->indexOfTopLevelItem(selected.front());
    browser_->SetAddress(ServerBaseAddress() + QLatin1Char('/') + folder_ + QLatin1Char('/') +
                         selected.front()->text(1));
    // The row last read is a convenience; the main window reports the settings file it shares.
    static_cast<void>(settings_.Write(ToGbk(caption_), std::to_string(row)));
}

}  // namespace velandor::app
