// The bodies' labels: where they are drawn, and that they read on any fill and beside it.
#include "CanvasTestSupport.h"

#include "canvas/BodyLabel.h"
#include "platform/FormLayout.h"
#include "platform/PainterGraphics.h"
#include "platform/RecordingGraphics.h"

#include <QFontMetricsF>
#include <QPainter>

#include <functional>

namespace veltrano {
namespace {

using namespace test;

class BodyLabels : public CanvasFixture {
protected:
    std::shared_ptr<PolygonThing> addPolygon(
        std::initializer_list<std::pair<double, double>> vertices, Color color, const std::string& label)
    {
        auto p = std::make_shared<PolygonThing>();
        p->mySectionCanvas = canvas->mapping();
        p->myColor = color;
        p->label = label;
        for (auto [x, y] : vertices)
            p->appendRawPoint(x, y);
        EXPECT_TRUE(canvas->appendPolygon(p));
        return p;
    }
};

// What a label adds to the picture, split by what lies beneath it: the pixels that differ from
// the same canvas drawn without the label, over the body's fill and over the white beside it;
// and of each, how many stand out against what they cover (a contrast of 3 or more).
struct LabelPixels {
    int overFill = 0;
    int overWhite = 0;
    int legibleOnFill = 0;
    int legibleOnWhite = 0;
};

LabelPixels labelPixels(const QImage& labelled, const QImage& bare, const QColor& fill)
{
    LabelPixels seen;
    for (int y = 0; y < bare.height(); ++y)
        for (int x = 0; x < bare.width(); ++x) {
            const QColor under = bare.pixelColor(x, y);
            const QColor over = labelled.pixelColor(x, y);
            if (over == under)
                continue;
            if (under == fill) {
                ++seen.overFill;
                seen.legibleOnFill += contrastRatio(over, fill) >= 3;
            } else if (under == QColor(Qt::white)) {
                ++seen.overWhite;
                seen.legibleOnWhite += contrastRatio(over, Qt::white) >= 3;
            }
        }
    return seen;
}

// A dike drawn narrower than its label, and a new model's first body in its bright green: each
// label stands out against its fill, and the dike's, which runs past the body, against the
// white around it too.
TEST_F(BodyLabels, ALabelReadsOnItsFillAndOnTheWhiteBesideIt)
{
    // One unit per pixel on a white plot.
    setLimits(0, 390, 0, 165 - (Margins(*canvas).ascent + 5));
    canvas->ColorFill = Qt::white;
    struct Case {
        const char* label;
        Color fill;
        std::initializer_list<std::pair<double, double>> outline;
        bool runsPast;
    };
    const Case cases[] = {
        {"Dike", Color{60, 90, 200}, {{100, 100}, {108, 100}, {128, 20}, {120, 20}}, true},
        {"1", Color{52, 230, 23}, {{200, 30}, {280, 30}, {280, 110}, {200, 110}}, false},
    };
    for (const Case& c : cases) {
        auto body = addPolygon(c.outline, c.fill, "");
        canvas->Refresh();
        const QImage bare = render(*canvas);
        body->label = c.label;
        canvas->RefreshPolygon(body);
        canvas->Refresh();
        const QImage labelled = render(*canvas);
        const QColor fill(c.fill.red, c.fill.green, c.fill.blue);
        const LabelPixels seen = labelPixels(labelled, bare, fill);
        EXPECT_GE(seen.legibleOnFill, 4) << c.label;
        if (c.runsPast) {
            EXPECT_GE(seen.legibleOnWhite, 10) << c.label << " where it runs past its body";
        }
        canvas->deletePolygon(1);
    }
}

// A body reaching 3e9 m out of a section 0 to 100 m wide: its screen vertices saturate, and its
// label's spot lies beyond every pixel. Drawn on the screen (twice, as the kept texts draw a
// text again), into a picture and onto a page, the label gives no rectangle beyond the pixel
// range (the sanitizers would report one); where it is drawn at all, it is near the canvas.
TEST_F(BodyLabels, AFarBodysLabelStaysWithinThePixelRange)
{
    setLimits(0, 100, -100, 0);
    auto far = addPolygon({{3e9, 0}, {1e9, 0}, {0, -1}}, Color{0, 0, 200}, "far label");
    ASSERT_TRUE(far->myFigure);
    canvas->Resize_Canvas();
    render(*canvas);
    canvas->Refresh();
    render(*canvas);
    canvas->MakePicture();
    QImage page(800, 600, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        PainterGraphics g(page);
        canvas->PrintPicture(g, 0, 800, 0, 600, 144, false);
    }
    RecordingGraphics g(canvas->width(), canvas->height());
    canvas->Redraw(g, 0, 0, canvas->width(), canvas->height());
    for (const GraphicsCall& c : g.calls())
        if (c.op == "DrawString") {
            EXPECT_GT(c.x, -canvas->width()) << c.describe().toStdString();
            EXPECT_LT(c.x, 2 * canvas->width()) << c.describe().toStdString();
        }
}

// A redraw of a small rectangle keeps each polygon's box and label box from the last one. After
// a polygon changes in any way that moves them (its label, its label's spot, the polygon moved,
// one vertex pulled out), a redraw of a few pixels that only the new box or label reaches draws
// what a canvas given the changed polygon afresh draws there: the polygon and its label. Alone,
// and in the middle of 8,000 small polygons in a far corner (tested on the pool, in shares).
TEST_F(BodyLabels, ARedrawFindsAPolygonWhereItsChangeTookItOrItsLabel)
{
    struct Case {
        const char* name;
        std::function<void(PolygonThing&)> change;
        // Where to look after the change: a pixel only the changed polygon or label reaches.
        std::function<QPoint(const PolygonThing&)> where;
    };
    const auto labelEnd = [this](const PolygonThing& p) {
        const QFontMetrics m(pixelFont(settings.fontsans, 9, false, false));
        return QPoint(p.labelX + m.horizontalAdvance(QString::fromStdString(p.label)) / 2 - 1, p.labelY);
    };
    const Case cases[] = {
        {"a longer label", [](PolygonThing& p) { p.label = "A label far longer than its body"; }, labelEnd},
        {"the label's spot moved", [](PolygonThing& p) { p.labelX += 80; }, labelEnd},
        {"the polygon moved",
            [](PolygonThing& p) {
                for (int32_t k = 1; k <= p.x_raw.ubound(); ++k)
                    p.x_raw(k) += 150;
                p.rebuildFromRaw();
            },
            [](const PolygonThing& p) { return QPoint(p.x(1) + 1, p.y(1) + 1); }},
        {"a vertex pulled out",
            [](PolygonThing& p) {
                p.x_raw(3) += 150;
                p.rebuildFromRaw();
            },
            [](const PolygonThing& p) { return QPoint(p.x(3) - 2, p.y(3)); }},
    };
    setLimits(0, 390, 0, 165 - (Margins(*canvas).ascent + 5));
    const auto addOthers = [this](int count) {
        for (int i = 0; i < count; ++i)
            addPolygon({{380, 150}, {382, 150}, {382, 152}}, Color{200, 200, 200}, "");
    };
    for (const int others : {0, 8000}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (others != 0 ? " among many" : ""));
            addOthers(others / 2);
            auto body = addPolygon({{100, 60}, {110, 60}, {112, 80}, {100, 80}}, Color{60, 90, 200}, "A");
            addOthers(others / 2);
            {
                // The whole canvas drawn: every polygon's boxes kept.
                RecordingGraphics g(canvas->width(), canvas->height());
                canvas->Redraw(g, 0, 0, canvas->width(), canvas->height());
            }
            c.change(*body);
            const QPoint at = c.where(*body);
            // What the redraw draws of the polygons, over the plot layer or the cleared rectangle.
            const auto redrawn = [&at](SectionCanvas& on) {
                RecordingGraphics g(on.width(), on.height());
                on.Redraw(g, at.x() - 1, at.y() - 1, 3, 3);
                QStringList drawn = g.drawLog();
                drawn.removeIf([](const QString& call) {
                    return call.startsWith(QLatin1String("DrawPicture")) || call.startsWith(QLatin1String("ClearRect"));
                });
                return drawn;
            };
            auto fresh = makeCanvas(canvas->width(), canvas->height());
            fresh->plot() = canvas->plot();
            fresh->ColorFill = canvas->ColorFill;
            auto copy = std::make_shared<PolygonThing>(*body);
            copy->mySectionCanvas = fresh->mapping();
            ASSERT_TRUE(fresh->appendPolygon(copy));
            const QStringList expected = redrawn(*fresh);
            EXPECT_FALSE(expected.isEmpty()) << "the changed polygon reaches the pixels looked at";
            EXPECT_EQ(redrawn(*canvas), expected);
            for (int32_t i = canvas->myPolygons.ubound(); i >= 1; --i)
                canvas->deletePolygon(i);
        }
    }
}

// Every pixel a label draws, its halo included, lies in the box it is drawn by: texts whose ink
// reaches past their width (a leading "T", a "j" below and left, an italic "f"), accents above the
// line, descenders, each centred on spots of both parities, in the labels' font and in an italic
// one.
TEST(LabelBox, HoldsEveryPixelTheLabelDraws)
{
    const char* const texts[] = {"Tuff", "Till", "Top", "Tertiary", "jay", "AVA", "\xc3\x85j", "fly", "Wolf",
        "\xc3\xbf", "f", "(x)", "Body 12", "_", "W", "T"};
    for (const bool italic : {false, true}) {
        const QFont font = pixelFont(QString(), 9, false, italic);
        const QFontMetrics metrics(font);
        const QFontMetricsF inkMetrics(font);
        for (const char* utf8 : texts)
            for (const int x : {40, 41}) {
                const QString text = QString::fromUtf8(utf8);
                const int y = 30;
                const TextExtent extent{metrics.horizontalAdvance(text), inkOf(inkMetrics, text)};
                const QRect box = labelReach(x, y, extent, metrics.ascent() + metrics.descent(), metrics.ascent());
                QImage image(100, 60, QImage::Format_RGB32);
                image.fill(QColor(128, 128, 128));
                {
                    QPainter painter(&image);
                    PainterGraphics g(painter, image.width(), image.height());
                    g.setTextFont(QString());
                    g.setTextSize(9);
                    g.setItalic(italic);
                    const QPoint pen = labelPen(x, y, extent.width, metrics.ascent());
                    drawBodyLabel(g, text, pen.x(), pen.y(), {Qt::black, Qt::white}, kLabelHalo);
                }
                int outside = 0;
                for (int py = 0; py < image.height(); ++py)
                    for (int px = 0; px < image.width(); ++px)
                        outside += image.pixelColor(px, py) != QColor(128, 128, 128) && !box.contains(px, py);
                EXPECT_EQ(outside, 0) << utf8 << (italic ? " italic" : "") << " at " << x;
            }
    }
}

} // namespace
} // namespace veltrano
