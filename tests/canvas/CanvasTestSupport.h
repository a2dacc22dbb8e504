// A plot canvas on an offscreen surface, scripted dialogs, and helpers to render it and drive the mouse.
#pragma once

#include "canvas/SectionCanvas.h"
#include "common/Settings.h"
#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>

namespace veltrano::test {

// Renders the widget into a white-filled image, as the user would see it.
inline QImage render(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    widget.render(&image);
    return image;
}

inline void sendMouse(QWidget& w, QEvent::Type type, int x, int y, Qt::MouseButtons buttons,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF p(x, y);
    QMouseEvent event(type, p, w.mapToGlobal(p), Qt::LeftButton, buttons, modifiers);
    QApplication::sendEvent(&w, &event);
}
inline void press(QWidget& w, int x, int y, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    sendMouse(w, QEvent::MouseButtonPress, x, y, Qt::LeftButton, m);
}
inline void drag(QWidget& w, int x, int y, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    sendMouse(w, QEvent::MouseMove, x, y, Qt::LeftButton, m);
}
inline void release(QWidget& w, int x, int y, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    sendMouse(w, QEvent::MouseButtonRelease, x, y, Qt::NoButton, m);
}

// The canvas's own font metrics, as its layout measures its margins.
struct Margins {
    int ascent;
    int labelWidth;
    int labelHeight;
    explicit Margins(const SectionCanvas& canvas)
    {
        const QFontMetrics m(canvas.canvasFont());
        ascent = m.ascent();
        labelWidth = m.horizontalAdvance(QStringLiteral("-0.00"));
        labelHeight = m.boundingRect(QRect(0, 0, canvas.scHeight, 1 << 20), Qt::TextWordWrap,
            QStringLiteral("-0.00")).height();
    }
};

class CanvasFixture : public ::testing::Test {
protected:
    void SetUp() override { canvas = makeCanvas(400, 200); }

    template <class Canvas = SectionCanvas>
    std::unique_ptr<Canvas> makeCanvas(int width, int height)
    {
        auto c = std::make_unique<Canvas>();
        c->setSettings(settings);
        c->resize(width, height);
        c->open();
        c->show();
        return c;
    }

    // Fixed limits, laid out; the plot area filled pale yellow so that it shows on white.
    void setLimits(double xMin, double xMax, double yMin, double yMax)
    {
        PlotFrame& f = canvas->plot();
        f.x_Min = xMin;
        f.x_Max = xMax;
        f.y_Min = yMin;
        f.y_Max = yMax;
        f.fixXlimits = f.fixYlimits = true;
        canvas->ColorFill = QColor(0xFF, 0xFF, 0xC0);
        canvas->Resize_Canvas();
    }

    ScriptedDialogs dialogs;
    DialogsScope scope{dialogs};
    // The preferences whose font names the canvases draw in, as their window's.
    Settings settings;
    std::unique_ptr<SectionCanvas> canvas;
};

inline QColor pixel(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

} // namespace veltrano::test
