// Threads that answer requests, with a queue of bounded length: a job that does not fit is
// refused at once rather than left waiting behind an unbounded backlog.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace velandor::server {

class WorkerPool {
  public:
    WorkerPool(std::size_t threads, std::size_t max_queued);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // False when the queue is full or the pool is finishing; the job is then not taken.
    bool TryPush(std::function<void()>& job);

    // Runs what is queued and waits for the threads. When they are not done within `grace`,
    // `cut` is called once (to make the jobs under way give up) and the wait goes on.
    void Finish(std::chrono::milliseconds grace, const std::function<void()>& cut);

  private:
    void Work();

    std::size_t max_queued_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    std::size_t busy_ = 0;
    bool finishing_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace velandor::server
