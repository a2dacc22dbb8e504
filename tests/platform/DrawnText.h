// The text a widget draws, run by run, with where each run starts: for tests that check what a
// user would read (whole numbers, where they stand), not only which pixels are dark.
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <QWidget>

#include <vector>

namespace veltrano::testing {

struct DrawnRun {
    QString text;
    QPointF baseline; // where the run's baseline starts, in the widget's pixels
    QFont font;
    QTransform transform; // from the run's own coordinates (baseline start at p) to the widget's
};

class DrawnTextEngine : public QPaintEngine {
public:
    DrawnTextEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& changed) override
    {
        if (changed.state() & QPaintEngine::DirtyTransform)
            transform_ = changed.transform();
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        runs.push_back({item.text(), transform_.map(p), item.font(), transform_});
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    Type type() const override { return QPaintEngine::User; }

    std::vector<DrawnRun> runs;

private:
    QTransform transform_;
};

class DrawnTextDevice : public QPaintDevice {
public:
    explicit DrawnTextDevice(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    const std::vector<DrawnRun>& runs() const { return engine_.runs; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmWidthMM: return size_.width() * 254 / 960;
        case PdmHeightMM: return size_.height() * 254 / 960;
        case PdmNumColors: return 1 << 24;
        case PdmDepth: return 32;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QSize size_;
    mutable DrawnTextEngine engine_;
};

// What `widget` draws when painted whole.
inline std::vector<DrawnRun> drawnText(QWidget& widget)
{
    DrawnTextDevice device(widget.size());
    widget.render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    return device.runs();
}

} // namespace veltrano::testing
