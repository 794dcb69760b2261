// SPDX-License-Identifier: MIT
#include "FindingText.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>

// The count of the texts that share it, its size, and its bytes right after it: one allocation.
struct FindingText::Shared {
    // Starts at 1 for the text that allocates it: each copy adds one and each destruction takes
    // one away.
    std::atomic<std::uint32_t> users{1};
    std::size_t size = 0;
    char* bytes() { return reinterpret_cast<char*>(this + 1); }
};

FindingText::FindingText(std::string_view text)
{
    if (text.empty())
        return;
    // Header and bytes share one block with no NUL after them. An empty text allocates nothing and
    // stays null.
    void* memory = ::operator new(sizeof(Shared) + text.size());
    shared_ = new (memory) Shared;
    shared_->size = text.size();
    std::memcpy(shared_->bytes(), text.data(), text.size());
}

FindingText::FindingText(const FindingText& other) noexcept : shared_(other.shared_)
{
    if (shared_ != nullptr)
        shared_->users.fetch_add(1, std::memory_order_relaxed);
}

FindingText::~FindingText()
{
    // Only the last user sees 1 here. acq_rel makes other threads' uses finish before the block is
    // freed.
    if (shared_ != nullptr && shared_->users.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        // Built by placement new, so its destructor runs by hand before operator delete.
        shared_->~Shared();
        ::operator delete(shared_);
    }
}

std::string_view FindingText::view() const
{
    return shared_ == nullptr ? std::string_view() : std::string_view(shared_->bytes(), shared_->size);
}
