// Seeded runs of a user's operations over the real windows of a model: after every step,
// every window shows what a window opened afresh on the same model shows (each pane pixel for
// pixel, each list cell for cell, the entries, the misfits, the titles and their marks).
//
// A failure prints its seed and its steps. To replay or narrow one down, with
// --gtest_filter=ViewsFollow.Replay:
//   VELTRANO_VIEWS_SEED=17 VELTRANO_VIEWS_STEPS=40     one seed's run, so many steps
//   VELTRANO_VIEWS_SKIP="Show All,bound field"         those operations left out
//   VELTRANO_VIEWS_SEQUENCE="Delete Point;Show All"    these operations in this order (their
//                                                      values drawn from the seed)
//   VELTRANO_VIEWS_IGNORE="magnetic pane,gravity window misfit"   differences of the views
//                                                      named so left out, to look for others
#include "ViewsFollowFixture.h"

#include "app/App.h"
#include "app/PrefsWindow.h"
#include "app/Startup.h"
#include "data/DataWindow.h"
#include "data/MagneticsWindow.h"
#include "modelwindow/ModelTable.h"
#include "platform/EditNumberField.h"
#include "platform/EditableList.h"
#include "platform/LongWork.h"
#include "platform/UnixButton.h"
#include "section/SectionWindow.h"

#include "model/NumberText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <utility>

using namespace veltrano;
using namespace veltrano::testing;
using namespace std::chrono_literals;

namespace {

class ViewsFollowRandom : public ViewsFollow, public ::testing::WithParamInterface<uint64_t> {};

// Each seed's run is short enough for its report to read well; the seeds together take a few
// thousand steps and reach every operation many times. A step costs three to four times as much
// under the sanitizers, whose pass runs the first seeds only.
constexpr int kStepsPerSeed = 40;
#if defined(__SANITIZE_ADDRESS__)
constexpr uint64_t kSeeds = 8;
#else
constexpr uint64_t kSeeds = 60;
#endif

} // namespace

TEST_P(ViewsFollowRandom, EveryViewEqualsOneBuiltAfresh)
{
    const RunReport r = run(GetParam(), kStepsPerSeed);
    EXPECT_FALSE(r.failed()) << r.text();
}

INSTANTIATE_TEST_SUITE_P(Seeds, ViewsFollowRandom, ::testing::Range<uint64_t>(1, kSeeds + 1));

// A bound typed in, and Show All: every pane is drawn again over the section's new range.
TEST_F(ViewsFollow, EveryPaneFollowsTheBounds)
{
    SectionWindow& s = *program.section;
    typeInEntry(&s, s.LeftEF(), QStringLiteral("2000"));
    step(QStringLiteral("section: Left typed \"2000\", Tab"));
    activate(&s);
    QTest::mouseClick(s.ShowAllButton(), Qt::LeftButton);
    step(QStringLiteral("section: Show All"));
}

// Delete Point on a vertex of the basin fill: the section's profiles show the body as it now is.
TEST_F(ViewsFollow, TheProfilesFollowADeletedPoint)
{
    ModelTable& m = *program.model;
    activate(&m);
    clickCell(*m.ListBox1(), 0, 0);
    EditableList& vertices = *m.GeometryListBox();
    vertices.setFocus(Qt::MouseFocusReason);
    vertices.setListIndex(2);
    QTest::mouseClick(m.DeleteBodyButton(), Qt::LeftButton);
    step(QStringLiteral("bodies list: row 0 clicked; vertex list: row 2 selected, Delete Point"));
}

// A station's coordinate emptied in either data window: the station leaves its pane's
// profiles and the section's marks.
TEST_F(ViewsFollow, TheProfilesFollowAStationLeftWithoutAPosition)
{
    for (StationWindow* w : {static_cast<StationWindow*>(program.gravity), static_cast<StationWindow*>(program.magnetic)}) {
        activate(w);
        typeInCell(*w->DataListBox(), 30, 2, QString());
        step(w->windowTitle() + QStringLiteral(": row 30, Z typed \"\""));
    }
}

// A magnetic station's elevation typed, then a station count that is refused: each body's row
// is in italics while, and only while, the body lies above one of the stations.
TEST_F(ViewsFollow, TheBodiesListMarksTheBodiesAboveTheStations)
{
    MagneticsWindow& w = *program.magnetic;
    activate(&w);
    typeInCell(*w.DataListBox(), 30, 2, QStringLiteral("-100000"));
    step(w.windowTitle() + QStringLiteral(": row 30, Z typed \"-100000\""));
    activate(&w);
    typeInEntry(&w, w.EditNumMeasurements(), QStringLiteral("0"));
    step(w.windowTitle() + QStringLiteral(": count typed \"0\", Tab"));
}

void preferences(ModelTable& m, int digits, bool errors);

// A model read over the stations, one of its bodies above a station: the rows made anew for the
// bodies read show that body's row in italics.
TEST_F(ViewsFollow, TheRowsOfAModelReadMarkItsBodiesAboveTheStations)
{
    MagneticsWindow& w = *program.magnetic;
    activate(&w);
    typeInCell(*w.DataListBox(), 30, 2, QStringLiteral("-100000"));
    step(w.windowTitle() + QStringLiteral(": row 30, Z typed \"-100000\""));
    // A name changed, so that no row shows the body read: every row is made anew.
    ModelTable& m = *program.model;
    activate(&m);
    typeInCell(*m.ListBox1(), 0, 1, QStringLiteral("Fill"));
    step(QStringLiteral("bodies list: row 0, name typed \"Fill\""));
    for (int k = 0; k < 3; ++k)
        dialogs.buttonAnswers.push_back(DialogButton::Alternate);
    dialogs.modalAnswers.push_back([](QDialog&) { return QDialog::Rejected; });
    askedOver(program.model);
    App::instance().openFile(exampleFile("basin-model.txt"));
    bool italic = false;
    for (int r = 0; r < m.ListBox1()->ListCount(); ++r)
        italic = italic || m.ListBox1()->CellItalic(r, 1);
    EXPECT_TRUE(italic) << "no body read stands above the station";
    step(QStringLiteral("File > Open basin-model.txt (Don't Save)"));
}

// A body dragged on the section leaves the position readout where it was let go; new digits
// chosen, the readout shows them.
TEST_F(ViewsFollow, TheReadoutFollowsTheDigits)
{
    ASSERT_NO_FATAL_FAILURE(dragBodyOne(QPoint(7, 5)));
    ASSERT_FALSE(program.section->InfoText()->text().isEmpty()) << "no readout";
    step(QStringLiteral("section: body 1 dragged by 7, 5"));
    preferences(*program.model, 5, false);
    step(QStringLiteral("Preferences: digits 5, OK"));
}

// A model read whose bottom lies above the section's top (the file holds no top): the section
// shows a depth range, the same whether it was open or opened afresh.
TEST_F(ViewsFollow, AModelReadAboveTheTopShowsADepthRange)
{
    SectionWindow& s = *program.section;
    typeInEntry(&s, s.BottomEF(), QStringLiteral("3000"));
    typeInEntry(&s, s.TopEF(), QStringLiteral("2000"));
    step(QStringLiteral("section: Bottom typed \"3000\", Top typed \"2000\""));
    const QString path = files.filePath(QStringLiteral("shallow-model.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("LeftEdge,-500\nRightEdge,4500\nBottom,1500\nProfileAzimuth,0\nLatitude,35\n"
            "Body,Sill,0.2,0.003,4,0.001,10,40\nX,500,Z,-300\nX,3500,Z,-350\nX,3500,Z,-500\nX,500,Z,-450\n");
    f.close();
    for (int k = 0; k < 3; ++k)
        dialogs.buttonAnswers.push_back(DialogButton::Alternate);
    dialogs.modalAnswers.push_back([](QDialog&) { return QDialog::Rejected; });
    App::instance().openFile(path);
    step(QStringLiteral("File > Open shallow-model.txt (Don't Save)"));
    // The frame and the axes are drawn: not a blank canvas.
    CrossSectionCanvas& canvas = s.mySectionCanvas();
    QImage image(canvas.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    canvas.render(&image);
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += image.pixel(x, y) != QColor(Qt::white).rgb();
    EXPECT_GT(drawn, image.width()) << "a blank section";
}

// File > Open of the magnetic stations with their window closed, cancelled while the window it
// opened computes its first stations: the window goes again, and so does its pane; with the
// gravity window closed too, the section is laid out again on the room it had before.
TEST_F(ViewsFollow, ACancelledReadTakesTheWindowItOpenedOffTheSection)
{
    const auto cancelledRead = [this] {
        for (int k = 0; k < 3; ++k)
            dialogs.buttonAnswers.push_back(DialogButton::Alternate);
        dialogs.progressAnswers.push_back([](int64_t, int64_t) { return false; });
        askedOver(program.model);
        App::instance().openFile(exampleFile("basin-magnetics.txt"));
        EXPECT_FALSE(program.model->magneticWindow());
        step(QStringLiteral("File > Open basin-magnetics.txt, Cancel at the first advance"));
    };
    closeWindow(dialogs, *program.magnetic);
    step(QStringLiteral("magnetic window: closed"));
    cancelledRead();
    closeWindow(dialogs, *program.gravity);
    step(QStringLiteral("gravity window: closed"));
    cancelledRead();
}

// A body above a magnetic station, then both data windows closed: no body stays marked as
// standing over a station once no window shows one.
TEST_F(ViewsFollow, NoBodyStaysMarkedOverTheStationsOfAClosedWindow)
{
    MagneticsWindow& w = *program.magnetic;
    activate(&w);
    typeInCell(*w.DataListBox(), 30, 2, QStringLiteral("-100000"));
    step(w.windowTitle() + QStringLiteral(": row 30, Z typed \"-100000\""));
    closeWindow(dialogs, *program.gravity);
    step(QStringLiteral("gravity window: closed"));
    closeWindow(dialogs, *program.magnetic);
    step(QStringLiteral("magnetic window: closed (Don't Save)"));
}

// View > Gravity turned off hides the gravity window and its pane; Window > Gravity Data shows
// the window again, and with it its pane.
TEST_F(ViewsFollow, APaneShowsWithItsWindow)
{
    ModelTable& m = *program.model;
    activate(&m);
    m._ViewGravity_Action();
    step(QStringLiteral("View > Gravity"));
    m._WindowData_Action();
    EXPECT_TRUE(program.gravity->isVisible());
    step(QStringLiteral("Window > Gravity Data"));
}

// Add Body in the model window lets go of the body selected on the section. With a data window
// open the section's reload of its profiles lets it go as well: here none is open. A window built
// afresh is given the selection shown, so the selection itself is what is looked at.
TEST_F(ViewsFollow, ABodyAddedInTheModelWindowLetsTheSectionsSelectionGo)
{
    closeWindow(dialogs, *program.gravity);
    closeWindow(dialogs, *program.magnetic);
    step(QStringLiteral("both data windows: closed"));
    ASSERT_NO_FATAL_FAILURE(selectBodyOne());
    SectionCanvas& c = program.section->mySectionCanvas();
    ModelTable& m = *program.model;
    activate(&m);
    m.ListBox1()->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(m.AddBodyButton(), Qt::LeftButton);
    EXPECT_FALSE(c.EditPolygon) << "the section keeps its selection";
    step(QStringLiteral("model window: Add Body"));
}

// File > Open of a long model file, cancelled while its lines are read, before any station takes
// its bodies: the model comes back as it was, and the section, shown anew after the Cancel with
// the model window in front, lets go of the body selected on it.
TEST_F(ViewsFollow, ACancelledModelReadLetsTheSectionsSelectionGo)
{
    ASSERT_NO_FATAL_FAILURE(selectBodyOne());
    SectionCanvas& c = program.section->mySectionCanvas();
    // Long enough for the read to advance (and ask whether to go on) before its end.
    QByteArray text = "LeftEdge,-500\nRightEdge,4500\nBottom,1500\nLatitude,20\n";
    for (int k = 0; k < 5000; ++k)
        text += "Remark,1\n";
    text += "Body,Sill,0.2,0.003,4,0.001,10,40\nX,500,Z,-300\nX,3500,Z,-350\nX,3500,Z,-500\nX,500,Z,-450\n";
    const QString path = files.filePath(QStringLiteral("long-model.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    const BodyList before = program.model->document().bodies();
    for (int k = 0; k < 3; ++k)
        dialogs.buttonAnswers.push_back(DialogButton::Alternate);
    dialogs.progressAnswers.push_back([](int64_t, int64_t) { return false; });
    askedOver(program.model);
    App::instance().openFile(path);
    ASSERT_TRUE(program.model->document().bodies().storage() == before.storage()) << "the read was not put back";
    EXPECT_FALSE(c.EditPolygon) << "the section keeps its selection";
    step(QStringLiteral("File > Open long-model.txt, Cancel at the first advance"));
}

namespace {

// What the windows show of the model beside the section, each view named: the model window's
// title, its bodies list and the field entries (shown or not, and their text); each data window
// shown or not, its title and its misfit, and with `stationCells` its cells.
using ShownViews = std::map<QString, QString>;
ShownViews modelShownAround(const Program& p, bool stationCells)
{
    const ModelTable& m = *p.model;
    ShownViews s{{QStringLiteral("model window title"), m.windowTitle()}};
    const EditableList& bodies = *m.ListBox1();
    s[QStringLiteral("bodies list rows")] = QString::number(bodies.ListCount());
    for (int r = 0; r < bodies.ListCount(); ++r)
        s[QStringLiteral("bodies list row %1").arg(r)] = bodies.Cell(r, 0) + ' ' + bodies.Cell(r, 1);
    const std::pair<const char*, const QLineEdit*> entries[] = {{"latitude", m.EditLatitude()},
        {"intensity", m.EditFieldInten()}, {"azimuth", m.EditAzimuth()}, {"declination", m.EditDeclination()}};
    for (const auto& [name, entry] : entries)
        s[QLatin1String(name) + QStringLiteral(" entry")] = (entry->isVisible() ? "shown \"" : "hidden \"") + entry->text() + '"';
    for (const StationWindow* w : {static_cast<const StationWindow*>(p.gravity), static_cast<const StationWindow*>(p.magnetic)}) {
        const QString name = w == p.gravity ? QStringLiteral("gravity window") : QStringLiteral("magnetic window");
        s[name] = QStringLiteral("%1 \"%2\", misfit \"%3\"").arg(w->isVisible() ? "shown" : "hidden", w->windowTitle(), w->RMSText()->text());
        const EditableList& rows = *w->DataListBox();
        for (int r = 0; stationCells && r < rows.ListCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < rows.ColumnCount(); ++c)
                cells << rows.Cell(r, c);
            s[name + QStringLiteral(" row %1").arg(r)] = cells.join(' ');
        }
    }
    return s;
}

// Each view that shows in `now` what it did not in `before`, with what it showed then (the
// first five, and how many more); empty where none differs.
QString shownDifferences(const ShownViews& before, const ShownViews& now)
{
    QStringList d;
    int more = 0;
    ShownViews both = before;
    both.insert(now.begin(), now.end());
    for (const auto& [view, unused] : both) {
        const auto was = before.find(view);
        const auto is = now.find(view);
        const QString wasText = was == before.end() ? QStringLiteral("(none)") : was->second;
        const QString isText = is == now.end() ? QStringLiteral("(none)") : is->second;
        if (wasText == isText)
            continue;
        if (d.size() < 5)
            d << QStringLiteral("%1: %2 (was %3)").arg(view, isText, wasText);
        else
            ++more;
    }
    if (more > 0)
        d << QStringLiteral("and %1 more").arg(more);
    return d.join(QStringLiteral("; "));
}

} // namespace

// A model file of 2,000 small sills, its field in latitude mode (the example gives its field in
// direct mode) and another azimuth, written to `path`.
bool writeManySills(const QString& path)
{
    QByteArray text = "LeftEdge,-500\nRightEdge,9500\nBottom,3000\nProfileAzimuth,40\nLatitude,35\n";
    for (int i = 1; i <= 2000; ++i) {
        const QByteArray x = QByteArray::number(i * 4);
        const QByteArray right = QByteArray::number(i * 4 + 3);
        text += "Body,Sill " + QByteArray::number(i) + ",0.2,0.003,4,0.001,10,40\nX," + x + ",Z,-300\nX," + right
            + ",Z,-300\nX," + right + ",Z,-320\nX," + x + ",Z,-320\nColor,90,120,150\n";
    }
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// File > Open of a long model file over the example model, its stations and the section: at
// every advance of the read's progress dialog, through the reading of its lines and then the
// stations computing the bodies read, no window shows anything of the new model (the model
// window's title and bodies list, the field entries of its latitude, each data window shown
// or hidden, its title and misfit). Read again over the example with Cancel at the last
// advance, every window shows the example again as windows opened afresh on it show it.
TEST_F(ViewsFollow, NoWindowShowsAModelBeforeItsReadIsDone)
{
    const QString path = files.filePath(QStringLiteral("many-sills.txt"));
    ASSERT_TRUE(writeManySills(path));
    ShownViews before = modelShownAround(program, false);
    QStringList shownEarly;
    const auto lookAt = [&](int advance) {
        const QString d = shownDifferences(before, modelShownAround(program, false));
        if (!d.isEmpty())
            shownEarly << QStringLiteral("advance %1: %2").arg(advance).arg(d);
    };
    const int advances = openModelAnswering(path, [&](int advance) {
        lookAt(advance);
        return true;
    });
    EXPECT_GT(advances, 3) << "the read advances while its lines are read and while the stations compute";
    EXPECT_TRUE(shownEarly.isEmpty()) << shownEarly.join('\n').toStdString();
    ASSERT_EQ(program.model->document().bodies().ubound(), 2000) << "the read was not done";
    EXPECT_FALSE(shownDifferences(before, modelShownAround(program, false)).isEmpty()) << "the read done shows nothing of it";
    step(QStringLiteral("File > Open many-sills.txt, let run (%1 advances)").arg(advances));

    App::instance().openFile(exampleFile("basin-model.txt"));
    step(QStringLiteral("File > Open basin-model.txt"));
    before = modelShownAround(program, false);
    const BodyList example = program.model->document().bodies();
    shownEarly.clear();
    bool pressed = false;
    openModelAnswering(path, [&](int advance) {
        lookAt(advance);
        pressed = advance == advances;
        return !pressed;
    });
    ASSERT_TRUE(pressed) << "the read ended before its last advance of the first time";
    EXPECT_TRUE(shownEarly.isEmpty()) << shownEarly.join('\n').toStdString();
    EXPECT_TRUE(program.model->document().bodies().storage() == example.storage()) << "the read was not put back";
    EXPECT_EQ(shownDifferences(before, modelShownAround(program, false)), QString());
    step(QStringLiteral("File > Open many-sills.txt, Cancel at advance %1, the last").arg(advances));
}

// The same read: between the stations' pieces, while the stations hold the values of the new
// model computed so far, the data windows' Calculated cells (bound to the stations) read the
// totals from before the read.
TEST_F(ViewsFollow, NoDataWindowShowsTheValuesOfAModelBeforeItsReadIsDone)
{
    const QString path = files.filePath(QStringLiteral("many-sills.txt"));
    ASSERT_TRUE(writeManySills(path));
    const ShownViews before = modelShownAround(program, true);
    QStringList shownEarly;
    openModelAnswering(path, [&](int advance) {
        const QString d = shownDifferences(before, modelShownAround(program, true));
        if (!d.isEmpty())
            shownEarly << QStringLiteral("advance %1: %2").arg(advance).arg(d);
        return true;
    });
    EXPECT_TRUE(shownEarly.isEmpty()) << shownEarly.join('\n').toStdString();
}

// The same read as a user meets it: between the read's pieces the progress dialog lets every
// window paint what it was asked to, and what the screen shows of each data list stays as it
// was before the read until the read is done.
TEST_F(ViewsFollow, NoDataListOnTheScreenShowsAModelBeforeItsReadIsDone)
{
    const QString path = files.filePath(QStringLiteral("many-sills.txt"));
    ASSERT_TRUE(writeManySills(path));
    const auto seen = [this] {
        std::vector<QImage> lists;
        for (StationWindow* w : {static_cast<StationWindow*>(program.gravity), static_cast<StationWindow*>(program.magnetic)})
            lists.push_back(seenOnScreen(*w->DataListBox()->viewport()));
        return lists;
    };
    const std::vector<QImage> before = seen();
    ASSERT_FALSE(before[0].isNull() || before[1].isNull()) << "both data lists are on the screen";
    QStringList changed;
    const int advances = openModelAnswering(path, [&](int advance) {
        QApplication::processEvents();
        const std::vector<QImage> now = seen();
        for (std::size_t i = 0; i < now.size(); ++i)
            if (!(now[i] == before[i]))
                changed << QStringLiteral("advance %1: the %2 list").arg(advance).arg(i == 0 ? "gravity" : "magnetic");
        return true;
    });
    EXPECT_GT(advances, 3);
    EXPECT_TRUE(changed.isEmpty()) << changed.join('\n').toStdString();
    ASSERT_EQ(program.model->document().bodies().ubound(), 2000) << "the read was not done";
    EXPECT_FALSE(seen()[0] == before[0]) << "the read done shows the new model's values";
}

// File > Open of a file that holds a model and gravity stations, each with a problem to tell, over
// the example model, its stations and the section: the model's problem came over the progress
// dialog while the model window showed the new bodies, the section the old ones and the data
// windows the old model's values and misfits, and the stations' problem over it too. Each
// message comes once the progress dialog is gone and every window shows the read: what they
// show behind it is what they show once the open is over, which is what windows opened afresh
// on the model show.
TEST_F(ViewsFollow, AnOpensMessagesComeOnceItsDialogIsGoneAndEveryWindowShowsTheRead)
{
    const QString path = files.filePath(QStringLiteral("sills-and-stations.txt"));
    {
        QByteArray text = "LeftEdge,-500\nRightEdge,9500\nBottom,3000\nProfileAzimuth,40\nLatitude,35\n";
        for (int i = 1; i <= 40; ++i) {
            const QByteArray x = QByteArray::number(i * 200);
            const QByteArray right = QByteArray::number(i * 200 + 150);
            text += "Body,Sill " + QByteArray::number(i) + ",0.2,0.003,4,0.001,10,40\nX," + x + ",Z,-300\nX," + right
                + ",Z,-300\nX," + right + ",Z,-420\nX," + x + ",Z,-420\n"
                + (i == 7 ? "Color,red,120,150\n" : "Color,90,120,150\n");
        }
        // The count says more stations than follow.
        text += "NumberMeasurements,30\n";
        for (int k = 0; k < 25; ++k)
            text += "Gravity," + QByteArray::number(-400 + 400 * k) + ",0," + QByteArray::number(0.37 * k - 2.5) + ",0.1\n";
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(text) == text.size());
    }
    // What the windows show: their titles, lists, entries and misfits, and on the screen the
    // section's panes, the bodies list and both data lists.
    const auto shown = [this] {
        ShownViews s = modelShownAround(program, true);
        QWidget* const screens[] = {&program.section->mySectionCanvas(), program.model->ListBox1()->viewport(),
            program.gravity->DataListBox()->viewport(), program.magnetic->DataListBox()->viewport()};
        for (QWidget* w : screens) {
            const QImage seen = seenOnScreen(*w);
            s[QStringLiteral("on the screen: ") + QString::fromLatin1(w->window()->metaObject()->className())]
                = QString::number(qHashBits(seen.constBits(), static_cast<std::size_t>(seen.sizeInBytes())));
        }
        return s;
    };
    struct Said {
        QString text;
        bool overProgress;
        ShownViews behind;
    };
    std::vector<Said> said;
    dialogs.onMessage = [&](const QString& text) { said.push_back({text, dialogs.calls.showingProgress(), shown()}); };
    const ShownViews before = shown();
    const int advances = openModelAnswering(path, [](int) { return true; });
    dialogs.onMessage = nullptr;
    EXPECT_GT(advances, 1) << "the progress dialog showed";
    ASSERT_EQ(program.model->document().bodies().ubound(), 40) << "the read was not done";
    ASSERT_EQ(program.model->document().gravityStations()->ubound(), 25);
    const ShownViews after = shown();
    EXPECT_FALSE(shownDifferences(before, after).isEmpty()) << "the read done shows nothing of it";
    ASSERT_EQ(said.size(), 2u);
    EXPECT_TRUE(said[0].text.contains(QStringLiteral("sills-and-stations.txt"))) << said[0].text.toStdString();
    EXPECT_TRUE(said[1].text.contains(QStringLiteral("count value"))) << said[1].text.toStdString();
    for (const Said& message : said) {
        EXPECT_FALSE(message.overProgress) << "said over the progress dialog: " << message.text.toStdString();
        EXPECT_EQ(shownDifferences(message.behind, after), QString())
            << "the windows behind \"" << message.text.left(60).toStdString() << "\" showed otherwise";
    }
    step(QStringLiteral("File > Open sills-and-stations.txt, let run (%1 advances)").arg(advances));
}

// Edit > Preferences, the choices made and OK.
void preferences(ModelTable& m, int digits, bool errors)
{
    PrefsWindow::showPreferences(m.settings());
    PrefsWindow& p = *PrefsWindow::existing();
    p.PopupMenu1()->setCurrentIndex(digits - 1);
    p.UncertaintyCheckbox()->setChecked(errors);
    QTest::mouseClick(p.OKButton(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The error column turned on and off in the magnetic window, an error typed while it shows and
// the digits changed: the window shows what one opened on the stations shows.
TEST_F(ViewsFollow, TheMagneticErrorColumnFollowsThePreferences)
{
    closeWindow(dialogs, *program.gravity);
    step(QStringLiteral("gravity window: closed"));
    preferences(*program.model, 5, true);
    step(QStringLiteral("Preferences: digits 5, uncertainties on, OK"));
    MagneticsWindow& w = *program.magnetic;
    activate(&w);
    typeInCell(*w.DataListBox(), 3, 4, QStringLiteral("0.25"));
    step(QStringLiteral("magnetic window: row 3, error typed \"0.25\""));
    preferences(*program.model, 2, false);
    step(QStringLiteral("Preferences: digits 2, uncertainties off, OK"));
}

// The gravity window's error column turned on shows a station without an error as a window
// reading the same stations from a file shows it (the window showed blank, the read zero).
TEST_F(ViewsFollow, TheErrorColumnShowsWhatAReadShows)
{
    preferences(*program.model, 3, true);
    step(QStringLiteral("Preferences: uncertainties on, OK"));
}

// A run given by the environment (see the top of this file); skipped without one.
TEST_F(ViewsFollow, Replay)
{
    const QStringList sequence = listFrom("VELTRANO_VIEWS_SEQUENCE", QLatin1Char(';'));
    const QString seed = qEnvironmentVariable("VELTRANO_VIEWS_SEED");
    if (seed.isEmpty() && sequence.isEmpty())
        GTEST_SKIP() << "no run given: set VELTRANO_VIEWS_SEED (and VELTRANO_VIEWS_STEPS, VELTRANO_VIEWS_SKIP) or "
                        "VELTRANO_VIEWS_SEQUENCE";
    const int steps = qEnvironmentVariableIsSet("VELTRANO_VIEWS_STEPS")
        ? qEnvironmentVariableIntValue("VELTRANO_VIEWS_STEPS")
        : kStepsPerSeed;
    const RunReport r = run(seed.toULongLong(), steps, listFrom("VELTRANO_VIEWS_SKIP", QLatin1Char(',')), sequence);
    EXPECT_FALSE(r.failed()) << r.text();
    if (!r.failed())
        std::printf("%s", r.text().c_str());
}

// Gravity station 1 moved under the basement block, then the block's density changed, its first
// vertex moved and View > Induced Magnetics turned off: the block's row stays in italics through
// each, though the magnetic stations, none of them under it, compute it after the gravity
// stations; station 1 moved away again, the mark goes.
TEST_F(ViewsFollow, ABodyOverAGravityStationStaysMarkedAsTheMagneticStationsComputeIt)
{
    ModelTable& m = *program.model;
    EditableList& bodies = *m.ListBox1();
    ASSERT_EQ(bodies.Cell(1, 1), QStringLiteral("Basement block"));
    const auto blockMarked = [&bodies] { return bodies.CellItalic(1, 1); };
    ASSERT_FALSE(blockMarked());
    DataWindow& g = *program.gravity;
    const auto placeStationOne = [&](const QString& x, const QString& z) {
        activate(&g);
        typeInCell(*g.DataListBox(), 0, 1, x);
        typeInCell(*g.DataListBox(), 0, 2, z);
        step(QStringLiteral("gravity window: row 0, X typed \"%1\", Z typed \"%2\"").arg(x, z));
    };
    placeStationOne(QStringLiteral("6000"), QStringLiteral("-4000"));
    EXPECT_TRUE(blockMarked()) << "station 1 under the block";

    activate(&m);
    typeInCell(bodies, 1, 2, QStringLiteral("0.31"));
    EXPECT_TRUE(blockMarked()) << "the block's density changed";
    step(QStringLiteral("bodies list: row 1, density typed \"0.31\""));

    clickCell(bodies, 1, 0);
    ASSERT_EQ(m.GeometryListBox()->Cell(0, 0), QStringLiteral("5200"));
    typeInCell(*m.GeometryListBox(), 0, 0, QStringLiteral("5100"));
    EXPECT_TRUE(blockMarked()) << "the block's vertex 1 moved";
    step(QStringLiteral("bodies list: row 1 clicked; vertex list: row 0, X typed \"5100\""));

    m._ViewMagnetics_Action();
    EXPECT_TRUE(blockMarked()) << "View > Induced Magnetics turned off";
    step(QStringLiteral("View > Induced Magnetics"));

    placeStationOne(QStringLiteral("0"), QStringLiteral("0"));
    EXPECT_FALSE(blockMarked()) << "no station under the block any more";
}

// Delete Body on the middle row, on the last row, then on the only row left: at every advance of
// the progress dialog, while the stations compute the model without the body, as after each,
// the row selected is the row of the body whose vertices the window lists (the document's
// shownBody), or no row is selected and no vertex listed.
TEST_F(ViewsFollow, TheRowSelectedIsTheBodyShownAsADeletedBodyIsComputed)
{
    ModelTable& m = *program.model;
    const auto selectedAgainstShown = [&m]() -> QString {
        const EditableList& list = *m.ListBox1();
        const int row = list.ListIndex();
        const int32_t selected = row < 0 ? 0 : toInt32(Val(list.Cell(row, 0).toStdString()));
        const int32_t shown = m.showBody();
        const BodyList& all = m.document().bodies();
        const int32_t vertices = shown >= 1 && shown <= all.ubound() ? all(shown)->myShape->x_raw.ubound() : 0;
        const int listed = m.GeometryListBox()->ListCount();
        if (selected == shown && listed == vertices)
            return {};
        return QStringLiteral("row %1 selected (body %2), body %3 shown, %4 vertices listed")
            .arg(row)
            .arg(selected)
            .arg(shown)
            .arg(listed);
    };
    for (const int row : {1, 1, 0}) {
        QStringList seen;
        int advances = 0;
        dialogs.progressAnswers.push_back([&](int64_t, int64_t) {
            ++advances;
            const QString d = selectedAgainstShown();
            if (!d.isEmpty())
                seen << QStringLiteral("advance %1: %2").arg(advances).arg(d);
            return true;
        });
        activate(&m);
        clickCell(*m.ListBox1(), row, 0);
        QTest::mouseClick(m.DeleteBodyButton(), Qt::LeftButton);
        dialogs.progressAnswers.clear();
        EXPECT_GT(advances, 0) << "the stations compute the model without the body";
        EXPECT_TRUE(seen.isEmpty()) << seen.join('\n').toStdString();
        EXPECT_EQ(selectedAgainstShown(), QString());
        step(QStringLiteral("model window: row %1 clicked, Delete Body").arg(row));
    }
    EXPECT_EQ(m.document().bodies().ubound(), 0);
}
