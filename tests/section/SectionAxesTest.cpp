// The panes' and the section's axes as the user reads them, at every size the window allows.
#include "SectionFixture.h"

#include "platform/DrawnText.h"
#include "platform/PainterGraphics.h"

#include "canvas/Ticks.h"

#include <QFontMetricsF>

#include <cmath>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// What a canvas's plot shows as text, sorted by where it stands: the tick labels of each axis
// and the rest (titles, legend).
struct AxisTexts {
    std::vector<DrawnRun> x, y, others;
};

bool isNumber(const QString& text)
{
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

AxisTexts axisTexts(const std::vector<DrawnRun>& runs, const PlotFrame& f)
{
    AxisTexts t;
    for (const DrawnRun& r : runs) {
        const bool turned = r.transform.isRotating();
        if (!turned && isNumber(r.text) && r.baseline.x() < f.x_bottom)
            t.y.push_back(r);
        else if (!turned && isNumber(r.text) && r.baseline.y() > f.y_bottom)
            t.x.push_back(r);
        else
            t.others.push_back(r);
    }
    return t;
}

// The text the canvas's plot draws, in the real font, at the canvas's own resolution.
std::vector<DrawnRun> drawnPlot(SectionCanvas& c)
{
    // Painted first, as the screen does: a canvas whose size changed lays its plot out again.
    QImage shown(c.size(), QImage::Format_RGB32);
    c.render(&shown);
    DrawnTextDevice device(c.size());
    QPainter p(&device);
    PainterGraphics g(p, c.width(), c.height());
    c.DrawPlot(g);
    p.end();
    return device.runs();
}

// Where a run's text stands on the canvas: its line's box (ascent to descent, its advance
// wide), turned with the run.
QRectF runBox(const DrawnRun& r)
{
    const QFontMetricsF m(r.font);
    const QPointF start = r.transform.inverted().map(r.baseline);
    const QRectF line(start.x(), start.y() - m.ascent(), m.horizontalAdvance(r.text), m.ascent() + m.descent());
    return r.transform.mapRect(line);
}

QString texts(const std::vector<DrawnRun>& runs)
{
    QStringList all;
    for (const DrawnRun& r : runs)
        all << r.text;
    return all.join(QStringLiteral(" | "));
}

class SectionAxes : public SectionFixture {
protected:
    // Gravity and magnetic stations over 0 to 5000 m, in a section from -500 to 5500 m and
    // 3000 m deep: the gravity values from low to high, the magnetic ones from 0 to 5 times high.
    void openBoth(double low, double high)
    {
        m->document().setEdges({-500, 5500, 0, 3000});
        FakeDataWindow& g = openGravity();
        FakeDataWindow& mag = openMagnetic();
        std::vector<StationReading> stations;
        std::vector<MagStationReading> magStations;
        for (int k = 0; k <= 20; ++k) {
            const double x = 250.0 * k;
            const double v = low + (high - low) * k / 20 * k / 20;
            StationReading station;
            station.x = x;
            station.observed = v;
            station.calculated = v;
            stations.push_back(station);
            MagStationReading magStation;
            magStation.x = x;
            magStation.observed = myVector3d{0, 5 * high * k / 20, 0};
            magStation.calculated = myVector3d{0, 5 * high * k / 20, 0};
            magStations.push_back(magStation);
        }
        g.setStations(stations);
        mag.setMagStations(magStations);
        openSection();
        ASSERT_TRUE(s->loadModelData());
    }
    std::vector<SectionCanvas*> canvases() const { return {s->MagCanvas(), s->myPlotCanvas(), &s->mySectionCanvas()}; }
    void printedAxesShowTwoLabels(double low, double high, int h);
};

} // namespace

// At the default size and at the least, over profiles of every size and place (the gravity
// pane of -10 to +6 mGal among them), every axis of every pane and of the section shows two
// labelled ticks at least.
TEST_F(SectionAxes, EveryAxisShowsTwoLabelsAtEverySize)
{
    int axes = 0;
    for (double span : {0.0137, 0.16, 1.9, 16.0, 23.0, 37.0, 160.0, 730.0, 16000.0}) {
        for (double shift : {0.0, 0.37, 0.64, 1.0}) {
            const double low = -span * shift - 0.31 * span;
            openBoth(low, low + span);
            // The default size, then the least (465 px wide).
            for (int h : {499, 150}) {
                if (h == 150)
                    s->resize(465, s->height());
                setContentHeight(h);
                for (SectionCanvas* c : canvases()) {
                    const AxisTexts t = axisTexts(drawnPlot(*c), c->plot());
                    const std::string where = c->objectName().toStdString() + " at " + std::to_string(s->centralWidget()->width())
                        + " x " + std::to_string(contentHeight())
                        + ", values " + std::to_string(low) + " to " + std::to_string(low + span);
                    EXPECT_GE(t.y.size(), 2u) << where << ": " << texts(t.y).toStdString();
                    EXPECT_GE(t.x.size(), 2u) << where << ": " << texts(t.x).toStdString();
                    ++axes;
                }
            }
            s->close();
            QApplication::processEvents();
            s = nullptr;
        }
    }
    EXPECT_EQ(axes, 9 * 4 * 2 * 3);
}

// At the least size, whatever the magnetic component and units: every turned title shows
// whole on its canvas, in one of its whole forms (the unit kept), and on no tick label.
TEST_F(SectionAxes, TitlesShowWholeAndOnNoLabelAtTheLeastSize)
{
    openBoth(-10.3, 6);
    s->resize(465, s->height());
    setContentHeight(150);
    ASSERT_EQ(contentHeight(), 397);
    bool shortened = false;
    for (MagComponent component : {MagComponent::Total, MagComponent::Horizontal, MagComponent::Vertical}) {
        for (bool cgs : {true, false}) {
            for (bool km : {false, true}) {
                fakes.magnetic->tellWhatItShows(component);
                cgs ? m->changeTocgs() : m->changeToSI();
                km ? m->changeTokm() : m->changeToMeters();
                ASSERT_TRUE(s->loadModelData());
                for (SectionCanvas* c : canvases()) {
                    const AxisTexts t = axisTexts(drawnPlot(*c), c->plot());
                    const DrawnRun* title = nullptr;
                    for (const DrawnRun& r : t.others)
                        if (r.transform.isRotating())
                            title = &r;
                    ASSERT_NE(title, nullptr) << c->objectName().toStdString();
                    const std::string where = c->objectName().toStdString() + ": " + title->text.toStdString();
                    bool whole = false;
                    for (const std::string& form : titleForms(c->Y_Label.toStdString()))
                        whole = whole
                            || (title->text.startsWith(QString::fromStdString(form))
                                && (title->text.size() == static_cast<qsizetype>(form.size())
                                    || title->text.mid(static_cast<qsizetype>(form.size()))
                                           .startsWith(QStringLiteral(" \u00D7 10^"))));
                    EXPECT_TRUE(whole) << where << " is one of the forms of " << c->Y_Label.toStdString();
                    shortened = shortened || !title->text.startsWith(c->Y_Label);
                    const QRectF box = runBox(*title);
                    EXPECT_TRUE(QRectF(c->rect()).contains(box)) << where << " runs off its canvas " << c->height() << " high";
                    for (const std::vector<DrawnRun>* labels : {&t.x, &t.y})
                        for (const DrawnRun& label : *labels)
                            EXPECT_FALSE(runBox(label).intersects(box)) << where << " covers " << label.text.toStdString();
                }
            }
        }
    }
    EXPECT_TRUE(shortened) << "the magnetic titles are too long for the least pane";
}

// On paper, each canvas in its strip of the page: at the least size and in a tall window (whose
// panes are a small share of its height), at 72 and 300 dots per inch, every axis shows two
// labelled ticks at least.
TEST_F(SectionAxes, EveryPrintedAxisShowsTwoLabels)
{
    for (auto [low, high] : {std::pair{-10.3, 6.0}, {-35.15, 1.85}, {-693.5, 36.5}})
        for (int h : {150, 1400})
            printedAxesShowTwoLabels(low, high, h);
}

// Prints the window at content height h (at the least where that is lower) with profiles from
// low to high, at 72 and 300 dots per inch, and counts the labels of each axis in its strip.
void SectionAxes::printedAxesShowTwoLabels(double low, double high, int h)
{
    openBoth(low, high);
    setContentHeight(h);
    render(*s);
    for (int res : {72, 300}) {
        const QSize page(res * 17 / 2, res * 11);
        DrawnTextDevice device(page);
        {
            QPainter p(&device);
            PainterGraphics g(p, page.width(), page.height());
            ASSERT_TRUE(s->printBands(g, page.width(), page.height(), res));
        }
        const std::vector<PageBand> bands = s->printedBands(page.height(), res);
        ASSERT_EQ(bands.size(), 3u);
        for (const PageBand& band : bands) {
            // The band's tick labels: numbers drawn unturned; those on its lowest line are the x labels.
            std::vector<const DrawnRun*> numbers;
            double lowest = band.top;
            for (const DrawnRun& r : device.runs())
                if (!r.transform.isRotating() && isNumber(r.text) && r.baseline.y() >= band.top
                    && r.baseline.y() < band.bottom) {
                    numbers.push_back(&r);
                    lowest = std::max(lowest, r.baseline.y());
                }
            int x = 0;
            for (const DrawnRun* r : numbers)
                x += r->baseline.y() == lowest;
            const std::string where = "values " + std::to_string(low) + " to " + std::to_string(high) + ", window "
                + std::to_string(contentHeight()) + " px high, " + std::to_string(res) + " dpi, band "
                + std::to_string(band.top) + " to " + std::to_string(band.bottom);
            EXPECT_GE(x, 2) << where;
            EXPECT_GE(static_cast<int>(numbers.size()) - x, 2) << where;
        }
    }
    s->close();
    QApplication::processEvents();
    s = nullptr;
}
