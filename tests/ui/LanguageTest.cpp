// SPDX-License-Identifier: MIT
// The window speaks the user's language where a translation is installed, English when
// QUILLMARK_LANGUAGE=en says so; the messages of the core reach the user translated too.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QTableWidget>
#include <QTest>
#include <QTranslator>
#include <cerrno>
#include <numeric>
#include <set>
#include <system_error>

#include "ColourSource.h"
#include "Corpus.h"
#include "ErrorReport.h"
#include "FindingWords.h"
#include "KeepFile.h"
#include "MessageLines.h"
#include "QtDialogs.h"
#include "SafeReplace.h"
#include "SaveAs.h"
#include "SaveChecks.h"
#include "TextFile.h"
#include "TrackerCheck.h"
#include "WindowFixture.h"
#include "WindowLanguage.h"
#include "frmOption.h"
#include "frmTracker.h"

namespace {

class LanguageTest : public WindowTest {
protected:
    LanguageTest() { qunsetenv("QUILLMARK_LANGUAGE"); }
    ~LanguageTest() override
    {
        qunsetenv("QUILLMARK_LANGUAGE");
        for (auto* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

    QStringList menuTitles() const
    {
        QStringList titles;
        for (const auto* action : window->menuBar()->actions())
            titles << action->text();
        return titles;
    }

    const QLocale german{QLocale::German, QLocale::Germany};
};

TEST_F(LanguageTest, AGermanDesktopGetsTheGermanWindow)
{
    const auto locale = WindowLocale(german);
    EXPECT_EQ(locale.language(), QLocale::German);
    ASSERT_TRUE(InstallWindowTranslation(locale, QUILLMARK_PROGRAM_FOLDER));
    startUp();
    EXPECT_EQ(menuTitles(), QStringList({"&Datei", "&Bearbeiten", "&Optionen", "&Hilfe"}));
    EXPECT_EQ(text("Label1"), "Teilbeschreibung:");
    EXPECT_EQ(text("Label2_3"), "Lizenz:");
    EXPECT_EQ(text("lblStatuszeile"), "Willkommen bei Quillmark.");
}

TEST_F(LanguageTest, QuillmarkLanguageEnForcesEnglishOnAGermanDesktop)
{
    qputenv("QUILLMARK_LANGUAGE", "en");
    const auto locale = WindowLocale(german);
    EXPECT_EQ(locale.language(), QLocale::English);
    EXPECT_FALSE(InstallWindowTranslation(locale, QUILLMARK_PROGRAM_FOLDER));
    startUp();
    EXPECT_EQ(menuTitles(), QStringList({"F&ile", "&Edit", "&Option", "&Help"}));
}

// A refusal is the core's sentence and the core's "not possible" line, each translated.
TEST_F(LanguageTest, TheCoresMessagesShowInGermanLineByLine)
{
    ASSERT_TRUE(InstallWindowTranslation(german, QUILLMARK_PROGRAM_FOLDER));
    startUp();
    QtDialogs qt(window.get());
    whenDialogShows<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(box.text(), "Bitte den Autor angeben!\r\nDie Datei kann nicht gespeichert werden");
        EXPECT_EQ(box.windowTitle(), "Benutzername fehlt");
        box.button(QMessageBox::Ok)->click();
    });
    qt.message({RefusalText("You need to mention the Author!"), MissingUserNameTitle, Buttons::Ok, Icon::Critical,
                Answer::Ok});
}

// A sentence of the core around a path is found by its words; the path, even one that looks like a
// marker, goes into the German sentence as it stands.
TEST_F(LanguageTest, TheCoresSentencesAroundAPathShowInGerman)
{
    ASSERT_TRUE(InstallWindowTranslation(german, QUILLMARK_PROGRAM_FOLDER));
    startUp();
    QtDialogs qt(window.get());
    const std::string path = "/parts/%2 neu.dat";
    const std::string expected = path + " ist keine LDraw-Textdatei.\r\n" + path +
                                 ": Die Kopie, die ein unterbrochenes Speichern von einer inzwischen verschwundenen "
                                 "Datei aufbewahrt hat; sie bleibt, wie sie ist\r\nDie Sicherungskopie " +
                                 path + " kann nicht angelegt werden: " + ReasonInWords(EACCES) + "\r\n" + path +
                                 " kann nicht gespeichert werden: " + ReasonInWords(EROFS) + ".";
    whenDialogShows<QMessageBox>([&expected](QMessageBox& box) {
        EXPECT_EQ(box.text().toStdString(), expected);
        box.button(QMessageBox::Ok)->click();
    });
    qt.message({std::string(NotTextFileError(path).what()) + "\r\n" + OrphanCopyNotice(path) + "\r\n" +
                    BackupNotMadeError(path, EACCES).description() + "\r\n" +
                    CannotSaveText(path, ReasonInWords(EROFS)),
                ProgramTitle, Buttons::Ok, Icon::Exclamation, Answer::Ok});
}

// The refusal of a long description names the German check box that lifts the limit, in the save's
// box and in the Tracker dialog's row.
TEST_F(LanguageTest, TheLimitRefusalNamesTheGermanCheckBox)
{
    ASSERT_TRUE(InstallWindowTranslation(german, QUILLMARK_PROGRAM_FOLDER));
    startUp();
    openThroughPendingFile(part("3001.dat", GoodPart));
    auto* description = child<QLineEdit>("txPartDescription");
    description->setText(QString(70, 'd'));
    description->setFocus();
    QTest::keyClick(description, Qt::Key_End);
    dialogs.expectMessage(Answer::Ok);
    window->MDateiSpeichern_Click();
    ASSERT_FALSE(dialogs.messages.empty());
    const auto lines = QString::fromStdString(dialogs.messages.back().text).split("\r\n");
    EXPECT_EQ(MessageLineInWindowLanguage(lines.back()),
              "Wird Optionen › Einstellungen › Teilbeschreibung auf 64 Zeichen begrenzen abgewählt, entfällt diese "
              "Grenze.");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    whenDialogShows<frmTracker>([](frmTracker& dialog) {
        const auto rows = dialog.findChild<QTableWidget*>("tbFindings")
                              ->findItems("Die Teilbeschreibung darf höchstens 64 Zeichen lang sein!\nAufgehoben durch "
                                          "eine Teilbeschreibung mit "
                                          "höchstens 64 Zeichen oder durch Abwählen von Teilbeschreibung auf 64 "
                                          "Zeichen begrenzen unter Optionen › "
                                          "Einstellungen.",
                                          Qt::MatchExactly);
        EXPECT_EQ(rows.size(), 1);
        dialog.reject();
    });
    child<QAction>("MTrackerCheck")->trigger();
}

// The Tracker's findings and the reason a repair is left undone are whole German sentences with
// the part's own words in them.
TEST_F(LanguageTest, TrackerFindingsShowInGerman)
{
    ASSERT_TRUE(InstallWindowTranslation(german, QUILLMARK_PROGRAM_FOLDER));
    startUp();
    auto retired = GoodPart;
    retired.replace(retired.find("Brick  2 x 4"), 12, "Thing")
        .replace(retired.find("!CATEGORY Brick"), 15, "!CATEGORY Grab")
        .append("2 24 0 0 0 1.50 0 0\r\n");
    openThroughPendingFile(part("3001.dat", retired));
    whenDialogShows<frmTracker>([](frmTracker& dialog) {
        QStringList messages;
        const auto& table = *dialog.findChild<QTableWidget*>("tbFindings");
        for (int row = 0; row < table.rowCount(); ++row)
            messages << table.item(row, table.columnCount() - 1)->text();
        dialog.reject();
        messages.sort();
        EXPECT_EQ(messages, QStringList({"Die Kategorie \"Grab\" wird nicht mehr verwendet: Es gibt keinen Ersatz.\n"
                                         "Hier keine Reparatur: Statt der Kategorie Grab muss eine Kategorie von Hand "
                                         "gewählt werden.",
                                         "Die Zahl \"1.50\" endet auf eine überflüssige Null."}));
    });
    child<QAction>("MTrackerCheck")->trigger();
}

// Every finding the checks make on the real parts of the corpus has its German sentence: a check
// whose English words change without the window's list shows English in the German window.
TEST_F(LanguageTest, EveryFindingOnTheCorpusReadsInGerman)
{
    const auto files = CorpusPartFiles();
    if (files.empty())
        GTEST_SKIP() << "no corpus folder beside the project";
    ASSERT_TRUE(InstallWindowTranslation(german, QUILLMARK_PROGRAM_FOLDER));
    const auto colours = ReadBuiltInColours(std::string(QUILLMARK_PROGRAM_FOLDER) + "/" + BuiltInColoursFile);
    std::set<std::string> english;
    for (const auto& file : files)
        for (const auto& finding :
             CheckForTracker(ReadBytes(file.string()), file.filename().string(), {"Brick"}, colours))
            if (const auto text = finding.text.str(); FindingInWindowLanguage(text) == text)
                english.insert(std::string(finding.id) + ": " + text + "\n");
    EXPECT_EQ(std::accumulate(english.begin(), english.end(), std::string()), "");
}

// The report of a file that cannot be opened keeps its classic frame, in German, and names the
// file as it stands.
TEST_F(LanguageTest, AnOpenErrorShowsInGerman)
{
    ASSERT_TRUE(InstallWindowTranslation(german, QUILLMARK_PROGRAM_FOLDER));
    startUp();
    const auto gone = work.file("gone.dat");
    dialogs.expectMessage(Answer::Ok);
    openThroughPendingFile(gone);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    QtDialogs qt(window.get());
    const auto expected = "Fehler 53 (Datei nicht gefunden) in der Prozedur IsUnixLineEnd im Modul modUNIX\r\n" + gone +
                          ": " + std::generic_category().message(ENOENT);
    whenDialogShows<QMessageBox>([&expected](QMessageBox& box) {
        EXPECT_EQ(box.text().toStdString(), expected);
        box.button(QMessageBox::Ok)->click();
    });
    qt.message(dialogs.messages.back());
}

// The longer German words still fit the places the design gives them: no caption of the main
// window or of the preferences (one of its children) is cut off.
TEST_F(LanguageTest, GermanCaptionsFitTheirPlaces)
{
    ASSERT_TRUE(InstallWindowTranslation(german, QUILLMARK_PROGRAM_FOLDER));
    startUp();
    frmOption preferences(PreferencesForm{}, {}, window.get());
    preferences.explainNames();
    for (const auto* label : window->findChildren<QLabel*>()) {
        if (label->wordWrap() || label->text().isEmpty())
            continue;
        const auto caption = label->text().toStdString();
        EXPECT_LE(label->sizeHint().width(), label->width()) << caption;
        // The line through the middle of the caption, as far as its text reaches.
        const QRect written(label->x(), label->y() + label->height() / 2, label->sizeHint().width(), 1);
        for (const auto* other : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            EXPECT_TRUE(other == label || other->isHidden() || !other->geometry().intersects(written))
                << caption << " runs under " << other->objectName().toStdString();
        }
    }
    for (const auto* box : window->findChildren<QCheckBox*>()) {
        EXPECT_LE(box->sizeHint().width(), box->width()) << box->text().toStdString();
    }
}

// F1 shows the help in German, with the keys as the German menus name them.
TEST_F(LanguageTest, TheHelpIsGerman)
{
    ASSERT_TRUE(InstallWindowTranslation(german, QUILLMARK_PROGRAM_FOLDER));
    const auto shown = helpShownByF1();
    EXPECT_TRUE(shown.startsWith("Das Fenster")) << shown.left(80).toStdString();
    const auto saveAs = child<QAction>("MDateiSpeichernUnter")->shortcut().toString(QKeySequence::NativeText);
    EXPECT_EQ(saveAs, "Strg+Umschalt+S");
    EXPECT_TRUE(shown.contains(saveAs));
}

// The shell's own questions are whole German sentences around the path, in the real box: Save As
// asks before it replaces a file.
TEST_F(LanguageTest, SaveAsAsksInGermanBeforeReplacingAFile)
{
    ASSERT_TRUE(InstallWindowTranslation(german, QUILLMARK_PROGRAM_FOLDER));
    startUp();
    const auto other = part("other.dat", "0 another part\r\n");
    QtDialogs qt(window.get());
    Services asking{store, qt, clock};
    whenDialogShows<QMessageBox>([&other](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), "Speichern unter");
        EXPECT_EQ(box.text().toStdString(), other + " gibt es schon.\r\nSoll die Datei ersetzt werden?");
        box.button(QMessageBox::No)->click();
    });
    const auto saved = [] { return SaveOutcome::Saved; };
    EXPECT_EQ(SaveUnderNewName(app, asking, other, saved, [] {}), SaveOutcome::Declined);
}

} // namespace
