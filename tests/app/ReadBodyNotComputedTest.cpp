// A model file opened over the examples whose bodies include some the stations cannot compute (a
// vertex 1e308 m or 1e203 m along the profile): the model came in, every station failed, the
// stations the file held were refused for a position that was ordinary. Those bodies are left out,
// named by their lines in the read's one message, and the rest of the file is taken.
#include "ProgramFixture.h"

#include "app/App.h"
#include "app/Startup.h"

#include "data/DataWindow.h"
#include "data/MagneticsWindow.h"
#include "modelwindow/ModelTable.h"
#include "platform/EditableList.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

QString exampleFile(const char* name)
{
    return QStringLiteral(VELTRANO_TEST_DATA "/../../examples/") + QLatin1String(name);
}

// Two ordinary bodies, one with a vertex at 1e308 m (line 5) and one at 1e203 m (line 17), and
// three ordinary gravity stations.
constexpr const char* kModel = "LeftEdge,0\n"
                               "RightEdge,100\n"
                               "Bottom,100\n"
                               "Latitude,45\n"
                               "Body,Far,0.1,0.001,4,0,0,0\n"
                               "X,1e308,Z,-10\n"
                               "X,30,Z,-10\n"
                               "X,30,Z,-30\n"
                               "X,10,Z,-30\n"
                               "Color,255,0,0\n"
                               "Body,Block,0.2,0.001,4,0,0,0\n"
                               "X,10,Z,-10\n"
                               "X,30,Z,-10\n"
                               "X,30,Z,-30\n"
                               "X,10,Z,-30\n"
                               "Color,0,255,0\n"
                               "Body,Farther,0.1,0.001,4,0,0,0\n"
                               "X,60,Z,-10\n"
                               "X,1e203,Z,-10\n"
                               "X,80,Z,-30\n"
                               "X,60,Z,-30\n"
                               "Color,0,0,255\n"
                               "Body,Dike,0.3,0.002,4,0,0,0\n"
                               "X,60,Z,-10\n"
                               "X,70,Z,-10\n"
                               "X,80,Z,-50\n"
                               "X,70,Z,-50\n"
                               "Color,0,0,255\n"
                               "NumberMeasurements,3\n"
                               "Gravity,0,0,4\n"
                               "Gravity,50,0,4\n"
                               "Gravity,100,0,4\n";

class ReadBodyNotComputed : public ProgramFixture {
protected:
    // The file `name` holding `text`, in a folder of the test's own.
    QString written(const char* name, const char* text)
    {
        const QString path = dir.filePath(QLatin1String(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }
    QTemporaryDir dir;
    void TearDown() override
    {
        ProgramFixture::TearDown();
        _Shutdown();
        neighbours() = ModelTableNeighbours{};
    }
};

} // namespace

TEST_F(ReadBodyNotComputed, ABodyTheStationsCannotComputeIsLeftOutOfTheReadAndNamedByItsLine)
{
    const QString path = written("far-vertices.txt", kModel);
    // The examples, with both data windows open.
    _Startup({exampleFile("basin-model.txt")});
    ModelTable& model = ModelTable::instance();
    App::instance().openFile(exampleFile("basin-magnetics.txt"));
    ASSERT_NE(model.magneticWindow(), nullptr);
    ASSERT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();

    App::instance().openFile(path);
    EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join('\n').toStdString();
    const QString message = dialogs.messages().value(0);
    EXPECT_TRUE(message.contains(QStringLiteral(
        "2 bodies were skipped: their anomalies could not be computed at every station (the first at line 5)")))
        << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("No stations were read"))) << message.toStdString();

    // The other bodies and the stations are read, and every station is computed.
    ASSERT_EQ(model.document().bodies().ubound(), 2);
    EXPECT_EQ(model.ListBox1()->Cell(0, 1), QStringLiteral("Block"));
    EXPECT_EQ(model.ListBox1()->Cell(1, 1), QStringLiteral("Dike"));
    auto* gravity = dynamic_cast<DataWindow*>(model.gravityWindow());
    ASSERT_NE(gravity, nullptr);
    ASSERT_EQ(gravity->stationCount(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_NE(gravity->DataListBox()->Cell(row, gravity->revTimeColumn), QString()) << row;
    EXPECT_TRUE(gravity->RMSText()->text().startsWith(QStringLiteral("RMS Misfit = ")))
        << gravity->RMSText()->text().toStdString();
    const auto* magnetic = dynamic_cast<MagneticsWindow*>(model.magneticWindow());
    ASSERT_NE(magnetic, nullptr);
    for (int32_t k = 1; k <= magnetic->stationCount(); ++k)
        EXPECT_FALSE(magnetic->stations().notComputed(k)) << k;
}

// A body with a corner on a magnetic station, magnetised, has no value there, which is no fault
// of the body's: where the read leaves out a body the stations cannot compute, that body stays,
// and only the station on its corner shows nothing.
TEST_F(ReadBodyNotComputed, ABodyWithACornerOnAMagneticStationIsKeptWhenAnotherIsLeftOut)
{
    // Body "Corner" has a vertex at the magnetic station at 200 m on the surface.
    const QString path = written("far-and-corner.txt", "LeftEdge,0\nRightEdge,1000\nBottom,500\nLatitude,45\n"
                "Body,Far,0.1,0.001,4,0,0,0\nX,1e308,Z,-10\nX,30,Z,-10\nX,30,Z,-30\nX,10,Z,-30\nColor,255,0,0\n"
                "Body,Corner,0.2,0.001,4,0,0,0\nX,200,Z,0\nX,300,Z,0\nX,300,Z,-100\nX,200,Z,-100\nColor,0,255,0\n");
    _Startup({exampleFile("basin-model.txt")});
    ModelTable& model = ModelTable::instance();
    App::instance().openFile(exampleFile("basin-magnetics.txt"));
    model._ViewMagnetics_Action();
    ASSERT_TRUE(model.document().view().useInduced);
    const auto* magnetic = dynamic_cast<MagneticsWindow*>(model.magneticWindow());
    ASSERT_NE(magnetic, nullptr);
    ASSERT_EQ(magnetic->stations().x(2), 200.0);
    ASSERT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();

    App::instance().openFile(path);
    EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join('\n').toStdString();
    EXPECT_TRUE(dialogs.messages().value(0).contains(QStringLiteral(
        "1 body was skipped: its anomaly could not be computed at every station (line 5)")))
        << dialogs.messages().value(0).toStdString();
    ASSERT_EQ(model.document().bodies().ubound(), 1);
    EXPECT_EQ(model.ListBox1()->Cell(0, 1), QStringLiteral("Corner"));
    for (int32_t k = 1; k <= magnetic->stationCount(); ++k)
        EXPECT_EQ(magnetic->stations().notComputed(k), k == 2) << k;
}

// With no station window open nothing computes the bodies as the model comes in; the stations
// the file holds then cannot be computed for the model's sake, and their message names the body.
TEST_F(ReadBodyNotComputed, StationsNotComputedForABodysSakeNameTheBody)
{
    const QString path = written("far-vertices.txt", kModel);
    _Startup({});
    ModelTable& model = ModelTable::instance();
    ASSERT_EQ(model.gravityWindow(), nullptr);
    App::instance().openFile(path);
    // The window opened for them computes its first stations with the model, and says why
    // they fail; the file's stations are then left out, for the same body's sake.
    ASSERT_EQ(dialogs.messages().size(), 2) << dialogs.messages().join('\n').toStdString();
    EXPECT_EQ(dialogs.messages().value(0), QStringLiteral("Error when calculating grav for measurement: the gravity "
                                                          "anomaly of body \"Far\" could not be computed at every station."));
    const QString message = dialogs.messages().value(1);
    EXPECT_TRUE(message.contains(QStringLiteral("3 gravity measurement lines held a position where the gravity "
                                                "anomaly of body \"Far\" cannot be computed")))
        << message.toStdString();
}
