// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <cassert>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "RuleTexts.h"
#include "TrackerCheck.h"

// Collects the findings of one file in the order the rules run. A rule says the same words of many
// lines: a text said of its rule's finding just before is shared, not held again.
class Findings {
public:
    void error(const char* id, std::string_view text, int line = 0) { add(id, FindingLevel::Error, text, line); }
    void warning(const char* id, std::string_view text, int line = 0) { add(id, FindingLevel::Warning, text, line); }
    void error(const char* id, const char* text, int line = 0) { error(id, std::string_view(text), line); }
    void warning(const char* id, const char* text, int line = 0) { warning(id, std::string_view(text), line); }
    void error(const char* id, const QString& text) { error(id, text.toStdString()); }
    void warning(const char* id, const QString& text) { warning(id, text.toStdString()); }
    // A finding said before of the same line, which has the number line now.
    void repeat(const TrackerFinding& finding, int line)
    {
        list_.push_back(finding);
        list_.back().line = line;
    }
    void reserve(std::size_t count) { list_.reserve(count); }
    bool empty() const { return list_.empty(); }
    const std::vector<TrackerFinding>& list() const { return list_; }
    std::vector<TrackerFinding> take() { return std::move(list_); }

private:
    void add(const char* id, FindingLevel level, std::string_view text, int line)
    {
        // Every id is explained (quillmark-cli explain, SARIF, docs/rules.md): a new rule brings its text.
        assert(FindRuleText(id) != nullptr);
        // Most files with findings have a few: room for them at once rather than regrown finding by finding.
        if (list_.capacity() == 0) {
            list_.reserve(8);
            lastSaid_.reserve(4);
        }
        list_.push_back({id, level, line, textOf(id, text)});
    }
    const FindingText& textOf(std::string_view id, std::string_view text)
    {
        for (auto& [rule, said] : lastSaid_)
            if (rule == id) {
                if (said != text)
                    said = FindingText(text);
                return said;
            }
        return lastSaid_.emplace_back(id, text).second;
    }
    std::vector<TrackerFinding> list_;
    std::vector<std::pair<std::string_view, FindingText>> lastSaid_; // the last text of each rule
};
