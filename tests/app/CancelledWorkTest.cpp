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
#include "platform/WindowList.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <vector>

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

// Every window as the user sees it, by its kind: its title, unsaved mark and whether it is
// shown, every cell of its lists, and the texts of its entries and labels (shown or not).
QStringList everyWindow()
{
    std::vector<const QWidget*> windows;
    for (int w = 0; w < WindowList::instance().count(); ++w)
        windows.push_back(WindowList::instance().window(w));
    std::sort(windows.begin(), windows.end(), [](const QWidget* a, const QWidget* b) {
        return QString::fromLatin1(a->metaObject()->className()) < QString::fromLatin1(b->metaObject()->className());
    });
    QStringList seen;
    for (const QWidget* window : windows) {
        seen << QStringLiteral("%1 \"%2\" unsaved %3 shown %4")
                    .arg(QString::fromLatin1(window->metaObject()->className()), window->windowTitle())
                    .arg(window->isWindowModified())
                    .arg(window->isVisible());
        for (const EditableList* list : window->findChildren<EditableList*>()) {
            for (int r = 0; r < list->ListCount(); ++r) {
                QStringList row;
                for (int c = 0; c < list->ColumnCount(); ++c)
                    row << list->Cell(r, c);
                seen << row.join(QLatin1Char('|'));
            }
        }
        for (const QLineEdit* entry : window->findChildren<QLineEdit*>())
            seen << QStringLiteral("%1 %2").arg(entry->text()).arg(entry->isVisible());
        for (const QLabel* label : window->findChildren<QLabel*>())
            seen << QStringLiteral("%1 %2").arg(label->text()).arg(label->isVisible());
    }
    return seen;
}

// The first line in which two views of the windows differ, both ways, for a failure to say.
QString firstDifference(const QStringList& a, const QStringList& b)
{
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString x = i < a.size() ? a[i] : QStringLiteral("(none)");
        const QString y = i < b.size() ? b[i] : QStringLiteral("(none)");
        if (x != y)
            return QStringLiteral("line %1: \"%2\" against \"%3\"").arg(i).arg(x, y);
    }
    return {};
}

// Notes each window or part of one shown, hidden, titled or marked anew while the progress
// dialog offers Cancel: a change Cancel could no longer take back as the user sees it. Notes
// apart each window shown or hidden whenever it comes: a window Cancel hides on its way and
// shows again at its end has gone from the screen for a moment.
class ChangesWhileCancelOffered : public QObject {
public:
    explicit ChangesWhileCancelOffered(const ScriptedDialogs& dialogs) : dialogs_(dialogs)
    {
        qApp->installEventFilter(this);
    }
    ~ChangesWhileCancelOffered() override { qApp->removeEventFilter(this); }
    QStringList changes;
    QStringList windowsShownOrHidden;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        static const std::map<QEvent::Type, const char*> watchedKinds{{QEvent::Show, "shown"},
            {QEvent::Hide, "hidden"}, {QEvent::WindowTitleChange, "titled"}, {QEvent::ModifiedChange, "marked"}};
        const auto kind = watchedKinds.find(event->type());
        if (kind == watchedKinds.end() || !watched->isWidgetType())
            return false;
        const auto* widget = static_cast<const QWidget*>(watched);
        const QString change = QStringLiteral("%1 %2 of %3 \"%4\"")
                                   .arg(QString::fromLatin1(widget->metaObject()->className()), QLatin1String(kind->second),
                                       QString::fromLatin1(widget->window()->metaObject()->className()),
                                       widget->window()->windowTitle());
        if (dialogs_.cancelOffered())
            changes << change;
        if (widget->isWindow() && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
            windowsShownOrHidden << change;
        return false;
    }

private:
    const ScriptedDialogs& dialogs_;
};

// Cancel at each look of File > Open of `path` in turn, its first look first, until the read
// runs to its end without reaching the look: each time every window is as it was, and was so
// at every look before (nothing shows the read until it is done); no window changes while
// Cancel is offered, and none is hidden or shown on the way of a Cancel. Each Cancel is one step of the table returned: the dialog's text at that
// look. `before` is what each open answers first (Don't Save for an unsaved model).
QStringList cancelAtEveryLook(ScriptedDialogs& dialogs, const QString& path, const std::function<void()>& before)
{
    const QStringList shown = everyWindow();
    QStringList steps;
    ChangesWhileCancelOffered changes(dialogs);
    for (int n = 1;; ++n) {
        int looks = 0;
        QString changed;
        dialogs.progressAnswers.push_back([&](int64_t, int64_t) {
            ++looks;
            if (changed.isEmpty() && everyWindow() != shown)
                changed = QStringLiteral("at look %1, %2").arg(looks).arg(firstDifference(everyWindow(), shown));
            return looks < n;
        });
        before();
        const std::size_t calls = dialogs.calls.size();
        LongWork::setDelays({0ms, 0ms});
        App::instance().openFile(path);
        EXPECT_TRUE(changed.isEmpty()) << "a window changed before the read was done: " << changed.toStdString();
        EXPECT_TRUE(dialogs.progressAnswers.empty());
        EXPECT_TRUE(changes.changes.isEmpty()) << changes.changes.join('\n').toStdString();
        changes.changes.clear();
        if (looks < n)
            break;
        EXPECT_TRUE(changes.windowsShownOrHidden.isEmpty())
            << "Cancel at look " << n << ": " << changes.windowsShownOrHidden.join('\n').toStdString();
        changes.windowsShownOrHidden.clear();
        // The text the dialog said at the Cancel: its first, or the last it was given.
        QString text;
        for (std::size_t c = calls; c < dialogs.calls.size(); ++c)
            if (dialogs.calls[c].kind.startsWith(QLatin1String("progress")))
                text = dialogs.calls[c].text;
        steps << QStringLiteral("%1: %2").arg(n).arg(text);
        EXPECT_EQ(everyWindow(), shown) << "Cancel at look " << n << " (" << text.toStdString() << "): "
                                        << firstDifference(everyWindow(), shown).toStdString();
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
    }
    EXPECT_NE(everyWindow(), shown) << "the read ran to its end";
    return steps;
}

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
// for them goes again, never shown on the way, and the model the file held is not read either.
TEST_F(CancelledWork, ACancelledOpenLeavesNoWindowOpenedForIt)
{
    ChangesWhileCancelOffered changes(dialogs);
    const QStringList before = seen();
    const OneBased<int32_t> frame = model->storedFrame(ModelTable::OtherWindow::Gravity);
    cancelNext();
    App::instance().openFile(example("basin-model.txt"));
    EXPECT_EQ(seen(), before);
    EXPECT_EQ(model->gravityWindow(), nullptr);
    EXPECT_EQ(model->storedFrame(ModelTable::OtherWindow::Gravity).storage(), frame.storage());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
    EXPECT_TRUE(changes.windowsShownOrHidden.isEmpty()) << changes.windowsShownOrHidden.join('\n').toStdString();

    App::instance().openFile(example("basin-model.txt"));
    ASSERT_NE(model->gravityWindow(), nullptr);
    EXPECT_TRUE(model->gravityWindow()->window()->isVisible()) << "read to its end, the window opened for it shows";
    const QStringList read = seen();
    changes.windowsShownOrHidden.clear();
    cancelNext();
    App::instance().openFile(example("basin-magnetics.txt"));
    EXPECT_EQ(seen(), read);
    EXPECT_EQ(model->magneticWindow(), nullptr);
    EXPECT_TRUE(changes.windowsShownOrHidden.isEmpty()) << changes.windowsShownOrHidden.join('\n').toStdString();
}

// A file that holds a model, gravity stations and magnetic stations, opened over the examples
// with the model unsaved: Cancel at the last look, while the magnetic stations of the file were
// computed, left the gravity data window titled with the file (its stations read already). At
// every look, its first to its last, Cancel leaves every window's title, lists, entries and
// unsaved mark as they were.
TEST_F(CancelledWork, CancelAtEachLookOfAModelAndStationsFileLeavesEveryWindowAsItWas)
{
    App::instance().openFile(example("basin-model.txt"));
    App::instance().openFile(example("basin-magnetics.txt"));
    ASSERT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
    model->document().setLabel(1, "Renamed fill");
    ASSERT_TRUE(model->document().changed());
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("line-survey.txt"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray text = "LeftEdge,-500\nRightEdge,4500\nBottom,1500\nProfileAzimuth,0\nLatitude,35\n"
                          "Body,Sill,0.2,0.003,4,0.001,10,40\nX,500,Z,-300\nX,3500,Z,-350\nX,3500,Z,-500\nX,500,Z,-450\n"
                          "Color,90,160,90\n"
                          "Body,Plug,-0.1,0,3,0,0,0\nX,1500,Z,-20\nX,2100,Z,-20\nX,1800,Z,-900\nColor,200,200,60\n"
                          "NumberMeasurements,25\n";
        for (int k = 0; k < 25; ++k)
            text += "Gravity," + QByteArray::number(-400 + 200 * k) + ",0," + QByteArray::number(0.37 * k - 2.5) + ",0.1\n";
        text += "NumberMeasurements,7\n";
        for (int k = 0; k < 7; ++k)
            text += "Magnetic," + QByteArray::number(300 * k) + ",0," + QByteArray::number(5 * k) + ",-9999,-9999\n";
        f.write(text);
    }
    const QStringList steps = cancelAtEveryLook(dialogs, path, [this] {
        // Asked to save the model first: Don't Save.
        dialogs.buttonAnswers.push_back(DialogButton::Alternate);
    });
    // The model's lines, the stations open computing the bodies read, the stations of the file
    // computing them, and the last look before the windows show the read.
    EXPECT_GE(steps.size(), 6) << steps.join('\n').toStdString();
    EXPECT_TRUE(steps.join('\n').contains(QStringLiteral("Reading the model"))) << steps.join('\n').toStdString();
    EXPECT_EQ(gravity()->windowTitle(), QStringLiteral("line-survey.txt[*]"));
    EXPECT_EQ(magnetic()->windowTitle(), QStringLiteral("line-survey.txt[*]"));
    EXPECT_EQ(model->document().gravityStations()->ubound(), 25);
    EXPECT_EQ(model->document().magneticStations()->ubound(), 7);
}

// A read of many bodies over the examples, the magnetic data window shown while no magnetic
// View mark is on: Cancel pressed late was not honoured, the magnetic data window hidden (the
// field read shows the marks) while the dialog still offered Cancel. Then Cancel hid the magnetic
// data window as it put the model back (its View marks shown again) and showed it again at its
// end: gone from the screen for a moment. Cancel is honoured at every look, its last too, no
// window changes while it is offered, and none is hidden on the way of a Cancel.
TEST_F(CancelledWork, CancelAtTheLastLookOfABigReadIsHonouredAndNoWindowChangesBefore)
{
    App::instance().openFile(example("basin-model.txt"));
    App::instance().openFile(example("basin-magnetics.txt"));
    ASSERT_TRUE(magnetic()->isVisible());
    ASSERT_FALSE(model->document().view().useInduced || model->document().view().useRemanent);
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("many-bodies.txt"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray text = "LeftEdge,0\nRightEdge,10000\nBottom,4000\nProfileAzimuth,0\nLatitude,35\n";
        for (int b = 0; b < 3000; ++b) {
            const QByteArray x = QByteArray::number(3 * b + 1);
            const QByteArray right = QByteArray::number(3 * b + 2.5);
            text += "Body,B" + QByteArray::number(b) + ",0.1,0.001,3,0,0,0\nX," + x + ",Z,-100\nX," + right
                + ",Z,-100\nX," + x + ",Z,-200\nColor,10,20,30\n";
        }
        f.write(text);
    }
    const QStringList steps = cancelAtEveryLook(dialogs, path, [] {});
    EXPECT_GE(steps.size(), 4) << steps.join('\n').toStdString();
    EXPECT_EQ(model->document().bodies().ubound(), 3000);
    EXPECT_FALSE(magnetic()->isVisible()) << "done, the read shows the View marks";
}
