#include "platform/Dialogs.h"
#include "platform/PageSetup.h"
#include "platform/QtDialogs.h"
#include "platform/ScriptedDialogs.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QPageLayout>
#include <QPrinter>

#include <gtest/gtest.h>

#include <functional>

using namespace veltrano;

TEST(Dialogs, AScopeInstallsTheFakeAndPutsBackThePreviousOne)
{
    Dialogs* real = &dialogs();
    {
        ScriptedDialogs fake;
        // Declared after the fake, so it is destroyed first: the previous dialogs are back before
        // the fake they replaced goes away.
        DialogsScope scope(fake);
        EXPECT_EQ(&dialogs(), &fake);
        dialogs().message(nullptr, "Error reading this file.  Sorry.");
        EXPECT_EQ(fake.messages(), QStringList({"Error reading this file.  Sorry."}));
    }
    EXPECT_EQ(&dialogs(), real);
}

TEST(Dialogs, ScriptedAnswersAreUsedInOrderAndMissingOnesCancel)
{
    ScriptedDialogs fake;
    // One entry per list serves one call. The second call of each kind finds its list used up and
    // gets the cancelled answer: an empty path, Cancel or no colour.
    fake.openAnswers = {"/tmp/a.txt"};
    fake.buttonAnswers = {DialogButton::Alternate};
    fake.colorAnswers = {QColor(Qt::red)};
    EXPECT_EQ(fake.openFile(nullptr, "text/plain (*.txt)"), "/tmp/a.txt");
    EXPECT_EQ(fake.openFile(nullptr, "text/plain (*.txt)"), "");
    EXPECT_EQ(fake.threeButtons(nullptr, "Save changes?", "", "Save", "Don't Save", "Cancel"),
        DialogButton::Alternate);
    EXPECT_EQ(fake.threeButtons(nullptr, "Save changes?", "", "Save", "Don't Save", "Cancel"), DialogButton::Cancel);
    EXPECT_EQ(fake.pickColor(nullptr, Qt::black, "Colour"), QColor(Qt::red));
    EXPECT_FALSE(fake.pickColor(nullptr, Qt::black, "Colour").has_value());
    EXPECT_EQ(fake.saveFile(nullptr, "Untitled", "application/text (*.txt)"), "");
    // The second openFile, threeButtons and pickColor calls, plus the one saveFile call, which had
    // no answer at all.
    EXPECT_EQ(fake.unscripted, 4);
    EXPECT_EQ(fake.count("openFile"), 2);
}

TEST(Dialogs, AModalRunIsScriptedAndNeverShowsTheDialog)
{
    ScriptedDialogs fake;
    QDialog dialog;
    // The scripted step receives the dialog itself, so it can fill it in as a user would; the int
    // it returns becomes the result of runModal.
    fake.modalAnswers.push_back([](QDialog& d) {
        d.setWindowTitle("answered");
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(fake.runModal(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.windowTitle(), "answered");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(fake.runModal(dialog), QDialog::Rejected);
    EXPECT_EQ(fake.unscripted, 1);
    EXPECT_EQ(fake.count("modal"), 2);
}

TEST(Dialogs, AMessageOrUnansweredQuestionTheTestNeverLookedAtIsReported)
{
    QStringList reported;
    // The handler holds a reference to the local list, so the previous one must be put back before
    // this test ends, but only after both fakes are gone.
    auto previous = ScriptedDialogs::setUnseenHandler([&](const QString& what) { reported << what; });
    {
        ScriptedDialogs fake;
        fake.message(nullptr, "seen");
        // Reading messages() is what marks "seen" as looked at; the message sent after this read
        // still counts as unseen.
        EXPECT_EQ(fake.messages(), QStringList{"seen"});
        fake.buttonAnswers.push_back(DialogButton::Action);
        fake.threeButtons(nullptr, "answered", "", "", "", "");
        fake.message(nullptr, "swallowed failure");
        fake.saveFile(nullptr, "unanswered.txt", "");
    }
    {
        ScriptedDialogs fake;
        fake.message(nullptr, "dropped");
        // Emptying the call record is not looking at it: "dropped" is still reported.
        fake.calls.clear();
    }
    ScriptedDialogs::setUnseenHandler(std::move(previous));
    // Stops here on a wrong size, as the lines below index the list.
    ASSERT_EQ(reported.size(), 3) << reported.join("\n").toStdString();
    EXPECT_TRUE(reported[0].contains("swallowed failure"));
    EXPECT_TRUE(reported[1].contains("unanswered.txt"));
    EXPECT_TRUE(reported[2].contains("dropped"));
}

TEST(PageSetup, TheSetupStringRoundTripsAndNonsenseIsRefused)
{
    QPrinter printer;
    // Four different margins, so that two swapped sides would show.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(10, 20, 30, 40),
        QPageLayout::Point));
    QString setup = pageSetupString(printer);

    QPrinter other;
    ASSERT_TRUE(loadPageSetupString(other, setup));
    EXPECT_EQ(other.pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(other.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(other.pageLayout().margins(QPageLayout::Point), QMarginsF(10, 20, 30, 40));
    EXPECT_EQ(pageSetupString(other), setup);

    EXPECT_FALSE(loadPageSetupString(other, "size=Nothing;margins=1,2,3,4"));
    EXPECT_FALSE(loadPageSetupString(other, ""));
    // The refused strings left the printer's layout as it was.
    EXPECT_EQ(pageSetupString(other), setup);
}

TEST(Dialogs, TheThreeButtonPromptAnswersCancelToEscapeAndItsCloseBox)
{
    auto ask = [](const std::function<void(QMessageBox&)>& user) {
        QMessageBox box;
        QtDialogs::setUpThreeButtons(box, "Save changes?", "Or lose them.", "&Save", "&Don't Save", "&Cancel");
        box.show();
        user(box);
        return QtDialogs::answerOf(box);
    };
    auto click = [](const char* caption) {
        return [caption](QMessageBox& box) {
            // Captions are compared with their ampersand, which text() keeps.
            for (QAbstractButton* b : box.buttons())
                if (b->text() == QLatin1String(caption))
                    b->click();
        };
    };
    EXPECT_EQ(ask(click("&Save")), DialogButton::Action);
    EXPECT_EQ(ask(click("&Don't Save")), DialogButton::Alternate);
    EXPECT_EQ(ask(click("&Cancel")), DialogButton::Cancel);
    EXPECT_EQ(ask([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }), DialogButton::Cancel);
    EXPECT_EQ(ask([](QMessageBox& box) { box.close(); }), DialogButton::Cancel);
    EXPECT_EQ(ask([](QMessageBox&) {}), DialogButton::Cancel) << "no answer at all";
}
