// SPDX-License-Identifier: MIT
// Undo and redo over the whole document, whichever control has the focus.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "WindowFixture.h"

namespace {

// Ctrl+Z in one box undoes the last change anywhere; the letters typed into one box are one step.
// Undone back to the opened state, nothing is left to save; Ctrl+Shift+Z brings the change back.
TEST_F(WindowTest, UndoGoesBackToTheOpenedStateAndRedoForward)
{
    startUp();
    openThroughPendingFile(part("3001.dat", GoodPart));
    const auto opened = window->newHeaderText();
    auto* description = child<QLineEdit>("txPartDescription");
    TypeInto(description, " Plain");
    TypeInto(child<QLineEdit>("txAuthorRealName"), "son");
    ASSERT_TRUE(app.Header.FileChanged);

    description->setFocus();
    QTest::keyClick(description, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text("txAuthorRealName"), "Sam Sample");
    EXPECT_EQ(app.Header.AuthorRealName, "Sam Sample");
    EXPECT_EQ(text("txPartDescription"), "Brick  2 x 4 Plain");
    QTest::keyClick(description, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text("txPartDescription"), "Brick  2 x 4");
    EXPECT_EQ(window->newHeaderText(), opened);
    EXPECT_FALSE(app.Header.FileChanged);
    EXPECT_EQ(caption(), "Quillmark 1.0.0 [3001.dat]");
    EXPECT_FALSE(child<QAction>("MEditUndo")->isEnabled());

    QTest::keyClick(description, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(app.Header.PartDescription, "Brick  2 x 4 Plain");
    EXPECT_EQ(text("txPartDescription"), "Brick  2 x 4 Plain");
    EXPECT_TRUE(app.Header.FileChanged);
    EXPECT_EQ(caption(), "Quillmark 1.0.0 [3001.dat]*");
}

// A line deleted from a list comes back; a new open starts with nothing to undo.
TEST_F(WindowTest, AListChangeIsUndoneAndAnOpenForgetsTheSteps)
{
    startUp();
    openThroughPendingFile(part("3001.dat", GoodPart));
    auto* keywords = child<QListWidget>("lsKeyWords");
    const auto rows = RowsOf(*keywords);
    ASSERT_FALSE(rows.isEmpty());
    keywords->setCurrentRow(0);
    child<QPushButton>("cmdDelete")->click();
    ASSERT_NE(RowsOf(*keywords), rows);
    child<QAction>("MEditUndo")->trigger();
    EXPECT_EQ(RowsOf(*keywords), rows);
    EXPECT_FALSE(app.Header.FileChanged);
    EXPECT_TRUE(child<QAction>("MEditRedo")->isEnabled());

    keywords->setCurrentRow(0);
    child<QPushButton>("cmdDelete")->click();
    dialogs.expectMessage(Answer::No); // the change is not saved
    openThroughPendingFile(part("other.dat", GoodPart));
    EXPECT_FALSE(child<QAction>("MEditUndo")->isEnabled());
    EXPECT_FALSE(child<QAction>("MEditRedo")->isEnabled());
}

} // namespace
