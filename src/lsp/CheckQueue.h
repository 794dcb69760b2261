// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// Runs the checks of the open documents on a thread of its own, so that the message loop never
// waits for one. A check starts once its document has been left alone for the pause (a typist's
// keystrokes make one check); a newer version of a document replaces the older one that waits,
// and cancels the one that runs, so that the thread is free for the newer one at once.
class CheckQueue {
public:
    // A check of one version of a document. run gives up when cancelled is set: a newer version
    // came or the document closed.
    struct Job {
        std::string uri;
        long long version = 0;
        std::function<void(const std::atomic<bool>& cancelled)> run;
    };

    explicit CheckQueue(std::chrono::milliseconds pause);
    ~CheckQueue();
    CheckQueue(const CheckQueue&) = delete;
    CheckQueue& operator=(const CheckQueue&) = delete;

    void schedule(Job job);
    // The document closed: its waiting check goes, its running one is cancelled.
    void forget(const std::string& uri);

private:
    struct Waiting {
        Job job;
        std::chrono::steady_clock::time_point due;
    };
    void work();
    void cancelRunning(const std::string& uri); // with the mutex held

    std::chrono::milliseconds pause_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::map<std::string, Waiting> waiting_;
    std::string running_; // the document whose check runs; empty between checks
    std::atomic<bool> cancelled_ = false;
    bool stopping_ = false;
    std::thread worker_;
};
