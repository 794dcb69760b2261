// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <cassert>
#include <cstddef>
#include <string>
#include <vector>

#include "RuleTexts.h"
#include "TrackerCheck.h"

// Collects the findings of one file in the order the rules run.
class Findings {
public:
    void error(const char* id, std::string text, int line = 0) { add(id, FindingLevel::Error, std::move(text), line); }
    void warning(const char* id, std::string text, int line = 0)
    {
        add(id, FindingLevel::Warning, std::move(text), line);
    }
    void error(const char* id, const char* text, int line = 0) { error(id, std::string(text), line); }
    void warning(const char* id, const char* text, int line = 0) { warning(id, std::string(text), line); }
    void error(const char* id, const QString& text) { error(id, text.toStdString()); }
    void warning(const char* id, const QString& text) { warning(id, text.toStdString()); }
    bool empty() const { return list_.empty(); }
    std::size_t size() const { return list_.size(); }
    // Those from index first on, which stay here too.
    std::vector<TrackerFinding> from(std::size_t first) const
    {
        return {list_.begin() + static_cast<std::ptrdiff_t>(first), list_.end()};
    }
    // Findings of an earlier check, which stand as they were but for their lines, now lineShift lines
    // further on; those about the file as a whole stay on no line.
    void append(const std::vector<TrackerFinding>& found, int lineShift)
    {
        for (const auto& finding : found) {
            list_.push_back(finding);
            if (finding.line > 0)
                list_.back().line += lineShift;
        }
    }
    std::vector<TrackerFinding> take() { return std::move(list_); }

private:
    void add(const char* id, FindingLevel level, std::string text, int line)
    {
        // Every id is explained (quillmark-cli explain, SARIF, docs/rules.md): a new rule brings its text.
        assert(FindRuleText(id) != nullptr);
        list_.push_back({id, level, std::move(text), line});
    }
    std::vector<TrackerFinding> list_;
};
