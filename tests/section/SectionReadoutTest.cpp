// The position readout below the section.
#include "SectionFixture.h"

#include "model/NumberText.h"

#include <QFontMetrics>
#include <QTimer>

#include <cmath>
#include <utility>

using namespace veltrano;
using namespace veltrano::testing;

class SectionReadout : public SectionFixture {
protected:
    void SetUp() override
    {
        SectionFixture::SetUp();
        squareSection();
        openSection();
        s->updateBounds();
        const PlotFrame& f = s->mySectionCanvas().plot();
        centre = QPoint((f.x_bottom + f.x_top) / 2, (f.y_top + f.y_bottom) / 2);
        s->pointerPosition = [this] { return pointer; };
    }
    static void send(QWidget* w, QEvent::Type type)
    {
        QEvent e(type);
        QApplication::sendEvent(w, &e);
    }
    QPoint centre;
    QPoint pointer;
};

TEST_F(SectionReadout, ItReadsThePointerOnlyAfterAMove)
{
    EXPECT_EQ(s->InfoText()->text(), "Position");
    EXPECT_TRUE(s->XYTimer()->isActive());
    pointer = centre;
    s->XYTimer_Action();
    EXPECT_EQ(s->InfoText()->text(), "Position");

    s->mySectionCanvas().changedMousePosition = true;
    s->XYTimer_Action();
    const QStringList parts = s->InfoText()->text().split(' ');
    ASSERT_EQ(parts.size(), 4) << s->InfoText()->text().toStdString();
    EXPECT_EQ(parts[0], "X:");
    EXPECT_NEAR(parts[1].toDouble(), 50, 1);
    EXPECT_EQ(parts[2], "Y:");
    EXPECT_NEAR(parts[3].toDouble(), -50, 1);
    EXPECT_FALSE(s->mySectionCanvas().changedMousePosition);

    // A pointer at rest changes nothing.
    const QString shown = s->InfoText()->text();
    pointer = centre + QPoint(30, 30);
    s->XYTimer_Action();
    EXPECT_EQ(s->InfoText()->text(), shown);
}

TEST_F(SectionReadout, LeavingTheSectionStopsTheTimerAndKeepsTheReading)
{
    pointer = centre;
    s->mySectionCanvas().changedMousePosition = true;
    s->XYTimer_Action();
    const QString shown = s->InfoText()->text();
    send(&s->mySectionCanvas(), QEvent::Leave);
    EXPECT_FALSE(s->XYTimer()->isActive());
    EXPECT_EQ(s->InfoText()->text(), shown);
    send(&s->mySectionCanvas(), QEvent::Enter);
    EXPECT_TRUE(s->XYTimer()->isActive());
}

TEST_F(SectionReadout, WithoutAModelWindowTheTimerReadsNothing)
{
    s->myModelWindow = nullptr;
    pointer = centre;
    s->mySectionCanvas().changedMousePosition = true;
    s->XYTimer_Action();
    EXPECT_EQ(s->InfoText()->text(), "Position");
}

// A switch of the distance unit shows the position last read in the new unit at once, though
// the pointer has not moved (the pointer is on the menu bar, away from the section).
TEST_F(SectionReadout, TheReadingFollowsTheDistanceUnitAtOnce)
{
    pointer = centre;
    s->mySectionCanvas().changedMousePosition = true;
    s->XYTimer_Action();
    send(&s->mySectionCanvas(), QEvent::Leave);
    auto reading = [this] {
        const QStringList parts = s->InfoText()->text().split(' ');
        EXPECT_EQ(parts.size(), 4) << s->InfoText()->text().toStdString();
        return parts.size() == 4 ? QPointF(parts[1].toDouble(), parts[3].toDouble()) : QPointF();
    };
    const QPointF metres = reading();
    EXPECT_NEAR(metres.x(), 50, 1);
    EXPECT_NEAR(metres.y(), -50, 1);

    m->changeTokm();
    QPointF km = reading();
    EXPECT_NEAR(km.x(), metres.x() / 1000, 1e-6);
    EXPECT_NEAR(km.y(), metres.y() / 1000, 1e-6);

    m->changeToMeters();
    EXPECT_EQ(reading(), metres);
}

// New significant digits show in the reading at once, as in the model window's lists.
TEST_F(SectionReadout, TheReadingTakesNewDigitsAtOnce)
{
    pointer = centre + QPoint(1, 1);
    s->mySectionCanvas().changedMousePosition = true;
    s->XYTimer_Action();
    const double x = s->mySectionCanvas().XData(pointer.x());
    const double y = s->mySectionCanvas().YData(pointer.y());
    ASSERT_EQ(s->InfoText()->text(), "X: " + m->formattedString(x) + " Y: " + m->formattedString(y));
    settings.choose(6, settings.useErrorBars);
    EXPECT_EQ(s->InfoText()->text(), "X: " + m->formattedString(x) + " Y: " + m->formattedString(y));
}

// At far bounds the readout printed 300-digit numbers and its Y was cut off. Each number too wide
// for its share of the label shows in exponent form with its significant digits, so that both
// show whole.
TEST_F(SectionReadout, FarPositionsShowWholeInExponentForm)
{
    m->document().setEdges({-1e300, 1e300, -1e300, 1e300});
    s->updateBounds();
    const PlotFrame& f = s->mySectionCanvas().plot();
    pointer = QPoint(f.x_bottom + (f.x_top - f.x_bottom) / 4, f.y_top + (f.y_bottom - f.y_top) / 4);
    s->mySectionCanvas().changedMousePosition = true;
    s->XYTimer_Action();
    const QString text = s->InfoText()->text();
    const QStringList parts = text.split(' ');
    ASSERT_EQ(parts.size(), 4) << text.toStdString();
    EXPECT_EQ(parts[0], "X:");
    EXPECT_EQ(parts[2], "Y:");
    const double x = s->mySectionCanvas().XData(pointer.x());
    const double y = s->mySectionCanvas().YData(pointer.y());
    for (const auto& [shown, value] : {std::pair{parts[1], x}, std::pair{parts[3], y}}) {
        EXPECT_TRUE(shown.contains("E+")) << shown.toStdString();
        const double read = Val(shown.toStdString());
        EXPECT_NEAR(read, value, std::fabs(value) * 0.05) << shown.toStdString();
    }
    EXPECT_LE(QFontMetrics(s->InfoText()->font()).horizontalAdvance(text), s->InfoText()->contentsRect().width())
        << text.toStdString();
}
