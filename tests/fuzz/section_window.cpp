// Model files opened with the section window and both profile panes open: the gravity and the
// magnetic data windows are shown, so the section window shows its two panes above the section.
// Whatever the file holds (bodies at extreme coordinates among them):
//  - reading it, laying the window out and painting every canvas, before and after Show All
//    fits the section to the bodies, never crashes and never overflows a pixel or a rectangle
//    (the sanitizers report any undefined behaviour).
#include "FuzzSupport.h"
#include "QtHost.h"

#include "common/Settings.h"
#include "data/DataWindow.h"
#include "data/MagneticsWindow.h"
#include "modelwindow/ModelTable.h"
#include "section/SectionWindow.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <cstdlib>

using namespace veltrano;

namespace {

struct Host {
    ModelTable* model = nullptr;
    SectionWindow* section = nullptr;
};

Host& host();

// Deletes the shown windows, the section window first: each leaves no link behind in the others.
void closeWindows()
{
    Host& h = host();
    delete h.section;
    h.section = nullptr;
    delete dynamic_cast<QWidget*>(h.model->magneticWindow());
    delete dynamic_cast<QWidget*>(h.model->gravityWindow());
    delete h.model;
    h.model = nullptr;
}

Host& host()
{
    static Host h;
    if (!h.model) {
        installDataWindowMaker();
        installMagWindowMaker();
        installSectionWindowMaker();
        h.model = ModelTable::makeInstance();
        h.model->OpenDataWindow();
        h.model->OpenMagWindow();
        for (QWidget* w : {dynamic_cast<QWidget*>(h.model->gravityWindow()), dynamic_cast<QWidget*>(h.model->magneticWindow())})
            if (w)
                w->show();
        h.section = dynamic_cast<SectionWindow*>(h.model->OpenSectionWindow());
        FUZZ_CHECK(h.section != nullptr, "the section window opens");
        h.section->resize(640, 600);
        h.section->show();
        QApplication::processEvents();
        // At exit the windows go, then the application object, and the process ends with the
        // run's own status.
        fuzz::endAtExit(closeWindows);
    }
    return h;
}

// Paints the whole window and its canvases into a picture, as the screen would.
void paint(QWidget& w)
{
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    w.render(&image);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Host& h = host();
    const QString input = fuzz::writeInput("model.txt", data, size);
    h.model->document().markSaved();
    h.model->OpenModel(input);
    QApplication::processEvents();
    paint(*h.section);
    // Show All fits the section to the bodies, wherever they lie.
    h.section->ShowAllButton_Action();
    QApplication::processEvents();
    paint(*h.section);
    return 0;
}
