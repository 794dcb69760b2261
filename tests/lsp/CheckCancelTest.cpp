// SPDX-License-Identifier: MIT
#include <chrono>
#include <dirent.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

#include "LspClient.h"
#include "TempDir.h"

namespace {

using Json = nlohmann::json;

// The processor time, in clock ticks, the server's checks thread has used so far.
long checkTicks(pid_t server)
{
    const auto tasks = "/proc/" + std::to_string(server) + "/task/";
    DIR* folder = ::opendir(tasks.c_str());
    if (folder == nullptr)
        return -1;
    long ticks = -1;
    while (const auto* entry = ::readdir(folder)) {
        std::string name;
        std::getline(std::ifstream(tasks + entry->d_name + "/comm"), name);
        if (name != "quillmark-check")
            continue;
        std::string stat;
        std::getline(std::ifstream(tasks + entry->d_name + "/stat"), stat);
        // After the name in parentheses: state, then ten fields, then user and system time.
        std::istringstream fields(stat.substr(stat.rfind(')') + 2));
        std::string skipped;
        for (int field = 0; field < 11; ++field)
            fields >> skipped;
        long user = 0, system = 0;
        fields >> user >> system;
        ticks = user + system;
    }
    ::closedir(folder);
    return ticks;
}

// Waits until the checks thread has used more than ticks: a check it was given runs.
void awaitCheckPast(pid_t server, long ticks)
{
    const auto watchdog = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (checkTicks(server) <= ticks) {
        ASSERT_LT(std::chrono::steady_clock::now(), watchdog) << "the check never started";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// A part of that many valid triangles.
std::string hugePart(int lines)
{
    std::string text = "0 Triangles\r\n0 Name: 3004.dat\r\n0 Author: Ann Example [ann]\r\n"
                       "0 !LDRAW_ORG Unofficial_Part\r\n0 !LICENSE Licensed under CC BY 4.0 : see CAreadme.txt\r\n"
                       "\r\n0 BFC CERTIFY CCW\r\n\r\n";
    for (int k = 0; k < lines; ++k) {
        const auto x = std::to_string(k % 97);
        text += "3 16 " + x + " 0 0 " + std::to_string(k % 97 + 1) + " 1 0 " + x + " 0 1\r\n";
    }
    return text;
}

} // namespace

// A change or a close of a part whose check runs cancels it: the checks thread is free for the
// next check at once, not after the whole part. Seen in the thread's processor time against that
// of a whole check of the same part.
TEST(LspProtocol, AChangeOrACloseCancelsTheRunningCheck)
{
    const TempDir folder;
    const auto edited = UriOf(folder.file("edited.dat")), closed = UriOf(folder.file("closed.dat")),
               small = UriOf(folder.file("small.dat"));
    LspClient client;
    client.initialize();
    const auto server = client.serverId();
    ASSERT_GE(checkTicks(server), 0) << "no thread of the server is named quillmark-check";
    // A part whose whole check takes the checks thread long enough to tell from a cancelled one,
    // however fast the build: nothing cancels these checks. Long enough, too, that the time a loaded
    // machine takes to hand the change over (a scheduler's slices) stays well within half of it.
    std::string huge;
    long wholeCheck = 0;
    for (int lines = 100000; wholeCheck < 40; lines *= 2) {
        ASSERT_LT(lines, 10000000) << "the checks thread's time does not grow with the part";
        huge = hugePart(lines);
        const auto whole = UriOf(folder.file(std::to_string(lines) + ".dat"));
        const auto before = checkTicks(server);
        client.open(whole, huge);
        client.diagnosticsOf(whole);
        wholeCheck = checkTicks(server) - before;
    }
    const auto beforeEdit = checkTicks(server);

    client.open(edited, huge);
    awaitCheckPast(server, beforeEdit);
    client.notify("textDocument/didChange", {{"textDocument", {{"uri", edited}, {"version", 2}}},
                                             {"contentChanges", {{{"text", "0 Small\r\n"}}}}});
    const auto published = client.nextWhere([&edited](const Json& message) {
        return message.value("method", "") == "textDocument/publishDiagnostics" && message["params"]["uri"] == edited;
    });
    EXPECT_EQ(published["params"]["version"], 2);
    const auto afterChange = checkTicks(server);
    EXPECT_LT(afterChange - beforeEdit, wholeCheck / 2);

    client.open(closed, huge);
    awaitCheckPast(server, afterChange);
    client.notify("textDocument/didClose", {{"textDocument", {{"uri", closed}}}});
    client.open(small, "0 Small\r\n");
    client.diagnosticsOf(small);
    EXPECT_LT(checkTicks(server) - afterChange, wholeCheck / 2);
}
