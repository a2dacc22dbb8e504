// A change of the model that has the station windows recompute every station, as one
// user's operation: the model kept as the change found it, and put back, with the station
// windows and the section, when the user cancels; and the memory the stations' values may take.
#include "modelwindow/ModelTable.h"

#include "common/Settings.h"
#include "common/StationWork.h"
#include "common/WindowHelpers.h"
#include "platform/EditNumberField.h"
#include "platform/EditableList.h"
#include "platform/LongWork.h"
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

// Everything a change that recomputes the stations may alter of the model window. The
// bodies are held, not copied: a change replaces or removes bodies, it does not alter them.
struct ModelTable::KeptModel {
    BodyList bodies;
    std::vector<bool> overhead;
    SectionEdges edges;
    AmbientField field;
    DerivedField derived;
    ViewMarks view;
    bool changed = false;
    QString title;
    int32_t lastAddedBody = 0;
    int32_t showBody = 0;
    int selected = -1;
    bool deleteEnabled = false;
    // The field entries as they show: latitude or inclination, intensity, azimuth, declination.
    std::array<QString, 4> entries;
    // The linked windows and whether each was shown: a View mark put back hides or shows the
    // station windows by the marks, and they come back as they were.
    std::vector<std::pair<QPointer<QWidget>, bool>> windows;
};

ModelTable::KeptModel ModelTable::keptModel() const
{
    KeptModel kept;
    kept.bodies = doc_.bodies();
    for (const BodyRef& b : doc_.bodies())
        kept.overhead.push_back(b && b->overhead);
    kept.edges = doc_.edges();
    kept.field = doc_.field();
    kept.derived = derived_;
    kept.view = doc_.view();
    kept.changed = doc_.changed();
    kept.title = titleText();
    kept.lastAddedBody = doc_.lastAddedBody();
    kept.showBody = showBody;
    kept.selected = ListBox1()->ListIndex();
    kept.deleteEnabled = DeleteBodyButton()->isEnabled();
    kept.entries = {EditLatitude()->text(), EditFieldInten()->text(), EditAzimuth()->text(), EditDeclination()->text()};
    for (const WindowLink* link : std::initializer_list<const WindowLink*>{gravityWindow(), magneticWindow(), sectionWindow()})
        if (link && link->window())
            kept.windows.emplace_back(link->window(), link->window()->isVisible());
    return kept;
}

void ModelTable::putBack(const KeptModel& kept)
{
    Raised putting(loading);
    Raised quiet(puttingBack_);
    // One edit: the section shows the model put back once, with the windows shown as they were.
    const ModelDocument::Edit edit(doc_);
    const bool sameBodies = doc_.bodies().storage() == kept.bodies.storage();
    doc_.replaceBodies(kept.bodies);
    const BodyList& all = doc_.bodies();
    for (int32_t i = 1; i <= all.ubound(); ++i)
        if (all[i])
            doc_.setOverhead(i, kept.overhead[static_cast<std::size_t>(i - 1)]);
    doc_.setEdges(kept.edges);
    doc_.setField(kept.field);
    derived_ = kept.derived;
    doc_.setView(kept.view);
    doc_.setLastAddedBody(kept.lastAddedBody);
    showBody = kept.showBody;

    EditableList& list = *ListBox1();
    if (!sameBodies) {
        list.DeleteAllRows();
        list.AddRows(bodyRows());
    }
    // The rows show the marks put back above (rows made anew have none of their own).
    for (int32_t i = 1; i <= all.ubound(); ++i)
        if (sameBodies || (all[i] && all[i]->overhead))
            overheadChanged(i);
    list.setListIndex(kept.selected);
    showBodyVertices(showBody);
    // The marks, the field entries shown and the windows as the flags say; nothing is
    // recomputed while the model is put back.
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
    doc_.restoreSavedState(kept.changed);
}

bool ModelTable::runCancellable(const std::function<void()>& change)
{
    // One edit, put back within it when cancelled: the views show its changes once.
    return runStationWork(this, &doc_, [this, &change] {
        LongWork::onCancel([window = QPointer<ModelTable>(this), kept = std::make_shared<KeptModel>(keptModel())] {
            if (window)
                window->putBack(*kept);
        });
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
