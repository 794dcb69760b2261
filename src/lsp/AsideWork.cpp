// SPDX-License-Identifier: MIT
#include "AsideWork.h"

// worker_ is declared after the mutex, condition, queue and flag, so they exist before the thread
// enters work().
AsideWork::AsideWork() : worker_([this] { work(); }) {}

void AsideWork::stop()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // A second stop, made by the destructor after an explicit one, finds the thread joined and
    // does nothing.
    if (worker_.joinable())
        worker_.join();
}

void AsideWork::run(std::function<void()> work)
{
    {
        const std::lock_guard lock(mutex_);
        if (stopping_)
            return;
        queue_.push_back(std::move(work));
    }
    wake_.notify_all();
}

void AsideWork::work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Checked before the queue, so pieces still waiting are dropped.
        if (stopping_)
            return;
        auto next = std::move(queue_.front());
        queue_.pop_front();
        // Unlocked so that run can queue more while this piece runs.
        lock.unlock();
        next();
        lock.lock();
    }
}
