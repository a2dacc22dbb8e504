// One fixture for both station windows: a model window with a gravity or magnetic data window
// opened, scripted dialogs and a recording section window. The window's traits
// (GravityWindow, MagneticWindow) carry what the two assert differently, so that a test of
// what both windows do is written once, as a typed test over StationWindows.
#pragma once

#include "data/StationListFixture.h"

#include "data/DataWindow.h"
#include "document/Misfit.h"
#include "data/MagStations.h"
#include "data/MagneticsWindow.h"
#include "data/StationWindowOf.h"
#include "data/StationMisfit.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>

#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace veltrano::testing {

// The one message after a read of the file at `path` that met these problems, one a line.
inline QString readProblems(const QString& path, const QStringList& problems)
{
    return "Not everything in this file could be read as written: \"" + path + "\"\n" + problems.join('\n');
}
// The same after a read that made no station.
inline QString noneRead(const QString& path, const QStringList& problems = {})
{
    QString text = "No stations were read from this file: \"" + path + '"';
    for (const QString& problem : problems)
        text += '\n' + problem;
    return text;
}
// The message about a file that cannot be read.
inline QString cannotRead(const QString& path, const char* reason)
{
    return "This file cannot be read: \"" + path + "\" (" + QLatin1String(reason) + ')';
}

using Polygon = std::initializer_list<std::pair<double, double>>;

// Body b computed anew at the window's stations through the window's loop, as the document
// has it done, and the window showing its stations' change; plot: the set tells the views to
// show the observations again.
inline void recomputeBodyAt(StationWindow& w, int32_t b, bool plot = true)
{
    StationLoop& loop = w;
    loop.runRecomputation([&] {
        w.stations().recalculateBody(b, loop, plot);
        w.showStationChange(StationChange::Everything);
    });
}

// Every body computed anew at the window's stations through the window's loop, and every
// body's overhead mark set again from them.
inline void recomputeEveryBodyAt(StationWindow& w)
{
    StationLoop& loop = w;
    loop.runRecomputation([&] {
        w.stations().recalculateAll(loop);
        w.stations().markEveryOverhead();
    });
}


// A body's density, susceptibility and remanence.
struct BodyProperties {
    double density = 0;
    double susceptibility = 0;
    double remanence = 0;
};

// What fits a label of any width: every text.
inline bool everything(const std::string&)
{
    return true;
}

// The gravity data window: one value a station, in mGal.
struct GravityWindow {
    using Window = DataWindow;
    using Station = Measurement;
    // A body's share or a total at a station.
    using Value = double;

    static constexpr const char* title = "Gravity Data";
    // What the section's log calls the window's observed profile.
    static constexpr const char* profile = "gravity";
    static constexpr const char* unitWord = "mGal";
    // What the stations compute.
    static constexpr const char* anomalyName = "gravity anomaly";

    static void installMaker() { installDataWindowMaker(); }
    // What makes the window's bodies seen: nothing more.
    static void seeBodies(ModelTable&) {}
    static void open(ModelTable& m) { m.OpenDataWindow(); }
    static DataWindowLink* linked(const ModelTable& m) { return m.gravityWindow(); }
    // Window > Gravity Data of the model window.
    static bool openFromMenu(ModelTable& m) { return m._WindowData_Action(); }
    static double offset(const DataWindow& w) { return w.stations().DCOffset(); }

    // The values the list shows: the total field's member of a magnetic station.
    static double observed(const Measurement& s) { return s.ObsAnomaly; }
    static void setObserved(Measurement& s, double v) { s.ObsAnomaly = v; }
    static double error(const Measurement& s) { return s.ObsError; }
    static void setError(Measurement& s, double v) { s.ObsError = v; }
    static double shown(double v) { return v; }
    static double calculated(const Measurement& s) { return s.totalCalcAnomaly; }
    // Station k as if read and computed: observed and calculated in the component shown.
    static void setStation(DataWindow& w, int32_t k, double observed, double calculated)
    {
        w.stations().edit(k, [&](Measurement& s) {
            s.ObsAnomaly = observed;
            s.totalCalcAnomaly = calculated;
        });
    }
    static void expectNewStation(const Measurement& s)
    {
        EXPECT_EQ(s.ObsAnomaly, -9999);
        EXPECT_EQ(s.ObsError, 0);
    }
    // The controls only this window has.
    static void expectOwnControls(DataWindow&) {}

    // A body of this strength: density in g/cc.
    static BodyProperties ofStrength(double strength) { return {strength, 0, 0}; }
    static Value bodyAt(const ModelTable&, body& b, double x, double z) { return b.gravity(x, z); }
    static Value entry(const Measurement& s, int32_t b) { return s.CalcAnomaly(b); }
    static Value total(const Measurement& s) { return s.totalCalcAnomaly; }
    static Value zero() { return 0; }
    static void add(Value& sum, const Value& v) { sum = sum + v; }
    static void expectSame(double a, double b, int32_t k) { EXPECT_EQ(a, b) << k; }
    // What the bodies' anomalies at the stations look like: a dense body pulls down,
    // the anomaly largest over it and positive.
    static void expectBuriedBlockSeen(const DataWindow& w)
    {
        EXPECT_GT(w.stations()(5).totalCalcAnomaly, w.stations()(1).totalCalcAnomaly);
        EXPECT_GT(w.stations()(5).totalCalcAnomaly, 0);
    }
    // Before many stations and bodies: nothing.
    static void prepareManyBodies(ModelTable&) {}
    // Body k of many.
    static BodyProperties ofMany(int k) { return {0.3 + 0.1 * k, 0, 0}; }
    static void orientMany(body&, int) {}
    // Errors as stored and as the "± Error" cell shows them: only above 0.
    static std::vector<std::pair<double, QString>> errorCells(const ModelTable& m)
    {
        return {{0.25, m.formattedString(0.25)}, {-1, QString()}, {-9999, QString()}, {0, QString()}};
    }
};

// The magnetic data window: vectors in nT, of which the list shows the total field at first.
struct MagneticWindow {
    using Window = MagneticsWindow;
    using Station = MagMeasurement;
    using Value = myVector3d;

    static constexpr const char* title = "Magnetic Data";
    static constexpr const char* profile = "magnetic";
    static constexpr const char* unitWord = "gammas";
    static constexpr const char* anomalyName = "magnetic anomaly";

    static void installMaker() { installMagWindowMaker(); }
    // Induced magnetics on.
    static void seeBodies(ModelTable& m)
    {
        ViewMarks view = m.document().view();
        view.useInduced = true;
        m.document().setView(view);
        m.setMagView();
    }
    static void open(ModelTable& m) { m.OpenMagWindow(); }
    static MagWindowLink* linked(const ModelTable& m) { return m.magneticWindow(); }
    static bool openFromMenu(ModelTable& m) { return m._WindowMagneticData_Action(); }
    static double offset(const MagneticsWindow& w) { return w.stations().DCOffset(); }

    static double observed(const MagMeasurement& s) { return s.ObsAnomaly->y; }
    static void setObserved(MagMeasurement& s, double v) { s.ObsAnomaly->y = v; }
    static double error(const MagMeasurement& s) { return s.ObsError->y; }
    static void setError(MagMeasurement& s, double v) { s.ObsError->y = v; }
    static double shown(const myVector3d& v) { return v.y; }
    static double calculated(const MagMeasurement& s) { return s.totalCalcAnomaly->y; }
    static void setStation(MagneticsWindow& w, int32_t k, double observed, double calculated)
    {
        w.stations().edit(k, [&](MagMeasurement& s) {
            s.ObsAnomaly->load(0, observed, 0);
            s.totalCalcAnomaly = std::make_shared<myVector3d>();
            s.totalCalcAnomaly->load(0, calculated, 0);
        });
    }
    static bool missing(const Vector3dRef& v) { return v && v->x == -9999 && v->y == -9999 && v->z == -9999; }
    static void expectNewStation(const MagMeasurement& s)
    {
        EXPECT_TRUE(missing(s.ObsAnomaly));
        EXPECT_TRUE(missing(s.ObsError));
    }
    static void expectOwnControls(MagneticsWindow& w)
    {
        QComboBox* popup = w.componentPopup();
        ASSERT_EQ(popup->count(), 3);
        EXPECT_EQ(popup->itemText(0), QStringLiteral("Total field"));
        EXPECT_EQ(popup->itemText(1), QStringLiteral("Horizontal field"));
        EXPECT_EQ(popup->itemText(2), QStringLiteral("Vertical field"));
        EXPECT_EQ(popup->currentIndex(), 0);
        EXPECT_EQ(w.componentShown(), MagComponent::Total);
    }

    // A body of this strength: a hundredth of it as susceptibility.
    static BodyProperties ofStrength(double strength) { return {0, strength / 100, 0}; }
    static Value bodyAt(const ModelTable& m, body& b, double x, double z)
    {
        return *b.mag(x, z, m.document().magneticSettings());
    }
    static Value entry(const MagMeasurement& s, int32_t b) { return *s.CalcAnomaly(b); }
    static Value total(const MagMeasurement& s) { return *s.totalCalcAnomaly; }
    static Value zero() { return myVector3d(); }
    static void add(Value& sum, const Value& v) { sum.add(v); }
    static void expectSame(const myVector3d& a, const myVector3d& b, int32_t k)
    {
        EXPECT_EQ(a.x, b.x) << k;
        EXPECT_EQ(a.y, b.y) << k;
        EXPECT_EQ(a.z, b.z) << k;
    }
    static void expectBuriedBlockSeen(const MagneticsWindow& w)
    {
        EXPECT_NE(w.stations()(5).totalCalcAnomaly->y, 0) << "the body is seen";
    }
    // Remanence counts too.
    static void prepareManyBodies(ModelTable& m)
    {
        m._ViewRemanentMag_Action();
        ASSERT_TRUE(m.document().view().useRemanent);
    }
    static BodyProperties ofMany(int k) { return {0, 0.001 * (k + 1), 0.002 * k}; }
    static void orientMany(body& b, int k)
    {
        b.remInc = 0.3 * k;
        b.remDec = -0.2 * k;
    }
    // An error of 0 shows, unlike the gravity window's.
    static std::vector<std::pair<double, QString>> errorCells(const ModelTable& m)
    {
        return {{0.25, m.formattedString(0.25)}, {0, m.formattedString(0)}, {-9999, QString()},
            {-1, m.formattedString(-1)}};
    }
};

template <class Kind>
class StationWindowFixture : public StationListFixture<typename Kind::Window> {
protected:
    using Window = typename Kind::Window;
    using Station = typename Kind::Station;

    void SetUp() override
    {
        StationListFixture<Window>::SetUp();
        this->openActive();
        Kind::installMaker();
    }

    // Opens the window as its Window menu item does and makes it the active window.
    Window& openWindow()
    {
        Kind::open(*this->m);
        return this->activate(Kind::linked(*this->m));
    }
    // The model window's link to this kind of window and the frame it keeps.
    auto* link() { return Kind::linked(*this->m); }
    const OneBased<int32_t>& frame() { return this->m->storedFrame(StationWindowOf<Station>::frame); }
    double offset() { return Kind::offset(*this->w); }
    const Station& station(int32_t k) { return this->w->stations()(k); }
    // Station k changed as edit(station) does, through its set.
    template <class Edit>
    void editStation(int32_t k, Edit edit)
    {
        this->w->stations().edit(k, edit);
    }
    // The misfit label's text for this misfit, in as many digits as the label holds: the text and
    // a space after it fit the label's width in its font.
    QString misfitShown(double rms) const
    {
        const QLabel& label = *this->w->RMSText();
        const QFontMetrics metrics(label.font());
        return QString::fromStdString(misfitText(rms, std::string(" ") + Kind::unitWord,
            [&](const std::string& t) {
                return metrics.horizontalAdvance(QString::fromStdString(t + ' ')) <= label.contentsRect().width();
            }));
    }
    // The misfit's text for this value in the window's unit.
    static QString misfit(const char* value)
    {
        return QStringLiteral("RMS Misfit = %1 %2").arg(QLatin1String(value), QLatin1String(Kind::unitWord));
    }
    QString observedLog() const
    {
        return QStringLiteral("section.loadObservations %1 ").arg(QLatin1String(Kind::profile)) + this->w->windowTitle();
    }
    // A buried block under the stations at 30 to 50 m, and a block in the air above
    // the stations at 70 and 80 m.
    BodyRef buriedBlock(double strength = 1) { return block({{25, -10}, {55, -10}, {55, -40}, {25, -40}}, strength); }
    BodyRef blockAbove() { return block({{65, 10}, {85, 10}, {85, 30}, {65, 30}}, 0.5); }
    // A body of this strength for the window (see the traits' ofStrength).
    BodyRef block(Polygon polygon, double strength)
    {
        const BodyProperties p = Kind::ofStrength(strength);
        return this->addBody(polygon, p.density, p.susceptibility, p.remanence);
    }
    // Body k of many (see the traits' ofMany).
    BodyRef bodyOfMany(Polygon polygon, int k)
    {
        const BodyProperties p = Kind::ofMany(k);
        BodyRef b = this->addBody(polygon, p.density, p.susceptibility, p.remanence);
        Kind::orientMany(*b, k);
        return b;
    }
    bool rowItalic(int bodyRow)
    {
        EditableList& bodies = *this->m->ListBox1();
        bool all = true;
        for (int c = 1; c < bodies.ColumnCount(); ++c)
            all = all && bodies.CellItalic(bodyRow, c);
        return all;
    }
    // Body b's share at station k is what the body gives there alone.
    void expectBodyShare(int32_t k, int32_t b, body& alone)
    {
        const Station& s = station(k);
        Kind::expectSame(Kind::entry(s, b), Kind::bodyAt(*this->m, alone, s.x, s.z), k);
    }
    // Bit for bit the same.
    static bool identical(const typename Kind::Value& a, const typename Kind::Value& b)
    {
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
};

using StationWindows = ::testing::Types<GravityWindow, MagneticWindow>;

// Names the typed tests' instances by their window.
struct StationWindowNames {
    template <class Kind>
    static std::string GetName(int)
    {
        return std::is_same_v<Kind, GravityWindow> ? "Gravity" : "Magnetic";
    }
};

} // namespace veltrano::testing
