// SPDX-License-Identifier: MIT
// Keys and first steps: Tab in reading order, characters typed with AltGr, the help window, the
// first start's order, the preferences' refusal of empty names, and the command line's options.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <sys/wait.h>

#include "SettingsStore.h"
#include "WindowFixture.h"
#include "frmOption.h"

namespace {

// The names of the controls that Tab reaches from the focus widget on, count of them.
QStringList tabWalk(int count)
{
    // Records the focus widget's name and then presses Tab, count times, so the first name is the
    // start and the last Tab's target goes unrecorded.
    QStringList walked;
    for (int step = 0; step < count; ++step) {
        walked << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return walked;
}

TEST_F(WindowTest, TabWalksTheMainWindowInReadingOrder)
{
    startUp();
    openThroughPendingFile(part("3001.dat", GoodPart));
    // Waiting for activation lets setFocus and the Tab clicks act on this window.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    child<QWidget>("txPartDescription")->setFocus();
    // The list ends with its first name again, so Tab from the last field wraps to the first.
    const QStringList order = {"txPartDescription", "txAuthorRealName",  "txAuthorUserName", "cbPartTypes",
                               "cbLicenses",        "cmdSetPreferences", "cbBFCStatement",   "cbCategory",
                               "lsKeyWords",        "cmdEdit",           "cmdAdd",           "cmdDelete",
                               "lsComments",        "cmdCommentsEdit",   "cmdCommentsAdd",   "cmdCommentsDelete",
                               "lsHistory",         "cmdHistoryEdit",    "cmdHistoryAdd",    "cmdHistoryDelete",
                               "txNewHeader",       "txOldHeader",       "txPartDescription"};
    EXPECT_EQ(tabWalk(static_cast<int>(order.size())), order);
}

TEST_F(WindowTest, TabWalksThePreferencesInReadingOrderAndEmptyNamesAreRefused)
{
    // Stored names open the dialog with both fields filled and later show that Cancel left them
    // alone.
    store.write(DefaultGroup, "RealName", "Jane Doe");
    store.write(DefaultGroup, "UserName", "jdoe");
    startUp();
    // The handler runs when a frmOption dialog shows, which happens when the preferences are
    // opened below.
    whenDialogShows<frmOption>([](frmOption& dialog) {
        auto* realName = dialog.findChild<QLineEdit*>("txRealName");
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        realName->setFocus();
        // Eight names: seven controls and the return to the first.
        EXPECT_EQ(tabWalk(8), QStringList({"txRealName", "txUserName", "cbLicenses", "chkBackup", "chkDescriptionLimit",
                                           "cmdSave", "cmdCancel", "txRealName"}));
        // Blanks alone count as an empty name: Save keeps the dialog open and shows a refusal.
        realName->setText("  ");
        dialog.findChild<QPushButton*>("cmdSave")->click();
        EXPECT_TRUE(dialog.isVisible()) << "an empty real name is not saved";
        EXPECT_TRUE(dialog.findChild<QLabel*>("lblRefusal")->text().startsWith("Enter your real name"));
        realName->setText("Jane Roe");
        dialog.findChild<QLineEdit*>("txUserName")->clear();
        dialog.findChild<QPushButton*>("cmdSave")->click();
        EXPECT_TRUE(dialog.isVisible()) << "nor an empty user name";
        EXPECT_TRUE(dialog.findChild<QLabel*>("lblRefusal")->text().startsWith("Enter your username"));
        dialog.findChild<QPushButton*>("cmdCancel")->click();
    });
    // Opens the preferences, whose handler above does the checks.
    window->MEinstellDefault_Click();
    EXPECT_EQ(store.read(DefaultGroup, "RealName", ""), "Jane Doe") << "Cancel keeps the old values";
    EXPECT_EQ(store.read(DefaultGroup, "UserName", ""), "jdoe");
}

// Where AltGr arrives as Ctrl+Alt, it types the characters an author's "[user]" needs.
TEST_F(WindowTest, CharactersTypedWithCtrlAltReachTheField)
{
    startUp();
    openThroughPendingFile(part("3001.dat", GoodPart));
    auto* userName = child<QLineEdit>("txAuthorUserName");
    userName->setFocus();
    userName->clear();
    // Each character is typed with Ctrl and Alt held, the way AltGr can arrive.
    QTest::keyClicks(userName, "[]@{}", Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(userName->text(), "[]@{}");
    // The typed text reaches the header data as well as the field.
    EXPECT_EQ(app.Header.AuthorUserName, "[]@{}");
}

TEST_F(WindowTest, F1OpensTheHelpWithTheWindowsKeys)
{
    // The text that F1 brings up in the help.
    const auto shown = helpShownByF1();
    EXPECT_TRUE(shown.startsWith("The window")) << shown.left(80).toStdString();
    for (const char* keys : {"Ctrl+Shift+S", "Ctrl+T", "Tab, Shift+Tab"})
        EXPECT_TRUE(shown.contains(keys)) << keys;
    // The command line's section is not part of what F1 shows here.
    EXPECT_FALSE(shown.contains("quillmark-cli check")) << "only the window's section";
}

// On a first start with a file named, the file is read and shown before the preferences are
// offered over it.
TEST_F(WindowTest, TheFirstStartShowsTheFileBeforeOfferingThePreferences)
{
    const auto path = part("3001.dat", GoodPart);
    // The window is built without being started, so the handler below is in place before the first
    // start.
    window = std::make_unique<frmMain>(app, services);
    bool offered = false;
    whenDialogShows<frmOption>([&](frmOption& dialog) {
        offered = true;
        // When the preferences appear, the file is loaded, no longer loading, named in the caption
        // and shown in the description field.
        EXPECT_TRUE(app.Header.FileLoaded);
        EXPECT_FALSE(app.Header.Loading);
        EXPECT_NE(caption().find("[3001.dat]"), std::string::npos);
        EXPECT_EQ(text("txPartDescription"), "Brick  2 x 4");
        dialog.findChild<QPushButton*>("cmdCancel")->click();
    });
    window->StartUp({QString::fromStdString(path)}, true);
    // Waits up to 5000 ms for the preferences to be offered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return offered; }, 5000));
}

int exitStatusOf(const std::string& command)
{
    // std::system runs the command through the shell; a status that is no normal exit, such as an
    // end by a signal, gives -1.
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Options are answered or refused before any window: an unknown one with exit status 2.
TEST(WindowProgram, AnswersHelpAndVersionAndRefusesAnUnknownOption)
{
    // The folder macro joins the adjacent literals at compile time, and timeout limits each run to
    // 60 seconds.
    const std::string program = "timeout 60 " QUILLMARK_PROGRAM_FOLDER "/quillmark ";
    EXPECT_EQ(exitStatusOf(program + "--help >/dev/null"), 0);
    EXPECT_EQ(exitStatusOf(program + "--version >/dev/null"), 0);
    // An unknown option gives status 2; its error output is discarded.
    EXPECT_EQ(exitStatusOf(program + "--bogus 2>/dev/null"), 2);
    // The option is refused even when a file name comes first.
    EXPECT_EQ(exitStatusOf(program + "/no/such.dat --bogus 2>/dev/null"), 2);
}

} // namespace
