#include "worker_pool.h"

#include <algorithm>

namespace velandor::server {

WorkerPool::WorkerPool(std::size_t threads, std::size_t max_queued) : max_queued_(max_queued) {
    for (std::size_t i = 0; i < std::max<std::size_t>(threads, 1); ++i) {
        threads_.emplace_back([this] { Work(); });
    }
}

WorkerPool::~WorkerPool() {
    Finish(std::chrono::milliseconds(0), [] {});
}

bool WorkerPool::TryPush(std::function<void()>& job) {
    {
        const std::lock_guard lock(mutex_);
        if (finishing_ || jobs_.size() >= max_queued_) {
            return false;
        }
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

void WorkerPool::Finish(std::chrono::milliseconds grace, const std::function<void()>& cut) {
    {
        std::unique_lock lock(mutex_);
        finishing_ = true;
        wake_.notify_all();
        const bool done =
            idle_.wait_for(lock, grace, [this] { return jobs_.empty() && busy_ == 0; });
        if (!done) {
            lock.unlock();
            cut();
        }
    }
    for (std::thread& thread : threads_) {
        if (thread.joinable()) {
            thread.join();
        }
    }
    threads_.clear();
}

void WorkerPool::Work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return finishing_ || !jobs_.empty(); });
            if (jobs_.empty()) {
                return;  // finishing, and nothing left
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
            ++busy_;
        }
        job();
        {
            const std::lock_guard lock(mutex_);
            --busy_;
        }
        idle_.notify_all();
    }
}

}  // namespace velandor::server
