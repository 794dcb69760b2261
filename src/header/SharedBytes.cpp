// SPDX-License-Identifier: MIT
#include "SharedBytes.h"

#include <cstring>

namespace {

constexpr std::size_t Block = 256;

} // namespace

// Compares whole 256-byte blocks with memcmp while a block still fits under limit, then finishes
// byte by byte. With limit 600, that is two blocks, then up to 88 single bytes. limit must not
// exceed either view's size.
std::size_t SharedStart(std::string_view a, std::string_view b, std::size_t limit)
{
    std::size_t shared = 0;
    while (shared + Block <= limit && std::memcmp(a.data() + shared, b.data() + shared, Block) == 0)
        shared += Block;
    while (shared < limit && a[shared] == b[shared])
        ++shared;
    return shared;
}

std::size_t SharedEnd(std::string_view a, std::string_view b, std::size_t limit)
{
    // back counts from the end: 0 is the last byte.
    const auto byteBack = [](std::string_view text, std::size_t back) { return text[text.size() - 1 - back]; };
    std::size_t shared = 0;
    while (shared + Block <= limit &&
           std::memcmp(a.data() + a.size() - shared - Block, b.data() + b.size() - shared - Block, Block) == 0)
        shared += Block;
    while (shared < limit && byteBack(a, shared) == byteBack(b, shared))
        ++shared;
    return shared;
}
