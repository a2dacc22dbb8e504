// Moving with the mouse and the arrow keys, and dragging the plot out.
#include "EditorTestSupport.h"

#include <QKeyEvent>

#include <bit>
#include <cstdint>

#include <functional>
#include <limits>

namespace veltrano {
namespace {

using namespace test;

class EditorMoving : public EditorFixture {
protected:
    // Presses at (x, y), drags by each step in turn and releases where it ends.
    void dragBy(int x, int y, const std::vector<std::pair<int, int>>& steps)
    {
        canvas->now += 1000;
        press(*canvas, x, y);
        for (auto [dx, dy] : steps) {
            x += dx;
            y += dy;
            drag(*canvas, x, y);
        }
        release(*canvas, x, y);
    }
    // Selected polygon (and vertex i when given); the redraws so far forgotten.
    void select(int x, int y, int vertexX = -1, int vertexY = -1)
    {
        click(x, y);
        if (vertexX >= 0)
            click(vertexX, vertexY);
        canvas->redraws.clear();
        moved.clear();
    }
    struct Shift {
        double dx, dy;
    };
    static std::vector<Shift> shifts(const PolygonThing& before, const PolygonThing& after)
    {
        std::vector<Shift> s;
        for (int32_t i = 1; i <= before.x_raw.ubound(); ++i)
            s.push_back({after.x_raw(i) - before.x_raw(i), after.y_raw(i) - before.y_raw(i)});
        return s;
    }
};

TEST_F(EditorMoving, AVertexFollowsThePointerAndItsEdgesAreRedrawn)
{
    auto p = addPolygon({{100, 50}, {120, 60}, {150, 90}, {90, 110}});
    select(110, 80, 120, 60);
    ASSERT_EQ(canvas->MovingHandleID, 2);
    canvas->changedMousePosition = false;
    dragBy(120, 60, {{4, -3}});
    EXPECT_EQ(p->x(2), 124);
    EXPECT_EQ(p->y(2), 57);
    EXPECT_DOUBLE_EQ(p->x_raw(2), canvas->XData(124));
    EXPECT_DOUBLE_EQ(p->y_raw(2), canvas->YData(57));
    EXPECT_EQ(canvas->mMovingHandle->x, 124);
    EXPECT_EQ(canvas->mMovingHandle->y, 57);
    // From 100 - mw to 150 + 2 mw and from 50 - mh to 90 + 2 mh, mw = mh = 3.
    EXPECT_EQ(canvas->redraws, (std::vector<PixelRect>{{97, 47, 59, 49}}));
    EXPECT_TRUE(canvas->changedMousePosition);
    EXPECT_EQ(moved, (std::vector<int32_t>{1})); // at the release only
}

TEST_F(EditorMoving, TheHandleKeepsItsOffsetFromThePointer)
{
    auto p = addPolygon({{100, 50}, {120, 60}, {150, 90}, {90, 110}});
    select(110, 80, 122, 61);
    dragBy(122, 61, {{4, -3}, {1, 1}});
    EXPECT_EQ(p->x(2), 125);
    EXPECT_EQ(p->y(2), 58);
}

TEST_F(EditorMoving, DraggingVertexOneRedrawsBothItsNeighbours)
{
    auto p = addPolygon({{100, 60}, {140, 40}, {180, 60}, {170, 120}, {110, 120}});
    select(140, 80, 100, 60);
    dragBy(100, 60, {{-5, 0}});
    ASSERT_EQ(canvas->redraws.size(), 1u);
    const PixelRect r = canvas->redraws[0];
    EXPECT_LE(r.left, 95 - 3);
    EXPECT_GE(r.left + r.width, 140 + 6); // vertex 2
    EXPECT_GE(r.top + r.height, 120 + 6); // vertex 5
    EXPECT_EQ(p->x(1), 95);
}

TEST_F(EditorMoving, APolygonDragRedrawsTheOldAndTheNewExtent)
{
    struct Case {
        int dx, dy;
        PixelRect expected;
    };
    for (const Case c : {Case{-4, 2, {93, 47, 94, 82}}, Case{4, -2, {97, 45, 94, 82}}}) {
        canvas->clearSelection();
        canvas->clearPolygons();
        auto p = addBox();
        const PolygonThing before = *p;
        select(120, 80);
        dragBy(120, 80, {{c.dx, c.dy}});
        EXPECT_EQ(canvas->redraws, (std::vector<PixelRect>{c.expected})) << c.dx;
        EXPECT_EQ(p->x(1), 100 + c.dx);
        EXPECT_EQ(p->y(4), 120 + c.dy);
        for (const Shift s : shifts(before, *p)) {
            EXPECT_DOUBLE_EQ(s.dx, p->x_raw(1) - before.x_raw(1));
            EXPECT_DOUBLE_EQ(s.dy, p->y_raw(1) - before.y_raw(1));
        }
        EXPECT_EQ(canvas->EditHandles(3)->x, p->x(3));
        EXPECT_EQ(moved, (std::vector<int32_t>{1}));
    }
}

TEST_F(EditorMoving, ADragStepWhereThePointerAlreadyWasDoesNothing)
{
    auto p = addBox();
    select(120, 80);
    canvas->changedMousePosition = false;
    canvas->now += 1000;
    press(*canvas, 120, 80);
    drag(*canvas, 120, 80);
    EXPECT_TRUE(canvas->redraws.empty());
    EXPECT_FALSE(canvas->changedMousePosition);
    EXPECT_EQ(p->x(1), 100);
}

TEST_F(EditorMoving, DragOutStartsBeyondACityBlockDistanceOfThreeAndOncePerPress)
{
    addBox();
    canvas->Graph_Title = QStringLiteral("Model Crosssection");
    struct Case {
        int dx, dy;
        bool starts;
    };
    for (const Case c : {Case{2, 1, false}, Case{3, 0, false}, Case{0, -3, false}, Case{3, 1, true}}) {
        canvas->dragOuts.clear();
        canvas->now += 1000;
        press(*canvas, 300, 150);
        drag(*canvas, 300 + c.dx, 150 + c.dy);
        EXPECT_EQ(canvas->dragOuts.size(), c.starts ? 1u : 0u) << c.dx << "," << c.dy;
        drag(*canvas, 300 + c.dx + 10, 150 + c.dy);
        drag(*canvas, 300 + c.dx + 20, 150 + c.dy);
        release(*canvas, 320 + c.dx, 150 + c.dy);
        EXPECT_EQ(canvas->dragOuts.size(), 1u); // one per press
    }
    ASSERT_EQ(canvas->dragOuts.size(), 1u);
    const auto& out = canvas->dragOuts[0];
    EXPECT_EQ(out.image.size(), canvas->MakePicture().size());
    EXPECT_EQ(out.text, canvas->MakeDataText());
    EXPECT_TRUE(out.text.startsWith("Model Crosssection"));
    EXPECT_EQ(out.hotSpot, QPoint(300, 150));
    EXPECT_EQ(canvas->EditPolygon, nullptr);
    EXPECT_TRUE(moved.empty());
}

TEST_F(EditorMoving, WhileDrawingADragMovesNothingEvenWithAHandleLeftOver)
{
    auto p = addBox();
    select(120, 80, 140, 50);
    // The owner starts drawing: it drops the polygon but leaves the vertex handle.
    canvas->emptyHandles();
    canvas->EditPolygon.reset();
    startDrawing();
    dragBy(300, 150, {{10, 10}});
    EXPECT_EQ(p->x(2), 140);
    EXPECT_TRUE(canvas->redraws.empty());
    EXPECT_TRUE(canvas->dragOuts.empty());
    EXPECT_EQ(canvas->mLastX, 310);
}

TEST_F(EditorMoving, ArrowKeysNudgeTheWholePolygonOnePixelAndReportEachTime)
{
    struct Case {
        int key;
        PixelRect expected;
        int dx, dy;
    };
    for (const Case c : {Case{KeyCode::Left, {96, 47, 91, 81}, -1, 0}, Case{KeyCode::Right, {97, 47, 91, 81}, 1, 0},
             Case{KeyCode::Up, {97, 46, 91, 81}, 0, -1}, Case{KeyCode::Down, {97, 47, 91, 81}, 0, 1}}) {
        canvas->clearSelection();
        canvas->clearPolygons();
        auto p = addBox();
        const PolygonThing before = *p;
        select(120, 80);
        EXPECT_TRUE(key(c.key));
        EXPECT_EQ(canvas->redraws, (std::vector<PixelRect>{c.expected})) << c.key;
        EXPECT_EQ(p->x(3), 180 + c.dx);
        EXPECT_EQ(p->y(3), 50 + c.dy);
        for (const Shift s : shifts(before, *p)) {
            EXPECT_DOUBLE_EQ(s.dx, p->x_raw(1) - before.x_raw(1));
            EXPECT_DOUBLE_EQ(s.dy, p->y_raw(1) - before.y_raw(1));
        }
        EXPECT_EQ(canvas->EditHandles(3)->x, p->x(3));
        EXPECT_EQ(moved, (std::vector<int32_t>{1}));
    }
}

TEST_F(EditorMoving, ArrowKeysNudgeTheSelectedVertexOnceForEveryKeyEvent)
{
    auto p = addPolygon({{100, 60}, {140, 40}, {180, 60}, {170, 120}, {110, 120}});
    select(140, 80, 100, 60);
    QTest::keyClick(canvas.get(), Qt::Key_Right);
    QTest::keyClick(canvas.get(), Qt::Key_Right);
    EXPECT_EQ(p->x(1), 102);
    EXPECT_DOUBLE_EQ(p->x_raw(1), canvas->XData(102));
    EXPECT_DOUBLE_EQ(p->y_raw(1), canvas->YData(60));
    EXPECT_EQ(canvas->mMovingHandle->x, 102);
    EXPECT_EQ(moved, (std::vector<int32_t>{1, 1}));
    // Vertices 5, 1 and 2 before the move, one pixel more on the right and bottom.
    EXPECT_EQ(canvas->redraws[0], (PixelRect{97, 37, 50, 90}));
    EXPECT_EQ(p->x(2), 140);
}

TEST_F(EditorMoving, OtherKeysAndKeysWithoutASelectionAreLeftToTheWindow)
{
    auto p = addBox();
    for (int code : {int('a'), KeyCode::Return, KeyCode::Delete, 27, 32})
        EXPECT_FALSE(key(code)) << code;
    EXPECT_FALSE(key(KeyCode::Left)); // nothing selected
    select(120, 80);
    for (int code : {int('a'), KeyCode::Return, KeyCode::Delete})
        EXPECT_FALSE(key(code)) << code;
    EXPECT_EQ(p->x(1), 100);
    EXPECT_TRUE(moved.empty());
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(canvas.get(), &letter);
    EXPECT_FALSE(letter.isAccepted());
}

TEST_F(EditorMoving, ANudgeBeforeAnyPaintMakesItsBuffer)
{
    auto fresh = std::make_unique<EditorCanvas>();
    fresh->resize(400, 200);
    fresh->open();
    fresh->plot() = canvas->plot();
    auto p = std::make_shared<PolygonThing>();
    p->mySectionCanvas = fresh->mapping();
    for (auto [x, y] : {std::pair{100, 50}, {180, 50}, {180, 120}})
        p->appendPoint(x, y);
    fresh->appendPolygon(p);
    fresh->EditPolygon = p;
    fresh->EditPolygonNumber = 1;
    fresh->rebuildHandles();
    ASSERT_TRUE(fresh->mBuffer.isNull());
    EXPECT_TRUE(fresh->Event_KeyDown(QString(QChar(KeyCode::Down))));
    EXPECT_FALSE(fresh->mBuffer.isNull());
    EXPECT_EQ(fresh->redraws.size(), 1u);
}

// A body whose vertices lie between pixels, on a scale that is not one model unit per pixel:
// a horizontal move keeps every elevation and a vertical one every x, bit for bit, however
// many times it is made, by keys or by the mouse.
TEST_F(EditorMoving, AHorizontalMoveKeepsEveryDepthAndAVerticalOneEveryX)
{
    PlotFrame& f = canvas->plot();
    f.x_Max = 390 * 1.37;
    f.y_Min = -400.3;
    canvas->Resize_Canvas();
    auto p = std::make_shared<PolygonThing>();
    p->mySectionCanvas = canvas->mapping();
    for (auto [x, y] : {std::pair{150.3, -50.2}, {260.7, -50.2}, {260.7, -399.6}, {150.3, -399.6}})
        p->appendRawPoint(x, y);
    ASSERT_TRUE(canvas->appendPolygon(p));
    paint();
    select((p->x(1) + p->x(2)) / 2, (p->y(1) + p->y(3)) / 2);
    ASSERT_EQ(canvas->EditPolygon, p);
    const PolygonThing before = *p;

    struct Case {
        const char* name;
        std::function<void()> move;
        bool horizontal;
    };
    const Case cases[] = {
        {"a hundred Left and Right nudges",
            [&] {
                for (int i = 0; i < 100; ++i)
                    key(i % 3 == 0 ? KeyCode::Right : KeyCode::Left);
            },
            true},
        {"a hundred sideways drags", [&] {
             for (int i = 0; i < 100; ++i) {
                 const int x = (p->x(1) + p->x(2)) / 2;
                 const int y = (p->y(1) + p->y(3)) / 2;
                 dragBy(x, y, {{i % 2 == 0 ? 3 : -2, 0}, {1, 0}});
             }
         }, true},
        {"a hundred Up and Down nudges",
            [&] {
                for (int i = 0; i < 100; ++i)
                    key(i % 3 == 0 ? KeyCode::Down : KeyCode::Up);
            },
            false},
        {"a hundred upright drags", [&] {
             for (int i = 0; i < 100; ++i) {
                 const int x = (p->x(1) + p->x(2)) / 2;
                 const int y = (p->y(1) + p->y(3)) / 2;
                 dragBy(x, y, {{0, i % 2 == 0 ? -2 : 3}});
             }
         }, false},
    };
    for (const Case& c : cases) {
        const PolygonThing start = *p;
        c.move();
        ASSERT_EQ(canvas->EditPolygon, p) << c.name;
        for (int32_t i = 1; i <= 4; ++i) {
            if (c.horizontal) {
                EXPECT_EQ(p->y_raw(i), start.y_raw(i)) << c.name << ", vertex " << i;
                EXPECT_NE(p->x_raw(i), start.x_raw(i)) << c.name << ", vertex " << i;
            } else {
                EXPECT_EQ(p->x_raw(i), start.x_raw(i)) << c.name << ", vertex " << i;
                EXPECT_NE(p->y_raw(i), start.y_raw(i)) << c.name << ", vertex " << i;
            }
        }
        // Every vertex moved by the same offset: the shape is the shape it was (to rounding).
        EXPECT_NEAR(p->x_raw(2) - p->x_raw(1), before.x_raw(2) - before.x_raw(1), 1e-9) << c.name;
        EXPECT_NEAR(p->y_raw(3) - p->y_raw(1), before.y_raw(3) - before.y_raw(1), 1e-9) << c.name;
    }
}

// A vertex between pixels nudged or dragged along a row keeps its elevation, and along a
// column its x, bit for bit; the coordinate moved goes to its pixel.
TEST_F(EditorMoving, AVertexMovedAlongARowKeepsItsElevationAndAlongAColumnItsX)
{
    auto p = std::make_shared<PolygonThing>();
    p->mySectionCanvas = canvas->mapping();
    for (auto [x, y] : {std::pair{100.3, 50.2}, {180.6, 50.7}, {180.1, 120.4}, {100.8, 110.9}})
        p->appendRawPoint(x, y);
    ASSERT_TRUE(canvas->appendPolygon(p));
    paint();
    select(140, 80, p->x(2), p->y(2));
    ASSERT_EQ(canvas->MovingHandleID, 2);
    const int32_t column = p->x(2);
    key(KeyCode::Right);
    key(KeyCode::Right);
    EXPECT_EQ(p->y_raw(2), 50.7);
    EXPECT_EQ(p->x_raw(2), canvas->XData(column + 2));
    dragBy(p->x(2), p->y(2), {{-2, 0}, {0, 3}});
    EXPECT_EQ(p->x_raw(2), 180.6);
    EXPECT_EQ(p->y_raw(2), canvas->YData(p->y(2)));
}

// Moves that add up to nothing leave every vertex bit for bit, on a body whose vertices lie
// between pixels, on scales of metres and of kilometres that are not one unit per pixel: a
// nudge and its opposite, a run of nudges round a square, a drag there and back (in one
// press or two), nudges undone by a drag, for the whole body and for one vertex.
TEST_F(EditorMoving, MovesThatAddUpToNothingLeaveEveryVertexBitForBit)
{
    struct Scale {
        const char* unit;
        double size; // model units a metre
    };
    struct Case {
        const char* name;
        bool vertex; // vertex 2 selected, else the whole body
        std::function<void(PolygonThing&)> forth;
        std::function<void(PolygonThing&)> back; // none where forth comes back itself
    };
    const auto keys = [this](std::vector<int> codes) {
        return [this, codes](PolygonThing&) {
            for (int code : codes)
                key(code);
        };
    };
    // A drag pressed inside the body (or on vertex 2) by the given steps.
    const auto drags = [this](bool vertex, std::vector<std::pair<int, int>> steps) {
        return [this, vertex, steps](PolygonThing& p) {
            const int x = vertex ? p.x(2) : (p.x(1) + p.x(2)) / 2;
            const int y = vertex ? p.y(2) : (p.y(1) + p.y(3)) / 2;
            dragBy(x, y, steps);
        };
    };
    const std::function<void(PolygonThing&)> none;
    namespace K = KeyCode;
    const Case cases[] = {
        {"right and left", false, keys({K::Right}), keys({K::Left})},
        {"left and right", false, keys({K::Left}), keys({K::Right})},
        {"up and down", false, keys({K::Up}), keys({K::Down})},
        {"three down, three up", false, keys({K::Down, K::Down, K::Down}), keys({K::Up, K::Up, K::Up})},
        {"round a square", false, keys({K::Right, K::Down}), keys({K::Left, K::Up})},
        {"a drag there and back", false, drags(false, {{5, -3}}), drags(false, {{-5, 3}})},
        {"a drag there and back in one press", false, drags(false, {{4, 2}, {3, -1}, {-7, -1}}), none},
        {"nudges undone by a drag", false, keys({K::Right, K::Right, K::Up}), drags(false, {{-2, 1}})},
        {"a vertex right and left", true, keys({K::Right}), keys({K::Left})},
        {"a vertex round a square", true, keys({K::Up, K::Right}), keys({K::Down, K::Left})},
        {"a vertex dragged there and back", true, drags(true, {{6, 4}, {-6, -4}}), none},
    };
    for (const Scale scale : {Scale{"m", 1}, Scale{"km", 0.001}}) {
        PlotFrame& f = canvas->plot();
        f.x_Min = 0;
        f.x_Max = 390 * 1.37 * scale.size;
        f.y_Min = -400.3 * scale.size;
        f.y_Max = (-400.3 + (165 - (Margins(*canvas).ascent + 5)) * 2.9) * scale.size;
        canvas->Resize_Canvas();
        for (const Case& c : cases) {
            const std::string what = std::string(c.name) + ", " + scale.unit;
            canvas->clearSelection();
            canvas->clearPolygons();
            auto p = std::make_shared<PolygonThing>();
            p->mySectionCanvas = canvas->mapping();
            for (auto [x, y] : {std::pair{150.3, -50.2}, {260.7, -60.9}, {255.1, -299.6}, {200.0 / 3, -270.0 / 7}})
                p->appendRawPoint(x * scale.size, y * scale.size);
            ASSERT_TRUE(canvas->appendPolygon(p));
            paint();
            if (c.vertex)
                select((p->x(1) + p->x(2)) / 2, (p->y(1) + p->y(3)) / 2, p->x(2), p->y(2));
            else
                select((p->x(1) + p->x(2)) / 2, (p->y(1) + p->y(3)) / 2);
            ASSERT_EQ(canvas->EditPolygon, p) << what;
            ASSERT_EQ(canvas->mMovingHandle != nullptr, c.vertex) << what;
            const PolygonThing before = *p;
            c.forth(*p);
            if (c.back) {
                EXPECT_FALSE(p->x_raw == before.x_raw && p->y_raw == before.y_raw) << what << ": nothing moved";
                c.back(*p);
            }
            EXPECT_EQ(canvas->EditPolygon, p) << what;
            ASSERT_EQ(p->x_raw.ubound(), 4) << what;
            for (int32_t i = 1; i <= 4; ++i) {
                EXPECT_EQ(std::bit_cast<uint64_t>(p->x_raw(i)), std::bit_cast<uint64_t>(before.x_raw(i)))
                    << what << ", vertex " << i;
                EXPECT_EQ(std::bit_cast<uint64_t>(p->y_raw(i)), std::bit_cast<uint64_t>(before.y_raw(i)))
                    << what << ", vertex " << i;
                EXPECT_EQ(p->x(i), before.x(i)) << what << ", vertex " << i;
                EXPECT_EQ(p->y(i), before.y(i)) << what << ", vertex " << i;
            }
        }
    }
}

// A body whose vertices reach the end of the pixel range (a body at some 5e8 m on a section
// of 0 to 100 m): the refresh and its label's box are whole pixels through the saturating rule,
// and only the canvas's own pixels are redrawn, its visible part among them.
TEST_F(EditorMoving, ABodyReachingTheEndOfThePixelRangeRedrawsItsVisiblePart)
{
    constexpr int32_t end = std::numeric_limits<int32_t>::max();
    auto p = addPolygon({{100, 50}, {end, 50}, {end, 120}});
    p->label = "far";
    auto far = addPolygon({{end - 2, 60}, {end, 60}, {end, 70}});
    far->label = "farther";
    paint();
    canvas->RefreshPolygon(p);
    ASSERT_EQ(canvas->redraws.size(), 1u);
    EXPECT_EQ(canvas->redraws[0], (PixelRect{97, 47, canvas->width() - 97, 76}));
    canvas->redraws.clear();
    canvas->RefreshPolygon(far);
    EXPECT_TRUE(canvas->redraws.empty()) << "nothing of it is on the canvas";
}

// Every release while a polygon is selected reports it; the owner learns from movedSelection
// whether that press moved it (a click that only selects moves nothing).
TEST_F(EditorMoving, EachReportTellsWhetherThePolygonMoved)
{
    addBox();
    std::vector<bool> reported;
    QObject::connect(canvas.get(), &SectionCanvas::doneMovingPoint,
        [this, &reported](int32_t) { reported.push_back(canvas->movedSelection); });
    click(120, 80);
    dragBy(120, 80, {{3, 0}});
    click(125, 80);
    QTest::keyClick(canvas.get(), Qt::Key_Left);
    click(125, 80);
    dragBy(125, 80, {{0, 0}});
    EXPECT_EQ(reported, (std::vector<bool>{false, true, false, true, false, false}));
}

} // namespace
} // namespace veltrano
