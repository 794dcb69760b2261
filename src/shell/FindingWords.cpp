// SPDX-License-Identifier: MIT
#include "FindingWords.h"

#include <QtGlobal>
#include <array>

#include "Translated.h"

namespace {

// Each sentence exactly as the checks and the repairs compose it, with %1, %2 where they put a
// value.
constexpr std::array Sentences = {
    // The header's lines.
    QT_TRANSLATE_NOOP("Findings", "The description (line 1) is missing."),
    QT_TRANSLATE_NOOP("Findings", "The \"0 Name:\" line is missing or empty."),
    QT_TRANSLATE_NOOP("Findings", "The \"0 !LDRAW_ORG\" line is missing or names no known type."),
    QT_TRANSLATE_NOOP("Findings", "The \"0 !LICENSE\" line is missing."),
    QT_TRANSLATE_NOOP("Findings", "The \"0 Author:\" line is missing or empty."),
    QT_TRANSLATE_NOOP("Findings", "The author %1 is not of the form \"Real Name [username]\" (user name of letters, "
                                  "digits, \"_\", \".\" and \"-\")."),
    QT_TRANSLATE_NOOP("Findings", "The licence %1 is not one the library accepts."),
    QT_TRANSLATE_NOOP("Findings", "Physical_Colour is only allowed in category Obsolete, not %1."),
    QT_TRANSLATE_NOOP("Findings", "The category %1 is not an official one."),
    QT_TRANSLATE_NOOP("Findings", "The category %1 is retired: use a suitable active Minifig category."),
    QT_TRANSLATE_NOOP("Findings", "The category %1 is retired: use Vehicle."),
    QT_TRANSLATE_NOOP("Findings", "The category %1 is retired: no replacement."),
    QT_TRANSLATE_NOOP("Findings", "The history line %1 is not \"0 !HISTORY YYYY-MM-DD [user] comment\"."),
    QT_TRANSLATE_NOOP("Findings", "The name %1 holds characters that are not allowed."),
    QT_TRANSLATE_NOOP("Findings", "The name %1 starts with \"x\"."),
    QT_TRANSLATE_NOOP("Findings", "A %1 is named %2, not %3."),
    QT_TRANSLATE_NOOP("Findings", "The name %1 is not the file's name %2."),
    QT_TRANSLATE_NOOP("Findings", "A subpart's description must start with \"~\": %1"),
    QT_TRANSLATE_NOOP("Findings", "A moved or obsolete part's description must start with \"~\": %1"),
    QT_TRANSLATE_NOOP("Findings", "An alias's description must start with \"=\": %1"),
    QT_TRANSLATE_NOOP("Findings", "A third-party part's description must start with \"|\": %1"),
    QT_TRANSLATE_NOOP("Findings", "The description %1 holds characters that are not allowed."),
    QT_TRANSLATE_NOOP("Findings",
                      "The number %1 in %2 has one blank before it; the library writes two (\"Brick  1 x  2\")."),
    QT_TRANSLATE_NOOP("Findings", "A pattern's description must end in \"Pattern\": %1"),
    QT_TRANSLATE_NOOP("Findings",
                      "A pattern needs a keyword starting with \"Set \", \"CMF\" or \"Build-A-Minifigure\"."),
    QT_TRANSLATE_NOOP("Findings", "Alias is only allowed on a Part or Shortcut, not a %1."),
    QT_TRANSLATE_NOOP("Findings", "Flexible_Section is only allowed on a Part, not a %1."),
    QT_TRANSLATE_NOOP("Findings", "A flexible section's name must end in \"k\" and two characters: %1"),
    QT_TRANSLATE_NOOP("Findings", "The first BFC line is %1, not \"0 BFC CERTIFY CCW\"."),
    QT_TRANSLATE_NOOP("Findings", "The description %1 marks the part obsolete, but its category is %2, not Obsolete."),
    QT_TRANSLATE_NOOP("Findings", "The category is Obsolete, but the description %1 does not say so."),
    QT_TRANSLATE_NOOP("Findings", "The preview line %1 is not allowed."),
    // The body's lines.
    QT_TRANSLATE_NOOP("Findings", "The number %1 has more than 5 decimal places."),
    QT_TRANSLATE_NOOP("Findings", "The number %1 ends in a needless zero."),
    QT_TRANSLATE_NOOP("Findings", "The number %1 starts with a needless zero."),
    QT_TRANSLATE_NOOP("Findings", "Colour %1 is not defined in LDConfig.ldr."),
    QT_TRANSLATE_NOOP("Findings", "A subfile may not be placed in the edge colour 24."),
    QT_TRANSLATE_NOOP("Findings", "Triangles and quads may not use the edge colour 24."),
    QT_TRANSLATE_NOOP("Findings", "Lines and optional lines must use the edge colour 24, not %1."),
    QT_TRANSLATE_NOOP("Findings", "The quad is concave or crossed (a bow-tie)."),
    QT_TRANSLATE_NOOP("Findings", "The quad is not flat: it bends by %1."),
    QT_TRANSLATE_NOOP("Findings", "The quad is not quite flat: it bends by %1."),
    QT_TRANSLATE_NOOP("Findings", "The subfile's placement matrix is singular."),
    QT_TRANSLATE_NOOP("Findings", "Two of the line's points are the same."),
    QT_TRANSLATE_NOOP("Findings", "The points lie (nearly) on one line: a corner of %1."),
    QT_TRANSLATE_NOOP("Findings", "Not a valid LDraw line: %1"),
    QT_TRANSLATE_NOOP("Findings", "The file places itself as a subfile."),
    QT_TRANSLATE_NOOP("Findings", "The sticker shortcut places a sticker in a colour other than 16: make sure it "
                                  "goes on a surface meant to be transparent."),
    // Why a repair is left undone.
    QT_TRANSLATE_NOOP("Findings", "a second blank before each number would make the description longer than %1 "
                                  "characters"),
    QT_TRANSLATE_NOOP("Findings", "\" Pattern\" would make the description longer than %1 characters"),
    QT_TRANSLATE_NOOP("Findings", "the category %1 needs a category chosen by hand"),
    QT_TRANSLATE_NOOP("Findings", "fixing it would bring %1"),
    QT_TRANSLATE_NOOP("Findings", "line %1: rounding would make it %2"),
    QT_TRANSLATE_NOOP("Findings", "line %1: the colour code %2 is kept as it is"),
    QT_TRANSLATE_NOOP("Findings", "line %1: %2 is no number of the line (it is in the file name)"),
    QT_TRANSLATE_NOOP("Findings", "line %1: %2 is no number of the line"),
};

} // namespace

// Returns the sentence in the window's language through TranslatedLine, working in the "Findings"
// context. A line that is itself a translated text comes back translated whole. Otherwise the line
// is tried against each entry of Sentences in table order, and the first entry whose wording
// matches wins. For example, "Colour 999 is not defined in LDConfig.ldr." matches "Colour %1 is
// not defined in LDConfig.ldr." and gives %1 = "999", which goes unchanged into the translated
// sentence. No value converter is passed, so captured names, numbers and quoted lines keep their
// English form. A line that matches no entry comes back as it was, in English.
std::string FindingInWindowLanguage(const std::string& text) { return TranslatedLine("Findings", Sentences, text); }
