/*
 * Checks the shared question box: the two flags that hold the answer, its captions and layout, and
 * its place in the list of open windows. The box is one instance that is hidden when answered, so
 * its flags and captions are still there for the next question. ask() therefore sets the text and
 * captions each time, then runs the box modally while a script plays the user. The tests read ok
 * and no from the hidden instance afterwards.
 */
#include "app/DialogTestSupport.h"

#include "common/AlertWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

class AlertTest : public DialogTest {
protected:
    // Asks as the gravity data window does, answering with what the user does.
    void ask(std::function<void(AlertWindow&)> user)
    {
        dialogs.modalAnswers.push_back([user](QDialog& dialog) {
            auto& alert = dynamic_cast<AlertWindow&>(dialog);
            alert.show();
            user(alert);
            // Hands back whatever result the user's action left in the dialog, as a real modal run
            // would.
            return dialog.result();
        });
        AlertWindow::instance().StaticText1()->setText("Reset width of section window to data?");
        AlertWindow::instance().cancelButton()->setText("No");
        AlertWindow::instance().OKButton()->setText("Yes");
        AlertWindow::instance().ShowModalWithin(&parent);
    }
    QWidget parent;
};

} // namespace

TEST_F(AlertTest, TheFormAsCreated)
{
    // Has to come before the first instance() call, which makes the box; existing() only looks for
    // one.
    EXPECT_EQ(AlertWindow::existing(), nullptr);
    AlertWindow& alert = AlertWindow::instance();
    EXPECT_EQ(&AlertWindow::instance(), &alert);
    EXPECT_FALSE(alert.ok);
    EXPECT_FALSE(alert.no);
    EXPECT_EQ(alert.windowTitle(), "Alert");
    EXPECT_EQ(alert.size(), QSize(447, 124));
    EXPECT_EQ(alert.StaticText1()->text(), "Label:");
    EXPECT_EQ(alert.OKButton()->text(), "&OK");
    EXPECT_EQ(alert.cancelButton()->text(), "&Cancel");
    EXPECT_EQ(alert.NoButton()->text(), "&No");
    EXPECT_TRUE(alert.OKButton()->isDefault());
    EXPECT_EQ(alert.OKButton()->geometry(), QRect(324, 88, 103, 20));
    EXPECT_EQ(alert.cancelButton()->geometry(), QRect(198, 88, 114, 20));
    EXPECT_EQ(alert.NoButton()->geometry(), QRect(13, 88, 91, 20));
    EXPECT_TRUE(alert.NoButton()->isHidden());
    EXPECT_TRUE(alert.StaticText1()->font().bold());
}

TEST_F(AlertTest, EachButtonSetsBothAnswersAndHides)
{
    ask([](AlertWindow& a) { QTest::mouseClick(a.OKButton(), Qt::LeftButton); });
    EXPECT_TRUE(AlertWindow::instance().ok);
    EXPECT_FALSE(AlertWindow::instance().no);
    EXPECT_FALSE(AlertWindow::instance().isVisible());

    ask([](AlertWindow& a) { QTest::mouseClick(a.cancelButton(), Qt::LeftButton); });
    EXPECT_FALSE(AlertWindow::instance().ok) << "a previous Yes does not survive";
    EXPECT_FALSE(AlertWindow::instance().no);

    // Asked after a cancel that left both flags false, so a true in no can only come from this
    // click. The button starts hidden, so the script shows it before clicking.
    ask([](AlertWindow& a) {
        a.NoButton()->setVisible(true);
        QTest::mouseClick(a.NoButton(), Qt::LeftButton);
    });
    EXPECT_FALSE(AlertWindow::instance().ok);
    EXPECT_TRUE(AlertWindow::instance().no);
    EXPECT_EQ(dialogs.count("modal"), 3);
    EXPECT_EQ(dialogs.unscripted, 0);
}

TEST_F(AlertTest, ReturnAnswersYesAndEscapeAnswersNo)
{
    ask([](AlertWindow& a) { QTest::keyClick(&a, Qt::Key_Return); });
    EXPECT_TRUE(AlertWindow::instance().ok);
    EXPECT_FALSE(AlertWindow::instance().isVisible());
    // The Return before left ok true, so the false expected below shows that Escape writes the
    // flag.
    ask([](AlertWindow& a) { QTest::keyClick(&a, Qt::Key_Escape); });
    EXPECT_FALSE(AlertWindow::instance().ok);
    EXPECT_FALSE(AlertWindow::instance().no);
    EXPECT_FALSE(AlertWindow::instance().isVisible());
}

// Closing from the title bar after an earlier Yes must not read as Yes again.
TEST_F(AlertTest, TheTitleBarCloseAnswersNeither)
{
    ask([](AlertWindow& a) { QTest::mouseClick(a.OKButton(), Qt::LeftButton); });
    ASSERT_TRUE(AlertWindow::instance().ok);
    ask([](AlertWindow& a) { a.close(); });
    EXPECT_FALSE(AlertWindow::instance().ok);
    EXPECT_FALSE(AlertWindow::instance().no);
    EXPECT_FALSE(AlertWindow::instance().isVisible());
    EXPECT_NE(AlertWindow::existing(), nullptr) << "hidden, never destroyed";
}

// The captions and text the caller sets are what the user sees.
TEST_F(AlertTest, TheCallersWordsAreShown)
{
    QString seen;
    ask([&seen](AlertWindow& a) {
        seen = a.StaticText1()->text() + "|" + a.OKButton()->text() + "|" + a.cancelButton()->text();
        QTest::keyClick(&a, Qt::Key_Return);
    });
    EXPECT_EQ(seen, "Reset width of section window to data?|Yes|No");
}

// Listed while asking, not once answered: a hidden question box is no open window.
TEST_F(AlertTest, ListedOnlyWhileShown)
{
    // Starts false, so a script that never ran would fail the test. The list is asked inside the
    // script because the box leaves it once answered.
    bool listedWhileShown = false;
    int kind = -1;
    ask([&](AlertWindow& a) {
        listedWhileShown = WindowList::instance().contains(&a);
        kind = WindowList::instance().frameKind(&a);
        QTest::keyClick(&a, Qt::Key_Return);
    });
    EXPECT_TRUE(listedWhileShown);
    EXPECT_EQ(kind, MovableModalFrame);
    EXPECT_FALSE(WindowList::instance().contains(&AlertWindow::instance()));
}

TEST_F(AlertTest, EnlargingKeepsTheButtonsAtTheBottomEdges)
{
    AlertWindow& alert = AlertWindow::instance();
    alert.NoButton()->setVisible(true);
    alert.show();
    // The form is created 447 by 124, so this adds 100 across and 50 down. OK goes from 324, 88 to
    // 424, 138 and Cancel from 198 to 298, both keeping their distance from the right and bottom
    // edges. No stays at 13 and only moves down. The text grows instead: 521 wide leaves 13 on
    // both sides, and it ends at 14 + 113 = 127, which is 11 above the buttons.
    alert.resize(547, 174);
    EXPECT_EQ(alert.OKButton()->geometry(), QRect(424, 138, 103, 20));
    EXPECT_EQ(alert.cancelButton()->geometry(), QRect(298, 138, 114, 20));
    EXPECT_EQ(alert.NoButton()->geometry(), QRect(13, 138, 91, 20));
    EXPECT_EQ(alert.StaticText1()->geometry(), QRect(13, 14, 521, 113));
}
