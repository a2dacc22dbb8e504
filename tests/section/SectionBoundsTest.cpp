// The bound fields, Show All, updateBounds and the section canvas's polygons.
#include "SectionFixture.h"

#include "FieldNumbers.h"

#include "model/NumberText.h"

#include <QFocusEvent>

#include <functional>
#include <utility>
#include <vector>

using namespace veltrano;
using namespace veltrano::testing;

class SectionBounds : public SectionFixture {
protected:
    void SetUp() override
    {
        SectionFixture::SetUp();
        openSection();
    }
    // The model's edges in metres, shown.
    void edges(double left, double right, double top, double bottom)
    {
        m->document().setEdges({left, right, top, bottom});
        s->updateBounds();
        dialogs.calls.clear();
    }
    void commit(EditNumberField* field, const QString& text)
    {
        field->setText(text);
        if (field == s->LeftEF())
            s->LeftEF_LostFocus();
        else if (field == s->RightEF())
            s->RightEF_LostFocus();
        else if (field == s->TopEF())
            s->TopEF_LostFocus();
        else
            s->BottomEF_LostFocus();
    }
    std::vector<double> stored() const
    {
        const SectionEdges& e = m->document().edges();
        return {e.leftEdge, e.rightEdge, e.topEdge, e.bottom};
    }
};

TEST_F(SectionBounds, ATypedBoundTakesEffectWhenTheFieldLosesTheFocus)
{
    edges(0, 100, 0, 100);
    QApplication::setActiveWindow(s);
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    typeBound(s->LeftEF(), "20");
    EXPECT_EQ(m->document().edges().leftEdge, 20);
    EXPECT_EQ(s->mySectionCanvas().plot().x_Min, 20);
    EXPECT_EQ(s->LeftEF()->text(), "20");
}

TEST_F(SectionBounds, BoundsAreStoredInMetresAndRefusedOutOfOrder)
{
    struct Case {
        bool km;
        const char* field;
        const char* text;
        std::vector<double> after;
        const char* message; // "" for none
    };
    const std::vector<double> start{0, 100, 0, 100};
    const std::vector<Case> cases{
        {false, "LeftEF", "20", {20, 100, 0, 100}, ""},
        {false, "LeftEF", "100", start, "Left edge is to right of right edge"},
        {false, "RightEF", "0", start, "Left edge is on or to right of right edge"},
        {false, "TopEF", "100", start, "Top must be above bottom"},
        {false, "BottomEF", "0", start, "Bottom must be greater than top"},
        {false, "TopEF", "-50", {0, 100, -50, 100}, ""},
        {true, "RightEF", "2.5", {0, 2500, 0, 100}, ""},
        {true, "BottomEF", "3", {0, 100, 0, 3000}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        if (c.km)
            m->changeTokm();
        else
            m->changeToMeters();
        edges(0, 100, 0, 100);
        auto* field = s->findChild<EditNumberField*>(c.field);
        commit(field, c.text);
        EXPECT_EQ(stored(), c.after);
        EXPECT_EQ(dialogs.messages(), *c.message ? QStringList({c.message}) : QStringList());
    }
}

TEST_F(SectionBounds, ARefusalRestoresTheStoredBound)
{
    m->changeTokm();
    edges(0, 25000, 1000, 5000);
    commit(s->BottomEF(), "0.5");
    EXPECT_EQ(dialogs.messages(), QStringList({"Bottom must be greater than top"}));
    EXPECT_EQ(m->document().edges().bottom, 5000);
    EXPECT_EQ(s->BottomEF()->text(), "5");
}

TEST_F(SectionBounds, AnUnchangedBoundChangesNothing)
{
    edges(20, 100, 0, 100);
    s->mySectionCanvas().plot().x_Min = -1; // would be rewritten by a redraw of the bounds
    commit(s->LeftEF(), "20.0");
    EXPECT_EQ(s->LeftEF()->text(), "20.0");
    EXPECT_EQ(s->mySectionCanvas().plot().x_Min, -1);
    EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(SectionBounds, AFieldWithoutANumberIsRefusedAndShowsTheStoredBoundAgain)
{
    edges(10, 100, 5, 90);
    const std::vector<const char*> texts = {"", "-", ".", "1e999", "0,25", "12abc", "1e", "50 60"};
    for (const char* text : texts) {
        for (EditNumberField* field : {s->LeftEF(), s->RightEF(), s->TopEF(), s->BottomEF()}) {
            SCOPED_TRACE(field->objectName().toStdString() + " \"" + text + "\"");
            commit(field, text);
            EXPECT_EQ(stored(), (std::vector<double>{10, 100, 5, 90}));
            EXPECT_FALSE(field->text().isEmpty());
            EXPECT_EQ(Val(field->text().toStdString()), stored()[field == s->LeftEF() ? 0 : field == s->RightEF() ? 1 : field == s->TopEF() ? 2 : 3]);
        }
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.count("beep"), static_cast<int>(texts.size()) * 4);
}

// A bound whose value in metres would not be finite is refused like text that is no number.
TEST_F(SectionBounds, ABoundBeyondTheRangeOfADoubleInMetresIsRefused)
{
    m->changeTokm();
    edges(0, 25000, 0, 5000);
    commit(s->RightEF(), "1e306");
    EXPECT_EQ(stored(), (std::vector<double>{0, 25000, 0, 5000}));
    EXPECT_EQ(dialogs.count("beep"), 1);
}

// Right 1e308 over a left edge of 0 is a section 1e308 m wide; over a left edge of -1e308 its
// width would be beyond a double, and every use of it (the scales, the stations spread over it)
// would overflow: such a bound is refused with a message, the stored one shown again.
TEST_F(SectionBounds, ABoundSoFarFromTheOtherThatTheSectionWouldOverflowIsRefused)
{
    edges(0, 100, 0, 100);
    commit(s->RightEF(), "1e308");
    EXPECT_EQ(m->document().edges().rightEdge, 1e308);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    struct Case {
        EditNumberField* field;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {s->LeftEF(), "-1e308", "Left and right edges are too far apart"},
        {s->TopEF(), "-1.7e308", "Top and bottom are too far apart"},
    };
    edges(0, 1e308, 1e308, 1.7e308);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        dialogs.calls.clear();
        const std::vector<double> before = stored();
        commit(c.field, c.text);
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(dialogs.messages(), QStringList({c.message}));
        EXPECT_EQ(Val(c.field->text().toStdString()), c.field == s->LeftEF() ? 0 : 1e308);
    }
    edges(-1e308, 0, -1e308, 0);
    dialogs.calls.clear();
    commit(s->RightEF(), "1e308");
    commit(s->BottomEF(), "1e308");
    EXPECT_EQ(stored(), (std::vector<double>{-1e308, 0, -1e308, 0}));
    EXPECT_EQ(dialogs.messages(),
        QStringList({"Left and right edges are too far apart", "Top and bottom are too far apart"}));
}

// A focus loss to a popup (the field's context menu) is no commit: an emptied field is not
// refused before a paste lands in it.
TEST_F(SectionBounds, AFocusLossToAPopupCommitsNothing)
{
    edges(10, 100, 5, 90);
    s->LeftEF()->setText(QString());
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(s->LeftEF(), &popup);
    EXPECT_EQ(s->LeftEF()->text(), "");
    EXPECT_TRUE(dialogs.calls.empty());
    s->LeftEF()->setText("25");
    QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(s->LeftEF(), &tab);
    EXPECT_EQ(m->document().edges().leftEdge, 25);
}

TEST_F(SectionBounds, UpdateBoundsShowsTheEdgesInTheDisplayUnit)
{
    m->changeTokm();
    edges(0, 25000, 0, 5000);
    EXPECT_EQ(s->LeftEF()->text(), "0");
    EXPECT_EQ(s->RightEF()->text(), "25");
    EXPECT_EQ(s->TopEF()->text(), "0");
    EXPECT_EQ(s->BottomEF()->text(), "5");
    const PlotFrame& f = s->mySectionCanvas().plot();
    EXPECT_EQ(f.x_Min, 0);
    EXPECT_EQ(f.x_Max, 25);
    EXPECT_EQ(f.y_Min, -5);
    EXPECT_EQ(f.y_Max, 0);
    EXPECT_EQ(s->mySectionCanvas().X_Label, "Distance (km)");
    EXPECT_EQ(s->mySectionCanvas().Y_Label, "Depth (km)");
    EXPECT_EQ(s->BottomText()->text(), "Bottom (km):");

    m->changeToMeters();
    edges(0, 100, -200, 100);
    EXPECT_EQ(s->TopEF()->text(), "-200");
    EXPECT_EQ(s->mySectionCanvas().plot().y_Max, 200);
    EXPECT_EQ(s->mySectionCanvas().X_Label, "Distance (m)");
}

// "Top: 6666667", "Bottom: 4136397": the fields showed the tail of every digit. With 3 digits a
// right edge of 12345 showed "12300" and a left edge of 0 ".000", and after a reload "12345" and
// "0". Each field shows its bound as the shortest text that gives it back (cut to the digits the
// field holds where that is too wide for it), from its first character, whichever path wrote it.
TEST_F(SectionBounds, EachFieldShowsItsBoundWholeFromTheFirstCharacterAfterEveryPath)
{
    openGravity();
    const double top = -19.980466666666667;
    const double bottom = 3360.79;
    const std::vector<std::pair<const char*, std::function<void()>>> paths = {
        {"updateBounds", [this] { s->updateBounds(); }},
        {"a reload", [this] { ASSERT_TRUE(s->loadModelData()); }},
        {"View > Induced Magnetics", [this] { m->_ViewMagnetics_Action(); }},
        {"kilometres and back", [this] {
             m->changeTokm();
             m->changeToMeters();
         }},
    };
    for (const auto& [path, write] : paths) {
        SCOPED_TRACE(path);
        m->document().setEdges({0, 12345, top, bottom});
        write();
        const std::pair<EditNumberField*, QString> fields[] = {{s->LeftEF(), "0"}, {s->RightEF(), "12345"},
            {s->TopEF(), QString::fromStdString(Str(top))}, {s->BottomEF(), "3360.79"}};
        for (const auto& [field, text] : fields)
            expectFieldShowsNumber(*field, text);
    }
    // In kilometres the text gives back the metres stored.
    m->changeTokm();
    expectFieldShowsNumber(*s->RightEF(), "12.345");
    expectFieldShowsNumber(*s->BottomEF(), "3.36079");
    m->changeToMeters();
    // Leaving a field as it shows its bound keeps every digit and redraws nothing.
    dialogs.calls.clear();
    s->mySectionCanvas().plot().x_Min = -1; // would be rewritten by a redraw of the bounds
    for (EditNumberField* field : {s->LeftEF(), s->RightEF(), s->TopEF(), s->BottomEF()})
        commit(field, field->text());
    EXPECT_EQ(stored(), (std::vector<double>{0, 12345, top, bottom}));
    EXPECT_EQ(s->mySectionCanvas().plot().x_Min, -1);
    EXPECT_TRUE(dialogs.calls.empty());
    // A typed value still takes effect.
    commit(s->TopEF(), "-20");
    EXPECT_EQ(m->document().edges().topEdge, -20);
}

TEST_F(SectionBounds, OnlyAVisiblePaneTakesTheSectionsXLimits)
{
    openMagnetic();
    ASSERT_TRUE(s->loadModelData());
    s->myPlotCanvas()->plot().x_Min = -7;
    edges(10, 90, 0, 50);
    EXPECT_EQ(s->MagCanvas()->plot().x_Min, 10);
    EXPECT_EQ(s->MagCanvas()->plot().x_Max, 90);
    EXPECT_EQ(s->myPlotCanvas()->plot().x_Min, -7);
}

TEST_F(SectionBounds, ShowAllFitsTheSectionToTheBodies)
{
    addBody({{100, -10}, {300, -10}, {200, -110}});
    edges(0, 10, 0, 10);
    s->ShowAllButton()->click();
    EXPECT_DOUBLE_EQ(m->document().edges().leftEdge, 90);
    EXPECT_DOUBLE_EQ(m->document().edges().rightEdge, 310);
    EXPECT_DOUBLE_EQ(s->mySectionCanvas().plot().x_Max, 310);
    EXPECT_EQ(s->RightEF()->text(), "310");
}

TEST_F(SectionBounds, PolygonIIsBodyIThroughAddDeleteAndRebuild)
{
    auto shapes = [this] {
        std::vector<PolygonThing*> out;
        for (int i = 1; i <= s->mySectionCanvas().myPolygons.ubound(); ++i)
            out.push_back(s->mySectionCanvas().myPolygons(i).get());
        return out;
    };
    auto bodyShapes = [this] {
        std::vector<PolygonThing*> out;
        const BodyList& bodies = m->document().bodies();
        for (int i = 1; i <= bodies.ubound(); ++i)
            out.push_back(bodies(i)->myShape.get());
        return out;
    };
    s->updateSectionCanvas();
    EXPECT_TRUE(shapes().empty()) << "no bodies, no polygons";
    for (int i = 0; i < 4; ++i)
        addBody({{10.0 * i, -1}, {10.0 * i + 5, -1}, {10.0 * i, -6}});
    s->updateSectionCanvas();
    EXPECT_EQ(shapes(), bodyShapes());
    for (PolygonThing* p : shapes()) {
        EXPECT_EQ(p->mySectionCanvas, s->mySectionCanvas().mapping());
    }

    // The section hears the bodies removed and added.
    m->document().removeBody(2);
    EXPECT_EQ(shapes(), bodyShapes());
    EXPECT_FALSE(s->mySectionCanvas().deletePolygon(9));
    EXPECT_EQ(dialogs.messages(), QStringList({"Problem deleting polygon from canvas"}));

    BodyRef added = addBody({{1, -1}, {2, -1}, {1, -2}});
    EXPECT_EQ(shapes(), bodyShapes());
    EXPECT_EQ(added->myShape->mySectionCanvas, s->mySectionCanvas().mapping());
    EXPECT_EQ(added->myShape->x.ubound(), 3) << "screen vertices built";
}

TEST_F(SectionBounds, BodiesShowInTheirColours)
{
    BodyRef a = addBody({{100, -100}, {400, -100}, {400, -400}, {100, -400}});
    BodyRef b = addBody({{600, -100}, {900, -100}, {900, -400}, {600, -400}});
    a->myShape->myColor = {200, 30, 30};
    b->myShape->myColor = {30, 160, 40};
    edges(0, 1000, 0, 500);
    s->updateSectionCanvas();
    const QImage image = render(s->mySectionCanvas());
    EXPECT_GT(countColor(image, QColor(200, 30, 30)), 500);
    EXPECT_GT(countColor(image, QColor(30, 160, 40)), 500);
}
