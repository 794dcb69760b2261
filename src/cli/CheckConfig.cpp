// SPDX-License-Identifier: MIT
#include "CheckConfig.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fnmatch.h>
#include <sys/stat.h>
#include <toml++/toml.h>
#include <unistd.h>

#include "ClosestWord.h"
#include "ConsoleDialogs.h"
#include "FileDescriptor.h"
#include "Folders.h"
#include "Paths.h"

namespace fs = std::filesystem;

namespace {

// A config file is a few lines; anything larger is not one.
constexpr off_t ConfigSizeLimit = 1 << 20;

// The bytes of the regular file at path, or the reason they cannot be read.
std::variant<std::string, std::string> readConfigText(const std::string& path)
{
    // O_NONBLOCK lets a FIFO open without waiting for a writer, and O_NOCTTY keeps a terminal
    // device from becoming the controlling terminal. Either is then turned away by the
    // regular-file test below.
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat status {};
    // fstat on the open descriptor means the type and size tested belong to the file actually
    // read, not to whatever the path names a moment later.
    if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0)
        return std::variant<std::string, std::string>(std::in_place_index<1>, std::strerror(errno));
    // At most 1 << 20 = 1048576 bytes are accepted; the size also fixes the buffer below, so this
    // cap bounds the allocation.
    if (!S_ISREG(status.st_mode) || status.st_size > ConfigSizeLimit)
        return std::variant<std::string, std::string>(std::in_place_index<1>, "not a config file");
    // The buffer is sized from fstat. If the file shrinks while it is read, the loop stops at end
    // of file. If it grows, only the first st_size bytes are taken.
    std::string text(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t done = 0;
    while (done < text.size()) {
        const auto got = ::read(fd.get(), text.data() + done, text.size() - done);
        // A read interrupted by a signal is retried, not reported as a failure.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::variant<std::string, std::string>(std::in_place_index<1>, std::strerror(errno));
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    // Trims the buffer to what was really read, for a file that got shorter after fstat.
    text.resize(done);
    return std::variant<std::string, std::string>(std::in_place_index<0>, std::move(text));
}

// A mistake in the config file, at its line.
struct ConfigMistake {
    toml::source_position at;
    std::string what;
};

// Each entry must be a string that names a known rule pattern. A mistake is thrown at that entry's
// own position, so for select = ["E1", 3] the line reported is the one holding 3.
std::vector<std::string> rulePatterns(const toml::node& node, const char* key)
{
    const auto* list = node.as_array();
    if (list == nullptr)
        throw ConfigMistake{node.source().begin, std::string(key) + " is a list of rule ids"};
    std::vector<std::string> patterns;
    for (const auto& entry : *list) {
        const auto pattern = entry.value<std::string>();
        if (!pattern)
            throw ConfigMistake{entry.source().begin, std::string(key) + " is a list of rule ids"};
        // Each pattern is checked alone so that the line reported is that of the unknown one.
        if (const auto unknown = UnknownRulePattern({*pattern}))
            throw ConfigMistake{entry.source().begin, *unknown};
        patterns.push_back(*pattern);
    }
    return patterns;
}

template <typename T>
T valueOf(const toml::node& node, const char* key, const char* kind)
{
    // An empty optional means the node is not of type T. The message then names the key and the
    // kind it expects.
    const auto value = node.value<T>();
    if (!value)
        throw ConfigMistake{node.source().begin, std::string(key) + " is " + kind};
    return *value;
}

// Dispatches one top-level key. config.folder must already be set, because ldconfig is resolved
// against it. An unknown key is never skipped and ends the read with a mistake.
void readKey(CheckConfig& config, const std::string& key, const toml::node& node)
{
    if (key == "select")
        config.select = rulePatterns(node, "select");
    else if (key == "ignore")
        config.ignore = rulePatterns(node, "ignore");
    else if (key == "fail-on") {
        // FailOnNamed gives an empty result for a name it does not know, which is then reported at
        // the same node.
        config.failOn = FailOnNamed(valueOf<std::string>(node, "fail-on", "\"error\", \"warning\" or \"never\""));
        if (!config.failOn)
            throw ConfigMistake{node.source().begin, "fail-on is \"error\", \"warning\" or \"never\""};
    } else if (key == "length-limit")
        config.lengthLimit = valueOf<bool>(node, "length-limit", "true or false");
    else if (key == "ldconfig")
        config.ldconfig =
            (fs::path(config.folder) / valueOf<std::string>(node, "ldconfig", "the path of an LDConfig.ldr"))
                .lexically_normal()
                .string();
    else if (key == "per-file-ignores") {
        // Each key of the table is a glob and each value a list of rule ids, checked as select's
        // are. A mistake in one is reported at that value.
        const auto* table = node.as_table();
        if (table == nullptr)
            throw ConfigMistake{node.source().begin, "per-file-ignores is a table of globs and rule ids"};
        for (const auto& [glob, ids] : *table)
            config.perFileIgnores.emplace_back(std::string(glob.str()), rulePatterns(ids, "a per-file ignore"));
    } else {
        // ShownText escapes control characters, so a key holding them cannot break the message
        // line.
        auto what = "unknown key '" + ShownText(key) + "'";
        // ClosestWord gives an empty word when no known key is near enough, and then no suggestion
        // is added.
        if (const auto closest =
                ClosestWord(key, {"select", "ignore", "fail-on", "length-limit", "ldconfig", "per-file-ignores"});
            !closest.empty())
            what += "; did you mean '" + closest + "'?";
        throw ConfigMistake{node.source().begin, what};
    }
}

// Whether glob names the file at relative (a path below the config's folder) or a folder above it.
bool globMatches(const std::string& glob, const std::string& relative)
{
    // Trailing slashes are dropped, but a lone "/" is kept.
    auto pattern = glob;
    while (pattern.size() > 1 && pattern.ends_with('/'))
        pattern.pop_back();
    // FNM_PERIOD makes a leading dot match only an explicit dot, so "*" does not name ".hidden".
    if (pattern.find('/') == std::string::npos) {
        // A glob without "/" is about names, in any folder.
        for (std::size_t start = 0; start <= relative.size();) {
            // Each component is tried in turn. For "*.ldr" against "sub/a.ldr", "sub" fails and
            // "a.ldr" matches. After the last component, start passes the size and the loop ends.
            const auto end = std::min(relative.find('/', start), relative.size());
            if (::fnmatch(pattern.c_str(), relative.substr(start, end - start).c_str(), FNM_PERIOD) == 0)
                return true;
            start = end + 1;
        }
        return false;
    }
    for (auto end = relative.find('/');; end = relative.find('/', end + 1)) {
        if (::fnmatch(pattern.c_str(), relative.substr(0, end).c_str(), FNM_PATHNAME | FNM_PERIOD) == 0)
            return true;
        if (end == std::string::npos)
            return false;
    }
}

} // namespace

std::vector<std::string> CheckConfig::ignoresFor(const std::string& partPath) const
{
    std::vector<std::string> patterns;
    if (perFileIgnores.empty()) // most configs, and no config at all: the path need not be worked out
        return patterns;
    // folder is absolute (set in ReadCheckConfig). A path with no relative form (empty) or one
    // that leads out of the folder ("..") gets no per-file ignores.
    const auto relative = fs::path(partPath).lexically_normal().lexically_relative(folder).string();
    if (relative.empty() || relative.starts_with(".."))
        return patterns;
    // Every glob that matches adds its ids, in table order; an id named by two globs appears
    // twice.
    for (const auto& [glob, ids] : perFileIgnores)
        if (globMatches(glob, relative))
            patterns.insert(patterns.end(), ids.begin(), ids.end());
    return patterns;
}

std::variant<CheckConfig, std::string> ReadCheckConfig(const std::string& path)
{
    using Result = std::variant<CheckConfig, std::string>;
    const auto shown = ShownText(path);
    auto text = readConfigText(path);
    if (text.index() == 1)
        return Result(std::in_place_index<1>, shown + ": cannot read: " + std::get<1>(text));
    CheckConfig config;
    config.path = path;
    // The folder is made absolute once, so ldconfig and the per-file globs do not depend on the
    // working directory when they are used later.
    config.folder = fs::path(AbsolutePath(path)).lexically_normal().parent_path().string();
    try {
        // The path is passed as the source name. Parse failures come back as toml::parse_error,
        // whose line is reported below.
        const auto table = toml::parse(std::get<0>(text), path);
        for (const auto& [key, node] : table)
            readKey(config, std::string(key.str()), node);
    } catch (const toml::parse_error& error) {
        return Result(std::in_place_index<1>, shown + ":" + std::to_string(error.source().begin.line) + ": " +
                                                  std::string(error.description()));
    } catch (const ConfigMistake& mistake) {
        return Result(std::in_place_index<1>, shown + ":" + std::to_string(mistake.at.line) + ": " + mistake.what);
    }
    return Result(std::in_place_index<0>, std::move(config));
}

// A non-empty named_ wins over search_ in forPart, and with neither set no config is used.
CheckConfigs::CheckConfigs(std::string named, bool search) : named_(std::move(named)), search_(search) {}

const CheckConfigs::Result* CheckConfigs::read(const std::string& path)
{
    // The first lookup makes an empty slot; a failed read is cached too, so a broken config is
    // read and parsed once per run. Results sit behind unique_ptr, so the pointers handed out stay
    // put as the map grows.
    auto& result = byFile_[path];
    if (!result)
        result = std::make_unique<Result>(ReadCheckConfig(path));
    return result.get();
}

// The search climbs to the parent until a quillmark.toml that is a regular file turns up; a folder
// of that name does not stop it. Every folder on the way records the result. With a config only in
// /a, asking for /a/b/c caches /a's result for c, b and a. At the root the parent equals the
// folder, and nothing found is cached as null.
const CheckConfigs::Result* CheckConfigs::nearest(const std::string& folder)
{
    if (const auto known = byFolder_.find(folder); known != byFolder_.end())
        return known->second;
    const Result* found = nullptr;
    const auto candidate = (fs::path(folder) / CheckConfigName).string();
    struct stat status {};
    if (::stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        found = read(candidate);
    else if (const auto parent = fs::path(folder).parent_path().string(); parent != folder)
        found = nearest(parent);
    byFolder_[folder] = found;
    return found;
}

CheckConfigs::Found CheckConfigs::forPart(const std::string& partPath)
{
    // One lock guards every cache, since forPart is called from several threads.
    const std::lock_guard lock(mutex_);
    const Result* result = nullptr;
    if (!named_.empty())
        result = read(named_);
    else if (search_)
        result =
            nearest(IsPlainAbsolutePath(partPath) ? FolderOf(partPath) : fs::path(partPath).parent_path().string());
    if (result == nullptr)
        return {};
    if (result->index() == 0)
        return {&std::get<0>(*result)};
    // told_ is keyed by the cached result's pointer, so only the first part that meets a given
    // broken config gets first set and reports the error; every later part stays quiet.
    auto& told = told_[result];
    const bool first = !told;
    told = true;
    return {nullptr, &std::get<1>(*result), first};
}
