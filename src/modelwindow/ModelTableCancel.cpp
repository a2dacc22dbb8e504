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

#include <array>
#include <memory>
#include <vector>

namespace veltrano {

// Everything a change that recomputes the stations may alter of the model window. The
// bodies are held, not copied: a change replaces or removes bodies, it does not alter them.
struct ModelTable::KeptModel {
    BodyList bodies;
    std::vector<bool> overhead;
    double leftEdge = 0;
    double rightEdge = 0;
    double bottom = 0;
    double topEdge = 0;
    AmbientField field;
    DerivedField derived;
    bool useGravity = false;
    bool useInduced = false;
    bool useRemanent = false;
    bool changed = false;
    QString title;
    int32_t lastAddedBody = 0;
    int32_t showBody = 0;
    int selected = -1;
    bool deleteEnabled = false;
    // The field entries as they show: latitude or inclination, intensity, azimuth, declination.
    std::array<QString, 4> entries;
};

ModelTable::KeptModel ModelTable::keptModel() const
{
    KeptModel kept;
    kept.bodies = bodies;
    for (const BodyRef& b : bodies)
        kept.overhead.push_back(b && b->overhead);
    kept.leftEdge = leftEdge;
    kept.rightEdge = rightEdge;
    kept.bottom = bottom;
    kept.topEdge = topEdge;
    kept.field = document().field();
    kept.derived = derived_;
    kept.useGravity = useGravity;
    kept.useInduced = useInduced;
    kept.useRemanent = useRemanent;
    kept.changed = changed;
    kept.title = titleText();
    kept.lastAddedBody = lastAddedBody;
    kept.showBody = showBody;
    kept.selected = ListBox1()->ListIndex();
    kept.deleteEnabled = DeleteBodyButton()->isEnabled();
    kept.entries = {EditLatitude()->text(), EditFieldInten()->text(), EditAzimuth()->text(), EditDeclination()->text()};
    return kept;
}

void ModelTable::putBack(const KeptModel& kept)
{
    Raised putting(loading);
    Raised quiet(puttingBack_);
    const bool sameBodies = bodies.storage() == kept.bodies.storage();
    const bool sameEdges = leftEdge == kept.leftEdge && rightEdge == kept.rightEdge && bottom == kept.bottom
        && topEdge == kept.topEdge;
    bodies = kept.bodies;
    for (int32_t i = 1; i <= bodies.ubound(); ++i)
        if (bodies[i])
            bodies[i]->overhead = kept.overhead[static_cast<std::size_t>(i - 1)];
    leftEdge = kept.leftEdge;
    rightEdge = kept.rightEdge;
    bottom = kept.bottom;
    topEdge = kept.topEdge;
    document().setField(kept.field);
    derived_ = kept.derived;
    useGravity = kept.useGravity;
    useInduced = kept.useInduced;
    useRemanent = kept.useRemanent;
    lastAddedBody = kept.lastAddedBody;
    showBody = kept.showBody;

    EditableList& list = *ListBox1();
    if (!sameBodies) {
        list.DeleteAllRows();
        for (int32_t i = 1; i <= bodies.ubound(); ++i)
            list.AddRow(bodies[i] ? bodyRow(*bodies[i], i) : QStringList{QString::number(i)});
    }
    for (int32_t i = 1; i <= bodies.ubound() && i <= list.ListCount(); ++i)
        for (int column = 1; column < list.ColumnCount(); ++column)
            list.setCellItalic(i - 1, column, bodies[i] && bodies[i]->overhead);
    list.setListIndex(kept.selected);
    showBodyVertices(showBody);
    // The marks, the field entries shown and the windows as the flags say; nothing is
    // recomputed while the model is put back.
    setMagView();
    EditLatitude()->setText(kept.entries[0]);
    EditFieldInten()->setText(kept.entries[1]);
    EditAzimuth()->setText(kept.entries[2]);
    EditDeclination()->setText(kept.entries[3]);
    DeleteBodyButton()->setEnabled(kept.deleteEnabled);
    setTitleText(kept.title);
    changed = kept.changed;
    Utilities::SetWindowModified(this, changed);
    if (mySectionWindow) {
        if (!sameEdges)
            mySectionWindow->updateBounds();
        if (!sameBodies)
            mySectionWindow->updateSectionCanvas();
        mySectionWindow->loadModelData();
    }
}

bool ModelTable::runCancellable(const std::function<void()>& change)
{
    return runStationWork(this, [this, &change] {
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
    load.bodies = bodies.ubound();
    load.gravityStations = myDataWindow ? myDataWindow->stationCount() : 0;
    load.magneticStations = myMagWindow ? myMagWindow->stationCount() : 0;
    return load;
}

bool ModelTable::bodiesFit(int64_t count, const QString& what)
{
    StationLoad load = stationLoad();
    load.bodies = count;
    return stationLoadFits(this, what, load);
}

} // namespace veltrano
