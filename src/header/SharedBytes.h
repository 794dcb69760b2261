// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

// Two versions of a text are mostly the same, megabytes of them, around one edit: what they share
// is found a block at a time with memcmp, many times faster than a loop over bytes.

// The bytes a and b share at their start, at most limit.
std::size_t SharedStart(std::string_view a, std::string_view b, std::size_t limit);
// The bytes a and b share at their end, at most limit.
std::size_t SharedEnd(std::string_view a, std::string_view b, std::size_t limit);
