// Runs a generation or a filter rebuild on a worker thread and brings what it shows to the
// window's thread, in the order the run made it.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

#include "naming/candidate_name.h"
#include "naming/naming_request.h"
#include "naming/run_front_end.h"

namespace velandor::app {

class RunController : public QObject {
    Q_OBJECT

  public:
    // `ask` answers the run's Yes/No questions; it is called on the window's thread while the
    // worker waits.
    explicit RunController(std::function<bool(const QString&)> ask, QObject* parent = nullptr);
    ~RunController() override;

    using Run = std::function<void(RunFrontEnd&, std::stop_token)>;
    // Starts `run` on a new worker thread; false while another run is still working.
    bool Start(Run run);
    bool Running() const;
    // Asks the worker to stop between attempts and waits for it: closing the window ends a run at
    // once, and nothing reaches the window afterwards.
    void Stop();

  signals:
    void RunStarted();
    void InputsCleaned(const velandor::NamingRequest& cleaned);
    void RunPrepared();
    void ProgressChanged(int position);
    void CaptionChanged(const QString& caption);
    void StatusChanged(const QString& status);
    void RowsArrived(const std::vector<velandor::CandidateName>& rows);
    void RunEnded(const velandor::GeneratedTexts& texts);

  private:
    class WorkerFrontEnd;

    // Progress changes many thousand times in a large run; the window needs only the latest
    // state, so updates are gathered and handed over once per turn of the event loop.
    struct PendingProgress {
        std::optional<int> position;
        std::optional<QString> caption;
        std::optional<QString> status;
    };
    void QueueProgress(PendingProgress update);
    void FlushProgress();

    std::function<bool(const QString&)> ask_;
    std::jthread worker_;
    std::atomic<bool> running_{false};
    std::mutex pending_mutex_;
    PendingProgress pending_;
    bool flush_queued_ = false;
};

}  // namespace velandor::app
