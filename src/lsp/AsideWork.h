// SPDX-License-Identifier: MIT
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Runs work beside the message loop, one piece at a time in the order given: an answer that takes
// long (the repairs of a large part) never holds up the messages after it.
class AsideWork {
public:
    AsideWork();
    ~AsideWork() { stop(); }
    AsideWork(const AsideWork&) = delete;
    AsideWork& operator=(const AsideWork&) = delete;

    void run(std::function<void()> work);
    // Waits for the piece running; the ones not started are dropped, later ones too.
    void stop();

private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::thread worker_;
};
