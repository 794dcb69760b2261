// SPDX-License-Identifier: MIT
#include "ServerLoop.h"

#include <condition_variable>
#include <deque>
#include <fcntl.h>
#include <malloc.h>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <variant>

#include "AsideWork.h"
#include "CheckCancel.h"
#include "CheckQueue.h"
#include "Framing.h"

namespace {

constexpr int LargeBuffer = 1 << 20;

struct EndOfInput {};
struct Broken {
    std::string problem;
};
using Event = std::variant<std::string, Broken, EndOfInput, CheckedVersion>;

// What the reader and the checks hand to the message loop, in their order.
class Events {
public:
    void post(Event event)
    {
        {
            const std::lock_guard lock(mutex_);
            events_.push_back(std::move(event));
        }
        ready_.notify_one();
    }
    Event take()
    {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return !events_.empty(); });
        auto event = std::move(events_.front());
        events_.pop_front();
        return event;
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Event> events_;
};

// Reads messages until the input ends or the loop no longer wants them.
void readMessages(int in, int stop, Events& events)
{
    MessageReader reader(in, stop);
    for (;;) {
        auto read = reader.next();
        if (read.status == MessageReader::Status::End) {
            events.post(EndOfInput{});
            return;
        }
        if (read.status == MessageReader::Status::Broken)
            events.post(Broken{std::move(read.problem)});
        else
            events.post(std::move(read.body));
    }
}

// The check of one version of a document; none when it was cancelled.
std::optional<CheckedVersion> checkOf(const ServerSetup& setup, std::string uri, long long version,
                                      const std::string& text, const std::string& path, LineMemo* memo,
                                      const std::atomic<bool>& cancelled)
{
    std::optional<CheckedVersion> result = CheckedVersion{std::move(uri), version, {}, {}, {}};
    try {
        const CancelChecksWhen cancel(cancelled);
        result->findings = setup.check(text, path, result->notice, memo);
    } catch (const CheckCancelled&) {
        result.reset();
    } catch (const std::exception& failure) {
        result->failure = std::string("The text cannot be checked: ") + failure.what();
    }
    // A check reads the part into copies as large as the text and lets them go: the memory goes
    // back to the system, not kept idle by this thread's arena until the next check.
    ::malloc_trim(0);
    return result;
}

} // namespace

int ServeLanguageClient(int in, int out, const ServerSetup& setup)
{
    // A large part's text, its copies and its findings are buffers of megabytes, each let go in turn.
    // Each is mapped on its own and given back to the system when let go: left to itself, the
    // allocator learns from the first ones to keep such buffers in its heap, where tens of
    // megabytes stay claimed between the checks.
    ::mallopt(M_MMAP_THRESHOLD, LargeBuffer);
    int stopPipe[2];
    if (::pipe2(stopPipe, O_CLOEXEC) != 0)
        return 1;
    Events events;
    MessageWriter writer(out);
    int status = 1;
    {
        // Each edited document's memo, handed to its checks one after the other on the checks'
        // thread. A document only read needs none: the first check after it opened goes without,
        // and the next, the first after an edit, makes it.
        std::map<std::string, std::shared_ptr<LineMemo>> memos;
        CheckQueue checks(setup.pause);
        AsideWork answers; // stopped before the server ends: its work answers through the server
        LanguageServer server(
            setup, [&writer](const MessageWriter::Pieces& body) { writer.send(body); },
            [&](const Document& document) {
                const auto [known, opened] = memos.try_emplace(document.uri);
                if (!opened && known->second == nullptr)
                    known->second = std::make_shared<LineMemo>();
                checks.schedule(
                    {document.uri, document.version,
                     [&setup, &events, uri = document.uri, version = document.version, text = document.snapshot(),
                      path = document.path, memo = known->second](const std::atomic<bool>& cancelled) mutable {
                         if (auto checked = checkOf(setup, uri, version, *text, path, memo.get(), cancelled))
                             events.post(std::move(*checked));
                     }});
            },
            [&checks, &memos](const std::string& uri) {
                checks.forget(uri);
                memos.erase(uri);
            },
            [&answers](std::function<void()> work) { answers.run(std::move(work)); });
        std::thread reader(readMessages, in, stopPipe[0], std::ref(events));
        while (!server.exited()) {
            auto event = events.take();
            if (std::holds_alternative<EndOfInput>(event))
                break;
            if (auto* body = std::get_if<std::string>(&event))
                server.received(std::move(*body));
            else if (auto* broken = std::get_if<Broken>(&event))
                server.broken(broken->problem);
            else
                server.checked(std::get<CheckedVersion>(std::move(event)));
        }
        answers.stop();
        status = server.exitStatus();
        [[maybe_unused]] const auto told = ::write(stopPipe[1], "", 1);
        reader.join();
    }
    ::close(stopPipe[0]);
    ::close(stopPipe[1]);
    return status;
}
