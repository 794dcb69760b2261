// SPDX-License-Identifier: MIT
#include "Framing.h"

#include <cerrno>
#include <charconv>
#include <optional>
#include <poll.h>
#include <unistd.h>
#include <utility>

#include "Text.h"

namespace {

// Each read asks for up to this many bytes, and fill grows the buffer by it first.
constexpr std::size_t ChunkSize = std::size_t{64} * 1024;

// The value of the Content-Length field of a header block; nullopt when it has none or a broken one.
std::optional<std::size_t> contentLength(std::string_view header, std::string& problem)
{
    std::optional<std::size_t> length;
    while (!header.empty()) {
        const auto end = header.find("\r\n");
        auto line = header.substr(0, end);
        header = end == std::string_view::npos ? std::string_view() : header.substr(end + 2);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) {
            problem = "a header line without a colon";
            return std::nullopt;
        }
        // 14 is the length of "Content-Length": with the colon there, the case-insensitive prefix
        // test matches the whole field name, and "Content-Length-X: 5" (colon at 16) is skipped.
        if (colon != 14 || !StartsWithIgnoreCase(line, "Content-Length"))
            continue; // Content-Type, or a field of a later protocol
        auto value = line.substr(colon + 1);
        while (!value.empty() && value.front() == ' ')
            value.remove_prefix(1);
        std::size_t number = 0;
        const auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        // from_chars must use the whole value: "12 " and "12a" fail, and so does an empty value. A
        // second Content-Length line overrides the first.
        if (error != std::errc() || rest != value.data() + value.size() || value.empty()) {
            problem = "a Content-Length that is not a number";
            return std::nullopt;
        }
        length = number;
    }
    if (!length)
        problem = "a header without Content-Length";
    return length;
}

} // namespace

bool MessageReader::fill()
{
    // The read bytes are dropped only when they make up at least half the buffer, so each erase
    // moves no more bytes than it drops.
    if (start_ > 0 && start_ >= buffer_.size() / 2) {
        buffer_.erase(0, start_);
        start_ = 0;
    }
    const auto had = buffer_.size();
    buffer_.resize(had + ChunkSize);
    // With a stop descriptor both are waited on; a readable stop ends reading even when input is
    // waiting too. A poll cut short by a signal is retried.
    if (stop_ >= 0) {
        pollfd waits[2] = {{fd_, POLLIN, 0}, {stop_, POLLIN, 0}};
        int ready = 0;
        while ((ready = ::poll(waits, 2, -1)) < 0 && errno == EINTR) {
        }
        if (ready < 0 || waits[1].revents != 0) {
            buffer_.resize(had);
            return false;
        }
    }
    ssize_t got = 0;
    do
        got = ::read(fd_, buffer_.data() + had, ChunkSize);
    while (got < 0 && errno == EINTR);
    // Keeps only the bytes read: 0 at the end of input and a failed read both leave the size as it
    // was and count as the end.
    buffer_.resize(had + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    return got > 0;
}

bool MessageReader::skipBody(std::size_t length)
{
    // The buffered bytes count toward the body and are dropped; 100 bytes to skip with 30 buffered
    // leave 70 for what the next fill brings.
    while (buffer_.size() - start_ < length) {
        length -= buffer_.size() - start_;
        buffer_.clear();
        start_ = 0;
        if (!fill())
            return false;
    }
    start_ += length;
    return true;
}

MessageReader::Read MessageReader::next()
{
    std::size_t headerEnd;
    while ((headerEnd = std::string_view(buffer_).find("\r\n\r\n", start_)) == std::string_view::npos)
        if (!fill())
            return {Status::End, {}, {}};
    // Points into buffer_; it is read only before the next fill, which may move the buffer.
    const auto header = std::string_view(buffer_).substr(start_, headerEnd - start_);
    start_ = headerEnd + 4;
    Read read{Status::Broken, {}, {}};
    const auto length = contentLength(header, read.problem);
    if (!length)
        return read;
    if (*length > MaxBody) {
        read.problem = "a message larger than " + std::to_string(MaxBody) + " bytes";
        // The body is read and discarded so that the next message starts after it; the refusal is
        // still Broken, or End if the input ends first.
        return skipBody(*length) ? read : Read{Status::End, {}, {}};
    }
    const bool large = *length > 4 * ChunkSize; // a document's text
    // Reserved so that the fills after it do not copy the growing buffer again and again; the
    // extra chunk is the room each fill adds before it reads.
    if (large)
        buffer_.reserve(start_ + *length + ChunkSize);
    while (buffer_.size() - start_ < *length)
        if (!fill())
            return {Status::End, {}, {}};
    read.status = Status::Message;
    if (large) {
        // Read into room of its size and handed over as it stands, not copied; what was read past
        // it begins the next message.
        std::string next(buffer_, start_ + *length);
        // Cuts off what follows the body and then the header, leaving buffer_ exactly the body to
        // move out; next becomes the buffer.
        buffer_.resize(start_ + *length);
        buffer_.erase(0, start_);
        read.body = std::exchange(buffer_, std::move(next));
        start_ = 0;
        return read;
    }
    read.body.assign(buffer_, start_, *length);
    start_ += *length;
    if (start_ == buffer_.size() && buffer_.capacity() > 4 * ChunkSize) {
        // A document's text went through: its room is not kept for the small messages after it.
        std::string().swap(buffer_);
        start_ = 0;
    }
    return read;
}

void MessageWriter::send(std::string_view body)
{
    send([body](const std::function<void(std::string_view)>& write) { write(body); });
}

void MessageWriter::send(const Pieces& body)
{
    // Made once and kept when it is of a size to hold; made a second time, to be written piece by
    // piece, only when it is larger.
    constexpr std::size_t Held = std::size_t{4} << 20;
    std::string whole;
    std::size_t length = 0;
    // First pass: counts the length and keeps the body while it stays within Held; the first piece
    // past Held frees what was kept.
    body([&whole, &length](std::string_view piece) {
        length += piece.size();
        if (length <= Held)
            whole += piece;
        else if (!whole.empty())
            std::string().swap(whole);
    });
    // The lock is taken only after the first pass and held through the second, so the bytes of two
    // messages never interleave.
    const std::lock_guard lock(mutex_);
    std::string buffer = "Content-Length: " + std::to_string(length) + "\r\n\r\n";
    if (length <= Held) {
        write(buffer);
        write(whole);
        return;
    }
    constexpr std::size_t Gathered = std::size_t{1} << 16; // the size of each write
    // Second pass: small pieces gather in buffer, which starts with the header and is written when
    // the next piece would take it past Gathered; a piece larger than Gathered is written on its
    // own after it.
    body([this, &buffer](std::string_view piece) {
        if (buffer.size() + piece.size() > Gathered) {
            write(buffer);
            buffer.clear();
        }
        if (piece.size() > Gathered)
            write(piece);
        else
            buffer += piece;
    });
    write(buffer);
}

void MessageWriter::write(std::string_view bytes)
{
    std::size_t done = 0;
    // Loops over partial writes; a write of 0 bytes or an error other than EINTR marks the client
    // gone, and from then on every write returns at once.
    while (!gone_ && done < bytes.size()) {
        const auto wrote = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            gone_ = true;
        else
            done += static_cast<std::size_t>(wrote);
    }
}
