/*
 * Runs the About command against a scripted modal box and checks the box's text, its size and what
 * closing it leads to. about() queues a script; when the command runs the box modally, the script
 * shows it, copies its labels and size into the fixture and hands it to the test's callback, which
 * closes it. The copies are what the expectations read, because the box is gone once about()
 * returns. A version has to be set before about() is called, since the label is filled for each
 * new box.
 */
#include "app/AboutWindow.h"

#include "app/App.h"
#include "app/DialogTestSupport.h"
#include "modelwindow/ModelTable.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

class AboutTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // The version belongs to the whole process, so it is put back in TearDown; otherwise one
        // test's version would leak into the next.
        savedVersion = QCoreApplication::applicationVersion();
    }
    void TearDown() override
    {
        QCoreApplication::setApplicationVersion(savedVersion);
        DialogTest::TearDown();
    }
    // Runs the About command; the user does what the script says with the box.
    void about(std::function<void(AboutWindow&)> user)
    {
        dialogs.modalAnswers.push_back([this, user](QDialog& dialog) {
            // A cast to a reference throws when the dialog is of another type, so a wrong dialog
            // fails the test here.
            auto& box = dynamic_cast<AboutWindow&>(dialog);
            box.show();
            shownVersion = box.StaticText2()->text();
            shownCredits = box.StaticText1()->text();
            shownSize = box.size();
            user(box);
            return 0;
        });
        App::instance().showAbout = [] { AboutWindow::showModal(); };
        App::instance()._AppleSorrelbyII_Action();
        // A deferred deletion normally waits for an event loop, and none runs here. Sending it by
        // hand lets existing() be checked as soon as about() returns.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString savedVersion;
    QString shownVersion;
    QString shownCredits;
    QSize shownSize;
};

} // namespace

TEST_F(AboutTest, ShowsTheVersionAndCreditsAndAClickClosesIt)
{
    QCoreApplication::setApplicationVersion("2.7.1");
    // Makes the model window first. Without it the same close would count as a quit, as in
    // ClosingWithoutAModelWindowQuits.
    ModelTable::instance();
    about([](AboutWindow& box) { QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(200, 100)); });
    EXPECT_EQ(shownVersion, "Veltrano 2.7.1");
    EXPECT_TRUE(shownCredits.contains("\n\n")) << "two paragraphs";
    EXPECT_EQ(shownSize, QSize(432, 125));
    EXPECT_EQ(AboutWindow::existing(), nullptr) << "closing destroys the box";
    EXPECT_EQ(quits, 0) << "the model window is visible";
    EXPECT_TRUE(ModelTable::instance().isVisible());
}

TEST_F(AboutTest, AClickOnALabelClosesItToo)
{
    ModelTable::instance();
    about([](AboutWindow& box) { QTest::mouseClick(box.StaticText1(), Qt::LeftButton); });
    EXPECT_EQ(AboutWindow::existing(), nullptr);
}

TEST_F(AboutTest, AnEmptyVersionLeavesTheLabelEmpty)
{
    QCoreApplication::setApplicationVersion("");
    ModelTable::instance();
    about([](AboutWindow& box) { box.close(); });
    EXPECT_EQ(shownVersion, "");
}

// Each About command makes a new box, filled again.
TEST_F(AboutTest, EveryCommandMakesANewBox)
{
    ModelTable::instance();
    QCoreApplication::setApplicationVersion("1.0");
    about([](AboutWindow& box) { box.close(); });
    QCoreApplication::setApplicationVersion("1.1");
    about([](AboutWindow& box) { box.close(); });
    EXPECT_EQ(shownVersion, "Veltrano 1.1");
}

TEST_F(AboutTest, ClosingWithoutAModelWindowQuits)
{
    about([](AboutWindow& box) { box.close(); });
    EXPECT_EQ(quits, 1);
}

// With the model window hidden and only the help viewer left besides it,
// closing the box closes the model window, which ends the program.
TEST_F(AboutTest, ClosingWithAHiddenModelWindowLetsItDecide)
{
    ModelTable::instance().hide();
    about([](AboutWindow& box) { box.close(); });
    EXPECT_EQ(quits, 1) << "only the hidden model window was left";
}
