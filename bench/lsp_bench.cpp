// SPDX-License-Identifier: MIT
// Measures quillmark-cli lsp as an editor meets it:
//   lsp_bench CLI PART20000 PART1000000 PART...
// the time from a one-line change of the 20,000-line part to its diagnostics (median and worst of
// 10 changes), the answer time of a completion while the 1,000,000-line part is checked, and the
// server's resident memory with the other parts open, against the size of the documents.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

class Server {
public:
    explicit Server(const char* cli)
    {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0)
            std::exit(2);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], STDIN_FILENO);
            ::dup2(out[1], STDOUT_FILENO);
            for (int fd : {in[0], in[1], out[0], out[1]})
                ::close(fd);
            ::execl(cli, cli, "lsp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        to_ = in[1];
        from_ = out[0];
    }
    ~Server()
    {
        ::close(to_);
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    pid_t pid() const { return pid_; }

    void send(const Json& message)
    {
        const auto body = message.dump();
        const auto framed = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        for (std::size_t done = 0; done < framed.size();) {
            const auto wrote = ::write(to_, framed.data() + done, framed.size() - done);
            if (wrote <= 0)
                std::exit(2);
            done += static_cast<std::size_t>(wrote);
        }
    }
    void notify(const std::string& method, Json params)
    {
        send({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
    }
    int request(const std::string& method, Json params)
    {
        send({{"jsonrpc", "2.0"}, {"id", ++id_}, {"method", method}, {"params", std::move(params)}});
        return id_;
    }
    Json next()
    {
        std::size_t end;
        while ((end = buffer_.find("\r\n\r\n")) == std::string::npos)
            fill();
        const auto length = std::stoul(buffer_.substr(16, end - 16));
        while (buffer_.size() < end + 4 + length)
            fill();
        // Read as an editor reads it, without keeping the diagnostics: the measure is the server's
        // time, not that of building the client's tree of thousands of diagnostics.
        auto message = Json::parse(
            buffer_.begin() + static_cast<std::ptrdiff_t>(end + 4),
            buffer_.begin() + static_cast<std::ptrdiff_t>(end + 4 + length),
            [](int depth, Json::parse_event_t event, Json&) { return depth < 3 || event == Json::parse_event_t::key; });
        buffer_.erase(0, end + 4 + length);
        if (message.value("method", "") == "textDocument/publishDiagnostics")
            published_.emplace(message["params"]["uri"].get<std::string>(), message["params"].value("version", -1LL));
        return message;
    }
    // Waits for the diagnostics of that version of the document, which may have come already while
    // a response was awaited (a small part's check is done before the answer).
    void diagnosticsOf(const std::string& uri, long long version)
    {
        while (published_.erase({uri, version}) == 0)
            next();
    }
    void responseTo(int id)
    {
        while (next().value("id", -1) != id) {
        }
    }

private:
    void fill()
    {
        char chunk[65536];
        const auto got = ::read(from_, chunk, sizeof chunk);
        if (got <= 0)
            std::exit(2);
        buffer_.append(chunk, static_cast<std::size_t>(got));
    }

    pid_t pid_;
    int to_, from_, id_ = 0;
    std::string buffer_;
    std::set<std::pair<std::string, long long>> published_; // the diagnostics read, not yet waited for
};

std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::string uriOf(const std::string& path) { return "file://" + path; }

void open(Server& server, const std::string& path, const std::string& text)
{
    server.notify("textDocument/didOpen",
                  {{"textDocument", {{"uri", uriOf(path)}, {"languageId", "ldraw"}, {"version", 1}, {"text", text}}}});
}

Json lineChange(std::size_t line, const std::string& text, long long version, const std::string& uri)
{
    const Json start = {{"line", line}, {"character", 0}}, end = {{"line", line + 1}, {"character", 0}};
    return {{"textDocument", {{"uri", uri}, {"version", version}}},
            {"contentChanges", {{{"range", {{"start", start}, {"end", end}}}, {"text", text}}}}};
}

double milliseconds(Clock::duration elapsed) { return std::chrono::duration<double, std::milli>(elapsed).count(); }

// The server's resident memory in MB: now (VmRSS) or its peak so far (VmHWM).
double residentMb(pid_t pid, std::string_view field = "VmRSS:")
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field))
            return std::stod(line.substr(field.size())) / 1024;
    return 0;
}

// The processor time the server has used so far, in ms: a measure that other work on the machine
// does not lengthen.
double processorMs(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int k = 3; k < 14; ++k) // up to utime, the 14th field
        fields >> field;
    double user = 0, system = 0;
    fields >> user >> system;
    return (user + system) * 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: lsp_bench CLI PART20000 PART1000000 PART...\n";
        return 2;
    }
    Server server(argv[1]);
    const int init = server.request("initialize", {{"capabilities", Json::object()}});
    server.responseTo(init);
    server.notify("initialized", Json::object());
    const double idle = residentMb(server.pid());

    // One-line changes in the middle of the 20,000-line part: a colour toggled on a type 1 line.
    const std::string part = argv[2];
    const auto uri = uriOf(part);
    open(server, part, readFile(part));
    server.diagnosticsOf(uri, 1);
    std::vector<double> latencies;
    const double processorBefore = processorMs(server.pid());
    for (long long version = 2; version <= 11; ++version) {
        const auto line = "1 " + std::to_string(version % 2 == 0 ? 4 : 16) + " 0 0 0 1 0 0 0 1 0 0 0 1 stud.dat\r\n";
        const auto start = Clock::now();
        server.notify("textDocument/didChange", lineChange(10000, line, version, uri));
        server.diagnosticsOf(uri, version);
        latencies.push_back(milliseconds(Clock::now() - start));
    }
    const double processorEach = (processorMs(server.pid()) - processorBefore) / static_cast<double>(latencies.size());
    std::sort(latencies.begin(), latencies.end());
    std::cout << "one-line change of a 20,000-line part to its diagnostics (150 ms pause included): median "
              << latencies[latencies.size() / 2] << " ms, worst " << latencies.back()
              << " ms (goal <= 300 ms); the server's processor time " << processorEach << " ms a change\n";

    // The other parts open, each checked.
    std::size_t bytes = 0;
    for (int k = 4; k < argc; ++k) {
        const auto text = readFile(argv[k]);
        bytes += text.size();
        open(server, argv[k], text);
        server.diagnosticsOf(uriOf(argv[k]), 1);
    }
    std::cout << "resident memory: " << idle << " MB idle; " << residentMb(server.pid()) << " MB with the "
              << "20,000-line part and " << argc - 4 << " parts open (" << (bytes + readFile(part).size()) / 1048576.0
              << " MB of documents)\n";

    // The 1,000,000-line part: opened, changed, and a completion asked for while its check runs.
    const std::string big = argv[3];
    const auto bigText = readFile(big);
    open(server, big, bigText);
    const auto before = Clock::now();
    server.diagnosticsOf(uriOf(big), 1);
    std::cout << "the 1,000,000-line part (" << bigText.size() / 1048576.0 << " MB) checked in "
              << milliseconds(Clock::now() - before) << " ms; resident memory " << residentMb(server.pid()) << " MB\n";
    server.notify("textDocument/didChange", lineChange(500000, "0 // changed\r\n", 2, uriOf(big)));
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // its check has started
    const auto asked = Clock::now();
    server.responseTo(server.request(
        "textDocument/completion", {{"textDocument", {{"uri", uri}}}, {"position", {{"line", 0}, {"character", 2}}}}));
    std::cout << "a completion while the 1,000,000-line part is checked: answered in "
              << milliseconds(Clock::now() - asked) << " ms\n";
    server.diagnosticsOf(uriOf(big), 2);
    std::cout << "resident memory after its second check " << residentMb(server.pid()) << " MB, peak "
              << residentMb(server.pid(), "VmHWM:") << " MB\n";
    const int bye = server.request("shutdown", nullptr);
    server.responseTo(bye);
    server.notify("exit", nullptr);
    return 0;
}
