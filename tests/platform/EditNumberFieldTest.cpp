#include "platform/EditNumberField.h"

#include "platform/KeyCodes.h"

#include <QFontMetrics>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

using namespace veltrano;

namespace {

QString ch(int code)
{
    return QString(QChar(code));
}

// Sends one key press as the keyboard would and tells whether the field consumed it.
bool press(QWidget& field, int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    event.setAccepted(false);
    QApplication::sendEvent(&field, &event);
    return event.isAccepted();
}

} // namespace

// The filter alone, key by key: true means the key is consumed.
TEST(EditNumberField, FilterTable)
{
    struct Case {
        QString key;
        bool consumed;
    };
    const Case cases[] = {
        {"5", false}, {"0", false}, {"9", false}, {"-", false}, {".", false},
        {ch(KeyCode::Left), false}, {ch(KeyCode::Right), false}, {ch(KeyCode::Up), false}, {ch(KeyCode::Down), false},
        {ch(KeyCode::Backspace), false}, {ch(KeyCode::Tab), false}, {ch(KeyCode::Return), false},
        {ch(KeyCode::Enter), false}, {ch(KeyCode::Home), false}, {ch(19), false}, {"", false},
        {ch(20), true}, {ch(KeyCode::Escape), true}, {ch(KeyCode::Delete), true},
        // The exponent, the plus sign and the decimal comma reach the text, where the commit
        // reads the whole of it: "0,25" is refused there instead of becoming "025" here.
        {"e", false}, {"E", false}, {"+", false}, {",", false},
        {"a", true}, {" ", true}, {"/", true}, {";", true},
        {QString::fromUtf8("\xc3\xa9"), true}, {QString::fromUtf8("\xe2\x88\x92"), true}, // é, the minus sign U+2212
    };
    EditNumberField field;
    for (const Case& c : cases)
        EXPECT_EQ(field.Event_KeyDown(c.key), c.consumed) << "key code " << keyCode(c.key);
}

// What the keyboard's keys become before the filter sees them.
TEST(EditNumberField, KeysAsTheFilterSeesThem)
{
    struct Case {
        int qtKey;
        QString text;
        int code;
    };
    const Case cases[] = {
        {Qt::Key_Left, "", KeyCode::Left}, {Qt::Key_Right, "", KeyCode::Right}, {Qt::Key_Up, "", KeyCode::Up},
        {Qt::Key_Down, "", KeyCode::Down}, {Qt::Key_Backspace, "\b", KeyCode::Backspace},
        {Qt::Key_Tab, "\t", KeyCode::Tab}, {Qt::Key_Backtab, "", KeyCode::Tab},
        {Qt::Key_Return, "\r", KeyCode::Return}, {Qt::Key_Enter, "\r", KeyCode::Return},
        {Qt::Key_Escape, "\x1b", KeyCode::Escape}, {Qt::Key_Delete, "\x7f", KeyCode::Delete},
        {Qt::Key_Home, "", KeyCode::Home}, {Qt::Key_End, "", KeyCode::End}, {Qt::Key_PageDown, "", KeyCode::PageDown},
        {Qt::Key_F5, "", KeyCode::FunctionKey}, {Qt::Key_7, "7", '7'}, {Qt::Key_A, "a", 'a'},
        {Qt::Key_Shift, "", 0},
    };
    for (const Case& c : cases) {
        QKeyEvent event(QEvent::KeyPress, c.qtKey, Qt::NoModifier, c.text);
        EXPECT_EQ(keyCode(keyText(event)), c.code) << "Qt key " << c.qtKey;
    }
    // A shortcut is its letter, never the control character the system types
    // for it (Ctrl+M would read as Return, Ctrl+L as code 12).
    QKeyEvent ctrlM(QEvent::KeyPress, Qt::Key_M, Qt::ControlModifier, "\r");
    EXPECT_EQ(keyText(ctrlM), "m");
    QKeyEvent metaL(QEvent::KeyPress, Qt::Key_L, Qt::MetaModifier, "\x0c");
    EXPECT_EQ(keyText(metaL), "l");
}

TEST(EditNumberField, TypingKeepsOnlyWhatCanMakeANumber)
{
    EditNumberField field;
    QTest::keyClicks(&field, "-1a2.5e+3, x");
    EXPECT_EQ(field.text(), "-12.5e+3,");
    // Several signs or points are not the filter's business: the commit refuses the whole text.
    QTest::keyClicks(&field, "--..");
    EXPECT_EQ(field.text(), "-12.5e+3,--..");
    field.clear();
    QTest::keyClicks(&field, "0,25");
    EXPECT_EQ(field.text(), "0,25") << "no character of a number written with a comma is lost";
}

TEST(EditNumberField, EditingKeysActAsInAPlainField)
{
    EditNumberField field;
    field.setText("1234");
    field.setCursorPosition(4);
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), "123");
    QTest::keyClick(&field, Qt::Key_Left);
    QTest::keyClick(&field, Qt::Key_Left);
    EXPECT_EQ(field.cursorPosition(), 1);
    QTest::keyClick(&field, Qt::Key_9);
    EXPECT_EQ(field.text(), "1923");
    // Escape and forward Delete do nothing.
    EXPECT_TRUE(press(field, Qt::Key_Delete, "\x7f"));
    EXPECT_TRUE(press(field, Qt::Key_Escape, "\x1b"));
    EXPECT_EQ(field.text(), "1923");
    EXPECT_EQ(field.cursorPosition(), 2);
}

// Shortcuts with Ctrl (or Meta) are never filtered, so copy, cut, paste and
// undo work; a pasted text is not tested, as the filter sees keys only.
TEST(EditNumberField, ShortcutsPassUnfiltered)
{
    EditNumberField field;
    field.setText("42.5");
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(field.selectedText(), "42.5");
    QTest::keyClick(&field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "42.5");
    QTest::keyClick(&field, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(field.text(), "");
    QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field.text(), "42.5");
    QApplication::clipboard()->setText("7,5");
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field.text(), "7,5");
    // A letter with Meta is a shortcut too, never typed text.
    press(field, Qt::Key_B, "b", Qt::MetaModifier);
    EXPECT_EQ(field.text(), "7,5");
}

// The owner hears every key first; its true consumes the key, digits included.
TEST(EditNumberField, TheOwnerHearsEveryKeyFirst)
{
    EditNumberField field;
    QStringList heard;
    field.KeyDown = [&heard](const QString& key) {
        heard << key;
        return key == "7" || keyCode(key) == KeyCode::Return;
    };
    int returns = 0;
    QObject::connect(&field, &QLineEdit::returnPressed, [&returns] { ++returns; });
    QTest::keyClicks(&field, "17x8");
    EXPECT_EQ(field.text(), "18");
    EXPECT_EQ(heard, QStringList({"1", "7", "x", "8"}));
    heard.clear();
    QTest::keyClick(&field, Qt::Key_Return);
    QTest::keyClick(&field, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(heard, QStringList({ch(13), ch(13)}));
    EXPECT_EQ(returns, 0) << "the owner consumed both";
    // An owner that declines leaves Return (and the keypad's Enter) to the field.
    field.KeyDown = [](const QString&) { return false; };
    QTest::keyClick(&field, Qt::Key_Return);
    QTest::keyClick(&field, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(returns, 2);
}

TEST(EditNumberField, TabbingInSelectsTheWholeText)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new EditNumberField;
    auto* second = new EditNumberField;
    layout->addWidget(first);
    layout->addWidget(second);
    second->setText("1500");
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_TRUE(second->hasFocus());
    EXPECT_EQ(second->selectedText(), "1500");
    QTest::keyClick(second, Qt::Key_2);
    EXPECT_EQ(second->text(), "2");
    // A click into the field selects the whole text as well.
    first->setText("-3.25");
    QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, QPoint(3, first->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(first->selectedText(), "-3.25");
}

// A focus loss to a popup is no commit, and the focus that comes back from it selects nothing:
// the edit goes on where it was.
TEST(EditNumberField, APopupNeitherCommitsNorSelects)
{
    QFocusEvent popupOut(QEvent::FocusOut, Qt::PopupFocusReason);
    QFocusEvent tabOut(QEvent::FocusOut, Qt::TabFocusReason);
    QFocusEvent popupIn(QEvent::FocusIn, Qt::PopupFocusReason);
    EXPECT_FALSE(commitsFieldText(popupOut));
    EXPECT_TRUE(commitsFieldText(tabOut));
    EXPECT_FALSE(commitsFieldText(popupIn));
    EditNumberField field;
    field.setText("1234");
    field.setCursorPosition(2);
    QApplication::sendEvent(&field, &popupIn);
    EXPECT_EQ(field.selectedText(), QString());
    EXPECT_EQ(field.cursorPosition(), 2);
}

// "77156750215": a long number given to a field showed its last digits. A number given to a field
// too narrow for it shows from its first character, cut to the digits that fit (its sign and
// exponent kept), again whenever the field's width changes; left as given it stands for the whole
// number, while a text the user typed is never cut.
TEST(EditNumberField, AGivenNumberTooWideForTheFieldShowsItsStartCutToFit)
{
    QWidget window;
    window.resize(500, 40);
    auto* shownField = new EditNumberField(&window);
    EditNumberField& field = *shownField;
    field.resize(200, 24);
    window.show();
    const QFontMetrics metrics = field.fontMetrics();
    const int frame = field.width() - fieldTextRoom(field);
    auto holding = [&](const char* text) { field.resize(metrics.horizontalAdvance(QString(text)) + frame, 24); };

    holding("43.23958");
    giveFieldText(field, QStringLiteral("43.239577156750215"));
    EXPECT_EQ(field.text(), "43.23958");
    EXPECT_EQ(field.cursorPosition(), 0);
    EXPECT_TRUE(showsGivenText(field));
    holding("43.2395772");
    EXPECT_EQ(field.text(), "43.2395772") << "a wider field shows more of it";
    EXPECT_TRUE(showsGivenText(field));
    field.resize(400, 24);
    EXPECT_EQ(field.text(), "43.239577156750215");

    holding("-1.2346E+300");
    giveFieldText(field, QStringLiteral("-1.2345678901234567e+300"));
    EXPECT_EQ(field.text(), "-1.2346E+300");
    holding("-1E+300");
    EXPECT_EQ(field.text(), "-1E+300");
    holding("1.00E+12");
    giveFieldText(field, QStringLiteral("1000000000000"));
    EXPECT_EQ(field.text(), "1E+12") << "a whole number's digits up to its last that is not 0";

    // Typed text is the user's: no width cuts it.
    field.setText(QStringLiteral("123456789012345"));
    EXPECT_FALSE(showsGivenText(field));
    holding("1");
    EXPECT_EQ(field.text(), "123456789012345");
}

// A field given "1.23" for a value of more digits stands for that value while nothing is typed
// into it: the text typed again, even as it was, or pasted, is the user's number.
TEST(EditNumberField, AGivenTextStandsForTheValueGivenUntilSomethingIsTyped)
{
    struct Case {
        const char* what;
        std::function<void(EditNumberField&)> act;
        bool given;
    };
    const Case cases[] = {
        {"the caret moved only", [](EditNumberField& f) { QTest::keyClick(&f, Qt::Key_End); }, true},
        {"the text set by the program", [](EditNumberField& f) { f.setText(QStringLiteral("1.23")); }, true},
        {"typed and undone",
            [](EditNumberField& f) {
                QTest::keyClicks(&f, QStringLiteral("9"));
                QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier);
            },
            true},
        {"typed as it shows", [](EditNumberField& f) { QTest::keyClicks(&f, QStringLiteral("1.23")); }, false},
        {"typed and taken back",
            [](EditNumberField& f) {
                QTest::keyClick(&f, Qt::Key_End);
                QTest::keyClicks(&f, QStringLiteral("4"));
                QTest::keyClick(&f, Qt::Key_Backspace);
            },
            false},
        {"pasted as it shows",
            [](EditNumberField& f) {
                QGuiApplication::clipboard()->setText(QStringLiteral("1.23"));
                f.paste();
            },
            false},
    };
    QWidget window;
    window.resize(300, 40);
    auto* shownField = new EditNumberField(&window);
    window.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        giveFieldText(*shownField, QStringLiteral("1.23"));
        shownField->setFocus();
        shownField->selectAll();
        c.act(*shownField);
        EXPECT_EQ(shownField->text(), QStringLiteral("1.23"));
        EXPECT_EQ(showsGivenText(*shownField), c.given);
    }
}
