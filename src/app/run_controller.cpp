#include "run_controller.h"

#include <QMetaObject>
#include <chrono>
#include <future>

#include "gbk_qt.h"

namespace velandor::app {

// Lives on the worker thread; every call hands its change to the controller's thread.
class RunController::WorkerFrontEnd : public RunFrontEnd {
  public:
    WorkerFrontEnd(RunController& controller, std::stop_token stop)
        : controller_(controller), stop_(std::move(stop)) {}

    bool AskYesNo(std::string_view question) override {
        auto answer = std::make_shared<std::promise<bool>>();
        std::future<bool> future = answer->get_future();
        const QString text = FromGbk(question);
        Post([controller = &controller_, text, answer] {
            answer->set_value(controller->ask_(text));
        });
        // Waiting in slices lets a closing window stop the run even while a question is open;
        // the question then counts as answered No.
        while (future.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
            if (stop_.stop_requested()) {
                return false;
            }
        }
        return future.get();
    }
    void RunStarted() override {
        Post([controller = &controller_] { emit controller->RunStarted(); });
    }
    void InputsCleaned(const NamingRequest& cleaned) override {
        Post([controller = &controller_, cleaned] { emit controller->InputsCleaned(cleaned); });
    }
    void RunPrepared() override {
        Post([controller = &controller_] { emit controller->RunPrepared(); });
    }
    void ShowProgress(int position) override { controller_.QueueProgress({position, {}, {}}); }
    void ShowCaption(std::string_view caption) override {
        controller_.QueueProgress({{}, FromGbk(caption), {}});
    }
    void ShowStatus(std::string_view status) override {
        controller_.QueueProgress({{}, {}, FromGbk(status)});
    }
    void AppendRows(std::span<const CandidateName> rows) override {
        Post([controller = &controller_,
              batch = std::vector<CandidateName>(rows.begin(), rows.end())] {
            emit controller->RowsArrived(batch);
        });
    }
    void RunEnded(GeneratedTexts texts) override {
        Post([controller = &controller_, texts = std::move(texts)] {
            emit controller->RunEnded(texts);
        });
    }

  private:
    // The changes run on the controller's thread after this object may be gone: they capture the
    // controller, never `this`.
    template <typename Change>
    void Post(Change change) {
        QMetaObject::invokeMethod(&controller_, std::move(change), Qt::QueuedConnection);
    }

    RunController& controller_;
    std::stop_token stop_;
};

RunController::RunController(std::function<bool(const QString&)> ask, QObject* parent)
    : QObject(parent), ask_(std::move(ask)) {}

RunController::~RunController() {
    Stop();
}

bool RunController::Start(Run run) {
    if (Running()) {
        return false;
    }
    if (worker_.joinable()) {
        worker_.join();
    }
    running_ = true;
    worker_ = std::jthread([this, run = std::move(run)](std::stop_token stop) {
        WorkerFrontEnd front_end(*this, stop);
        run(front_end, stop);
        running_ = false;
    });
    return true;
}

bool RunController::Running() const {
    return running_;
}

void RunController::Stop() {
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
}

void RunController::QueueProgress(PendingProgress update) {
    std::lock_guard lock(pending_mutex_);
    if (update.position) {
        pending_.position = update.position;
    }
    if (update.caption) {
        pending_.caption = std::move(update.caption);
    }
    if (update.status) {
        pending_.status = std::move(update.status);
    }
    if (!flush_queued_) {
        flush_queued_ = true;
        QMetaObject::invokeMethod(
            this, [this] { FlushProgress(); }, Qt::QueuedConnection);
    }
}

void RunController::FlushProgress() {
    PendingProgress latest;
    {
        std::lock_guard lock(pending_mutex_);
        latest = std::exchange(pending_, {});
        flush_queued_ = false;
    }
    if (latest.position) {
        emit ProgressChanged(*latest.position);
    }
    if (latest.caption) {
        emit CaptionChanged(*latest.caption);
    }
    if (latest.status) {
        emit StatusChanged(*latest.status);
    }
}

}  // namespace velandor::app
