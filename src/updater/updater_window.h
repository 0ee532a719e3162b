// The small window velandor-updater shows while it downloads: what it downloads, how far it has
// come, and a button that cancels.
#pragma once

#include <QWidget>
#include <cstdint>

class QCloseEvent;
class QLabel;
class QProgressBar;
class QPushButton;

namespace velandor::updater {

class UpdaterWindow : public QWidget {
    Q_OBJECT

  public:
    UpdaterWindow(const QString& title, const QString& file_name);

    // Bytes received so far of `total`; a total of 0 (not known yet) shows a busy bar.
    void SetProgress(std::int64_t received, std::int64_t total);

    // The work has ended: the window closes without asking to cancel.
    void Finish();

    QProgressBar* ProgressBar() const { return bar_; }
    QPushButton* CancelButton() const { return cancel_; }
    QLabel* Label() const { return label_; }

  signals:
    // The user pressed 取消 or closed the window; emitted once.
    void CancelRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void RequestCancel();

    QLabel* label_;
    QProgressBar* bar_;
    QPushButton* cancel_;
    bool finished_ = false;
    bool cancel_requested_ = false;
};

}  // namespace velandor::updater
