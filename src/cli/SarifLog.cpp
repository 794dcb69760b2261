// SPDX-License-Identifier: MIT
#include "SarifLog.h"

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>

#include "FieldsJson.h"
#include "PathFromHere.h"
#include "RuleTexts.h"

namespace {

using Json = nlohmann::ordered_json;

// A URI reference: every byte but the unreserved ones and "/" as %XX.
std::string percentEncoded(std::string_view path)
{
    constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : path) {
        const auto code = static_cast<unsigned char>(c);
        // The unreserved bytes of a URI, plus '/'. Every other byte, including a UTF-8 one, is
        // escaped with uppercase hex. For example, "my part.dat" becomes "my%20part.dat".
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += Hex[code >> 4];
            encoded += Hex[code & 0xF];
        }
    }
    return encoded;
}

// The URI of the file at path and whether it is relative to %SRCROOT%.
std::pair<std::string, bool> fileUri(const std::string& path, const std::string& base)
{
    const auto fromBase = SavedPathFrom(path, base);
    return {(fromBase.belowHere ? "" : "file://") + percentEncoded(fromBase.path), fromBase.belowHere};
}

std::size_t ruleIndex(std::string_view id)
{
    const auto rules = RuleTexts();
    const auto* rule = FindRuleText(id);
    // The index is the rule's offset in RuleTexts(), so FindRuleText must point into that same
    // array. A missing rule gives size(), which callers test.
    return rule != nullptr ? static_cast<std::size_t>(rule - rules.data()) : rules.size();
}

Json ruleJson(const RuleText& rule)
{
    const auto help = ExplainText(rule);
    return Json{{"id", rule.id},
                {"shortDescription", {{"text", rule.title}}},
                {"fullDescription", {{"text", RuleDescription(rule)}}},
                {"help", {{"text", help}, {"markdown", RuleMarkdown(rule)}}},
                {"helpUri", RuleHelpUri(rule)},
                {"properties",
                 {{"source", std::string_view(rule.id).starts_with("save.") ? "save checks" : "Parts Tracker rules"}}}};
}

// FNV-1a: the same finding in the same file gets the same print in every run, wherever its
// line moves.
std::string fingerprint(std::initializer_list<std::string_view> parts)
{
    // FNV-1a's 64-bit offset basis and prime. Unsigned overflow wraps, which the hash relies on.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const auto part : parts) {
        for (const char c : part)
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        // The separator byte makes ("ab", "c") and ("a", "bc") feed different bytes.
        hash = (hash ^ 0xFF) * 1099511628211ULL; // between the parts
    }
    constexpr char Hex[] = "0123456789abcdef";
    std::string text(16, '0');
    // The hex digits are filled from the last one, consuming the low four bits each step, so the
    // text is always 16 digits.
    for (int k = 15; k >= 0; --k, hash >>= 4)
        text[static_cast<std::size_t>(k)] = Hex[hash & 0xF];
    return text;
}

// The file URI of a folder, ending in "/" as a base URI must.
std::string folderUri(const std::string& folder)
{
    auto uri = "file://" + percentEncoded(folder);
    if (!uri.ends_with('/'))
        uri += '/';
    return uri;
}

} // namespace

std::string RuleHelpUri(const RuleText& rule)
{
    return std::string(QUILLMARK_HOMEPAGE) + "/blob/main/docs/rules.md#" + RuleAnchor(rule);
}

std::string SarifResultLines(const std::string& path, const std::vector<FileFinding>& findings, const std::string& base)
{
    const auto [uri, belowBase] = fileUri(path, base);
    // The count makes the second identical finding in a file occurrence 1, the third occurrence 2,
    // and so on. Each then gets its own print without using the line number.
    std::map<std::pair<std::string, std::string>, int> seen; // the same id and text twice in one file
    std::string lines;
    for (const auto& finding : findings) {
        const auto message = TextForJson(finding.message.str());
        // Post-increment: the first sighting is numbered 0.
        const auto occurrence = std::to_string(seen[{std::string(finding.id), message}]++);
        Json artifact{{"uri", TextForJson(uri)}};
        // Only a relative URI names the base it is resolved against.
        if (belowBase)
            artifact["uriBaseId"] = "%SRCROOT%";
        Json location{{"physicalLocation", {{"artifactLocation", std::move(artifact)}}}};
        // A finding about the whole file has no region.
        if (!finding.place.wholeFile)
            location["physicalLocation"]["region"] = {{"startLine", finding.place.line},
                                                      {"startColumn", finding.place.column}};
        Json result{{"ruleId", finding.id}};
        // An id not in RuleTexts() gets no ruleIndex, only its ruleId.
        if (const auto index = ruleIndex(finding.id); index < RuleTexts().size())
            result["ruleIndex"] = index;
        result["level"] = SeverityText(finding.severity);
        result["message"] = {{"text", message}};
        result["locations"] = Json::array({location});
        result["partialFingerprints"] = {{"findingHash/v1", fingerprint({uri, finding.id, message, occurrence})}};
        // One result per line lets write place the separating commas without parsing JSON.
        lines += result.dump() + '\n';
    }
    return lines;
}

SarifLogWriter::SarifLogWriter(std::ostream& out, const std::string& base) : out_(out)
{
    auto rules = Json::array();
    for (const auto& rule : RuleTexts())
        rules.push_back(ruleJson(rule));
    const Json run{{"tool",
                    {{"driver",
                      {{"name", "quillmark-cli"},
                       {"version", QUILLMARK_VERSION},
                       {"informationUri", QUILLMARK_HOMEPAGE},
                       {"rules", std::move(rules)}}}}},
                   {"originalUriBaseIds", {{"%SRCROOT%", {{"uri", TextForJson(folderUri(base))}}}}}};
    auto head = run.dump();
    // Dropping the compact dump's closing brace leaves the run object open, so "results" can be
    // added to it.
    head.pop_back(); // the run goes on with its results
    out_ << R"({"$schema":"https://json.schemastore.org/sarif-2.1.0.json","version":"2.1.0","runs":[)" << head
         << ",\"results\":[";
}

void SarifLogWriter::write(std::string_view resultLines)
{
    // The text is taken as SarifResultLines writes it, each result ending in a newline. An empty
    // text writes nothing.
    for (std::size_t start = 0; start < resultLines.size();) {
        const auto end = resultLines.find('\n', start);
        // first_ stays set until the first result of the whole log, so a comma precedes every
        // result but the first, across calls.
        out_ << (first_ ? "\n" : ",\n") << resultLines.substr(start, end - start);
        first_ = false;
        start = end + 1;
    }
}

// This closes the results array, the run, the runs array and the log, in that order. It must
// follow the constructor and every write.
void SarifLogWriter::finish() { out_ << "\n]}]}\n"; }
