// File > Open of long files, and what the user sees of a long open: the wait cursor at once, a
// refusal said once the progress dialog is gone, and what a cancelled read took given back to the
// system.
#include "app/AppFixture.h"

#include "common/Menus.h"
#include "modelwindow/ModelReadSupport.h"
#include "modelwindow/ModelTable.h"
#include "platform/LongWork.h"

#include "model/FreedMemory.h"

#include <QCursor>
#include <QGuiApplication>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

const QByteArray oneGravityStation = "NumberMeasurements,1\nGravity,10,0,1.5\n";
const QByteArray oneMagneticStation = "Magnetic,10,0,1,2,3\n";

// More than a megabyte of lines of another kind.
constexpr qsizetype kAMegabyte = qsizetype(1) << 20;
QByteArray pastTheHead(const QByteArray& line)
{
    QByteArray text;
    while (text.size() <= kAMegabyte)
        text += line;
    return text;
}

// Each time freed memory is given back, for one test.
struct TrimsWatched {
    explicit TrimsWatched(std::function<void()> watch) : before(watchFreedMemoryTrim(std::move(watch))) {}
    ~TrimsWatched() { watchFreedMemoryTrim(before); }
    TrimsWatched(const TrimsWatched&) = delete;
    TrimsWatched& operator=(const TrimsWatched&) = delete;
    std::function<void()> before;
};

class OpenLongFiles : public AppFixture {
protected:
    void openChosen(const QString& path)
    {
        dialogs.openAnswers.push_back(path);
        Menu::instance().item("FileOpenModel")->action()->trigger();
    }
};

} // namespace

// Every kind a long file holds is read, as from a short one, wherever it stands in the file: the
// stations after a long model (found by the model's read where no window of theirs is open to
// ask about), those after other lines.
TEST_F(OpenLongFiles, StationsFarIntoAFileAreRead)
{
    const QByteArray longModel = manyBodies(12000);
    ASSERT_GT(longModel.size(), kAMegabyte);
    const QString noData = "No model, gravity or magnetic data were found in this file: \"" + files.filePath("f.txt") + '"';
    const QStringList both = {"gravity.start", "gravity.OpenData f.txt", "magnetic.start", "magnetic.OpenData f.txt"};
    struct Case {
        const char* what;
        QByteArray content;
        int32_t bodies;
        QStringList calls;
        QStringList messages;
    };
    const Case cases[] = {
        {"a long model", longModel, 12000, {}, {}},
        {"a long model, then gravity and magnetic stations", longModel + oneGravityStation + oneMagneticStation, 12000, both,
            {}},
        {"long gravity stations, then magnetic ones", pastTheHead("Gravity,1,0,2.5\n") + oneMagneticStation, 0, both, {}},
        {"magnetic stations past other lines", pastTheHead("Remark,another program's line\n") + oneMagneticStation, 0,
            {"magnetic.start", "magnetic.OpenData f.txt"}, {}},
        {"nothing in a long file", pastTheHead("Remark,another program's line\n"), 0, {}, {noData}},
    };
    for (const Case& c : cases) {
        start();
        callLog().clear();
        dialogs.calls.clear();
        openChosen(writeFile("f.txt", c.content));
        ModelTable& model = ModelTable::instance();
        EXPECT_EQ(model.document().bodies().ubound(), c.bodies) << c.what;
        EXPECT_EQ(model.titleText(), c.bodies > 0 ? "f.txt" : "Model Table") << c.what;
        EXPECT_EQ(callLog(), c.calls) << c.what;
        EXPECT_EQ(dialogs.messages(), c.messages) << c.what;
        deleteAllWindows();
        _Shutdown();
    }
}

// The user waits for the file from the moment it is chosen: the wait cursor shows at once, not
// after the half second an operation waits for it, and the progress dialog after its own delay.
TEST_F(OpenLongFiles, TheWaitCursorShowsAtOnce)
{
    start();
    const OperationDelays delays({std::chrono::hours(1), std::chrono::milliseconds(0)});
    std::optional<Qt::CursorShape> atFirstLook;
    dialogs.progressAnswers.push_back([&atFirstLook](int64_t, int64_t) {
        if (!atFirstLook)
            atFirstLook = QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        return true;
    });
    openChosen(writeFile("f.txt", manyBodies(3000)));
    ASSERT_TRUE(atFirstLook) << "the read looked at Cancel";
    EXPECT_EQ(*atFirstLook, Qt::BusyCursor) << "busy, the progress dialog showing";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the cursor comes back";
    EXPECT_EQ(ModelTable::instance().document().bodies().ubound(), 3000);
}

// A file whose first megabyte does not settle what it holds is looked through before anything is
// asked or read, as an operation of its own: the wait cursor at once, the progress dialog after
// its delay, and a Cancel there reads nothing and says nothing.
TEST_F(OpenLongFiles, ACancelWhileTheFileIsLookedThroughReadsNothing)
{
    start();
    const OperationDelays delays({std::chrono::hours(1), std::chrono::milliseconds(0)});
    std::optional<Qt::CursorShape> atFirstLook;
    dialogs.progressAnswers.push_back([&atFirstLook](int64_t, int64_t) {
        atFirstLook = QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        return false;
    });
    callLog().clear();
    openChosen(writeFile("f.txt", pastTheHead("# a comment line\n") + manyBodies(10) + oneGravityStation));
    ASSERT_TRUE(atFirstLook) << "the look through the file showed its progress";
    EXPECT_EQ(*atFirstLook, Qt::BusyCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the cursor comes back";
    ASSERT_EQ(dialogs.count("progress"), 1) << "nothing is read after the Cancel";
    EXPECT_EQ(dialogs.calls[1].text, "Reading the file…");
    EXPECT_EQ(ModelTable::instance().document().bodies().ubound(), 0);
    EXPECT_EQ(ModelTable::instance().titleText(), "Model Table");
    EXPECT_TRUE(callLog().isEmpty()) << callLog().join(", ").toStdString();
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// The look through a long file and its reads are one operation, one progress dialog for all of
// it, where nothing is to be asked; where something is, the look ends before the question, and
// the reads follow it in an operation of their own: no question comes over a progress dialog.
TEST_F(OpenLongFiles, TheLookThroughAFileAndItsReadsAreOneOperationWhereNothingIsAsked)
{
    const QByteArray file = pastTheHead("# a comment line\n") + manyBodies(3000);
    for (const bool unsaved : {false, true}) {
        SCOPED_TRACE(unsaved ? "an unsaved model" : "nothing unsaved");
        start();
        const OperationDelays delays({std::chrono::hours(1), std::chrono::milliseconds(0)});
        if (unsaved) {
            openChosen(writeFile("small.txt", manyBodies(2)));
            ModelTable::instance().document().setLabel(1, "Renamed");
        }
        ASSERT_EQ(ModelTable::instance().document().changed(), unsaved);
        dialogs.calls.clear();
        dialogs.buttonAnswers = {DialogButton::Alternate};
        openChosen(writeFile("f.txt", file));
        EXPECT_EQ(dialogs.count("threeButtons"), unsaved ? 1 : 0);
        EXPECT_EQ(dialogs.count("progress"), unsaved ? 2 : 1);
        for (const ScriptedDialogs::Call& call : dialogs.calls) {
            if (call.kind == "threeButtons") {
                EXPECT_FALSE(call.overProgress) << "asked over a progress dialog";
            }
        }
        EXPECT_EQ(ModelTable::instance().document().bodies().ubound(), 3000);
        EXPECT_TRUE(dialogs.messages().isEmpty());
        dialogs.buttonAnswers.clear();
        deleteAllWindows();
        _Shutdown();
    }
}

// A model file refused for its memory is said once the operation is over, its progress dialog
// gone; what the read took is not given back on the way to the message (the idle moment after
// gives it back), which comes as soon as the read stopped.
TEST_F(OpenLongFiles, ARefusalIsSaidOnceTheProgressDialogIsGoneWithNoPassOnItsWay)
{
    start();
    const OperationDelays delays({std::chrono::milliseconds(0), std::chrono::milliseconds(0)});
    // A thousand bodies fit: the read looks at Cancel (after 4,096 lines) before it passes them.
    StationLoad fits;
    fits.bodies = 1000;
    fits.vertices = 4000;
    const MemoryAllowed allowed(bodyBytes(fits) + calculatedValueBytes(fits));
    struct Trim {
        qsizetype messages;
        bool overProgress;
    };
    std::vector<Trim> trims;
    const TrimsWatched watched(
        [this, &trims] { trims.push_back({dialogs.messages().size(), dialogs.calls.showingProgress()}); });
    openChosen(writeFile("f.txt", manyBodies(2000)));

    ASSERT_EQ(dialogs.count("progress"), 1) << "the read's progress dialog showed";
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains(" was refused: 1001 bodies of 4000 vertices"))
        << dialogs.messages()[0].toStdString();
    for (const ScriptedDialogs::Call& call : dialogs.calls) {
        if (call.kind == "message") {
            EXPECT_FALSE(call.overProgress) << "said over the progress dialog";
        }
    }
    EXPECT_EQ(trims.size(), 0u) << "no pass on the way to the message";
    EXPECT_EQ(ModelTable::instance().document().bodies().ubound(), 0);
}

// A read cancelled gives back what it made, once its dialog is gone and the model put back.
TEST_F(OpenLongFiles, ACancelledReadGivesBackWhatItMadeOnceItsDialogIsGone)
{
    start();
    const OperationDelays delays({std::chrono::milliseconds(0), std::chrono::milliseconds(0)});
    struct Trim {
        int32_t bodies;
        bool overProgress;
    };
    std::vector<Trim> trims;
    const TrimsWatched watched([this, &trims] {
        trims.push_back({ModelTable::instance().document().bodies().ubound(), dialogs.calls.showingProgress()});
    });
    int looks = 0;
    dialogs.progressAnswers.push_back([&looks](int64_t, int64_t) { return ++looks < 3; });
    openChosen(writeFile("f.txt", manyBodies(3000)));
    EXPECT_EQ(looks, 3);
    ASSERT_EQ(trims.size(), 1u);
    EXPECT_FALSE(trims[0].overProgress);
    EXPECT_EQ(trims[0].bodies, 0) << "the model is put back first";
    EXPECT_EQ(ModelTable::instance().titleText(), "Model Table");
    EXPECT_TRUE(dialogs.messages().isEmpty());
}
