// SPDX-License-Identifier: MIT
#include "SaveChecks.h"

#include "Dialogs.h"
#include "FileSave.h"
#include "FixUps.h"
#include "Text.h"

namespace {

// The length is counted with the header's Encoding through CharacterCount rather than in bytes,
// and must exceed DescriptionLimit (64) to fail: 64 characters pass and 65 refuse.
bool descriptionTooLong(const HeaderData& h)
{
    return CharacterCount(h.PartDescription, h.Encoding) > DescriptionLimit;
}
bool missingUserName(const HeaderData& h) { return h.AuthorUserName.empty(); }

// One step of the save's checks: a rule that stops the save with its sentence, or the question
// whether to save without a user name.
struct Check {
    // Reports carry this name; EvaluateSaveChecks copies it into refusalIds.
    const char* id;       // the check's name in reports, "save." and a few words
    // Both loops branch on this: a sentence means a refusal, and nullptr means the user-name
    // question that the user may answer past.
    const char* sentence; // nullptr for the user-name question
    bool (*fails)(const HeaderData&);
    // Only the description check sets DescriptionTooLong; applies also recognises that check by
    // this value.
    SaveOutcome outcome = SaveOutcome::Refused;
};

// The checks in the one order in which a save makes them and a check lists them.
const Check Checks[] = {
    {SaveCheckIds::DescriptionLength,
     Translatable("Messages", "Length of the part description is limited to 64 characters!"), descriptionTooLong,
     SaveOutcome::DescriptionTooLong},
    {SaveCheckIds::Author, Translatable("Messages", "You need to mention the Author!"),
     [](const HeaderData& h) { return h.AuthorRealName.empty(); }},
    {SaveCheckIds::UserName, nullptr, missingUserName},
    {SaveCheckIds::Bfc, Translatable("Messages", "You need to set the BFC type!"),
     [](const HeaderData& h) { return h.Bfc.empty(); }},
    {SaveCheckIds::License, Translatable("Messages", "You need to set the License type!"),
     [](const HeaderData& h) { return h.License.empty(); }},
    {SaveCheckIds::PartType, Translatable("Messages", "You need to set the Part type!"),
     [](const HeaderData& h) { return h.PartType.empty(); }},
    {SaveCheckIds::NeedsWork, Translatable("Messages", "Parts with 'needs work' in title needs a proper comment!"),
     [](const HeaderData& h) { return h.NeedsWork && h.Comments.empty(); }},
};

// The one check that the author may turn off: today's header standard no longer limits it.
bool applies(const Check& check, bool limitDescription)
{
    // With limitDescription true every check applies; with it false only the check whose outcome
    // is DescriptionTooLong is skipped.
    return limitDescription || check.outcome != SaveOutcome::DescriptionTooLong;
}

// Any answer other than Answer::Yes counts as no, so the fix-up is skipped or the save declined.
bool askedYes(Dialogs& dialogs, const char* text, const char* title)
{
    return dialogs.message(QuestionBox(text, title)) == Answer::Yes;
}

// Each question is asked only when its finding is present in the body or header. The first three
// fix-ups edit h.Body in place. The colour fix changes header fields, so the composed text must be
// rebuilt before CheckHeaderAndSave calls newHeader.
void offerFixUps(HeaderData& h, const SaveContext& context)
{
    auto& dialogs = context.dialogs;
    if (HasCertifyInvertNext(h.Body) &&
        askedYes(dialogs, Translatable("Messages", "Should this be corrected?"), "BFC CERTIFY INVERTNEXT"))
        FixCertifyInvertNext(h.Body);
    if (HasRotationLines(h.Body) &&
        askedYes(dialogs, Translatable("Messages", "Should the \"0 ROTATION\" entries being deleted?"),
                 Translatable("Messages", "ROTATION in file")))
        DeleteRotationLines(h.Body);
    if (HasWriteLines(h.Body) &&
        askedYes(dialogs, Translatable("Messages", "Should the \"0 WRITE\" entries being deleted?"),
                 Translatable("Messages", "ROTATION in file")))
        RemoveWriteKeywords(h.Body);
    if (HasColorLines(h) && askedYes(dialogs, Translatable("Messages", "Should the COLOR Entry be deleted?"),
                                     Translatable("Messages", "COLOR Entry"))) {
        ClearColorLines(h);
        // Without this call, newHeader would still hold the COLOR entry that was just cleared.
        context.recompose();
    }
}

} // namespace

// DescriptionLength, NeedsWork and any unknown id give "", which is the same answer as for the
// description's line.
const char* HeaderKeywordOfSaveCheck(std::string_view id)
{
    if (id == SaveCheckIds::Author || id == SaveCheckIds::UserName)
        return "Author:";
    if (id == SaveCheckIds::Bfc)
        return "BFC";
    if (id == SaveCheckIds::License)
        return "!LICENSE";
    if (id == SaveCheckIds::PartType)
        return "!LDRAW_ORG";
    return "";
}

// The sentence, CR LF, then the fixed closing sentence; both the stop box and EvaluateSaveChecks
// build their texts here.
std::string RefusalText(const std::string& sentence)
{
    return sentence + "\r\n" + Translatable("Messages", "Saving the file is not possible");
}

// Runs every applicable check without stopping at the first and without any dialog. For example,
// with an empty Author and an empty License it lists both refusals, in table order. The fix-up
// offers use the same conditions as offerFixUps but apply nothing.
SaveFindings EvaluateSaveChecks(const HeaderData& h, bool limitDescription)
{
    SaveFindings findings;
    for (const auto& check : Checks) {
        if (!applies(check, limitDescription) || !check.fails(h))
            continue;
        if (check.sentence == nullptr)
            findings.missingUserName = true;
        else {
            findings.refusals.push_back(RefusalText(check.sentence));
            // Pushed together with its refusal, so entry i of refusalIds names refusals[i]; the
            // view points at the static id string.
            findings.refusalIds.emplace_back(check.id);
        }
    }
    const auto body = FindBodyFixUps(h.Body);
    findings.fixups = {body.certifyInvertNext, body.rotation, body.write, HasColorLines(h)};
    return findings;
}

// Stops at the first failing check in table order. A Yes to the user-name question carries on to
// the later checks (Bfc, License and the rest).
SaveResult CheckHeaderAndSave(HeaderData& h, const SaveContext& context)
{
    auto& dialogs = context.dialogs;
    for (const auto& check : Checks) {
        if (!applies(check, context.limitDescription) || !check.fails(h))
            continue;
        if (check.sentence != nullptr) {
            auto refusal = RefusalText(check.sentence);
            // Only the description refusal gets the hint, and only when a switch is named.
            if (check.outcome == SaveOutcome::DescriptionTooLong && !context.limitSwitch.empty())
                refusal += "\r\n" + context.limitSwitch + " lifts this limit when it is cleared.";
            dialogs.message(StopBox(refusal));
            // A refusal returns with no backup path, before any fix-up question is asked.
            return {check.outcome, {}};
        }
        if (!askedYes(dialogs, Translatable("Messages", "You have not set your username. Do you want to save anyway?"),
                      MissingUserNameTitle))
            return {SaveOutcome::Declined, {}};
    }
    // The fix-ups run before the composed text is taken, so their changes are what gets compared
    // and written.
    offerFixUps(h, context);
    auto newHeader = context.newHeader();
    // Compared after the fix-ups, so an accepted fix-up that changes the body prevents the
    // Unchanged outcome.
    if (context.skipUnchanged && FileHoldsSavedText(h, newHeader))
        return {SaveOutcome::Unchanged, {}};
    // A dry run still asks the fix-up questions and applies them to h in memory; only the writing
    // is left out.
    if (context.dryRun)
        return {SaveOutcome::NotWritten, {}};
    // The composed text is moved into FileSave; backupPath is filled only when a backup was made.
    const auto saved = FileSave(h, std::move(newHeader), context.makeBackup, context.clock, dialogs, context.run);
    return {saved.saved ? SaveOutcome::Saved : SaveOutcome::Failed, saved.backupPath};
}
