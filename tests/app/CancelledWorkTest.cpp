// A user's long operation cancelled from its progress dialog, with the real windows: the model,
// the stations and the windows are shown as they were before it, the windows opened for it gone.
#include "ProgramFixture.h"

#include "app/App.h"
#include "app/Startup.h"

#include "data/DataWindow.h"
#include "data/MagneticsWindow.h"
#include "modelwindow/ModelTable.h"
#include "platform/EditableList.h"
#include "platform/LongWork.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <chrono>

using namespace veltrano;
using namespace veltrano::testing;
using namespace std::chrono_literals;

namespace {

QString example(const char* name)
{
    return QStringLiteral(VELTRANO_TEST_DATA "/../../examples/") + QLatin1String(name);
}

class CancelledWork : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        _Startup({});
        model = &ModelTable::instance();
    }
    void TearDown() override
    {
        LongWork::setDelays(delays);
        ProgramFixture::TearDown();
        _Shutdown();
        neighbours() = ModelTableNeighbours{};
    }
    // The next operation's progress dialog shows at once, and its Cancel is pressed at its first advance.
    void cancelNext()
    {
        LongWork::setDelays({0ms, 0ms});
        dialogs.progressAnswers.push_back([](int64_t, int64_t) { return false; });
    }
    // The View mark of Induced Magnetics turned as the user does, from the model window's menu.
    void toggle(bool ViewMarks::*mark)
    {
        mark == &ViewMarks::useInduced ? model->_ViewMagnetics_Action() : model->_ViewRemanentMag_Action();
    }
    QWidget* magnetic() const { return model->magneticWindow() ? model->magneticWindow()->window() : nullptr; }
    QWidget* gravity() const { return model->gravityWindow() ? model->gravityWindow()->window() : nullptr; }
    // What the user sees of the model and its windows.
    QStringList seen() const
    {
        QStringList s{model->titleText(), QString::number(model->document().bodies().ubound()),
            QString::number(model->document().view().useInduced), QString::number(model->document().view().useRemanent)};
        for (const QWidget* w : {gravity(), magnetic()})
            s << (w ? QStringLiteral("%1 %2").arg(w->windowTitle()).arg(w->isVisible()) : QStringLiteral("none"));
        for (const auto* w : {static_cast<const StationWindow*>(dynamic_cast<DataWindow*>(model->gravityWindow())),
                 static_cast<const StationWindow*>(dynamic_cast<MagneticsWindow*>(model->magneticWindow()))})
            if (w)
                s << w->RMSText()->text() << QString::number(w->DataListBox()->ListCount());
        return s;
    }

    ModelTable* model = nullptr;
    LongWork::Delays delays = LongWork::setDelays({2000ms, 2000ms});
};

} // namespace

// With the gravity stations open and the magnetic stations opened while Induced Magnetics is off,
// View > Induced Magnetics cancelled brought the model back but hid the magnetic window (Window >
// Magnetic Data then disabled). Every window is shown again as it was, after either View mark.
TEST_F(CancelledWork, ACancelledViewMarkShowsTheWindowsAsTheyWere)
{
    App::instance().openFile(example("basin-model.txt"));
    App::instance().openFile(example("basin-magnetics.txt"));
    ASSERT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
    ASSERT_NE(magnetic(), nullptr);
    ASSERT_TRUE(magnetic()->isVisible());
    ASSERT_FALSE(model->document().view().useInduced);
    const QStringList before = seen();
    for (bool ViewMarks::*mark : {&ViewMarks::useInduced, &ViewMarks::useRemanent}) {
        cancelNext();
        toggle(mark);
        EXPECT_EQ(seen(), before);
    }
    // Remanent Magnetics on, the only magnetic mark: turning it off hides the magnetic window;
    // cancelled, the window shows again.
    toggle(&ViewMarks::useRemanent);
    ASSERT_TRUE(model->document().view().useRemanent);
    const QStringList remanent = seen();
    cancelNext();
    toggle(&ViewMarks::useRemanent);
    EXPECT_EQ(seen(), remanent);
    toggle(&ViewMarks::useRemanent);
    EXPECT_FALSE(magnetic()->isVisible()) << "not cancelled, the View mark hides it";
}

// File > Open of a file whose stations need a window that is not open: cancelled, the window opened
// for them goes again, and the model the file held is not read either.
TEST_F(CancelledWork, ACancelledOpenLeavesNoWindowOpenedForIt)
{
    const QStringList before = seen();
    const OneBased<int32_t> frame = model->storedFrame(ModelTable::OtherWindow::Gravity);
    cancelNext();
    App::instance().openFile(example("basin-model.txt"));
    EXPECT_EQ(seen(), before);
    EXPECT_EQ(model->gravityWindow(), nullptr);
    EXPECT_EQ(model->storedFrame(ModelTable::OtherWindow::Gravity).storage(), frame.storage());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();

    App::instance().openFile(example("basin-model.txt"));
    const QStringList read = seen();
    cancelNext();
    App::instance().openFile(example("basin-magnetics.txt"));
    EXPECT_EQ(seen(), read);
    EXPECT_EQ(model->magneticWindow(), nullptr);
}
