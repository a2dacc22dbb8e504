// The files of examples/ open as a new user opens them, with the real windows, and their
// observed values fit the example model within the noise added to them.
#include "ProgramFixture.h"

#include "app/App.h"
#include "app/Startup.h"

#include "data/DataWindow.h"
#include "data/MagneticsWindow.h"
#include "modelwindow/ModelTable.h"
#include "platform/EditNumberField.h"
#include "platform/EditableList.h"
#include "section/SectionWindow.h"

#include "model/NumberText.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

QString examplePath(const char* name)
{
    return QStringLiteral(VELTRANO_TEST_DATA "/../../examples/") + QLatin1String(name);
}

// The misfit as its label shows it ("RMS Misfit = 0.05 mGal"); -1 when it shows none.
double shownMisfit(const StationWindow& w)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("= *([-0-9.eE+]+)")).match(w.RMSText()->text());
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

class ExamplesTest : public ProgramFixture {
protected:
    void TearDown() override
    {
        ProgramFixture::TearDown();
        _Shutdown();
        neighbours() = ModelTableNeighbours{};
    }
};

} // namespace

TEST_F(ExamplesTest, TheExampleFilesOpenAndFitTheExampleModel)
{
    // The model with its gravity stations, named on the command line.
    _Startup({examplePath("basin-model.txt")});
    ModelTable& model = ModelTable::instance();
    EXPECT_EQ(model.titleText(), "basin-model.txt");
    ASSERT_EQ(model.document().bodies().ubound(), 3);
    EXPECT_EQ(model.ListBox1()->Cell(0, 1), "Basin fill");
    EXPECT_EQ(model.ListBox1()->Cell(1, 1), "Basement block");
    EXPECT_EQ(model.ListBox1()->Cell(2, 1), "Dike");
    auto* gravity = dynamic_cast<DataWindow*>(model.gravityWindow());
    ASSERT_NE(gravity, nullptr) << "the stations in the model file open the gravity data window";
    EXPECT_EQ(gravity->stationCount(), 41);
    const double gravityMisfit = shownMisfit(*gravity);
    EXPECT_GT(gravityMisfit, 0.01) << "the observed values carry a little noise";
    EXPECT_LT(gravityMisfit, 0.1) << "and fit the model within it (mGal)";

    // The field crew's delimited text: one header line, x, elevation and gravity in columns 1 to 3.
    gravity->ImportData(QStringLiteral(","), 1, 1, 2, 3, 1, 1, examplePath("basin-gravity-survey.csv"));
    EXPECT_EQ(gravity->stationCount(), 50);
    EXPECT_EQ(gravity->station(1).z, -11.4) << "elevation up, depth down";
    EXPECT_GT(shownMisfit(*gravity), 0.01);
    EXPECT_LT(shownMisfit(*gravity), 0.1);

    // The magnetic stations, computed with the induced magnetisation.
    ViewMarks view = model.document().view();
    view.useInduced = true;
    model.document().setView(view);
    model.setMagView();
    App::instance().openFile(examplePath("basin-magnetics.txt"));
    auto* magnetic = dynamic_cast<MagneticsWindow*>(model.magneticWindow());
    ASSERT_NE(magnetic, nullptr);
    EXPECT_EQ(magnetic->stationCount(), 61);
    const double magneticMisfit = shownMisfit(*magnetic);
    EXPECT_GT(magneticMisfit, 0.3) << "nT";
    EXPECT_LT(magneticMisfit, 3.0) << "nT";
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
}

// "Top: -176.59000000000003" after the survey was imported and Show All was pressed: the frame
// fitted to the data carried float noise. Its bounds are short numbers of the unit shown, each
// field shows its bound whole, and its text reads back to the bound the section uses.
TEST_F(ExamplesTest, ShowAllFramesTheSurveyWithShortBounds)
{
    _Startup({examplePath("basin-model.txt")});
    ModelTable& model = ModelTable::instance();
    auto* gravity = dynamic_cast<DataWindow*>(model.gravityWindow());
    ASSERT_NE(gravity, nullptr);
    gravity->ImportData(QStringLiteral(","), 1, 1, 2, 3, 1, 1, examplePath("basin-gravity-survey.csv"));
    auto* section = dynamic_cast<SectionWindow*>(model.OpenSectionWindow());
    ASSERT_NE(section, nullptr);
    for (const bool kilometres : {false, true}) {
        SCOPED_TRACE(kilometres ? "kilometres" : "metres");
        if (kilometres)
            model.changeTokm();
        section->ShowAllButton()->click();
        const SectionEdges& e = model.document().edges();
        const double du = model.document().units().distanceUnit;
        // Every station and vertex inside the frame.
        EXPECT_LE(e.leftEdge, 100);
        EXPECT_GE(e.rightEdge, 9900);
        EXPECT_LT(e.topEdge, -11.4);
        const std::pair<EditNumberField*, double> fields[] = {{section->LeftEF(), e.leftEdge},
            {section->RightEF(), e.rightEdge}, {section->TopEF(), e.topEdge}, {section->BottomEF(), e.bottom}};
        for (const auto& [field, bound] : fields) {
            const std::string text = field->text().toStdString();
            EXPECT_LE(text.size(), 6u) << field->objectName().toStdString() << " shows " << text;
            EXPECT_EQ(Val(text) * du, bound) << field->objectName().toStdString() << " shows " << text;
        }
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
}
