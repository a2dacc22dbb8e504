// A section canvas for the polygon editor's tests: one unit per pixel, its redraws and drag-outs recorded, a fake clock.
#pragma once

#include "CanvasTestSupport.h"
#include "platform/KeyCodes.h"

#include <QDrag>
#include <QMimeData>
#include <QTest>

#include <utility>
#include <vector>

namespace veltrano::test {

// Records every rectangle recomposed outside full paints and every drag-out
// instead of running it; its double-click clock is the test's.
class EditorCanvas : public SectionCanvas {
public:
    std::vector<PixelRect> redraws;
    struct DragOut {
        QImage image;
        QString text;
        QPoint hotSpot;
    };
    std::vector<DragOut> dragOuts;
    int64_t now = 100000;

    EditorCanvas()
    {
        setTickClock([this] { return now; });
    }

    void Redraw(Graphics& g, int32_t left, int32_t top, int32_t width, int32_t height) override
    {
        if (!(left == 0 && top == 0 && width == this->width() && height == this->height()))
            redraws.push_back({left, top, width, height});
        SectionCanvas::Redraw(g, left, top, width, height);
    }
    using SectionCanvas::EndAddingPolygon;

protected:
    void execDragOut(QDrag& drag) override
    {
        dragOuts.push_back({qvariant_cast<QImage>(drag.mimeData()->imageData()), drag.mimeData()->text(), drag.hotSpot()});
    }
};

class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        canvas = std::make_unique<EditorCanvas>();
        canvas->resize(400, 200);
        canvas->open();
        canvas->show();
        PlotFrame& f = canvas->plot();
        f.fixXlimits = f.fixYlimits = true;
        f.x_Min = 0;
        f.x_Max = 390;
        f.y_Min = 0;
        f.y_Max = 165 - (Margins(*canvas).ascent + 5);
        canvas->Resize_Canvas();
        ASSERT_DOUBLE_EQ(canvas->plot().scale_x, 1);
        ASSERT_DOUBLE_EQ(canvas->plot().scale_y, 1);
        QObject::connect(canvas.get(), &SectionCanvas::doneMovingPoint, [this](int32_t i) { moved.push_back(i); });
        QObject::connect(canvas.get(), &SectionCanvas::doneAddingPolygon, [this] { ++added; });
        QObject::connect(canvas.get(), &SectionCanvas::droppedAddingPolygon, [this] { ++dropped; });
        paint();
    }

    // A full paint, as the screen gets it; the redraws recorded so far are forgotten.
    void paint()
    {
        render(*canvas);
        canvas->redraws.clear();
    }

    // A polygon on the canvas through the given screen vertices.
    std::shared_ptr<PolygonThing> addPolygon(const std::vector<std::pair<int32_t, int32_t>>& pixels,
        Color color = Color{200, 120, 60})
    {
        auto p = std::make_shared<PolygonThing>();
        p->mySectionCanvas = canvas->mapping();
        p->myColor = color;
        for (auto [x, y] : pixels)
            p->appendPoint(x, y);
        EXPECT_TRUE(canvas->appendPolygon(p));
        return p;
    }
    // The box x 100..180, y 50..120 with a fifth vertex on its top edge.
    std::shared_ptr<PolygonThing> addBox()
    {
        return addPolygon({{100, 50}, {140, 50}, {180, 50}, {180, 120}, {100, 120}});
    }
    // A new polygon being drawn, as the owner starts one.
    std::shared_ptr<PolygonThing> startDrawing()
    {
        auto p = std::make_shared<PolygonThing>();
        p->mySectionCanvas = canvas->mapping();
        canvas->AddingPoly = p;
        return p;
    }

    // A click, well apart in time from the previous one.
    void click(int x, int y, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        canvas->now += 1000;
        press(*canvas, x, y, m);
        release(*canvas, x, y, m);
    }
    // A second click at once: a double-click when near the first.
    void clickAgain(int x, int y)
    {
        press(*canvas, x, y);
        release(*canvas, x, y);
    }
    void move(int x, int y)
    {
        sendMouse(*canvas, QEvent::MouseMove, x, y, Qt::NoButton);
    }
    bool key(int code)
    {
        return canvas->Event_KeyDown(QString(QChar(code)));
    }

    ScriptedDialogs dialogs;
    DialogsScope scope{dialogs};
    std::unique_ptr<EditorCanvas> canvas;
    std::vector<int32_t> moved;
    int added = 0;
    int dropped = 0;
};

} // namespace veltrano::test
