// A change of the model that has the station windows recompute every station, as one
// user's operation: the document kept as the change found it (KeptDocument), and put back,
// the window showing it as it did, when the user cancels; and the memory the stations'
// values may take.
#include "modelwindow/ModelTable.h"

#include "common/Settings.h"
#include "common/StationWork.h"
#include "common/WindowHelpers.h"
#include "document/KeptDocument.h"
#include "platform/EditNumberField.h"
#include "platform/EditableList.h"
#include "platform/UnixButton.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <array>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace veltrano {

// What the window shows of the model beside the document: the field as it is derived, the
// selected row, the field entries and the linked windows (the document puts back the body
// the vertex list shows).
struct ModelTable::KeptView {
    DerivedField derived;
    QString title;
    int selected = -1;
    bool deleteEnabled = false;
    // The field entries as they show: latitude or inclination, intensity, azimuth, declination.
    std::array<QString, 4> entries;
    // The linked windows and whether each was shown: a View mark put back hides or shows the
    // station windows by the marks, and they come back as they were.
    std::vector<std::pair<QPointer<QWidget>, bool>> windows;
};

ModelTable::KeptView ModelTable::keptView() const
{
    KeptView kept;
    kept.derived = derived_;
    kept.title = titleText();
    kept.selected = ListBox1()->ListIndex();
    kept.deleteEnabled = DeleteBodyButton()->isEnabled();
    kept.entries = {EditLatitude()->text(), EditFieldInten()->text(), EditAzimuth()->text(), EditDeclination()->text()};
    for (const WindowLink* link : std::initializer_list<const WindowLink*>{gravityWindow(), magneticWindow(), sectionWindow()})
        if (link && link->window())
            kept.windows.emplace_back(link->window(), link->window()->isVisible());
    return kept;
}

void ModelTable::showPutBack(const KeptView& kept)
{
    Raised putting(loading);
    Raised quiet(puttingBack_);
    derived_ = kept.derived;
    // The rows follow the bodies put back (modelReplaced, overheadChanged), the vertex list the
    // body put back as shown.
    ListBox1()->setListIndex(kept.selected);
    // The marks and the field entries shown as the flags say; nothing is recomputed while the
    // model is put back. The linked windows are shown as they were, none hidden on the way.
    setMagView();
    giveFieldText(*EditLatitude(), kept.entries[0]);
    giveFieldText(*EditFieldInten(), kept.entries[1]);
    giveFieldText(*EditAzimuth(), kept.entries[2]);
    giveFieldText(*EditDeclination(), kept.entries[3]);
    DeleteBodyButton()->setEnabled(kept.deleteEnabled);
    for (const auto& [window, shown] : kept.windows)
        if (window && window->isVisible() != shown)
            window->setVisible(shown);
    setTitleText(kept.title);
}

bool ModelTable::runCancellable(const std::function<void()>& change)
{
    // One edit, put back within it when cancelled: the views show its changes once.
    return runStationWork(this, &doc_, [this, &change] {
        if (KeptDocument* kept = keptForCancel(doc_)) {
            kept->keepModel();
            kept->then([window = QPointer<ModelTable>(this), view = std::make_shared<KeptView>(keptView())] {
                if (window)
                    window->showPutBack(*view);
            });
        }
        change();
    });
}

StationLoad ModelTable::stationLoad() const
{
    StationLoad load;
    load.bodies = doc_.bodies().ubound();
    for (const BodyRef& b : doc_.bodies())
        if (b && b->myShape)
            load.vertices += b->myShape->x_raw.ubound();
    load.gravityStations = gravityWindow() ? gravityWindow()->stationCount() : 0;
    load.magneticStations = magneticWindow() ? magneticWindow()->stationCount() : 0;
    return load;
}

bool ModelTable::bodiesFit(int64_t count, const QString& what, int64_t vertices)
{
    StationLoad load = stationLoad();
    load.bodies = count;
    if (vertices != kVerticesNow)
        load.vertices = vertices;
    return stationLoadFits(this, what, load);
}

} // namespace veltrano
