// SPDX-License-Identifier: MIT
#include "CheckCancel.h"

namespace {

// Most checks run where nobody cancels them (check, fix, the window): no flag.
thread_local const std::atomic<bool>* checksCancelled = nullptr;

} // namespace

CancelChecksWhen::CancelChecksWhen(const std::atomic<bool>& cancelled) : outer_(checksCancelled)
{
    checksCancelled = &cancelled;
}

CancelChecksWhen::~CancelChecksWhen() { checksCancelled = outer_; }

void ThrowIfCheckCancelled()
{
    if (checksCancelled != nullptr && checksCancelled->load(std::memory_order_relaxed))
        throw CheckCancelled();
}
