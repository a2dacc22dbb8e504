// Editing cells of the editable list as a user does: clicks, typing, keys and focus.
#include "ListTestSupport.h"

#include "platform/PendingEdits.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace veltrano {
namespace {

using test::ListWindow;

// The filter matches a substring, so it keeps the commits with their row, column and text in the
// order raised. A plain "LostFocus" of the list does not contain "CellLostFocus" and drops out.
QStringList lostFocusEvents(const QStringList& events)
{
    return events.filter(QStringLiteral("CellLostFocus"));
}

TEST(EditableListEdit, ClickOnEditableCellOpensItWithAllTextSelected)
{
    ListWindow w;
    w.clickCell(1, 1);
    // The whole log is compared, so an extra event or another order fails too: the focus comes
    // first, then the click handler, then the selection, and the editor opens last. Rows and
    // columns count from 0, hence "body 2" in row 1.
    EXPECT_EQ(w.take(), (QStringList{"GotFocus", "CellClick 1 1", "Change 1", "CellGotFocus 1 1"}));
    ASSERT_TRUE(w.list->isEditing());
    EXPECT_EQ(w.list->editRow(), 1);
    EXPECT_EQ(w.list->editColumn(), 1);
    ASSERT_NE(w.list->activeEditor(), nullptr);
    EXPECT_EQ(w.list->activeEditor()->selectedText(), QStringLiteral("body 2"));
    // Typing replaces the selected text.
    ListWindow::type(QStringLiteral("granite"));
    EXPECT_EQ(w.list->activeEditor()->text(), QStringLiteral("granite"));
}

TEST(EditableListEdit, ClickOnPlainCellSelectsTheRowWithoutEditing)
{
    ListWindow w;
    w.clickCell(2, 0);
    EXPECT_EQ(w.take(), (QStringList{"GotFocus", "CellClick 2 0", "Change 2"}));
    EXPECT_FALSE(w.list->isEditing());
}

TEST(EditableListEdit, ClickHandledByTheOwnerNeitherSelectsNorEdits)
{
    ListWindow w;
    // This handler takes the place of the one that logs clicks, so it has to log the click itself.
    // Its return of true tells the list that the click is dealt with: no row is selected,
    // ListIndex stays -1, and no editor opens although column 1 is editable.
    w.list->CellClick = [&](int r, int c, int x, int y) {
        w.events << QStringLiteral("CellClick %1 %2").arg(r).arg(c);
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        return true;
    };
    w.clickCell(0, 1);
    EXPECT_EQ(w.take(), (QStringList{"GotFocus", "CellClick 0 1"}));
    EXPECT_FALSE(w.list->isEditing());
    EXPECT_EQ(w.list->ListIndex(), -1);
}

// Every way an edit session ends with changed text raises exactly one commit.
struct EndCase {
    // Also used as the suffix of the generated test name, so it must be unique among the cases and
    // hold no spaces or punctuation.
    const char* name;
    // Gets the window because some cases click in it or call its list; the key cases need no
    // window, as ListWindow::key is static.
    std::function<void(ListWindow&)> end;
    // False just for FocusOut, where the click lands in the field outside the list. OtherCell
    // opens a second editor but closes it again, so the focus is back on the list.
    bool listKeepsFocus;
};

// The case as test output shows it (CTest's names carry no parameter values).
void PrintTo(const EndCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each TEST_P below runs once for each of the eight cases, 24 tests in all, so a new way to end an
// edit needs just one more EndCase.
class EditSessionEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(EditSessionEnd, ChangedTextCommitsExactlyOnce)
{
    ListWindow w;
    w.clickCell(0, 2);
    // Drops the events of opening the cell, so that the next take() holds what the typing and the
    // end of the edit raise.
    w.take();
    ListWindow::type(QStringLiteral("3.1"));
    GetParam().end(w);
    const QStringList events = w.take();
    // Filtered, because the other events differ by case: FocusOut also raises LostFocus, and
    // OtherCell a CellClick. The unfiltered log is printed on failure to show them.
    EXPECT_EQ(lostFocusEvents(events), QStringList{"CellLostFocus 0 2 3.1"}) << events.join(", ").toStdString();
    EXPECT_FALSE(w.list->isEditing());
    EXPECT_EQ(w.list->Cell(0, 2), QStringLiteral("3.1"));
    EXPECT_EQ(w.list->hasFocus(), GetParam().listKeepsFocus);
    // Nothing further arrives later from the closed editor.
    QApplication::processEvents();
    EXPECT_TRUE(lostFocusEvents(w.take()).isEmpty());
}

TEST_P(EditSessionEnd, UnchangedTextCommitsNothing)
{
    // Nothing typed: the caret moved only; or a text typed and undone.
    for (const bool undone : {false, true}) {
        SCOPED_TRACE(undone ? "typed and undone" : "nothing typed");
        ListWindow w;
        w.clickCell(0, 2);
        // Home and End take away the selection made on opening and leave the caret at the end. A
        // typed 9 then gives "2.679" instead of replacing the text, and one undo brings back
        // "2.67".
        ListWindow::key(Qt::Key_Home);
        ListWindow::key(Qt::Key_End);
        if (undone) {
            ListWindow::type(QStringLiteral("9"));
            ListWindow::key(Qt::Key_Z, Qt::ControlModifier);
            // Makes sure that the undo worked; otherwise the rest would run with changed text and
            // fail for the wrong reason.
            ASSERT_EQ(w.list->activeEditor()->text(), QStringLiteral("2.67"));
        }
        w.take();
        GetParam().end(w);
        EXPECT_TRUE(lostFocusEvents(w.take()).isEmpty());
        EXPECT_FALSE(w.list->isEditing());
        EXPECT_EQ(w.list->Cell(0, 2), QStringLiteral("2.67"));
    }
}

// A text typed is the user's even when it ends as the text the cell showed (a number the list
// shows rounded, typed as shown): typed over, or typed and taken back with Backspace.
TEST_P(EditSessionEnd, TextTypedAsItWasCommitsExactlyOnce)
{
    ListWindow w;
    w.clickCell(0, 2);
    // The 9 replaces the selected "2.67", Backspace empties the editor, and "2.67" is typed anew.
    // Old and new text are equal, yet a commit is due, so comparing the two texts cannot decide
    // whether to commit; undoing, as tested above, counts as unchanged.
    ListWindow::type(QStringLiteral("9"));
    ListWindow::key(Qt::Key_Backspace);
    ListWindow::type(QStringLiteral("2.67"));
    w.take();
    GetParam().end(w);
    EXPECT_EQ(lostFocusEvents(w.take()), QStringList{"CellLostFocus 0 2 2.67"});
    EXPECT_FALSE(w.list->isEditing());
    EXPECT_EQ(w.list->Cell(0, 2), QStringLiteral("2.67"));
}

// In OtherCell the click on 2,1 ends the edit of 0,2 and opens a new one; commitPendingEdit then
// closes that untouched editor without a commit, which leaves one commit in total. The last lambda
// names the tests, as in Ends/EditSessionEnd.ChangedTextCommitsExactlyOnce/Return.
INSTANTIATE_TEST_SUITE_P(
    Ends, EditSessionEnd,
    ::testing::Values(
        EndCase{"Return", [](ListWindow&) { ListWindow::key(Qt::Key_Return); }, true},
        EndCase{"Enter", [](ListWindow&) { ListWindow::key(Qt::Key_Enter); }, true},
        EndCase{"Tab", [](ListWindow&) { ListWindow::key(Qt::Key_Tab); }, true},
        EndCase{"ShiftTab", [](ListWindow&) { ListWindow::key(Qt::Key_Backtab, Qt::ShiftModifier); }, true},
        EndCase{"FocusOut", [](ListWindow& w) { QTest::mouseClick(w.field, Qt::LeftButton); }, false},
        EndCase{"ExplicitCommit", [](ListWindow& w) { w.list->commitPendingEdit(); }, true},
        EndCase{"WindowCommit", [](ListWindow& w) { commitPendingEdits(w.window.get()); }, true},
        EndCase{"OtherCell", [](ListWindow& w) { w.clickCell(2, 1); w.list->commitPendingEdit(); }, true}),
    [](const ::testing::TestParamInfo<EndCase>& p) { return std::string(p.param.name); });

TEST(EditableListEdit, FocusOutCommitsBeforeTheListLosesFocus)
{
    ListWindow w;
    w.clickCell(1, 1);
    ListWindow::type(QStringLiteral("shale"));
    w.take();
    w.field->setFocus();
    // With this order a LostFocus handler already finds the new text in the cell.
    EXPECT_EQ(w.take(), (QStringList{"CellLostFocus 1 1 shale", "LostFocus"}));
}

TEST(EditableListEdit, ClickingAnotherCellCommitsTheFirstBeforeTheClick)
{
    ListWindow w;
    w.clickCell(0, 1);
    ListWindow::type(QStringLiteral("a"));
    w.take();
    w.clickCell(2, 2);
    // The commit precedes CellClick, so a click handler reads the first cell's new text. There is
    // no second GotFocus, as the focus has not left the list.
    EXPECT_EQ(w.take(), (QStringList{"CellLostFocus 0 1 a", "CellClick 2 2", "Change 2", "CellGotFocus 2 2"}));
    EXPECT_EQ(w.list->editRow(), 2);
}

TEST(EditableListEdit, EscapeEndsTheEditWithoutCommitting)
{
    ListWindow w;
    w.clickCell(0, 1);
    ListWindow::type(QStringLiteral("changed"));
    w.take();
    ListWindow::key(Qt::Key_Escape);
    // Not even a CellLostFocus is raised, so code that reacts to CellGotFocus cannot count on a
    // matching event at the end of the edit.
    EXPECT_TRUE(w.take().isEmpty());
    EXPECT_FALSE(w.list->isEditing());
    EXPECT_EQ(w.list->Cell(0, 1), QStringLiteral("body 1"));
}

TEST(EditableListEdit, CellKeyDownSeesEveryKeyBeforeTabAndReturn)
{
    ListWindow w;
    QStringList keys;
    // Returning false lets each key go on to its usual effect, so the handler just watches.
    w.list->CellKeyDown = [&](int r, int c, const ListKey& key) {
        keys << QStringLiteral("%1,%2:%3%4").arg(r).arg(c).arg(key.code()).arg(key.shift ? "S" : "");
        return false;
    };
    w.clickCell(1, 1);
    ListWindow::type(QStringLiteral("x"));
    ListWindow::key(Qt::Key_Left);
    ListWindow::key(Qt::Key_Up);
    ListWindow::key(Qt::Key_Backspace);
    ListWindow::key(Qt::Key_Return);
    // Characters come with their character code (x is 120), Backspace as 8 and Return as 13, while
    // the arrows have codes below 32: Left 28, Up 30.
    EXPECT_EQ(keys, (QStringList{"1,1:120", "1,1:28", "1,1:30", "1,1:8", "1,1:13"}));
    w.clickCell(1, 2);
    keys.clear();
    // Qt reports Shift+Tab as a key of its own, Key_Backtab; the handler still gets code 9, with
    // the shift flag set.
    ListWindow::key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(keys, QStringList{"1,2:9S"});
}

TEST(EditableListEdit, CellKeyDownConsumingTabMovesTheEditAndCommitsOnce)
{
    ListWindow w;
    // As the windows do: Tab goes to the next editable cell with its text selected.
    w.list->CellKeyDown = [&](int r, int c, const ListKey& key) {
        if (!key.isTab())
            return false;
        // Column 1 leads to column 2 of the same row, and column 2 to column 1 of the next row.
        // The modulo wraps at the end: with three rows, row 2 goes to (2 + 1) % 3 = 0.
        if (c == 1)
            w.list->EditCell(r, 2);
        else
            w.list->EditCell((r + 1) % w.list->ListCount(), 1);
        // True keeps the list from handling Tab itself, which would end the edit. EditCell has by
        // then committed the old cell and opened the new one.
        return true;
    };
    w.clickCell(0, 1);
    ListWindow::type(QStringLiteral("basalt"));
    w.take();
    ListWindow::key(Qt::Key_Tab);
    EXPECT_EQ(w.take(), (QStringList{"CellLostFocus 0 1 basalt", "CellGotFocus 0 2"}));
    EXPECT_EQ(w.list->activeEditor()->selectedText(), QStringLiteral("2.67"));
    ListWindow::key(Qt::Key_Tab); // unchanged: no commit
    // The move from 0,2 to 1,1 changes the row and so raises Change; the Tab before it stayed in
    // row 0 and raised none.
    EXPECT_EQ(w.take(), (QStringList{"Change 1", "CellGotFocus 1 1"}));
    EXPECT_TRUE(w.list->hasFocus() || w.list->isAncestorOf(QApplication::focusWidget()));
}

TEST(EditableListEdit, CellKeyDownCanSwallowCharacters)
{
    ListWindow w;
    w.list->CellKeyDown = [](int, int, const ListKey& key) {
        const int c = key.code();
        // True swallows the key. Codes up to 14 pass, so that Backspace (8), Tab (9) and Return
        // (13) keep working, as do digits, "-" and "."; from "-1a.5e" the a and the e are lost.
        return c > 14 && !(c >= '0' && c <= '9') && key.key != QLatin1String("-") && key.key != QLatin1String(".");
    };
    w.clickCell(0, 2);
    ListWindow::type(QStringLiteral("-1a.5e"));
    EXPECT_EQ(w.list->activeEditor()->text(), QStringLiteral("-1.5"));
}

TEST(EditableListEdit, UpAndDownStayInTheEditedCell)
{
    ListWindow w;
    w.clickCell(1, 2);
    ListWindow::type(QStringLiteral("7"));
    w.take();
    // Without an open editor Down moves the selection; here the row, the text and the open edit
    // must all survive these keys.
    for (Qt::Key k : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown})
        ListWindow::key(k);
    EXPECT_TRUE(w.take().isEmpty());
    ASSERT_TRUE(w.list->isEditing());
    EXPECT_EQ(w.list->editRow(), 1);
    EXPECT_EQ(w.list->ListIndex(), 1);
    EXPECT_EQ(w.list->activeEditor()->text(), QStringLiteral("7"));
}

TEST(EditableListEdit, CellKeyDownMayUseTheArrowKeysToMove)
{
    ListWindow w;
    w.list->CellKeyDown = [&](int r, int c, const ListKey& key) {
        // 31 is the code of Down. From the last row, 2, the next would be 3, which is not below
        // ListCount(), so the edit goes on in row 0 of the same column.
        if (key.code() != 31)
            return false;
        w.list->EditCell(r + 1 < w.list->ListCount() ? r + 1 : 0, c);
        return true;
    };
    w.clickCell(2, 2);
    ListWindow::key(Qt::Key_Down);
    EXPECT_EQ(w.list->editRow(), 0);
    EXPECT_EQ(w.list->editColumn(), 2);
}

TEST(EditableListEdit, RemovingARowCommitsThePendingEditFirst)
{
    ListWindow w;
    w.clickCell(2, 2);
    ListWindow::type(QStringLiteral("9"));
    w.take();
    int rowsAtCommit = -1;
    // Null receiver and slot drop all connections of this signal, so the commit is logged once, by
    // the lambda below.
    QObject::disconnect(w.list, &EditableList::CellLostFocus, nullptr, nullptr);
    QObject::connect(w.list, &EditableList::CellLostFocus, &w.receiver, [&](int r, int c) {
        // Counted inside the signal: still three rows means that the commit came before the
        // removal, while the row number passed is still valid.
        rowsAtCommit = w.list->ListCount();
        w.events << QStringLiteral("CellLostFocus %1 %2 %3").arg(r).arg(c).arg(w.list->Cell(r, c));
    });
    w.list->RemoveRow(0);
    EXPECT_EQ(lostFocusEvents(w.take()), QStringList{"CellLostFocus 2 2 9"});
    EXPECT_EQ(rowsAtCommit, 3);
    EXPECT_EQ(w.list->ListCount(), 2);
    // The edited row was 2 at the commit and is 1 after row 0 is gone; the typed 9 moved with it.
    EXPECT_EQ(w.list->Cell(1, 2), QStringLiteral("9"));
    EXPECT_FALSE(w.list->isEditing());
}

TEST(EditableListEdit, DeletingAllRowsCommitsThePendingEditFirst)
{
    ListWindow w;
    w.clickCell(0, 1);
    ListWindow::type(QStringLiteral("z"));
    w.take();
    w.list->DeleteAllRows();
    EXPECT_EQ(lostFocusEvents(w.take()), QStringList{"CellLostFocus 0 1 z"});
    EXPECT_EQ(w.list->ListCount(), 0);
}

TEST(EditableListEdit, AnInsertedRowAboveTheEditMovesTheCommitDown)
{
    ListWindow w;
    w.clickCell(1, 1);
    ListWindow::type(QStringLiteral("q"));
    // Unlike a removal, an insertion leaves the edit open and shifts it from row 1 to 2. Code that
    // handles the commit must therefore use the row it is given, not one remembered from the
    // opening.
    w.list->InsertRow(0, {QStringLiteral("0")});
    EXPECT_EQ(w.list->editRow(), 2);
    w.take();
    ListWindow::key(Qt::Key_Return);
    EXPECT_EQ(lostFocusEvents(w.take()), QStringList{"CellLostFocus 2 1 q"});
}

TEST(EditableListEdit, ProgrammaticWritesRaiseNothing)
{
    ListWindow w;
    w.list->setColumnType(0, EditableList::Type::CheckBox);
    w.list->setCell(0, 1, QStringLiteral("x"));
    w.list->setCellCheck(1, 0, true);
    w.list->AddRow({QStringLiteral("4"), QStringLiteral("new")});
    w.list->InsertRow(1, {QStringLiteral("5")});
    // Three rows plus one added and one inserted make five, so index 4 is the last row.
    w.list->RemoveRow(4);
    w.list->setCellItalic(0, 1, true);
    w.list->setRowTag(0, 42);
    w.list->setCellType(2, 2, EditableList::Type::Normal);
    EXPECT_TRUE(w.take().isEmpty());
    // A write to the cell being edited does not end the edit, and an untouched editor
    // does not overwrite it.
    w.clickCell(0, 2);
    w.take();
    // The cell now holds more digits than the open editor shows. Return must not write the "2.67"
    // back, or the finer value would be lost without the user having typed anything.
    w.list->setCell(0, 2, QStringLiteral("2.6712"));
    EXPECT_EQ(w.list->activeEditor()->text(), QStringLiteral("2.67"));
    ListWindow::key(Qt::Key_Return);
    EXPECT_EQ(w.take(), QStringList());
    EXPECT_EQ(w.list->Cell(0, 2), QStringLiteral("2.6712"));
}

TEST(EditableListEdit, ListButtonsCommitBeforeTheirActionAndLeaveTheFocus)
{
    ListWindow w;
    prepareListButton(w.button);
    QObject::connect(w.button, &QPushButton::clicked, [&] { w.events << QStringLiteral("Action"); });
    w.clickCell(1, 1);
    ListWindow::type(QStringLiteral("ore"));
    w.take();
    QTest::mouseClick(w.button, Qt::LeftButton);
    // The button takes no focus, so the edit does not end by a focus change here; the commit must
    // still come before the clicked handler, which then finds "ore" in the cell.
    EXPECT_EQ(w.take(), (QStringList{"CellLostFocus 1 1 ore", "Action"}));
    EXPECT_TRUE(w.list->hasFocus());
    EXPECT_EQ(w.button->focusPolicy(), Qt::NoFocus);
}

TEST(EditableListEdit, FocusEventsCountTheListAndItsEditorAsOne)
{
    ListWindow w;
    w.clickCell(0, 1);
    w.clickCell(1, 2);
    ListWindow::key(Qt::Key_Return);
    w.clickCell(2, 1);
    w.field->setFocus();
    const QStringList events = w.take();
    // count() compares whole entries, so "CellGotFocus 0 1" does not add to the number, as it
    // would with filter().
    EXPECT_EQ(events.count(QStringLiteral("GotFocus")), 1);
    EXPECT_EQ(events.count(QStringLiteral("LostFocus")), 1);
    EXPECT_EQ(events.last(), QStringLiteral("LostFocus"));
}

TEST(EditableListEdit, KeyDownComesFirstWhileNoCellIsEdited)
{
    ListWindow w;
    QStringList keys;
    w.list->KeyDown = [&](const ListKey& key) {
        keys << key.key;
        return key.code() >= 32 && !key.key.at(0).isDigit(); // letters, not arrows
    };
    // Column 0 is plain, so the click selects the row and gives the list the focus without an
    // editor, the state in which KeyDown is asked.
    w.clickCell(0, 0);
    ASSERT_EQ(w.list->ListIndex(), 0);
    ASSERT_TRUE(w.list->hasFocus());
    ListWindow::key(Qt::Key_A);
    ListWindow::key(Qt::Key_Down); // code 31: left to the list, which moves the selection
    EXPECT_EQ(keys, (QStringList{"a", QString(QChar(31))}));
    EXPECT_EQ(w.list->ListIndex(), 1);
    // Once the handler returns true for Down as well, the list no longer moves its selection.
    w.list->KeyDown = [](const ListKey&) { return true; };
    ListWindow::key(Qt::Key_Down);
    EXPECT_EQ(w.list->ListIndex(), 1);
}

TEST(EditableListEdit, EditCellOpensOnlyEditableVisibleCells)
{
    ListWindow w;
    w.list->EditCell(0, 0);
    EXPECT_FALSE(w.list->isEditing());
    w.list->EditCell(9, 1);
    EXPECT_FALSE(w.list->isEditing());
    // Width 0 hides column 1, and EditCell refuses it although its cells are editable. The calls
    // before fail for a plain column and for a row past the end.
    w.list->setColumnWidths(QStringLiteral("50%,0,50%"));
    w.list->EditCell(0, 1);
    EXPECT_FALSE(w.list->isEditing());
    w.list->EditCell(1, 2);
    EXPECT_TRUE(w.list->isEditing());
    // The editor takes the keyboard focus, and with it the list.
    EXPECT_EQ(w.take(), (QStringList{"Change 1", "GotFocus", "CellGotFocus 1 2"}));
}

TEST(EditableListEdit, CheckBoxCellsToggleByClickAndReportIt)
{
    ListWindow w;
    w.list->setColumnType(0, EditableList::Type::CheckBox);
    EXPECT_EQ(w.list->effectiveCellType(0, 0), EditableList::Type::CheckBox);
    // CellType gives the cell's own setting, which stays Default; effectiveCellType falls back to
    // the column's type.
    EXPECT_EQ(w.list->CellType(0, 0), EditableList::Type::Default);
    EXPECT_FALSE(w.list->CellCheck(0, 0));
    // The indicator sits at the left of the cell.
    const QRect cell = w.list->visualRect(w.list->model()->index(0, 0));
    bool toggled = false;
    // Clicks every 2 pixels from the left until one hits the indicator, whose exact place is not
    // assumed. It has to stop at the first hit, since a further click on the indicator would
    // toggle the box back.
    for (int x = cell.left() + 2; x < cell.left() + 30 && !toggled; x += 2) {
        QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, QPoint(x, cell.center().y()));
        toggled = w.list->CellCheck(0, 0);
    }
    EXPECT_TRUE(toggled);
    EXPECT_TRUE(w.take().contains(QStringLiteral("CellAction 0 0")));
    // A cell's own type overrides its column's.
    w.list->setCellType(1, 0, EditableList::Type::Editable);
    EXPECT_EQ(w.list->effectiveCellType(1, 0), EditableList::Type::Editable);
    w.clickCell(1, 0);
    EXPECT_TRUE(w.list->isEditing());
}

// The events that return nothing are signals: a receiver that went hears nothing more,
// while the others still hear them in their order.
TEST(EditableListEdit, AnEventsReceiverThatWentHearsNothingMore)
{
    ListWindow w;
    QStringList heard;
    // Serves as the context object of the three connections; Qt cuts them when it is destroyed, so
    // the lambdas need no disconnect of their own.
    auto gone = std::make_unique<QObject>();
    QObject::connect(w.list, &EditableList::CellLostFocus, gone.get(), [&](int r, int c) { heard << QStringLiteral("CellLostFocus %1 %2").arg(r).arg(c); });
    QObject::connect(w.list, &EditableList::LostFocus, gone.get(), [&] { heard << QStringLiteral("LostFocus"); });
    QObject::connect(w.list, &EditableList::Change, gone.get(), [&] { heard << QStringLiteral("Change"); });
    w.clickCell(0, 1);
    ListWindow::type(QStringLiteral("a"));
    ASSERT_EQ(heard, QStringList{"Change"});
    gone.reset();
    w.field->setFocus();
    // Selecting a row by code does raise Change, unlike the writes to cells, and does so even
    // while the focus is elsewhere.
    w.list->setListIndex(2);
    EXPECT_EQ(heard, QStringList{"Change"});
    EXPECT_EQ(w.take(), (QStringList{"GotFocus", "CellClick 0 1", "Change 0", "CellGotFocus 0 1", "CellLostFocus 0 1 a",
                            "LostFocus", "Change 2"}));
}

} // namespace
} // namespace veltrano
