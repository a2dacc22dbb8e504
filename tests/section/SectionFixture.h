// A model window with its section window opened through Window > Section, recording
// data windows, scripted dialogs, and helpers to size, drag and look at the window.
#pragma once

#include "modelwindow/ModelSettingsFixture.h"

#include "platform/EditNumberField.h"
#include "section/SectionWindow.h"
#include "section/SeparatorBar.h"

#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace veltrano::testing {

class SectionFixture : public ModelSettingsFixture {
protected:
    void SetUp() override
    {
        ModelSettingsFixture::SetUp();
        openActive();
        installSectionWindowMaker();
    }
    void TearDown() override
    {
        s = nullptr;
        ModelSettingsFixture::TearDown();
    }

    // Opens the window as Window > Section does.
    SectionWindow& openSection()
    {
        m->OpenSectionWindow();
        s = dynamic_cast<SectionWindow*>(m->sectionWindow());
        callLog().clear();
        return *s;
    }
    // Opens the recording gravity (and magnetic) data windows: shown, linked, and telling
    // their model's sets whether they show them.
    FakeDataWindow& openGravity()
    {
        m->OpenDataWindow();
        fakes.gravity->tellWhatItShows();
        return *fakes.gravity;
    }
    FakeDataWindow& openMagnetic()
    {
        m->OpenMagWindow();
        fakes.magnetic->tellWhatItShows();
        return *fakes.magnetic;
    }

    // The model's section: 0 to 100 m across and 0 to 100 m deep.
    void squareSection() { m->document().setEdges({0, 100, 0, 100}); }
    // One View mark set as the model holds it; nothing is recomputed or shown.
    void setViewMark(bool ViewMarks::*mark, bool on)
    {
        m->document().setViewMark(mark, on);
    }

    // The height of the window's content area (below the menu bar).
    int contentHeight() const { return s->centralWidget()->height(); }
    void setContentHeight(int h)
    {
        const int extra = s->height() - s->centralWidget()->height();
        s->resize(s->width(), h + extra);
    }
    // Content rectangle of a control, as the window has placed it.
    static QRect at(const QWidget* w) { return w->geometry(); }

    // A press on a bar at y (relative to the bar), then moves to the ys given, each
    // relative to the bar as it is at that moment.
    static void mouse(QWidget& w, QEvent::Type type, int y, Qt::MouseButtons buttons)
    {
        const QPointF p(3, y);
        QMouseEvent event(type, p, w.mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&w, &event);
    }
    static void dragBar(SeparatorBar& bar, int pressY, std::initializer_list<int> moves)
    {
        mouse(bar, QEvent::MouseButtonPress, pressY, Qt::LeftButton);
        for (int y : moves)
            mouse(bar, QEvent::MouseMove, y, Qt::LeftButton);
        mouse(bar, QEvent::MouseButtonRelease, moves.size() ? *(moves.end() - 1) : pressY, Qt::NoButton);
    }
    // Drags a bar so that its top lands at `top` (or as near as its range allows).
    static void dragBarTo(SeparatorBar& bar, int top) { dragBar(bar, 3, {3 + top - bar.y()}); }

    // Types a bound and leaves the field, as Tab does.
    void typeBound(EditNumberField* field, const QString& text)
    {
        field->setFocus();
        field->setText(text);
        s->mySectionCanvas().setFocus();
    }

    // The widget as the user sees it.
    static QImage render(QWidget& w)
    {
        QImage image(w.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        w.render(&image);
        return image;
    }
    static int countColor(const QImage& image, QColor c)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == c)
                    ++n;
        return n;
    }

    SectionWindow* s = nullptr;
};

} // namespace veltrano::testing
