#include "updater_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace velandor::updater {

UpdaterWindow::UpdaterWindow(const QString& title, const QString& file_name)
    : label_(new QLabel(QStringLiteral("正在下载 %1 …").arg(file_name), this)),
      bar_(new QProgressBar(this)),
      cancel_(new QPushButton(QStringLiteral("取消"), this)) {
    setWindowTitle(title);
    setObjectName(QStringLiteral("升级窗口"));
    label_->setTextFormat(Qt::PlainText);  // the name comes from the download address
    bar_->setRange(0, 0);                  // busy until the size is known
    bar_->setMinimumWidth(320);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(bar_);
    layout->addLayout(buttons);
    connect(cancel_, &QPushButton::clicked, this, &UpdaterWindow::RequestCancel);
}

void UpdaterWindow::SetProgress(std::int64_t received, std::int64_t total) {
    if (total <= 0) {
        bar_->setRange(0, 0);
        return;
    }
    // Per mille, so files above 2 GiB fit the bar's int range too.
    bar_->setRange(0, 1000);
    bar_->setValue(static_cast<int>(std::min<std::int64_t>(received, total) * 1000 / total));
}

void UpdaterWindow::Finish() {
    finished_ = true;
    close();
}

void UpdaterWindow::closeEvent(QCloseEvent* event) {
    if (finished_) {
        event->accept();
        return;
    }
    // The window stays until the download has stopped and its file is deleted.
    event->ignore();
    RequestCancel();
}

void UpdaterWindow::RequestCancel() {
    if (cancel_requested_) {
        return;
    }
    cancel_requested_ = true;
    cancel_->setEnabled(false);
    label_->setText(QStringLiteral("正在取消 …"));
    emit CancelRequested();
}

}  // namespace velandor::updater
