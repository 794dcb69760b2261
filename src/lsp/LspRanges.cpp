// SPDX-License-Identifier: MIT
#include "LspRanges.h"

#include "JsonText.h"
#include "RuleTexts.h"
#include "SarifLog.h"

namespace {

// The protocol's DiagnosticSeverity.
int severityNumber(Severity severity)
{
    // Note breaks out to the return below, so it gets 3 (Information), and so does any value the
    // switch does not name.
    switch (severity) {
    case Severity::Error: return 1;
    case Severity::Warning: return 2;
    case Severity::Note: break;
    }
    return 3; // Information
}

} // namespace

nlohmann::json PositionJson(TextPosition position)
{
    return {{"line", position.line}, {"character", position.character}};
}

std::optional<TextPosition> PositionFromJson(const nlohmann::json& json)
{
    // nlohmann stores a JSON integer of 0 or more as unsigned, so this test turns away a negative
    // line such as -1 and a fraction such as 1.5 as well as a missing key.
    if (!json.is_object() || !json.contains("line") || !json.contains("character") ||
        !json["line"].is_number_unsigned() || !json["character"].is_number_unsigned())
        return std::nullopt;
    return TextPosition{json["line"].get<std::size_t>(), json["character"].get<std::size_t>()};
}

std::pair<TextPosition, TextPosition> LineRange(const Document& document, std::size_t line, PositionEncoding encoding)
{
    const auto& lines = document.lines();
    line = std::min(line, lines.lineCount() - 1);
    // The start is character 0 in any encoding; only the end, the byte where the line's content
    // stops, is turned into a position in the client's encoding.
    return {{line, 0}, lines.positionOf(document.text(), lines.contentEnd(document.text(), line), encoding)};
}

nlohmann::json LineRangeJson(const Document& document, std::size_t line, PositionEncoding encoding)
{
    const auto [start, end] = LineRange(document, line, encoding);
    return {{"start", PositionJson(start)}, {"end", PositionJson(end)}};
}

std::size_t LineOfFinding(const Document& document, const FileFinding& finding)
{
    const auto& place = finding.place;
    // Only the line is used, and it is the same in any encoding, so the byte offset is turned over
    // as UTF-8.
    return place.wholeFile ? 0 : document.lines().positionOf(document.text(), place.begin, PositionEncoding::Utf8).line;
}

std::pair<TextPosition, TextPosition> FindingRange(const Document& document, const FileFinding& finding,
                                                   PositionEncoding encoding)
{
    const auto& place = finding.place;
    // An empty or reversed byte span has nothing to mark, so the finding takes its whole start
    // line instead.
    if (place.wholeFile || place.begin >= place.end)
        return LineRange(document, LineOfFinding(document, finding), encoding);
    const auto& lines = document.lines();
    return {lines.positionOf(document.text(), place.begin, encoding),
            lines.positionOf(document.text(), place.end, encoding)};
}

void AppendDiagnosticJson(std::string& out, const Document& document, const FileFinding& finding,
                          PositionEncoding encoding)
{
    // The diagnostic is written as text, with keys in the sorted order nlohmann::json's default
    // map object would give them.
    const auto [start, end] = FindingRange(document, finding, encoding);
    const auto position = [&out](TextPosition at) {
        out.append("{\"character\":").append(std::to_string(at.character));
        out.append(",\"line\":").append(std::to_string(at.line)).append("}");
    };
    out += "{\"code\":";
    AppendJsonString(out, finding.id);
    // The help link is added only for an id that has a rule text; other findings have just their
    // code.
    if (const auto* rule = FindRuleText(finding.id)) {
        out += ",\"codeDescription\":{\"href\":";
        AppendJsonString(out, RuleHelpUri(*rule));
        out += '}';
    }
    out += ",\"message\":";
    AppendJsonString(out, finding.message);
    out += ",\"range\":{\"end\":";
    position(end);
    out += ",\"start\":";
    position(start);
    out.append("},\"severity\":").append(std::to_string(severityNumber(finding.severity)));
    out += ",\"source\":\"quillmark\"}";
}
