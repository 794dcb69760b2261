// SPDX-License-Identifier: MIT
#include "EditHistory.h"

namespace {

// What an edit can change; the file's place, its stamps and what was read stay as they are.
constexpr std::string HeaderData::*TextFields[] = {
    &HeaderData::PartDescription, &HeaderData::PartName,  &HeaderData::AuthorRealName, &HeaderData::AuthorUserName,
    &HeaderData::PartType,        &HeaderData::UpdateTag, &HeaderData::License,        &HeaderData::Bfc,
    &HeaderData::Category,        &HeaderData::Body};
// The index in these arrays is the index in a Step's texts and lists; stepOf and restore both walk
// them in this order.
constexpr EntryList HeaderData::*ListFields[] = {&HeaderData::Keywords, &HeaderData::History,
                                                 &HeaderData::Comments, &HeaderData::HelpLines,
                                                 &HeaderData::CmdLines, &HeaderData::ColorLines};

// now, sharing before's copy when it holds the same.
template <typename T>
std::shared_ptr<const T> shared(const T& now, const std::shared_ptr<const T>* before)
{
    // Reusing before's pointer for equal content is what lets Step's == compare pointers; without
    // a before, each field gets a fresh copy.
    if (before != nullptr && **before == now)
        return *before;
    return std::make_shared<const T>(now);
}

} // namespace

bool EditHistory::Step::operator==(const Step& other) const
{
    // Equal contents share one copy, so comparing the copies' places is enough.
    return texts == other.texts && lists == other.lists && needsWork == other.needsWork &&
           bodyChanged == other.bodyChanged;
}

EditHistory::Step EditHistory::stepOf(const HeaderData& header, const Step* before)
{
    Step step;
    for (std::size_t i = 0; i < std::size(TextFields); ++i)
        step.texts.push_back(shared(header.*TextFields[i], before != nullptr ? &before->texts[i] : nullptr));
    for (std::size_t i = 0; i < std::size(ListFields); ++i)
        step.lists.push_back(shared(header.*ListFields[i], before != nullptr ? &before->lists[i] : nullptr));
    step.needsWork = header.NeedsWork;
    step.bodyChanged = header.BodyChanged;
    return step;
}

void EditHistory::restore(const Step& step, HeaderData& header)
{
    for (std::size_t i = 0; i < std::size(TextFields); ++i)
        header.*TextFields[i] = *step.texts[i];
    for (std::size_t i = 0; i < std::size(ListFields); ++i)
        header.*ListFields[i] = *step.lists[i];
    header.NeedsWork = step.needsWork;
    header.BodyChanged = step.bodyChanged;
}

void EditHistory::reset(const HeaderData& header)
{
    steps_.clear();
    // One step at 0 is the base state: nothing to undo or redo.
    steps_.push_back(stepOf(header, nullptr));
    at_ = 0;
    group_.clear();
}

void EditHistory::record(const HeaderData& header, const std::string& group)
{
    // The first record after construction only sets the base; it cannot be undone.
    if (steps_.empty()) {
        reset(header);
        return;
    }
    auto step = stepOf(header, &steps_[at_]);
    // A record that changes nothing keeps the group, so a run of typing goes on.
    if (step == steps_[at_])
        return;
    // A new edit after undo drops the steps that redo would have reached.
    steps_.resize(at_ + 1);
    // Edits merge only when they name the same non-empty group as the last step made, and there is
    // a step before it to compare with.
    const bool sameGroup = !group.empty() && group == group_ && at_ > 0;
    // For example, typing "x" then deleting it in the same group leaves the header equal to step
    // at_-1, so the group's step is removed.
    if (sameGroup && stepOf(header, &steps_[at_ - 1]) == steps_[at_ - 1]) { // typed and taken back: no step
        steps_.pop_back();
        --at_;
        group_.clear();
        return;
    }
    if (sameGroup) {
        // The group's latest state replaces its step, so one undo takes back the whole run.
        steps_[at_] = std::move(step);
        return;
    }
    steps_.push_back(std::move(step));
    ++at_;
    group_ = group;
}

bool EditHistory::undo(HeaderData& header)
{
    if (!canUndo())
        return false;
    // Clearing the group makes the next edit after undo or redo a step of its own, not a merge
    // into the restored one.
    restore(steps_[--at_], header);
    group_.clear();
    return true;
}

bool EditHistory::redo(HeaderData& header)
{
    if (!canRedo())
        return false;
    restore(steps_[++at_], header);
    group_.clear();
    return true;
}
