// One user's action over the real windows of a model is one edit of its document: its views
// hear editDone once, and a change put back is told once, after the views show it put back.
#include "ViewsFollow.h"

#include "app/App.h"
#include "app/Startup.h"
#include "data/DataWindow.h"
#include "data/MagneticsWindow.h"
#include "modelwindow/ModelTable.h"
#include "platform/EditNumberField.h"
#include "platform/EditableList.h"
#include "platform/LongWork.h"
#include "platform/UnixButton.h"
#include "section/BodyProperties.h"
#include "section/SectionWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cctype>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

using namespace veltrano;
using namespace veltrano::testing;
using namespace std::chrono_literals;

namespace {

// Counts the ends of the document's edits, and how many messages had been shown at each.
class EditCounter : public DocumentListener {
public:
    explicit EditCounter(const ScriptedDialogs& dialogs) : dialogs_(dialogs) {}
    // Storing the message count tells two things at once: the length of the list is the number of
    // edits, and a 0 in it means that the edit ended before a message came up.
    void editDone() override { messagesAtEachEnd.push_back(dialogs_.messages().size()); }
    std::vector<qsizetype> messagesAtEachEnd;

private:
    // Held by reference, so the dialogs must outlive the counter; a copy would not see messages
    // shown later.
    const ScriptedDialogs& dialogs_;
};

// What the user does: made ready (not counted), then done.
struct Action {
    const char* name;
    std::function<void(Program&)> ready;
    std::function<void(Program&)> act;
};

// `buttons` is the state after the event, as Qt defines it: the left button while pressed or
// moving, none at the release. sendEvent delivers at once, so the canvas has handled the event on
// return.
void sendMouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), w.mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
}

// A press at `from`, moves to `to` with the button held, the release there.
void drag(Program& p, QPoint from, QPoint to)
{
    SectionCanvas& c = p.section->mySectionCanvas();
    activate(p.section);
    sendMouse(c, QEvent::MouseButtonPress, from, Qt::LeftButton);
    // With equal points there is no move, and the gesture is a plain click. Otherwise the canvas
    // gets two moves: for a drag by (12, 7) from (100, 100), one to (106, 104) and one to (112,
    // 107).
    if (from != to) {
        sendMouse(c, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        sendMouse(c, QEvent::MouseMove, to, Qt::LeftButton);
    }
    sendMouse(c, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// A pixel inside polygon i: the middle of its vertices (the bodies of the example are convex).
QPoint insideBody(const Program& p, int32_t i)
{
    const PolygonThing& shape = *p.section->mySectionCanvas().myPolygons(i);
    // Vertices count from 1 to ubound(), and the division needs at least one. For corners (0, 0),
    // (10, 0), (10, 10) and (0, 10) the sums are 20 and 20, giving (5, 5).
    const int32_t n = shape.x.ubound();
    int64_t x = 0, y = 0;
    for (int32_t k = 1; k <= n; ++k) {
        x += shape.x[k];
        y += shape.y[k];
    }
    return {static_cast<int>(x / n), static_cast<int>(y / n)};
}

// The basement block, selected on the section by a click inside it.
void selectBlock(Program& p)
{
    const QPoint at = insideBody(p, 2);
    drag(p, at, at);
}

// Where a press takes hold of the block's first vertex. Polygons count from 1 and list rows from
// 0, so polygon 2 is the body that row 1 of the bodies list shows.
QPoint firstVertex(const Program& p)
{
    const PolygonThing& shape = *p.section->mySectionCanvas().myPolygons(2);
    return {shape.x[1], shape.y[1]};
}

void typeInStationCell(StationWindow& w, int row, int column, const QString& text)
{
    activate(&w);
    typeInCell(*w.DataListBox(), row, column, text);
}

// For actions that need no preparation.
void nothing(Program&) {}

const std::vector<Action>& actions()
{
    // Built at the first call, because the test parameters need its size before any test runs.
    // Being static, it also keeps references to its entries valid. A new entry becomes a test by
    // itself, but its name must differ from the others in its letters and digits.
    static const std::vector<Action> table{
        {"released vertex drag", selectBlock,
            [](Program& p) { drag(p, firstVertex(p), firstVertex(p) + QPoint(12, 7)); }},
        {"released body drag", nothing,
            [](Program& p) { drag(p, insideBody(p, 2), insideBody(p, 2) + QPoint(-9, 14)); }},
        {"arrow-key nudge", selectBlock,
            [](Program& p) {
                SectionCanvas& c = p.section->mySectionCanvas();
                // The key goes to the canvas, where selectBlock has already chosen the body to
                // move.
                c.setFocus(Qt::MouseFocusReason);
                QTest::keyClick(&c, Qt::Key_Left);
            }},
        {"bodies list density cell", nothing,
            [](Program& p) {
                activate(p.model);
                typeInCell(*p.model->ListBox1(), 1, 2, QStringLiteral("0.42"));
            }},
        {"bodies list label cell", nothing,
            [](Program& p) {
                activate(p.model);
                typeInCell(*p.model->ListBox1(), 0, 1, QStringLiteral("Fill"));
            }},
        {"bodies list colour cell", nothing,
            [](Program& p) {
                activate(p.model);
                // The colour column is the last one. Its click is answered by the colour that
                // editsOf has queued.
                clickCell(*p.model->ListBox1(), 2, p.model->ListBox1()->ColumnCount() - 1);
            }},
        {"bodies list susceptibility cell", nothing,
            [](Program& p) {
                activate(p.model);
                typeInCell(*p.model->ListBox1(), 2, 3, QStringLiteral("0.004"));
            }},
        {"vertex list cell", [](Program& p) {
             activate(p.model);
             // Choosing the body's row comes first, so that the vertex list shows the block's
             // vertices when the cell is typed in. As part of `ready` it is not counted.
             clickCell(*p.model->ListBox1(), 1, 0);
         },
            [](Program& p) { typeInCell(*p.model->GeometryListBox(), 0, 0, QStringLiteral("5300")); }},
        {"gravity window observed cell", nothing,
            [](Program& p) { typeInStationCell(*p.gravity, 4, 3, QStringLiteral("-2.5")); }},
        {"gravity window position cell", nothing,
            [](Program& p) { typeInStationCell(*p.gravity, 4, 1, QStringLiteral("1020")); }},
        {"magnetic window elevation cell", nothing,
            [](Program& p) { typeInStationCell(*p.magnetic, 7, 2, QStringLiteral("-30")); }},
        {"outline closed on the section",
            [](Program& p) {
                // The button starts an outline and three clicks set its corners. The counted
                // action is the fourth click, on the first corner again, which closes it.
                p.section->NewPolyButton()->click();
                for (const QPoint at : {QPoint(100, 100), QPoint(140, 100), QPoint(120, 140)})
                    drag(p, at, at);
            },
            [](Program& p) { drag(p, QPoint(100, 100), QPoint(100, 100)); }},
        {"outline drawn on the section, Done",
            [](Program& p) {
                // The same three corners, but the counted action is a second press of the button
                // instead of a click on the first corner.
                p.section->NewPolyButton()->click();
                for (const QPoint at : {QPoint(100, 100), QPoint(140, 100), QPoint(120, 140)})
                    drag(p, at, at);
            },
            [](Program& p) { p.section->NewPolyButton()->click(); }},
        {"Units > Kilometers", nothing, [](Program& p) { p.model->_Unitskilometers_Action(); }},
        {"Units > kg/m^3", nothing, [](Program& p) { p.model->_Unitskgpm3_Action(); }},
        {"Units > SI", nothing, [](Program& p) { p.model->_Unitsmks_Action(); }},
        {"section's Units > SI", nothing, [](Program& p) { p.section->_unitsmks_Action(); }},
        {"section's Units > Kilometers", nothing, [](Program& p) { p.section->_Unitskilometers_Action(); }},
        {"gravity window's Units > Kilometers", nothing, [](Program& p) { p.gravity->_Unitskilometers_Action(); }},
        {"magnetic window's Units > SI", nothing, [](Program& p) { p.magnetic->_Unitsmks_Action(); }},
        {"View > Gravity", nothing, [](Program& p) { p.model->_ViewGravity_Action(); }},
        {"View > Remanent Magnetics", nothing, [](Program& p) { p.model->_ViewRemanentMag_Action(); }},
    };
    return table;
}

class OneEdit : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // The delays are static and outlast the fixture, so the former ones are kept for TearDown
        // to set again.
        delays_ = LongWork::setDelays({0ms, 0ms});
        App::instance().applicationFolder = files_.path();
        _Startup({});
        // The example model with its stations, the magnetics in view, and its section.
        App& app = App::instance();
        ModelTable& m = ModelTable::instance();
        app.openFile(exampleFile("basin-model.txt"));
        // The magnetics are put in view before the magnetic stations are opened, and the model
        // before both. The casts below rely on this order: each window has to exist by then.
        m._ViewMagnetics_Action();
        m._ViewRemanentMag_Action();
        app.openFile(exampleFile("basin-magnetics.txt"));
        m._WindowSection_Action();
        program.model = &m;
        program.gravity = dynamic_cast<DataWindow*>(m.gravityWindow());
        program.magnetic = dynamic_cast<MagneticsWindow*>(m.magneticWindow());
        program.section = dynamic_cast<SectionWindow*>(m.sectionWindow());
        // A fatal failure in SetUp keeps the test body from running, so the tests use these
        // pointers without checking them again.
        ASSERT_TRUE(program.gravity && program.magnetic && program.section);
        // Presses far apart in time: no two make a double-click.
        program.section->mySectionCanvas().setTickClock([this] { return ticks_ += 1000; });
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The model is null when SetUp stopped before setting it. Otherwise the counter is taken
        // off while the document still exists, in case an action was left early by an exception;
        // the counter itself dies with the fixture.
        if (program.model)
            program.model->document().removeListener(&counter);
        ProgramFixture::TearDown();
        _Shutdown();
        neighbours() = ModelTableNeighbours{};
        LongWork::setDelays(delays_);
    }

    // The ends of edits the user's doing gives, after it was made ready.
    std::vector<qsizetype> editsOf(const Action& action)
    {
        action.ready(program);
        // Answers are queued for every action, whether or not it opens a dialog. The body
        // properties are accepted through their own OK button, so that the dialog's handler runs
        // as it does for a user.
        dialogs.colorAnswers.push_back(QColor(20, 140, 90));
        dialogs.modalAnswers.push_back([](QDialog& d) {
            if (auto* properties = dynamic_cast<BodyProperties*>(&d))
                properties->OKButton()->click();
            return QDialog::Accepted;
        });
        // Handles what `ready` left in the event queue before the counter listens. The same call
        // after the action lets edits that come through posted events be counted as well.
        QCoreApplication::processEvents();
        ModelDocument& doc = program.model->document();
        doc.addListener(&counter);
        // One test may call this for several actions, and the counter keeps its list between them.
        counter.messagesAtEachEnd.clear();
        action.act(program);
        QCoreApplication::processEvents();
        doc.removeListener(&counter);
        return counter.messagesAtEachEnd;
    }

    Program program;
    EditCounter counter{dialogs};

private:
    QTemporaryDir files_;
    LongWork::Delays delays_{};
    // Grows by 1000 each time the canvas reads its clock.
    int64_t ticks_ = 0;
};

// The parameter is an index into actions(), so each action gets a program started afresh and
// cannot lean on the outcome of another.
class OneEditPerAction : public OneEdit, public ::testing::WithParamInterface<std::size_t> {};

} // namespace

TEST_P(OneEditPerAction, EndsOnce)
{
    const Action& action = actions()[GetParam()];
    const std::vector<qsizetype> ends = editsOf(action);
    // An empty list means that the action did not change the document or did not tell its views;
    // two or more entries mean that it was split into several edits.
    EXPECT_EQ(ends.size(), 1u) << action.name;
    EXPECT_TRUE(dialogs.messages().isEmpty()) << action.name << ": " << dialogs.messages().join('\n').toStdString();
}

// The range excludes its end, so the indices run from 0 to size() - 1.
INSTANTIATE_TEST_SUITE_P(Actions, OneEditPerAction, ::testing::Range<std::size_t>(0, actions().size()),
    [](const ::testing::TestParamInfo<std::size_t>& param) {
        // The action's name in letters and digits.
        std::string name;
        // GoogleTest takes only letters, digits and underscores in these names, and no name twice:
        // "Units > kg/m^3" becomes "Unitskgm3". The cast is needed because std::isalnum is
        // undefined for negative values.
        for (const char* c = actions()[param.param].name; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        return name;
    });

// A value typed that the stations cannot compute the body with: it is put back in one edit,
// and the message comes once, after the views show it put back.
TEST_F(OneEdit, AChangePutBackIsToldOnceTheViewsShowIt)
{
    // `value` reads the quantity that `typing` changes, so that it can be compared before and
    // after.
    struct Case {
        Action typing;
        std::function<double(const body&)> value;
    };
    // The typed numbers are finite doubles, so they can be read as numbers, but they leave no room
    // to compute: the square of 1e300 and the double of 1.7e308 both pass the largest double,
    // about 1.8e308.
    const Case cases[] = {
        {{"vertex far away",
             [](Program& p) {
                 activate(p.model);
                 clickCell(*p.model->ListBox1(), 1, 0);
             },
             [](Program& p) { typeInCell(*p.model->GeometryListBox(), 0, 0, QStringLiteral("1e300")); }},
            [](const body& b) { return b.myShape->x_raw(1); }},
        {{"density beyond reach", nothing,
             [](Program& p) {
                 activate(p.model);
                 typeInCell(*p.model->ListBox1(), 1, 2, QStringLiteral("1.7e308"));
             }},
            [](const body& b) { return b.density; }},
        {{"susceptibility beyond reach", nothing,
             [](Program& p) {
                 activate(p.model);
                 typeInCell(*p.model->ListBox1(), 1, 3, QStringLiteral("1.7e308"));
             }},
            [](const body& b) { return b.susceptibility; }},
    };
    // The reference serves all three cases, so putting a value back must restore this body object
    // rather than replace it.
    const body& block = *program.model->document().bodies()(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typing.name);
        const double before = c.value(block);
        // Forgets the dialogs of the case before, so that the message count starts from zero
        // again.
        dialogs.calls.clear();
        // The braces make a list with the single entry 0: one edit, ended with no message shown
        // yet. A message shown too early would give 1 here. The next check then finds the one
        // message that followed.
        EXPECT_EQ(editsOf(c.typing), std::vector<qsizetype>{0});
        EXPECT_EQ(dialogs.messages().size(), 1);
        // Compared exactly, since the old value has to come back itself and not a recomputed one.
        EXPECT_EQ(c.value(block), before);
    }
}

// A long operation cancelled in its progress dialog: what it changed is put back within the
// same edit, so the views hear editDone once and show the document as it was.
TEST_F(OneEdit, ACancelledOperationIsOneEdit)
{
    const Action cancelled[] = {
        {"model read", nothing, [](Program&) { App::instance().openFile(exampleFile("basin-model.txt")); }},
        {"magnetic stations read", nothing, [](Program&) { App::instance().openFile(exampleFile("basin-magnetics.txt")); }},
        {"View > Induced Magnetics", nothing, [](Program& p) { p.model->_ViewMagnetics_Action(); }},
        {"field intensity entry", nothing,
            [](Program& p) { typeInEntry(p.model, p.model->EditFieldInten(), QStringLiteral("61000")); }},
        {"gravity station count", nothing,
            [](Program& p) { typeInEntry(p.gravity, p.gravity->EditNumMeasurements(), QStringLiteral("45")); }},
        {"Delete body", [](Program& p) {
             activate(p.model);
             clickCell(*p.model->ListBox1(), 1, 0);
         },
            [](Program& p) { p.model->DeleteBodyButton()->click(); }},
    };
    const ModelDocument& doc = program.model->document();
    for (const Action& action : cancelled) {
        SCOPED_TRACE(action.name);
        const int32_t bodies = doc.bodies().ubound();
        const bool induced = doc.view().useInduced;
        const bool changed = doc.changed();
        const int32_t gravityStations = program.gravity->stationCount();
        // Answers the progress dialog with false, which cancels the operation.
        dialogs.progressAnswers.push_back([](int64_t, int64_t) { return false; });
        EXPECT_EQ(editsOf(action).size(), 1u);
        // An answer still queued means that no progress dialog asked for it. The operation then
        // ran to its end, and the checks below would say nothing about cancelling.
        EXPECT_TRUE(dialogs.progressAnswers.empty()) << "not cancelled";
        // Keeps an unused answer from cancelling the next operation.
        dialogs.progressAnswers.clear();
        EXPECT_EQ(doc.bodies().ubound(), bodies);
        EXPECT_EQ(doc.view().useInduced, induced);
        // A cancelled operation must leave the changed mark as it found it, not just the contents.
        EXPECT_EQ(doc.changed(), changed);
        // For the typed count of 45 this means going back to the number of stations there was
        // before.
        EXPECT_EQ(program.gravity->stationCount(), gravityStations);
    }
}
