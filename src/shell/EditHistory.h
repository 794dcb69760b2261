// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "HeaderData.h"

// Undo and redo over the document's contents: every field of the header, its lists and the body,
// as they stood after each edit. A step keeps what did not change shared with the step before, so
// that a keystroke in a large part costs the field it changed.
class EditHistory {
public:
    // Forgets every step: the document as it stands now is where undo stops (after an open, a
    // reload, a save).
    void reset(const HeaderData& header);
    // After an edit: the document as it stands now becomes a step, unless nothing changed. Edits
    // of the same non-empty group one after another (the letters typed into one field) make one
    // step. A new step drops what could have been redone.
    void record(const HeaderData& header, const std::string& group = {});

    bool canUndo() const { return at_ > 0; }
    bool canRedo() const { return at_ + 1 < steps_.size(); }
    // Puts the document back as it stood one step earlier (later); false when there is none.
    bool undo(HeaderData& header);
    bool redo(HeaderData& header);

private:
    struct Step {
        std::vector<std::shared_ptr<const std::string>> texts;
        std::vector<std::shared_ptr<const EntryList>> lists;
        bool needsWork = false;
        bool bodyChanged = false;
        bool operator==(const Step& other) const;
    };
    static Step stepOf(const HeaderData& header, const Step* before);
    static void restore(const Step& step, HeaderData& header);

    std::vector<Step> steps_;
    std::size_t at_ = 0; // the step the document stands at
    std::string group_;  // the group of the last step recorded, while it may still grow
};
