// SPDX-License-Identifier: MIT
#include "LanguageServer.h"

#include <algorithm>

#include "HeaderHelp.h"
#include "JsonText.h"
#include "JsonTree.h"
#include "LspRanges.h"
#include "RuleTexts.h"

namespace {

namespace ErrorCode {
// The codes JSON-RPC 2.0 defines, then two the Language Server Protocol adds: a request before
// initialize, and a cancelled request.
constexpr int ParseError = -32700;
constexpr int InvalidRequest = -32600;
constexpr int MethodNotFound = -32601;
constexpr int InvalidParams = -32602;
constexpr int ServerNotInitialized = -32002;
constexpr int RequestCancelled = -32800;
} // namespace ErrorCode

// The kind of the fix-all action, offered in initialize and matched against the client's only list
// by kindWanted.
constexpr const char* FixAllKind = "source.fixAll.quillmark";

// Whether the client asks for actions of that kind: all when it names none, else those of a kind
// it names or below one ("source" holds "source.fixAll.quillmark").
bool kindWanted(const nlohmann::json& context, std::string_view kind)
{
    if (!context.contains("only"))
        return true;
    // Each entry must be a string, or get_ref throws. With name "source", kind[6] is '.', so the
    // kind is wanted; with "sour", kind[4] is 'c', so it is not.
    for (const auto& wanted : context["only"]) {
        const auto& name = wanted.get_ref<const std::string&>();
        if (kind == name || (kind.starts_with(name) && kind[name.size()] == '.'))
            return true;
    }
    return false;
}

bool isRepaired(std::string_view id)
{
    // True when some TrackerFix has this id; only findings with such an id are offered a quickfix.
    const auto& fixes = TrackerFixes();
    return std::any_of(fixes.begin(), fixes.end(), [&id](const TrackerFix& fix) { return id == fix.id; });
}

// A request's id is a number or a string.
bool isId(const nlohmann::json& id) { return id.is_number_integer() || id.is_string(); }

const std::string& uriOf(const nlohmann::json& params)
{
    // at throws when either key is missing, and get_ref throws when the uri is not a string.
    // received answers either as InvalidParams for a request and drops a notification.
    return params.at("textDocument").at("uri").get_ref<const std::string&>();
}

TextChange changeFromJson(const nlohmann::json& json)
{
    // Without a range the change is the whole text. A range with an unreadable position throws,
    // which drops the whole didChange.
    TextChange change{std::nullopt, json.at("text").get<std::string>()};
    if (json.contains("range")) {
        const auto start = PositionFromJson(json["range"].at("start"));
        const auto end = PositionFromJson(json["range"].at("end"));
        if (!start || !end)
            throw std::invalid_argument("a change's range is not a range");
        change.range = {*start, *end};
    }
    return change;
}

} // namespace

LanguageServer::LanguageServer(const ServerSetup& setup, Send send, StartCheck startCheck, ForgetCheck forgetCheck,
                               RunAside runAside)
    : setup_(setup), send_(std::move(send)), startCheck_(std::move(startCheck)), forgetCheck_(std::move(forgetCheck)),
      runAside_(std::move(runAside))
{
}

void LanguageServer::send(const nlohmann::json& message)
{
    // The replace handler writes each invalid UTF-8 sequence as U+FFFD instead of letting dump
    // throw.
    const auto text = message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    send_([&text](const auto& write) { write(text); });
}

void LanguageServer::respond(const nlohmann::json& id, nlohmann::json result)
{
    send({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
}

void LanguageServer::fail(const nlohmann::json& id, int code, const std::string& message)
{
    send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

void LanguageServer::broken(const std::string& problem)
{
    fail(nullptr, ErrorCode::ParseError, "Not a message of the base protocol: " + problem + ".");
}

void LanguageServer::received(std::string body)
{
    auto parsed = ParseJsonTree(std::move(body));
    if (!parsed) {
        fail(nullptr, ErrorCode::ParseError, "The message is not JSON.");
        return;
    }
    auto& message = *parsed;
    const bool hasId = message.is_object() && message.contains("id");
    // The error answers carry the message's own id only when it is an integer or a string; any
    // other id is answered with null.
    const auto id = hasId && isId(message["id"]) ? message["id"] : nlohmann::json(nullptr);
    if (!message.is_object() || message.value("jsonrpc", "") != "2.0" || (hasId && !isId(message["id"]))) {
        fail(id, ErrorCode::InvalidRequest, "The message is not a JSON-RPC 2.0 request or notification.");
        return;
    }
    if (!message.contains("method")) {
        // A message with an id and a result or error is a response and is dropped silently; any
        // other message without a method is refused.
        if (!hasId || !(message.contains("result") || message.contains("error")))
            fail(id, ErrorCode::InvalidRequest, "The message has no method.");
        return; // a response: this server asks the client nothing
    }
    if (!message["method"].is_string()) {
        fail(id, ErrorCode::InvalidRequest, "The method is not a text.");
        return;
    }
    const auto& method = message["method"].get_ref<const std::string&>();
    // Taken out of the message, not copied: a document's text may be megabytes.
    auto params = message.contains("params") ? std::move(message["params"]) : nlohmann::json::object();
    try {
        if (hasId)
            request({id, method, params});
        else
            notification(method, params);
    } catch (const std::exception& problem) {
        // Exceptions from a handler (missing keys, wrong types, a bad range) answer a request as
        // InvalidParams; a notification has no one to answer and is dropped.
        if (hasId)
            fail(id, ErrorCode::InvalidParams, std::string("The parameters do not fit the method: ") + problem.what());
    }
}

void LanguageServer::notification(const std::string& method, nlohmann::json& params)
{
    if (method == "exit") {
        exited_ = true;
        return;
    }
    if (!initialized_ || shutDown_)
        return; // dropped, as the protocol asks
    // didSave carries no text (includeText is false in initialize), so it rechecks the stored
    // version.
    if (method == "textDocument/didOpen")
        opened(params);
    else if (method == "textDocument/didChange")
        changed(params);
    else if (method == "textDocument/didClose")
        closed(params);
    else if (method == "textDocument/didSave") {
        // The text is the same; the files beside it (the colour list) may not be.
        if (const auto* document = documents_.find(uriOf(params)))
            startCheck_(*document);
    } else if (method == "$/cancelRequest")
        cancel(params.at("id"));
    // initialized, $/setTrace and every other notification: nothing to do
}

void LanguageServer::request(const Request& request)
{
    // The checks run in this order: initialize is taken once only, and every other request is
    // refused before initialize and after shutdown.
    if (request.method == "initialize") {
        if (initialized_)
            fail(request.id, ErrorCode::InvalidRequest, "The server is initialized already.");
        else
            respond(request.id, initialize(request.params));
        return;
    }
    if (!initialized_) {
        fail(request.id, ErrorCode::ServerNotInitialized, "The server is not initialized yet.");
        return;
    }
    if (shutDown_) {
        fail(request.id, ErrorCode::InvalidRequest, "The server is shut down.");
        return;
    }
    if (request.method == "shutdown") {
        shutDown_ = true;
        respond(request.id, nullptr);
        return;
    }
    // answer returns nullopt when it has answered already (an error, or code actions run aside) or
    // when the request waits for a check.
    if (auto result = answer(request))
        respond(request.id, std::move(*result));
}

std::optional<nlohmann::json> LanguageServer::answer(const Request& request)
{
    const bool hover = request.method == "textDocument/hover";
    const bool actions = request.method == "textDocument/codeAction";
    if (!hover && !actions && request.method != "textDocument/completion") {
        fail(request.id, ErrorCode::MethodNotFound, "The server has no method " + request.method + ".");
        return std::nullopt;
    }
    const auto& uri = uriOf(request.params);
    const auto* document = documents_.find(uri);
    const auto position = actions ? std::optional<TextPosition>() : PositionFromJson(request.params.at("position"));
    if (document == nullptr || (!actions && !position)) {
        fail(request.id, ErrorCode::InvalidParams, "No open document at that position.");
        return std::nullopt;
    }
    // Completion needs only the text, not the findings, so it is never held back for a check.
    if (!hover && !actions)
        return completion(*document, *position);
    // Hover and code actions use the findings of this exact version. Until those exist the request
    // is queued, then replayed by checked or failed by cancel or closed.
    auto checked = currentCheck(*document);
    if (checked == nullptr) {
        waiting_[uri].push_back(request); // answered when the check of this version is done
        return std::nullopt;
    }
    if (hover)
        return this->hover(*document, *position);
    // Answered by the task that runAside_ runs, so answer has nothing to return for it.
    answerCodeActions(request, *document, std::move(checked));
    return std::nullopt;
}

void LanguageServer::answerCodeActions(const Request& request, const Document& document,
                                       std::shared_ptr<const CheckedVersion> checked)
{
    // The frozen copy shares this version's text, so a later change copies the text rather than
    // altering it. The shared findings stay alive after checked_ drops them.
    runAside_([this, request, document = std::make_shared<Document>(document.frozen()), checked = std::move(checked)] {
        // The catch is needed here because received's catch does not reach the task; respond and
        // fail are called from wherever runAside_ runs it.
        try {
            respond(request.id, codeActions(*document, checked->findings, request.params));
        } catch (const std::exception& problem) {
            fail(request.id, ErrorCode::InvalidParams,
                 std::string("The parameters do not fit the method: ") + problem.what());
        }
    });
}

nlohmann::json LanguageServer::initialize(const nlohmann::json& params)
{
    // value with a JSON pointer gives the empty array when the path is missing; a value there that
    // is not an array counts as no list.
    const auto encodings =
        params.value("/capabilities/general/positionEncodings"_json_pointer, nlohmann::json::array());
    const bool utf8 = encodings.is_array() && std::find(encodings.begin(), encodings.end(), "utf-8") != encodings.end();
    // Positions are counted in UTF-8 only when the client offers it; otherwise they are in UTF-16,
    // the protocol's default.
    encoding_ = utf8 ? PositionEncoding::Utf8 : PositionEncoding::Utf16;
    initialized_ = true;
    // change 2 is incremental sync: didChange sends ranges, which Documents::change applies in
    // order.
    return {{"capabilities",
             {{"positionEncoding", utf8 ? "utf-8" : "utf-16"},
              {"textDocumentSync", {{"openClose", true}, {"change", 2}, {"save", {{"includeText", false}}}}},
              {"hoverProvider", true},
              {"codeActionProvider", {{"codeActionKinds", {"quickfix", FixAllKind}}}},
              {"completionProvider", {{"triggerCharacters", {" "}}}}}},
            {"serverInfo", {{"name", "quillmark"}, {"version", setup_.version}}}};
}

void LanguageServer::opened(nlohmann::json& params)
{
    auto& item = params.at("textDocument");
    // get_ref on the non-const params lets the text be moved into the document instead of copied.
    // Opening a uri again replaces its document.
    auto& text = item.at("text").get_ref<std::string&>();
    const auto& document =
        documents_.open(item.at("uri").get<std::string>(), std::move(text), item.at("version").get<long long>());
    startCheck_(document);
}

void LanguageServer::changed(const nlohmann::json& params)
{
    const auto& uri = uriOf(params);
    std::vector<TextChange> changes;
    // Every change is parsed before any is applied, so a malformed one throws with the document
    // untouched.
    for (const auto& change : params.at("contentChanges"))
        changes.push_back(changeFromJson(change));
    const auto version = params.at("textDocument").at("version").get<long long>();
    // A change for a document that is not open is ignored, and no check starts.
    if (!documents_.change(uri, version, changes, encoding_))
        return;
    // The last check's findings answer nothing from now on (answers wait for this version's): not
    // held beside the next check's, which for a large part are hundreds of megabytes.
    checked_.erase(uri);
    startCheck_(*documents_.find(uri));
}

void LanguageServer::closed(const nlohmann::json& params)
{
    const auto uri = uriOf(params);
    // The document, its waiting or running check, its findings and its waiting requests all go;
    // each waiting request is answered RequestCancelled.
    documents_.close(uri);
    forgetCheck_(uri);
    checked_.erase(uri);
    for (const auto& request : std::exchange(waiting_[uri], {}))
        fail(request.id, ErrorCode::RequestCancelled, "The document was closed.");
    waiting_.erase(uri);
    // An empty list clears the diagnostics the client still shows for the closed document.
    send({{"jsonrpc", "2.0"},
          {"method", "textDocument/publishDiagnostics"},
          {"params", {{"uri", uri}, {"diagnostics", nlohmann::json::array()}}}});
}

void LanguageServer::cancel(const nlohmann::json& id)
{
    // Only requests that wait for a check are in waiting_, so an id answered already or unknown is
    // ignored. The return right after erase also keeps the loop from using the erased iterator.
    for (auto& [uri, requests] : waiting_)
        for (auto request = requests.begin(); request != requests.end(); ++request)
            if (request->id == id) {
                fail(id, ErrorCode::RequestCancelled, "The request was cancelled.");
                requests.erase(request);
                return;
            }
}

void LanguageServer::checked(CheckedVersion result)
{
    const auto* document = documents_.find(result.uri);
    if (document == nullptr || document->version != result.version)
        return; // a newer version's check is on its way
    // Each distinct notice is shown once: told_ remembers those sent, and insert's second is false
    // for a repeat.
    if (!result.notice.empty() && told_.insert(result.notice).second)
        send({{"jsonrpc", "2.0"},
              {"method", "window/showMessage"},
              {"params", {{"type", 2}, {"message", "Checked without it: " + result.notice}}}}); // Warning
    const auto uri = result.uri;
    checked_[uri] = std::make_shared<const CheckedVersion>(std::move(result));
    publish(*document);
    // The waiting requests are replayed now that currentCheck matches; the list is taken out of
    // waiting_ before they are answered.
    for (const auto& request : std::exchange(waiting_[uri], {}))
        if (auto answered = answer(request))
            respond(request.id, std::move(*answered));
}

std::shared_ptr<const CheckedVersion> LanguageServer::currentCheck(const Document& document) const
{
    const auto found = checked_.find(document.uri);
    // Null when no check is stored or the stored one is of another version; answer then queues the
    // request.
    return found != checked_.end() && found->second->version == document.version ? found->second : nullptr;
}

void LanguageServer::publish(const Document& document)
{
    // at throws when no findings are stored; checked stores them before it calls publish.
    const auto& result = *checked_.at(document.uri);
    // Written as text, one diagnostic at a time: a large part has hundreds of thousands.
    send_([&](const auto& write) {
        // The pieces go out in order: the head, then each diagnostic, then uri and version, giving
        // ...{"diagnostics":[d1,d2],"uri":"...","version":7}}.
        write(R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"diagnostics":[)");
        std::string diagnostic;
        for (const auto& finding : result.findings) {
            diagnostic.clear();
            // A comma goes before every diagnostic but the first, found by comparing the finding's
            // address with the vector's start.
            if (&finding != result.findings.data())
                diagnostic += ',';
            AppendDiagnosticJson(diagnostic, document, finding, encoding_);
            write(diagnostic);
        }
        // A failure of the check is shown as one more error diagnostic (severity 1) on the first
        // line, after the findings.
        if (!result.failure.empty()) {
            const nlohmann::json failure{{"range", LineRangeJson(document, 0, encoding_)},
                                         {"severity", 1},
                                         {"source", "quillmark"},
                                         {"message", result.failure}};
            diagnostic.clear();
            if (!result.findings.empty())
                diagnostic += ',';
            write(diagnostic += failure.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        }
        std::string end = "],\"uri\":";
        AppendJsonString(end, document.uri);
        write(end + ",\"version\":" + std::to_string(document.version) + "}}");
    });
}

std::string LanguageServer::lineText(const Document& document, std::size_t line) const
{
    const auto& lines = document.lines();
    if (line >= lines.lineCount())
        return {};
    const auto start = lines.lineStart(line);
    return document.text().substr(start, lines.contentEnd(document.text(), line) - start);
}

nlohmann::json LanguageServer::hover(const Document& document, TextPosition position) const
{
    // The help for the line's header comes first, then each finding on the line after a blank
    // line, as "severity id: message", plus the rule's description when one is found.
    std::string text = MetaLineHelp(lineText(document, position.line));
    // currentCheck is not null here, because answer calls hover only once the check of this
    // version is stored.
    for (const auto& finding : currentCheck(document)->findings)
        if (LineOfFinding(document, finding) == position.line) {
            if (!text.empty())
                text += "\n\n";
            text.append(SeverityText(finding.severity)).append(" ").append(finding.id).append(": ");
            text.append(finding.message.view());
            if (const auto* rule = FindRuleText(finding.id))
                text.append("\n").append(RuleDescription(*rule));
        }
    if (text.empty())
        return nullptr;
    return {{"contents", {{"kind", "plaintext"}, {"value", text}}},
            {"range", LineRangeJson(document, position.line, encoding_)}};
}

nlohmann::json LanguageServer::completion(const Document& document, TextPosition position) const
{
    const auto& lines = document.lines();
    if (position.line >= lines.lineCount())
        return nlohmann::json::array();
    const auto start = lines.lineStart(position.line);
    const auto cursor = lines.offsetOf(document.text(), position, encoding_);
    // A copy, so that the history start can be set for this request without changing setup_.
    auto lists = setup_.lists;
    lists.historyStart = setup_.historyStart();
    const auto found = CompleteHeaderLine(std::string_view(document.text()).substr(start, cursor - start), lists);
    // found.typed is the number of bytes before the cursor that an item replaces: with the cursor
    // at byte 110 and 2 bytes typed, each edit replaces bytes 108 to 110.
    const auto from = lines.positionOf(document.text(), cursor - found.typed, encoding_);
    const auto to = lines.positionOf(document.text(), cursor, encoding_);
    auto items = nlohmann::json::array();
    for (const auto& text : found.texts)
        items.push_back(
            {{"label", text},
             {"kind", 12}, // Value
             {"textEdit", {{"range", {{"start", PositionJson(from)}, {"end", PositionJson(to)}}}, {"newText", text}}}});
    return items;
}

nlohmann::json LanguageServer::repairAction(const Document& document, const std::set<std::string>& chosen,
                                            const char* kind, const std::string& title) const
{
    FileRepairs repairs;
    try {
        repairs = setup_.repair(document.text(), document.path, chosen);
    } catch (const std::exception&) {
        return nullptr; // a text that cannot be read has no repairs
    }
    // Offered only when repairs.left is empty and there is at least one edit; otherwise null,
    // which the callers skip.
    if (!repairs.left.empty() || repairs.edits.empty())
        return nullptr;
    const auto& lines = document.lines();
    auto edits = nlohmann::json::array();
    // The byte offsets of the edits become positions in the client's encoding, and all of them go
    // into one workspace edit for this uri.
    for (const auto& edit : repairs.edits)
        edits.push_back({{"range",
                          {{"start", PositionJson(lines.positionOf(document.text(), edit.begin, encoding_))},
                           {"end", PositionJson(lines.positionOf(document.text(), edit.end, encoding_))}}},
                         {"newText", edit.replacement}});
    return {{"title", title}, {"kind", kind}, {"edit", {{"changes", {{document.uri, edits}}}}}};
}

nlohmann::json LanguageServer::codeActions(const Document& document, const std::vector<FileFinding>& findings,
                                           const nlohmann::json& params) const
{
    const auto& range = params.at("range");
    const auto from = PositionFromJson(range.at("start")), to = PositionFromJson(range.at("end"));
    // Thrown rather than answered here: the catch in answerCodeActions turns it into
    // InvalidParams.
    if (!from || !to)
        throw std::invalid_argument("the range is not a range");
    const auto context = params.value("context", nlohmann::json::object());
    auto actions = nlohmann::json::array();
    if (kindWanted(context, "quickfix")) {
        std::set<std::string> offered;
        for (const auto& finding : findings) {
            const auto [start, end] = FindingRange(document, finding, encoding_);
            // The findings on the range's lines (a cursor asks for its line), each id's repair once.
            if (to->line < start.line || end.line < from->line || !isRepaired(finding.id) ||
                !offered.emplace(finding.id).second)
                continue;
            // Each quickfix repairs just this id; offered keeps a second finding of the same id
            // from adding another action.
            auto action = repairAction(document, {std::string(finding.id)}, "quickfix",
                                       "Repair " + std::string(finding.id) + " as fix does");
            if (action.is_null())
                continue;
            std::string diagnostic;
            AppendDiagnosticJson(diagnostic, document, finding, encoding_);
            // The finding's diagnostic, written as text by AppendDiagnosticJson, is parsed back so
            // that it can be attached to the action.
            action["diagnostics"] = {nlohmann::json::parse(diagnostic)};
            action["isPreferred"] = true;
            actions.push_back(std::move(action));
        }
    }
    if (kindWanted(context, FixAllKind)) {
        // The fix-all action repairs every id in DefaultFixIds at once and, like a quickfix, is
        // left out when repairAction gives null.
        auto all = repairAction(document, DefaultFixIds(), FixAllKind, "Repair every finding fix repairs");
        if (!all.is_null())
            actions.push_back(std::move(all));
    }
    return actions;
}
