// Opening and linking the section and data windows, closing the hidden model window, fitting the section bounds.
#include "modelwindow/DocumentFixture.h"
#include "modelwindow/ModelSettingsFixture.h"

#include "platform/UniHelpViewer.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>

#include <stdexcept>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

using Other = ModelTable::OtherWindow;

// Fixture for tests that start from an opened model window. The base SetUp must run before open(),
// as it prepares what the window is opened with.
class Links : public ModelSettingsFixture {
protected:
    void SetUp() override
    {
        ModelSettingsFixture::SetUp();
        open();
    }
};

// A listed window of the program that is neither the model window nor the help
// viewer; when it closes it asks its model window, as the section and data windows do.
class Companion : public BaseWindow {
public:
    // Without a model the window closes silently, and a test calls checkClosedWindows itself. The
    // null parent makes it a top-level window of its own.
    explicit Companion(ModelTable* model = nullptr) : BaseWindow(nullptr), model_(model) { resize(200, 150); }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Asked before the base class handles the close, so this window is still on screen. It
        // passes itself so that the model window can leave it out of the count.
        if (model_)
            model_->checkClosedWindows(this);
        BaseWindow::closeEvent(event);
    }

private:
    // A QPointer turns null when the model window is deleted, so a companion that outlives it can
    // still close.
    QPointer<ModelTable> model_;
};

// The frame values go in as top, left, height, width, while QRect takes left, top, width, height:
// 40, 30, h, 220 is expected as QRect(30, 40, 220, h). Each window has its own numbers, so a frame
// given to the wrong window would show.
TEST_F(Links, AStoredFrameIsRestoredOnlyAboveHeight100)
{
    struct Case {
        int32_t height;
        bool restored;
    };
    // The two heights stand on either side of the limit. For 100 the check only asks that the
    // geometry differs from the stored frame, not what it is instead.
    for (const Case c : {Case{100, false}, Case{101, true}}) {
        m->keepFrame(Other::Gravity, 40, 30, c.height, 220);
        m->keepFrame(Other::Magnetic, 50, 35, c.height, 230);
        m->keepFrame(Other::Section, 60, 45, c.height, 240);
        m->OpenDataWindow();
        m->OpenMagWindow();
        ASSERT_NE(m->OpenSectionWindow(), nullptr);
        EXPECT_EQ(m->gravityWindow()->window()->geometry() == QRect(30, 40, 220, c.height), c.restored);
        EXPECT_EQ(m->magneticWindow()->window()->geometry() == QRect(35, 50, 230, c.height), c.restored);
        EXPECT_EQ(m->sectionWindow()->window()->geometry() == QRect(45, 60, 240, c.height), c.restored);
        // Unlinking makes the next round open new windows; one still linked would just be shown
        // again, without its stored frame.
        m->linkGravityWindow(nullptr);
        m->linkMagneticWindow(nullptr);
        m->linkSectionWindow(nullptr);
    }
}

// A frame stored partly off the screen (the window was moved there, or the screen is smaller now)
// opens inside the screen's available area, its size kept.
TEST_F(Links, AStoredFrameOffTheScreenOpensInsideIt)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The frame starts inside the area but runs out of it: with height 300 from bottom - 100 it
    // ends 199 pixels too low, and with width 480 from right - 150 it ends 329 too far right. Only
    // a move can bring it in, since the size must stay 480 x 300.
    for (Other which : {Other::Gravity, Other::Magnetic, Other::Section})
        m->keepFrame(which, area.bottom() - 100, area.right() - 150, 300, 480);
    m->OpenDataWindow();
    m->OpenMagWindow();
    ASSERT_NE(m->OpenSectionWindow(), nullptr);
    for (QWidget* w : {m->gravityWindow()->window(), m->magneticWindow()->window(), m->sectionWindow()->window()}) {
        const QRect g = w->geometry();
        EXPECT_TRUE(area.contains(g)) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
        EXPECT_EQ(g.size(), QSize(480, 300));
    }
    m->linkGravityWindow(nullptr);
    m->linkMagneticWindow(nullptr);
    m->linkSectionWindow(nullptr);
}

// A window that is already linked is shown again as it stands. The geometry set here differs from
// the stored frame, so restoring that frame a second time would be noticed.
TEST_F(Links, AnOpenWindowIsOnlyShownAgainNeverMoved)
{
    m->keepFrame(Other::Gravity, 40, 30, 300, 220);
    m->keepFrame(Other::Section, 40, 30, 300, 220);
    m->OpenDataWindow();
    SectionWindowLink* section = m->OpenSectionWindow();
    for (QWidget* w : {m->gravityWindow()->window(), section->window()}) {
        w->setGeometry(300, 200, 250, 260);
        w->hide();
    }
    // Clears the start and load entries of the first opening, so whatever is logged below comes
    // from the second.
    callLog().clear();
    EXPECT_TRUE(m->_WindowData_Action());
    EXPECT_TRUE(m->_WindowSection_Action());
    EXPECT_EQ(m->OpenSectionWindow(), section);
    for (QWidget* w : {m->gravityWindow()->window(), section->window()}) {
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->geometry(), QRect(300, 200, 250, 260));
    }
    EXPECT_TRUE(callLog().isEmpty()) << "no second start or load";
}

// The log gives the order for a new section window: the model is loaded first, then the bounds are
// fitted, then the canvas is drawn. The maker must have handed over the model window, as the
// section works on its data.
TEST_F(Links, ANewSectionWindowIsLoadedFittedAndFilledBeforeItIsLinked)
{
    SectionWindowLink* section = m->OpenSectionWindow();
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(m->sectionWindow(), section);
    EXPECT_EQ(fakes.section->madeFor, m.data()) << "the maker gives the window its model window";
    EXPECT_EQ(callLog(),
        QStringList({"section.loadModelData", "section.updateBounds", "section.updateSectionCanvas"}));
}

// Each window is made but fails to start or load. It must then be closed and its link left null,
// so that later operations don't reach a window that isn't working.
TEST_F(Links, WindowsThatCannotStartAreClosedAndLeftUnlinked)
{
    auto gravity = std::make_unique<FakeDataWindow>("gravity", false);
    auto magnetic = std::make_unique<FakeDataWindow>("magnetic", false);
    // The makers show the window before returning it; otherwise the check that it is no longer
    // visible would pass without anyone closing it. They return plain pointers, and the
    // unique_ptrs above keep ownership.
    neighbours().newDataWindow = [&] {
        gravity->window()->show();
        return gravity.get();
    };
    neighbours().newMagWindow = [&] {
        magnetic->window()->show();
        return magnetic.get();
    };
    fakes.sectionLoads = false;

    m->OpenDataWindow();
    EXPECT_EQ(m->gravityWindow(), nullptr);
    EXPECT_FALSE(gravity->window()->isVisible());
    EXPECT_EQ(dialogs.messages(), QStringList({"Error in opening Gravity Data Window"}));

    m->OpenMagWindow();
    EXPECT_EQ(m->magneticWindow(), nullptr);
    EXPECT_FALSE(magnetic->window()->isVisible());
    EXPECT_EQ(dialogs.messages().size(), 1) << "the magnetic window fails silently";

    EXPECT_FALSE(m->_WindowSection_Action());
    EXPECT_EQ(m->sectionWindow(), nullptr);
    ASSERT_TRUE(fakes.section);
    EXPECT_FALSE(fakes.section->window()->isVisible());
    EXPECT_EQ(dialogs.messages().size(), 1);
    // The section's log ends at the failed load: neither the bounds nor the canvas is touched
    // after it.
    EXPECT_EQ(callLog(), QStringList({"gravity.start", "magnetic.start", "section.loadModelData"}));
}

TEST_F(Links, WithoutAWindowMakerNothingOpens)
{
    // A default-made set of neighbours has no makers, so each opening method must cope with an
    // empty one. As with a failed start, only the gravity window reports it.
    neighbours() = ModelTableNeighbours{};
    m->OpenDataWindow();
    m->OpenMagWindow();
    EXPECT_EQ(m->OpenSectionWindow(), nullptr);
    EXPECT_FALSE(m->gravityWindow() || m->magneticWindow());
    EXPECT_EQ(dialogs.messages(), QStringList({"Error in opening Gravity Data Window"}));
}

// With no section linked, replacing the bodies logs nothing. With one, the selection is cleared
// first, since it referred to the old bodies, and the canvas is drawn last, after bounds and data
// are new.
TEST_F(Links, AModelReplacedRedrawsAnOpenSectionOnly)
{
    m->document().replaceBodies(BodyList(0));
    EXPECT_TRUE(callLog().isEmpty());
    FakeSection section;
    m->linkSectionWindow(&section);
    m->document().replaceBodies(BodyList(0));
    EXPECT_EQ(callLog(), QStringList({"canvas.clearSelection", "section.updateBounds", "section.loadModelData", "section.updateSectionCanvas"}));
    // The fake lives on this test's stack while the model window belongs to the fixture and
    // outlives it, so the link must be taken away before the fake is gone.
    m->linkSectionWindow(nullptr);
}

// The document's operations have the stations of the kinds they change compute it anew,
// through the loops of the open station windows only: kind by kind, the gravity stations first;
// each window then hears what its stations show changed, and the new distance unit.
TEST_F(Links, TheStationWindowsComputeWhatEachOperationChangesGravityFirstAndOnlyWhileOpen)
{
    using W = ModelTable::StationWindows;
    using V = ModelDocument::BodyValue;
    ModelDocument& doc = m->document();
    // With no station window open, the operations up to the first check change the document but
    // log nothing. They leave four bodies and a distance unit of 1000, on which the later cases
    // build.
    EXPECT_FALSE(m->hasStationWindows());
    for (int n = 0; n < 5; ++n)
        doc.addBody(makeBody("b", 0.1, 0.001, 0, 0, 0, {{0, -1}, {10, -1}, {10, -10}}));
    doc.shapeEdited(1);
    doc.removeBody(5);
    doc.takeEveryBodyAtStations();
    doc.setDistanceUnit(1000);
    EXPECT_TRUE(callLog().isEmpty());

    m->OpenMagWindow();
    // Opening a window writes to the log too, so it is cleared before the changes are watched.
    callLog().clear();
    EXPECT_TRUE(m->hasStationWindows());
    EXPECT_FALSE(m->hasStationWindows(W::Gravity)) << "no gravity window to tell";
    // Density matters to gravity stations alone, and only the magnetic window is open, so nothing
    // is computed. The shape edit that follows matters to both kinds, and the open window answers.
    doc.setBodyValue(2, V::Density, 0.2);
    EXPECT_TRUE(callLog().isEmpty());
    doc.shapeEdited(2);
    EXPECT_EQ(callLog(), QStringList({"magnetic.recompute", "magnetic.calculated"}));

    m->OpenDataWindow();
    // Expected when a change matters to both kinds: both computations come first, then both
    // windows are told, so neither is told before the other's stations are done.
    const QStringList both{"gravity.recompute", "magnetic.recompute", "gravity.calculated", "magnetic.calculated"};
    // Every station computed anew: the overhead marks set again, gravity first.
    const QStringList every{"gravity.recompute", "magnetic.recompute", "gravity.everything", "magnetic.everything",
        "gravity.recompute", "magnetic.recompute"};
    // The cases run in order on one document. Setting the same remanence twice shows that an
    // unchanged value triggers nothing. Body 4 can be removed because bodies are left from before,
    // and the last case changes the distance unit only because it was set to 1000 above. For that
    // change the magnetic window is told first, unlike in the others.
    const struct {
        std::function<void()> change;
        QStringList told;
    } cases[] = {
        {[&] { doc.shapeEdited(3); }, both},
        {[&] { doc.setVertex(3, 1, 1, -1); }, both},
        {[&] { doc.insertVertex(3, 1); }, both},
        {[&] { doc.deleteVertex(3, 2); }, both},
        {[&] { doc.addBody(makeBody("c", 0.1, 0.001, 0, 0, 0, {{0, -1}, {10, -1}, {10, -10}})); }, both},
        {[&] { doc.setBodyValue(3, V::Density, 0.3); }, {"gravity.recompute", "gravity.calculated"}},
        {[&] { doc.setBodyValue(3, V::Remanence, 0.3); }, {"magnetic.recompute", "magnetic.calculated"}},
        {[&] { doc.setBodyValue(3, V::Remanence, 0.3); }, {}},
        {[&] { doc.removeBody(4); }, every},
        {[&] { doc.takeEveryBodyAtStations(); }, every},
        {[&] { doc.takeEveryBodyAtStations(W::Magnetic); }, {"magnetic.recompute", "magnetic.everything", "gravity.recompute", "magnetic.recompute"}},
        {[&] { doc.setDistanceUnit(1); }, {"magnetic.distanceUnitsChange", "gravity.distanceUnitsChange"}},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the comparison covers exactly one operation, including the
        // case that expects an empty log.
        callLog().clear();
        c.change();
        EXPECT_EQ(callLog(), c.told);
    }
}

// The section hears what the stations of each kind show from the document while it is
// linked: their observed profile is redrawn from the window of that kind, or every profile.
TEST_F(Links, TheSectionHearsWhatTheStationsShowWhileLinked)
{
    ModelDocument& doc = m->document();
    m->OpenDataWindow();
    m->OpenMagWindow();
    FakeSection section;
    // What the section heard (the data windows also set the overhead marks again).
    const auto heard = [] { return callLog().filter(QRegularExpression(QStringLiteral("^section\\."))); };
    callLog().clear();
    // The data windows do react to this, which is why the log is filtered before it is checked for
    // the section's entries.
    doc.stationsChanged(Stations::Gravity, StationChange::Everything);
    EXPECT_TRUE(heard().isEmpty()) << "no section linked";

    m->linkSectionWindow(&section);
    // A change of the observed values reloads only the observations of that kind; a change of
    // everything reloads the model data as a whole.
    const struct {
        Stations kind;
        StationChange what;
        QStringList told;
    } cases[] = {
        {Stations::Gravity, StationChange::Observed, {"section.loadObservations gravity gravity"}},
        {Stations::Magnetic, StationChange::Observed, {"section.loadObservations magnetic magnetic"}},
        {Stations::Magnetic, StationChange::Everything, {"section.loadModelData"}},
    };
    for (const auto& c : cases) {
        callLog().clear();
        doc.stationsChanged(c.kind, c.what);
        EXPECT_EQ(heard(), c.told);
    }

    // Unlinked before the fake goes out of scope, and then the same signal as at the start must
    // again leave the section silent.
    m->unlinkWindow(&section);
    callLog().clear();
    doc.stationsChanged(Stations::Gravity, StationChange::Everything);
    EXPECT_TRUE(heard().isEmpty()) << "the section unlinked hears nothing";
}

// Once an edit is done the section shows what it heard in it: the profiles once, when
// stations with a window computed a body anew; a new distance unit in its
// bounds, profiles, polygons and observed profiles; a new magnetic unit in its profiles and
// polygons; a new density unit not at all.
TEST_F(Links, TheSectionShowsWhatAnEditChangedOnceItIsDone)
{
    using V = ModelDocument::BodyValue;
    ModelDocument& doc = m->document();
    // Two bodies, so that one edit can change both and show that the section still reloads once.
    for (int n = 0; n < 2; ++n)
        doc.addBody(makeBody("b", 0.1, 0.001, 0, 0, 0, {{0, -1}, {10, -1}, {10, -10}}));
    // Only the gravity window is opened. A susceptibility change therefore computes no stations
    // and loads no profiles; it just refreshes the canvas.
    m->OpenDataWindow();
    FakeSection section;
    // This fake is linked by hand, so the model window that a maker would have given it is set
    // here.
    section.madeFor = m.data();
    m->linkSectionWindow(&section);
    // Builds the units from all three values, so a case can change one and pass the other two as
    // they are.
    auto units = [&](double distance, double susceptibility, double density) {
        DisplayUnits u;
        u.distanceUnit = distance;
        u.susceptibilityUnit = susceptibility;
        u.densityUnit = density;
        return u;
    };
    const DisplayUnits before = doc.units();
    // The unit cases build on each other. The first changes only the density unit, to 0.001; the
    // second keeps that and changes the susceptibility unit; the last keeps both and changes the
    // distance to 1000. Repeating the values already set keeps each log down to one cause.
    const struct {
        std::function<void()> edit;
        QStringList told;
    } cases[] = {
        {[&] { doc.setBodyValue(1, V::Density, 0.2); },
            {"gravity.recompute", "gravity.calculated", "canvas.Refresh erase", "section.loadModelData"}},
        {[&] { doc.setBodyValue(1, V::Susceptibility, 0.2); }, {"canvas.Refresh erase"}},
        {[&] {
             // The Edit object spans the block, and its destructor ends the edit. The stations are
             // computed at each change, twice here, but the window is told and the section
             // reloaded once, after the marker written just before the block closes.
             const ModelDocument::Edit edit(doc);
             doc.setBodyValue(1, V::Density, 0.3);
             doc.setBodyValue(2, V::Density, 0.3);
             callLog() << "end of the edit";
         },
            {"gravity.recompute", "gravity.recompute", "end of the edit", "gravity.calculated", "canvas.Refresh erase",
                "section.loadModelData"}},
        {[&] { doc.setUnits(units(before.distanceUnit, before.susceptibilityUnit, 0.001)); }, {}},
        {[&] { doc.setUnits(units(before.distanceUnit, 0.07957747154594767, 0.001)); },
            {"section.loadModelData", "section.updateSectionCanvas"}},
        {[&] {
             // Two changes in one edit, a density and the distance unit, each call for new
             // profiles, yet section.loadModelData appears once. The bounds are updated before it,
             // and the observations follow the canvas.
             const ModelDocument::Edit edit(doc);
             doc.setBodyValue(1, V::Density, 0.4);
             doc.setUnits(units(1000, 0.07957747154594767, 0.001));
         },
            {"gravity.recompute", "gravity.distanceUnitsChange", "gravity.calculated", "section.updateBounds", "section.loadModelData",
                "section.updateSectionCanvas", "section.loadObservations gravity gravity", "canvas.Refresh erase"}},
    };
    for (const auto& c : cases) {
        callLog().clear();
        c.edit();
        EXPECT_EQ(callLog(), c.told);
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());

    m->unlinkWindow(&section);
    callLog().clear();
    // The gravity window stays open and still hears both changes; only the section's entries are
    // gone. Here each call is an edit of its own, so calculated comes before distanceUnitsChange,
    // the reverse of the combined edit above.
    doc.setBodyValue(1, V::Density, 0.5);
    doc.setUnits(before);
    EXPECT_EQ(callLog(), QStringList({"gravity.recompute", "gravity.calculated", "gravity.distanceUnitsChange"}))
        << "the section unlinked shows nothing";
}

// ---- Fitting the section to the bodies and stations. ----

struct Bounds {
    // Top and bottom are depths, positive downwards, so top is the smaller number. Vertices are
    // given the other way round: a vertex at -10 lies at depth 10.
    double left, right, top, bottom;
};

// Adds reading, setting and comparing of the section's edges to the opened model window. The edges
// are stored in metres whatever unit is on display.
class Fit : public Links {
protected:
    Bounds bounds() const
    {
        const SectionEdges& e = m->document().edges();
        return {e.leftEdge, e.rightEdge, e.topEdge, e.bottom};
    }
    void expectBounds(const Bounds& b)
    {
        const SectionEdges& e = m->document().edges();
        // A small tolerance, because the margins come from floating-point arithmetic. It suits
        // edges of ordinary size only.
        EXPECT_NEAR(e.leftEdge, b.left, 1e-9);
        EXPECT_NEAR(e.rightEdge, b.right, 1e-9);
        EXPECT_NEAR(e.topEdge, b.top, 1e-9);
        EXPECT_NEAR(e.bottom, b.bottom, 1e-9);
    }
    void setBounds(const Bounds& b) { m->document().setEdges({b.left, b.right, b.top, b.bottom}); }
};

// The margin is a twentieth of the extent on each side. Across, 0 to 100 gives 5, so -5 to 105; in
// depth, 10 to 50 gives 2, so 8 to 52. A linked section is told about its new bounds once.
TEST_F(Fit, OneBodyIsFramedWithAMargin)
{
    addBody({{0, -10}, {100, -10}, {100, -50}, {0, -50}});
    FakeSection section;
    m->linkSectionWindow(&section);
    m->includeAllData();
    expectBounds({-5, 105, 8, 52});
    EXPECT_EQ(callLog(), QStringList({"section.updateBounds"}));
    m->linkSectionWindow(nullptr);
}

TEST_F(Fit, StationsAtOneDepthAreGivenADepthRange)
{
    m->OpenDataWindow();
    // The limits stand in the order top, bottom, left, right: these stations all lie at depth 0,
    // from x 0 to 1000.
    fakes.gravity->limits = {0, 0, 0, 1000};
    m->includeAllData();
    // Across, the margin is 50. Without a depth extent a margin alone would give no height, so a
    // range is supplied: the result is what -200 to 200 gives with a twentieth of 400, that is 20,
    // added at each end.
    expectBounds({-50, 1050, -220, 220});

    // Gravity out of view: its stations do not count, and with no bodies nothing changes.
    setBounds({1, 2, 3, 4});
    changeView(m->document(), [](ViewMarks& v) { v.useGravity = false; });
    m->includeAllData();
    expectBounds({1, 2, 3, 4});
}

TEST_F(Fit, StationsAndBodiesTogether)
{
    // Induced magnetics in view makes the magnetic stations count beside the gravity ones.
    changeView(m->document(), [](ViewMarks& v) { v.useInduced = true; });
    m->OpenDataWindow();
    m->OpenMagWindow();
    fakes.gravity->limits = {5, 20, 100, 600};
    fakes.magnetic->limits = {-30, 10, -200, 400};
    // The bodies reach from 500 to 900 across and from 40 to 80 in depth. The left and top of the
    // whole extent thus come from the magnetic stations, the right and bottom from this body. The
    // margins are 1100 / 20 = 55 and 110 / 20 = 5.5.
    addBody({{500, -40}, {900, -40}, {900, -80}});
    callLog().clear();
    m->includeAllData();
    // Extent x -200..900, depth -30..80.
    expectBounds({-255, 955, -35.5, 85.5});
    // Each open window is asked for its limits once, gravity first. No section is linked, so no
    // bounds update is logged.
    EXPECT_EQ(callLog(), QStringList({"gravity.myDataLimits", "magnetic.myDataLimits"}));
}

TEST_F(Fit, WindowsWithoutStationsContributeNothing)
{
    changeView(m->document(), [](ViewMarks& v) { v.useRemanent = true; });
    m->OpenDataWindow();
    m->OpenMagWindow();
    // No stations, and a first station whose x is the missing-value marker.
    fakes.gravity->limits = {};
    // The marker stands where the left x belongs. The whole set must then be ignored, including
    // the right x of 2000, which looks valid.
    fakes.magnetic->limits = {0, 50, kMissingValue, 2000};
    setBounds({1, 2, 3, 4});
    m->includeAllData();
    expectBounds({1, 2, 3, 4});

    // With a body from 0 to 100 both ways, the fit must come from the body alone: a margin of 5 on
    // each side. Had the ignored stations counted, the right edge would lie beyond 2000.
    addBody({{0, 0}, {100, 0}, {100, -100}});
    m->includeAllData();
    expectBounds({-5, 105, -5, 105});
}

// The unit is changed before the body is added, so its vertices are read as kilometres: 1 to 3
// becomes 1000 to 3000 m with a margin of 100, and depth 0.5 to 1.5 becomes 500 to 1500 m with a
// margin of 50.
TEST_F(Fit, KilometreVerticesAreFittedInMetres)
{
    m->changeTokm();
    addBody({{1, -0.5}, {3, -0.5}, {3, -1.5}});
    m->includeAllData();
    expectBounds({900, 3100, 450, 1550});
}

// ---- Closing companions while the model window is hidden. ----

class Closing : public Links {
protected:
    void SetUp() override
    {
        Links::SetUp();
        // Follows the window without owning it and turns null when it is deleted, which is how the
        // tests tell a closed window from a hidden one.
        alive = m;
        // Stands in for the program's quit: it counts the requests and answers with quitAgrees, so
        // a test can play a user who cancels.
        setQuitHandler([this] {
            ++quits;
            return quitAgrees;
        });
    }
    // The user closes the model window while other windows are open: it hides.
    void hideModel()
    {
        m->close();
        // An ASSERT in a helper leaves only the helper, not the test that called it, so the test
        // goes on after a failure here.
        ASSERT_TRUE(alive);
        ASSERT_FALSE(m->isVisible());
    }
    // A window deleted with deleteLater() stays until its deferred delete event is delivered.
    // Sending those events here makes the deletion happen before alive is checked.
    void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    int quits = 0;
    bool quitAgrees = true;
    QPointer<ModelTable> alive;
};

// The check acts only for a hidden model window; while it is visible there is no request to quit.
TEST_F(Closing, AVisibleModelWindowStays)
{
    m->checkClosedWindows();
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(m->isVisible());
}

TEST_F(Closing, TheModelWindowHidesWhileAnotherVisibleWindowIsOpen)
{
    Companion a;
    a.show();
    hideModel();
    EXPECT_EQ(quits, 0);

    Companion b;
    b.show();
    // Window a is named as the one closing and doesn't count, but b is visible, so the program
    // goes on and the model window stays hidden.
    m->checkClosedWindows(&a);
    EXPECT_EQ(quits, 0) << "b is still open";
    EXPECT_FALSE(m->isVisible());
}

TEST_F(Closing, TheWindowThatIsClosingDoesNotCount)
{
    // This companion knows the model window, so its own close event asks the question; the test
    // doesn't call checkClosedWindows.
    Companion a(m);
    a.show();
    hideModel();
    // a asks from its close, while it is still on screen.
    a.close();
    // a was still visible when it asked. Had it counted itself, no quit would have been requested
    // and the hidden model window would have stayed behind.
    EXPECT_EQ(quits, 1);
    flushDeletes();
    EXPECT_FALSE(alive);
}

TEST_F(Closing, HiddenWindowsAndTheHelpViewerDoNotKeepTheProgramRunning)
{
    Companion a;
    Companion hiddenData;
    UniHelpViewer help{HelpViewerSettings{}};
    a.show();
    help.show();
    // Shown first and hidden later, so that it is a window that was once open. Window a is what
    // keeps the model window merely hidden until it is hidden too.
    hiddenData.show();
    hideModel();
    hiddenData.hide();
    a.hide();
    m->checkClosedWindows();
    EXPECT_EQ(quits, 1) << "only the help viewer and a hidden window were left";
    flushDeletes();
    EXPECT_FALSE(alive);
}

TEST_F(Closing, ACancelledCloseBringsTheModelWindowBack)
{
    Companion a;
    a.show();
    hideModel();
    a.hide();
    // From here the quit handler refuses. The request is still made once, but the model window
    // must survive it and be shown again.
    quitAgrees = false;
    m->checkClosedWindows();
    EXPECT_EQ(quits, 1);
    flushDeletes();
    ASSERT_TRUE(alive);
    EXPECT_TRUE(m->isVisible()) << "never left running with nothing on screen";
}

TEST_F(Closing, TheModelWindowAloneWithTheHelpViewerIsTheLastWindow)
{
    UniHelpViewer help{HelpViewerSettings{}};
    help.show();
    // With only the help viewer beside it, the model window isn't hidden: its own close asks to
    // quit at once, without a later check.
    m->close();
    EXPECT_EQ(quits, 1);
    flushDeletes();
    EXPECT_FALSE(alive);
}

} // namespace

// Bodies far out are framed where they lie; bodies near the largest numbers a double holds
// give no frame with a finite width or height: the bounds stay, and the user is told which
// way the fit failed.
TEST_F(Fit, FarBodiesAreFramedWhereTheyLieOrTheBoundsStay)
{
    // A body of three vertices, the edges expected after the fit, and the message expected, where
    // null means that no dialog may appear.
    struct Case {
        std::pair<double, double> a, b, c;
        Bounds expected;
        const char* message;
    };
    // Four different values, so a changed or swapped edge would be noticed.
    const Bounds kept{1, 2, 3, 4};
    // The first two frames use the usual margin: 1e21 wide gives 0.05e21 on each side. In the
    // third the width, 3.4e308, is beyond the largest double, about 1.797e308. In the fourth the
    // width of 0.59e308 is finite, but its margin would push the right edge to about 1.82e308. The
    // fifth overflows in depth as the third does in width.
    const Case cases[] = {
        {{1e21, -10}, {2e21, -10}, {1.5e21, -50}, {0.95e21, 2.05e21, 8, 52}, nullptr},
        {{-2e21, 10}, {-1e21, 10}, {-1.5e21, 50}, {-2.05e21, -0.95e21, -52, -8}, nullptr},
        {{-1.7e308, -10}, {1.7e308, -10}, {0, -50}, kept, ModelTable::kTooWide},
        {{1.2e308, -10}, {1.79e308, -10}, {1.5e308, -50}, kept, ModelTable::kTooWide},
        {{0, 1.7e308}, {100, -1.7e308}, {50, 0}, kept, ModelTable::kTooDeep},
    };
    for (const Case& c : cases) {
        // Body 1 is removed until none is left, as the fit would otherwise include the bodies of
        // earlier cases.
        while (m->document().bodies().ubound() > 0)
            m->document().removeBody(1);
        addBody({c.a, c.b, c.c});
        // Set anew each time, so the edges from a case that fits can't be taken for bounds that
        // stayed.
        setBounds(kept);
        dialogs.calls.clear();
        m->includeAllData();
        // Compared by the spacing of doubles, not by the fixed 1e-9 of expectBounds: near 1e21
        // neighbouring doubles are 131072 apart, so a fixed tolerance would demand exact equality.
        EXPECT_DOUBLE_EQ(m->document().edges().leftEdge, c.expected.left);
        EXPECT_DOUBLE_EQ(m->document().edges().rightEdge, c.expected.right);
        EXPECT_DOUBLE_EQ(m->document().edges().topEdge, c.expected.top);
        EXPECT_DOUBLE_EQ(m->document().edges().bottom, c.expected.bottom);
        EXPECT_EQ(dialogs.messages(), c.message ? QStringList({QString::fromUtf8(c.message)}) : QStringList());
    }
}
