// SPDX-License-Identifier: MIT
#include "CheckQueue.h"

#include <algorithm>
#include <pthread.h>

CheckQueue::CheckQueue(std::chrono::milliseconds pause) : pause_(pause), worker_([this] { work(); })
{
    // Named for whoever looks at the server's threads: this one takes the time. Named here, before
    // the server reads its first message, so that the name is there once the server answers.
    ::pthread_setname_np(worker_.native_handle(), "quillmark-check");
}

// Jobs still waiting are dropped; join waits for one that is running to return.
CheckQueue::~CheckQueue()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

// Keyed by uri, so a newer job replaces the waiting one and pushes its start back. With a 500 ms
// pause, schedules at 0 and 300 ms give one run at 800 ms.
void CheckQueue::schedule(Job job)
{
    {
        const std::lock_guard lock(mutex_);
        // A check of the same uri that is already running is flagged, since its result is now
        // outdated.
        cancelRunning(job.uri);
        auto uri = job.uri;
        waiting_.insert_or_assign(std::move(uri), Waiting{std::move(job), std::chrono::steady_clock::now() + pause_});
    }
    wake_.notify_all();
}

void CheckQueue::forget(const std::string& uri)
{
    const std::lock_guard lock(mutex_);
    cancelRunning(uri);
    waiting_.erase(uri);
}

void CheckQueue::cancelRunning(const std::string& uri)
{
    // Only the uri running right now is affected; a waiting job has no flag of its own.
    if (uri == running_)
        cancelled_ = true;
}

void CheckQueue::work()
{
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (waiting_.empty()) {
            // A plain wait: a spurious wake only goes round the loop again.
            wake_.wait(lock);
            continue;
        }
        // The job due earliest goes first, whatever its uri.
        const auto next = std::min_element(waiting_.begin(), waiting_.end(),
                                           [](const auto& a, const auto& b) { return a.second.due < b.second.due; });
        if (std::chrono::steady_clock::now() < next->second.due) {
            // Woken early by schedule or the destructor, the loop looks again for the earliest
            // job.
            wake_.wait_until(lock, next->second.due);
            continue;
        }
        auto job = std::move(next->second.job);
        waiting_.erase(next);
        running_ = job.uri;
        // Reset for each job, so a flag from the previous run never reaches this one.
        cancelled_ = false;
        lock.unlock();
        // The job is given cancelled_ itself, so a schedule or forget for its uri during the run
        // sets the flag it sees.
        job.run(cancelled_);
        lock.lock();
        // Cleared so that a later job for the same uri does not flag a run that has already
        // finished.
        running_.clear();
    }
}
