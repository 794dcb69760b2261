// SPDX-License-Identifier: MIT
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "WindowFixture.h"

namespace {

// Types characters that QTest's ASCII key table does not know.
void typeText(QWidget* widget, const QString& text)
{
    // Each QChar goes out as its own press and release whose key is Key_unknown and whose text is
    // that character, so the line edit inserts the text without QTest needing a key code; a
    // character beyond the basic plane would go as two events, one per UTF-16 unit.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        // sendEvent delivers synchronously, so the character is already in the box, and any
        // reaction to it has run, when typeText returns.
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

// Before any file is opened, the editing controls are disabled and no list or combo box holds a
// choice.
TEST_F(WindowTest, StartsWithDisabledControlsAndEmptyLists)
{
    startUp();
    for (const char* name : {"txPartDescription", "txFileName", "txAuthorRealName", "cbPartTypes", "cmdAdd",
                             "cmdHistoryEdit", "cmdCommentsDelete", "cmdSetPreferences", "txNewHeader"})
        EXPECT_FALSE(child<QWidget>(name)->isEnabled()) << name;
    // The keyword list is the one control here expected to be enabled before a file is open.
    EXPECT_TRUE(child<QWidget>("lsKeyWords")->isEnabled());
    EXPECT_FALSE(child<QAction>("MDateiSpeichern")->isEnabled());
    EXPECT_FALSE(child<QAction>("MRecentFile_0")->isVisible());
    // An index of -1 means no BFC statement is selected, not the first one.
    EXPECT_EQ(child<QComboBox>("cbBFCStatement")->currentIndex(), -1);
}

// The path is handed to startUp as a command-line argument, and the file's name on disk differs
// from its Name: line.
TEST_F(WindowTest, OpensTheFileNamedOnTheCommandLine)
{
    const auto path = part("copy of 3001.dat", GoodPart);
    startUp({QString::fromStdString(path)});
    EXPECT_EQ(caption(), "Quillmark 1.0.0 [copy of 3001.dat]") << "the name on disk, not the Name: line's";
    EXPECT_EQ(window->focusWidget(), child<QWidget>("txPartDescription")) << "typing goes into the first field";
    // A busy pointer set while the file loads must be restored once the open has ended.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy pointer is gone";
    EXPECT_EQ(text("txPartDescription"), "Brick  2 x 4");
    EXPECT_EQ(child<QLineEdit>("txPartDescription")->cursorPosition(), 0) << "a long text shows its start";
    EXPECT_EQ(child<QComboBox>("cbCategory")->currentText(), "Brick");
    EXPECT_EQ(child<QListWidget>("lsKeyWords")->item(0)->text(), "brick, stud");
    EXPECT_NE(child<QPlainTextEdit>("txOldHeader")->toPlainText().indexOf("0 !KEYWORDS brick, stud"), -1);
    EXPECT_FALSE(app.Header.FileChanged);
    // LastPath holds the folder of the opened file, not the file's full path.
    EXPECT_EQ(store.read(DefaultGroup, "LastPath", ""), work.path().string());
    // The opened path is expected in the recent-file action MRecentFile_1.
    EXPECT_EQ(child<QAction>("MRecentFile_1")->text().toStdString(), path);
}

// The recent files' road leaves "LastPath" alone; the Open dialog's stores the folder, and its
// Cancel keeps the open file.
TEST_F(WindowTest, OpenDialogRoadStoresTheFolderAndCancelKeepsTheFile)
{
    startUp();
    std::filesystem::create_directory(work.path() / "recent");
    // The file sits in a subfolder, so a LastPath written by this road would read work/recent and
    // could be told apart from the folder the Open dialog stores later.
    window->OpenFile(work.write("recent/3001.dat", GoodPart));
    EXPECT_FALSE(store.read(DefaultGroup, "LastPath").has_value());
    dialogs.expectOpenFile(part("other.dat", "0 Other part\r\n"));
    window->MDateiOeffnen_Click();
    EXPECT_EQ(store.read(DefaultGroup, "LastPath", ""), work.path().string());
    // Passing nullopt makes the next Open dialog return no file, as Cancel does.
    dialogs.expectOpenFile(std::nullopt);
    window->MDateiOeffnen_Click();
    // The canceled dialog started in the folder stored by the earlier dialog open.
    EXPECT_EQ(dialogs.fileDialogsShown.back().startFolder, work.path().string());
    EXPECT_EQ(caption(), "Quillmark 1.0.0 [other.dat]");
    EXPECT_EQ(app.Header.PartDescription, "Other part");
}

TEST_F(WindowTest, ValuesMissingFromTheListsStayUnselectedButTheHeaderIsComposed)
{
    startUp();
    // Each of the type, licence, BFC and category values is one that the combo boxes do not list.
    openThroughPendingFile(part("odd.dat", "0 Odd\r\n0 Author: A [a]\r\n0 !LDRAW_ORG Strange\r\n0 !LICENSE Mine\r\n"
                                           "0 BFC CW\r\n0 !CATEGORY Nothing\r\n"));
    // With no matching entry, each combo box stays at -1 rather than picking a neighbouring item.
    for (const char* combo : {"cbPartTypes", "cbLicenses", "cbBFCStatement", "cbCategory"})
        EXPECT_EQ(child<QComboBox>(combo)->currentIndex(), -1) << combo;
    // The composed header still carries the unknown values as they were read, so unselected boxes
    // do not drop them.
    EXPECT_NE(window->newHeaderText().find("0 !LDRAW_ORG Strange\r\n0 !LICENSE Mine\r\n"), std::string::npos);
    EXPECT_NE(child<QPlainTextEdit>("txNewHeader")->toPlainText().indexOf("0 !LICENSE Mine"), -1);
    EXPECT_FALSE(app.Header.FileChanged);
}

TEST_F(WindowTest, TypingRecomposesAndMarksTheFileChanged)
{
    startUp();
    openThroughPendingFile(part("3001.dat", GoodPart));
    auto* description = child<QLineEdit>("txPartDescription");
    description->setFocus();
    // Putting the cursor at the end makes the typed characters append to the description.
    description->setCursorPosition(description->text().size());
    QTest::keyClicks(description, " Extra");
    EXPECT_EQ(app.Header.PartDescription, "Brick  2 x 4 Extra");
    EXPECT_TRUE(app.Header.FileChanged);
    // rfind with a start of 0 returns 0 only when the composed header begins with the new
    // description line.
    EXPECT_EQ(window->newHeaderText().rfind("0 Brick  2 x 4 Extra\r\n", 0), 0u);
    // 18 is the 12 characters of "Brick  2 x 4" plus the 6 of " Extra".
    EXPECT_EQ(text("lblLength"), "Length: 18");
    QTest::keyClicks(description, std::string(50, 'x').c_str());
    // 18 plus 50 typed characters gives 68, above the limit of 64, so the label's style turns red.
    EXPECT_EQ(text("lblLength"), "Length: 68");
    EXPECT_NE(child<QLabel>("lblLength")->styleSheet().indexOf("255, 0, 0"), -1);
    // The preference is changed directly, so the colour changes only at the next keystroke, which
    // recomputes the label.
    app.Prefs.LimitDescription = false; // any length is fine: green
    QTest::keyClicks(description, "y");
    EXPECT_NE(child<QLabel>("lblLength")->styleSheet().indexOf("0, 255, 0"), -1);
}

// Keys that reach a box without being typed there, as Qt delivers them, are no edits: closing the
// window afterwards asks nothing.
TEST_F(WindowTest, KeysMeantForMenusDialogsAndOtherWindowsAreNoEdits)
{
    startUp();
    openThroughPendingFile(part("3001.dat", GoodPart));
    auto* description = child<QLineEdit>("txPartDescription");
    description->setFocus();
    // Both helpers send the event straight to the box, with no window system involved, so the box
    // sees exactly the sequence a real menu or dialog would leave it.
    const auto send = [description](QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = {}) {
        QKeyEvent event(type, key, modifiers);
        QApplication::sendEvent(description, &event);
    };
    const auto focus = [description](QEvent::Type type, Qt::FocusReason reason) {
        QFocusEvent event(type, reason);
        QApplication::sendEvent(description, &event);
    };
    // Alt+I opens the File menu, Escape closes it: the box sees Alt pressed, loses the focus to
    // the menu bar and its menu, and then gets the releases.
    send(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    // The popup and menu-bar focus reasons are the ones Qt gives when a menu takes the keyboard
    // away from the box.
    focus(QEvent::FocusOut, Qt::PopupFocusReason);
    focus(QEvent::FocusOut, Qt::MenuBarFocusReason);
    focus(QEvent::FocusIn, Qt::MenuBarFocusReason);
    send(QEvent::KeyRelease, Qt::Key_Escape);
    send(QEvent::KeyRelease, Qt::Key_Alt);
    // The about box closed with Enter: the release of Enter lands in the box.
    dialogs.expectMessage(Answer::Ok);
    // MInfo_Click shows the about box, which the queued Ok answer closes.
    window->MInfo_Click();
    send(QEvent::KeyRelease, Qt::Key_Return);
    // Another application's window takes the focus and gives it back.
    focus(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    focus(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    // None of the stray keys or focus changes may count as an edit of the header.
    EXPECT_FALSE(app.Header.FileChanged);
    // A true result means the window accepted closing with no unsaved-changes question to answer.
    EXPECT_TRUE(window->close());
}

// Only a header that a save would write differently marks the file: keys that change no text, a
// letter typed and deleted again, and passing through the boxes leave it unchanged.
TEST_F(WindowTest, OnlyAChangedHeaderMarksTheFile)
{
    startUp();
    openThroughPendingFile(part("3001.dat", GoodPart));
    auto* description = child<QLineEdit>("txPartDescription");
    description->setFocus();
    // End and Left move the cursor but leave the text as it was.
    QTest::keyClick(description, Qt::Key_End);
    QTest::keyClick(description, Qt::Key_Left);
    EXPECT_FALSE(app.Header.FileChanged);
    QTest::keyClicks(description, "x");
    EXPECT_TRUE(app.Header.FileChanged);
    // The asterisk after the file name shows the changed state in the caption.
    EXPECT_EQ(caption(), "Quillmark 1.0.0 [3001.dat]*");
    // Backspace removes the typed x, so the description matches the opened text again.
    QTest::keyClick(description, Qt::Key_Backspace);
    // Moving the focus to another box must not mark the file, and the mark is judged from the
    // header's content.
    child<QLineEdit>("txAuthorRealName")->setFocus(Qt::MouseFocusReason);
    // The mark is cleared again once the text is back to what a save would not change, and the
    // asterisk leaves the caption with it.
    EXPECT_FALSE(app.Header.FileChanged);
    EXPECT_EQ(caption(), "Quillmark 1.0.0 [3001.dat]");
    EXPECT_TRUE(window->close()) << "closes without a question";
}

TEST_F(WindowTest, EnterMovesTheFocusAlongTheFields)
{
    startUp();
    openThroughPendingFile(part("3001.dat", GoodPart));
    // QApplication::focusWidget reports only within the active window, so the window is activated
    // before the checks.
    window->activateWindow();
    const std::pair<const char*, const char*> chain[] = {{"txPartDescription", "txAuthorRealName"},
                                                         {"txAuthorRealName", "txAuthorUserName"},
                                                         {"txAuthorUserName", "cbPartTypes"},
                                                         {"cbCategory", "lsKeyWords"}};
    for (const auto& [from, to] : chain) {
        auto* control = child<QWidget>(from);
        control->setFocus();
        // The attribute is cleared before each Enter, so finding it set afterwards proves that
        // Enter itself made a keyboard focus change.
        window->setAttribute(Qt::WA_KeyboardFocusChange, false);
        QTest::keyClick(control, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(to)) << from;
        // The style draws the focus frame only after a keyboard focus change, as Tab makes.
        EXPECT_TRUE(window->testAttribute(Qt::WA_KeyboardFocusChange)) << from;
    }
}

// Each test here starts with a file whose three history lines hold X twice, at rows 0 and 2.
class LineListTest : public WindowTest {
protected:
    void SetUp() override
    {
        startUp();
        // The duplicate X lets the tests tell an edit by row from an edit by value: only the
        // selected row may change.
        openThroughPendingFile(part("h.dat", "0 H\r\n0 !HISTORY X\r\n0 !HISTORY Y\r\n0 !HISTORY X\r\n"));
        history = child<QListWidget>("lsHistory");
    }
    QListWidget* history = nullptr;
};

TEST_F(LineListTest, EditAndDeleteActOnTheSelectedRowOnly)
{
    // A current row of -1 leaves nothing selected, so Edit and Delete must do nothing.
    history->setCurrentRow(-1);
    child<QPushButton>("cmdHistoryEdit")->click();
    child<QPushButton>("cmdHistoryDelete")->click();
    EXPECT_FALSE(app.Header.FileChanged) << "nothing selected, nothing happens";
    history->setCurrentRow(2);
    // The answer carries blanks on both sides, and the stored entry is expected as the trimmed Z.
    dialogs.expectInput("  Z ");
    // The queued Yes answers the warning shown for this entry, so the entry is kept.
    dialogs.expectMessage(Answer::Yes); // kept, though the Parts Tracker would refuse it
    child<QPushButton>("cmdHistoryEdit")->click();
    // The input box offers the selected row's current value as its default.
    EXPECT_EQ(dialogs.inputsShown[0].defaultText, "X");
    // Only row 2 became Z; the X at row 0 is untouched although it holds the same text.
    EXPECT_EQ(app.Header.History, (EntryList{"X", "Y", "Z"}));
    EXPECT_EQ(RowsOf(*history), (QStringList{"X", "Y", "Z"}));
    history->setCurrentRow(0);
    child<QPushButton>("cmdHistoryDelete")->click();
    EXPECT_EQ(RowsOf(*history), (QStringList{"Y", "Z"}));
    // The composed header lists the remaining history lines in order, followed by an empty line.
    EXPECT_NE(window->newHeaderText().find("0 !HISTORY Y\r\n0 !HISTORY Z\r\n\r\n"), std::string::npos);
}

TEST_F(LineListTest, AddTakesOneEntryAndHistoryOffersTodaysStub)
{
    app.Prefs.DefaultUserName = "jdoe";
    // A fixed clock makes the date in the offered history stub predictable.
    clock.set({2008, 3, 5, 10, 0, 0});
    dialogs.expectInput("2008-03-05 [jdoe] Changed licence");
    child<QPushButton>("cmdHistoryAdd")->click();
    // The stub ends with a blank after the bracketed user name, so the user types straight on.
    EXPECT_EQ(dialogs.inputsShown[0].defaultText, "2008-03-05 [jdoe] ");
    EXPECT_EQ(app.Header.History[app.Header.History.size() - 1], "2008-03-05 [jdoe] Changed licence");
    // A comma list typed into Add stays one keyword entry and is not split.
    dialogs.expectInput("a, b, c");
    child<QPushButton>("cmdAdd")->click();
    // An answer of blanks only adds no comment.
    dialogs.expectInput("   ");
    child<QPushButton>("cmdCommentsAdd")->click();
    EXPECT_EQ(app.Header.Keywords, (EntryList{"a, b, c"}));
    EXPECT_TRUE(app.Header.Comments.empty());
}

// The refusal names the preference that lifts the limit.
TEST_F(WindowTest, SaveRefusesALongDescriptionAndSelectsItsTail)
{
    startUp();
    const auto path = part("3001.dat", GoodPart);
    openThroughPendingFile(path);
    auto* description = child<QLineEdit>("txPartDescription");
    // A character beyond the basic plane is one character but two UTF-16 units.
    description->setText(QString::fromUtf8("\xF0\x9F\x98\x80") + QString(69, 'd'));
    description->setFocus();
    // End puts the cursor after the last character before the save is tried.
    QTest::keyClick(description, Qt::Key_End);
    dialogs.expectMessage(Answer::Ok);
    window->MDateiSpeichern_Click();
    EXPECT_EQ(dialogs.messages.back().text,
              "Length of the part description is limited to 64 characters!\r\nSaving the file is not possible\r\n"
              "Option › Preferences › Limit Part Description to 64 characters lifts this limit when it is cleared.");
    // Counting characters, the tail beyond 64 is 70 - 64 = 6 d's; counting units from unit 64
    // would have selected 7.
    EXPECT_EQ(description->selectedText(), QString(6, 'd'));
    // The length label counts the emoji as one character.
    EXPECT_EQ(text("lblLength"), "Length: 70");
    // The refused save leaves the file on disk unchanged.
    EXPECT_EQ(ReadBytes(path), GoodPart);
}

TEST_F(WindowTest, SaveWritesTheComposedHeaderAndBackup)
{
    startUp();
    const auto path = part("3001.dat", GoodPart);
    openThroughPendingFile(path);
    auto* bfc = child<QComboBox>("cbBFCStatement");
    bfc->setCurrentIndex(bfc->findText("CERTIFY CW"));
    // Choosing a different BFC statement alone marks the file changed.
    EXPECT_TRUE(app.Header.FileChanged);
    window->MDateiSpeichern_Click();
    EXPECT_FALSE(app.Header.FileChanged);
    EXPECT_NE(ReadBytes(path).find("\r\n0 BFC CERTIFY CW\r\n"), std::string::npos);
    // The saved file is exactly the composed header, the body and a closing line end.
    EXPECT_EQ(ReadBytes(path), window->newHeaderText() + app.Header.Body + "\r\n");
    // The backup holds the bytes as they were before the save.
    EXPECT_EQ(ReadBytes(work.file("3001_Backup_2008-08-10_14-05-09.dat")), GoodPart);
    // From now on the header saved, not the one opened, is what the file holds.
    bfc->setCurrentIndex(bfc->findText("CERTIFY CCW"));
    EXPECT_TRUE(app.Header.FileChanged);
    // Returning to the saved value clears the mark, because the comparison is now against the
    // header just saved.
    bfc->setCurrentIndex(bfc->findText("CERTIFY CW"));
    EXPECT_FALSE(app.Header.FileChanged);
}

TEST_F(WindowTest, EveryRoadThatSavesAsksBeforeOverwritingAnotherProgramsChanges)
{
    startUp();
    const auto path = part("3001.dat", GoodPart);
    openThroughPendingFile(path);
    window->show();
    // With backups off, the only file a save could touch is the part itself.
    app.Prefs.MakeBackup = false;
    auto* bfc = child<QComboBox>("cbBFCStatement");
    bfc->setCurrentIndex(bfc->findText("CERTIFY CW"));
    const std::string theirs = GoodPart + "1 16 0 0 0 1 0 0 0 1 0 0 0 1 theirs.dat\r\n";
    // The file on disk is replaced behind the window's back, so its contents no longer match what
    // was opened.
    TempDir::writeTo(path, theirs);

    // Each road that saves asks, and No writes nothing and goes no further.
    dialogs.expectMessage(Answer::No);
    window->MDateiSpeichern_Click();
    EXPECT_EQ(dialogs.messages.back().title, "File Changed on Disk");
    // Close first asks whether to save the changes; the Yes leads to the disk-change question,
    // which the No then answers.
    dialogs.expectMessage(Answer::Yes); // the close question
    dialogs.expectMessage(Answer::No);
    // Declining to overwrite also stops the close, so close returns false and the window stays.
    EXPECT_FALSE(window->close());
    // Opening another file asks the same two questions in the same order, and the No leaves the
    // current file open.
    dialogs.expectMessage(Answer::Yes); // the open question
    dialogs.expectMessage(Answer::No);
    openThroughPendingFile(part("other.dat", "0 Other\r\n"));
    EXPECT_EQ(caption(), "Quillmark 1.0.0 [3001.dat]*");
    // No road wrote anything, so the other program's version is still on disk.
    EXPECT_EQ(ReadBytes(path), theirs);
    EXPECT_TRUE(app.Header.FileChanged);
}

TEST_F(WindowTest, RecentRoadAsksFirstAndARefusedSaveKeepsTheFile)
{
    startUp();
    openThroughPendingFile(part("3001.dat", GoodPart));
    // Forcing the changed mark and clearing the BFC type makes the save question appear and the
    // save then be refused.
    app.Header.FileChanged = true;
    app.Header.Bfc.clear();
    const auto other = part("other.dat", "0 Other\r\n");
    // Yes answers the save question and Ok closes the refusal that follows.
    dialogs.expectMessage(Answer::Yes);
    dialogs.expectMessage(Answer::Ok);
    window->OpenFile(other);
    EXPECT_EQ(dialogs.messages.back().text, RefusalText("You need to set the BFC type!"));
    EXPECT_EQ(caption(), "Quillmark 1.0.0 [3001.dat]*") << "the changes stay";
    // No discards the changes, so the recent road opens the other file without saving.
    dialogs.expectMessage(Answer::No);
    window->OpenFile(other);
    EXPECT_EQ(caption(), "Quillmark 1.0.0 [other.dat]");
}

TEST_F(WindowTest, AFailureInsideAnOpenOrASaveIsReportedAndEndsIt)
{
    startUp();
    // failNextMessage makes the next message box fail, so the open runs into an internal error
    // partway through.
    dialogs.failNextMessage(); // the box about the removed TAB
    dialogs.expectMessage(Answer::Ok);
    openThroughPendingFile(part("tab.dat", "0 Brick\t2 x 4\r\n0 Author: A\r\n"));
    EXPECT_EQ(dialogs.messages.back().text,
              "Error 51 (Internal error) in procedure MDateiOeffnen_Click of Formular frmMain");
    // The loading flag is reset even though the open ended early.
    EXPECT_FALSE(app.Header.Loading);
    // The status line is left empty after the aborted open.
    EXPECT_EQ(text("lblStatuszeile"), "");

    // The failure now hits the question about the missing user name during the save.
    dialogs.failNextMessage(); // the question about the missing user name
    dialogs.expectMessage(Answer::Ok);
    window->MDateiSpeichern_Click();
    EXPECT_EQ(dialogs.messages.back().text, "Cannot save " + app.Header.FilePath + ": internal error.");
}

TEST_F(WindowTest, Latin1FileRefusesCharactersItCannotHold)
{
    startUp();
    // The byte E9 stands alone, as in Latin-1, and not as a UTF-8 sequence.
    const auto path = part("latin.dat", "0 Cran creus\xe9\r\n0 Author: A [a]\r\n");
    openThroughPendingFile(path);
    EXPECT_EQ(text("txPartDescription"), "Cran creus\u00e9");
    auto* description = child<QLineEdit>("txPartDescription");
    description->setFocus();
    description->setCursorPosition(description->text().size());
    dialogs.expectMessage(Answer::Ok);
    // The euro sign cannot be held in Latin-1, so typing it brings up a message that the queued Ok
    // answers.
    typeText(description, QString::fromUtf8("\u20ac"));
    EXPECT_EQ(app.Header.PartDescription, "Cran creus\xe9");
    // The refused character is also removed from the box, not only from the header.
    EXPECT_EQ(description->text().toStdString(), "Cran creus\u00e9");
    // Characters that Latin-1 can hold are still accepted after a refusal.
    QTest::keyClicks(description, "!");
    EXPECT_EQ(app.Header.PartDescription, "Cran creus\xe9!");
}

TEST_F(WindowTest, CommandsArrivingInsideAnOpenWaitOrAreRefused)
{
    startUp();
    window->show();
    const auto path = part("3001.dat", GoodPart);
    // Timers fire while the parser lets the window process pending events.
    QTimer::singleShot(0, window.get(), [this] {
        EXPECT_TRUE(window->openInProgress());
        // The Open and Save commands run during the open must not show a dialog; the empty list of
        // file dialogs at the end checks the Open.
        window->MDateiOeffnen_Click(); // a second open never runs inside the first
        window->MDateiSpeichern_Click();
        // The close request is held until the open has ended, so the window is still visible right
        // after it.
        window->close(); // closes once the open has ended
        EXPECT_TRUE(window->isVisible());
    });
    openThroughPendingFile(path);
    EXPECT_EQ(caption(), "Quillmark 1.0.0 [3001.dat]");
    // Once the open has finished, the held close takes effect and the window is hidden.
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(dialogs.fileDialogsShown.empty());
}

} // namespace
