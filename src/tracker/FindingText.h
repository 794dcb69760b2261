// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <utility>

// What a finding says, held once for every finding that says it: a large part has hundreds of
// thousands of findings, most of them in the same few sentences ("The quad is concave or crossed
// (a bow-tie)."). A copy shares the text, which never changes; copies may live on other threads.
class FindingText {
public:
    FindingText() = default;
    // Not explicit, as a std::string is not: a finding is made from whatever text says it.
    FindingText(std::string_view text);
    FindingText(const std::string& text) : FindingText(std::string_view(text)) {}
    FindingText(const char* text) : FindingText(std::string_view(text)) {}
    FindingText(const FindingText& other) noexcept;
    FindingText(FindingText&& other) noexcept : shared_(std::exchange(other.shared_, nullptr)) {}
    FindingText& operator=(FindingText other) noexcept
    {
        std::swap(shared_, other.shared_);
        return *this;
    }
    ~FindingText();

    std::string_view view() const;
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }
    bool empty() const { return shared_ == nullptr; }
    friend bool operator==(const FindingText& a, std::string_view b) { return a.view() == b; }

private:
    struct Shared;
    Shared* shared_ = nullptr; // null for the empty text
};
