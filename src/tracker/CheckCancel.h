// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>

// What a cancelled check throws. Not a std::exception: nothing that reports a text it could not
// read takes it for a failure of the text.
struct CheckCancelled {};

// The flag that gives up the checks run on this thread while the scope lives: a language server
// checks a huge part for seconds, and a newer version of its text makes the result worthless.
// The line rules look at it every few thousand lines.
class CancelChecksWhen {
public:
    explicit CancelChecksWhen(const std::atomic<bool>& cancelled);
    ~CancelChecksWhen();
    CancelChecksWhen(const CancelChecksWhen&) = delete;
    CancelChecksWhen& operator=(const CancelChecksWhen&) = delete;

private:
    const std::atomic<bool>* outer_;
};

// Throws CheckCancelled when the flag of this thread's checks is set.
void ThrowIfCheckCancelled();
