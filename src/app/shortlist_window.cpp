#include "shortlist_window.h"

#include <QGridLayout>

#include "gbk_qt.h"
#include "name_page_files.h"
#include "shortlist_panel.h"
#include "views/name_pages.h"

namespace velandor::app {

ShortlistWindow::ShortlistWindow(std::filesystem::path list_file,
                                 std::filesystem::path product_directory, Dialogs& dialogs,
                                 QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("自选列表"));
    resize(1000, 640);
    WriteNamePageFiles(product_directory);
    panel_ = new ShortlistPanel(std::move(list_file), std::move(product_directory), dialogs, this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(panel_);
    // An empty list says where names come from.
    connect(panel_, &ShortlistPanel::Rebuilt, this,
            [this](std::size_t count) { setWindowTitle(FromGbk(ShortlistCaption(count, true))); });
    panel_->Rebuild();
}

}  // namespace velandor::app
