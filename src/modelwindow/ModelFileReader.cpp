// Reading a model file into the model window, replacing the model it held.
#include "modelwindow/ModelTable.h"

#include "modelwindow/ModelLineReader.h"

#include "common/FileClassifier.h"
#include "common/Settings.h"
#include "common/StationWork.h"
#include "document/StationSet.h"
#include "platform/Dialogs.h"
#include "platform/EditNumberField.h"
#include "platform/EditableList.h"
#include "platform/LongWork.h"
#include "platform/TextLines.h"
#include "platform/UnixButton.h"

#include "model/Angles.h"
#include "model/NumberText.h"

#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrano {

namespace {

// The file's lines come in blocks of this many bytes, and the progress dialog and Cancel
// come after each block and between pieces of this many lines: a block takes a few
// hundredths of a second to read, a piece a millisecond or two.
constexpr qint64 kBytesABlock = qint64(1) << 20;
constexpr int kLinesAPiece = 4096;

// Holds the totals the station windows show, those of the model as it is, while it lives.
std::shared_ptr<void> holdTotalsShown(const ModelDocument& document)
{
    const std::vector<std::shared_ptr<StationStore>> sets{document.gravityStations(), document.magneticStations()};
    for (const std::shared_ptr<StationStore>& set : sets)
        if (set)
            set->holdShownTotals();
    return std::shared_ptr<void>(nullptr, [sets](void*) {
        for (const std::shared_ptr<StationStore>& set : sets)
            if (set)
                set->releaseShownTotals();
    });
}

} // namespace

bool ModelTable::OpenModel(const QString& path, bool* stopped, int32_t* stationKinds)
{
    if (stopped)
        *stopped = false;
    if (stationKinds)
        *stationKinds = 0;
    if (path.isEmpty())
        return false;
    // The file's lines are read as they come, as part of the operation (the wait cursor, the
    // progress dialog and Cancel between blocks of them), into bodies the model takes only
    // once the file is read whole and the stations have computed them: a file that cannot be
    // read, or whose bodies and the stations' values for them would pass the memory allowed,
    // leaves the model as it was. The memory is counted as the bodies and vertices come, so
    // that a file far too large is refused as soon as it passes it.
    const qint64 size = QFileInfo(path).size();
    const uint64_t budget = calculatedValueBudget();
    StationLoad load = stationLoad();
    int64_t refusedAt = 0; // the line at which the memory allowed was passed
    bool read = false;
    const bool done = runCancellable([&] {
        const LongWork::Stage readingStage(QStringLiteral("Reading the model…"));
        ModelLineReader reader(doc_.units().distanceUnit);
        qint64 bytes = 0;
        int piece = 0;
        const auto look = [&] { LongWork::step(std::min(bytes, size), size); };
        const bool readable = forEachTextLineBatch(
            path,
            [&](const std::vector<std::string_view>& lines) {
                for (const std::string_view line : lines) {
                    bytes += static_cast<qint64>(line.size()) + 1;
                    reader.take(line);
                    if (stationKinds)
                        *stationKinds |= Utilities::stationKind(line);
                    load.bodies = reader.bodiesBegun();
                    load.vertices = reader.verticesRead();
                    if (bodyBytes(load) + calculatedValueBytes(load) > budget) {
                        refusedAt = reader.lines();
                        return false;
                    }
                    if (++piece == kLinesAPiece) {
                        piece = 0;
                        look();
                    }
                }
                look();
                return true;
            },
            kBytesABlock);
        if (readable && refusedAt == 0) {
            reader.finish();
            takeReadModel(reader, path);
            read = true;
        }
    });
    if (refusedAt > 0) {
        // Said once the edit is done: within a longer operation (File > Open) its progress
        // dialog is gone by then.
        doc_.afterEdit([window = QPointer<ModelTable>(this),
                           message = refusedLoadMessage(fileWork(QStringLiteral("Reading the model"), path), load)
                               + QStringLiteral(" The read stopped at line %1 of the file.").arg(refusedAt)] {
            dialogs().message(window, message);
        });
    }
    if (stopped)
        *stopped = refusedAt > 0 || !done;
    if (done && read)
        modelFile_ = path;
    return done && read;
}

void ModelTable::takeReadModel(ModelLineReader& reader, const QString& path)
{
    Raised reading(loading);
    // The stations compute the bodies read before they become the model's: until they are
    // done no window shows anything of the new model, and a Cancel among them leaves it all.
    ModelDocument::Read modelRead(doc_);
    SectionEdges edges = doc_.edges();
    edges.rightEdge = reader.rightEdge().value_or(100);
    edges.leftEdge = reader.leftEdge().value_or(0);
    edges.bottom = reader.bottom().value_or(100);
    doc_.setEdges(edges);
    if (const std::optional<double> azimuth = reader.azimuth()) {
        AmbientField ambient = doc_.field();
        ambient.ProfileAzimuth = *azimuth;
        doc_.setField(ambient);
    }
    const std::optional<AmbientField> field = reader.field(doc_.field());
    if (field) {
        // What the entries of the other mode show follows from the field read.
        if (field->useMagDecInc) {
            derived_.latitude = field->latitude;
        } else {
            derived_.inclination = field->MagInclination;
            derived_.intensity = field->MagIntensity;
        }
        doc_.setField(*field);
    }
    BodyList bodies = reader.takeBodies();
    int32_t n = bodies.ubound();
    // Their rows are made now, in pieces that a Cancel may stop, and shown as the bodies
    // become the model's; a read that does not get there drops them.
    struct ReadRows {
        std::vector<QStringList>& rows;
        ~ReadRows() { std::vector<QStringList>().swap(rows); }
    } readRows{readRows_};
    readRows_ = bodyRowsOf(bodies, true);
    StationLoad load = stationLoad();
    load.bodies = n;
    doc_.replaceBodies(std::move(bodies));
    // The station windows show the totals from before the read until the operation is done
    // (or cancelled), as the model window shows the model.
    const std::shared_ptr<void> heldTotals = holdTotalsShown(doc_);
    LongWork::whenDone([held = heldTotals]() mutable { held.reset(); });
    {
        const LongWork::Stage computingStage(stationWorkText(load));
        modelRead.done();
    }
    // A body the stations cannot compute is not taken, and is named with what else the file
    // held that could not be read.
    reader.refuse(modelRead.refused());
    n = doc_.bodies().ubound();

    // The stations took the model: the document holds it, as its file holds it (the field
    // derived from a latitude read, for the stations to compute with while Cancel may still
    // put it all back). The windows show it once the whole operation is done (the file may
    // hold stations to read after it): a Cancel until then leaves every window as it was.
    doc_.setLastAddedBody(n);
    if (field && !field->useMagDecInc)
        fieldFromLatitude();
    markSaved();
    LongWork::whenDone([window = QPointer<ModelTable>(this), n, problemText = reader.problems(path),
                           fieldRead = field.has_value(), title = QFileInfo(path).fileName()] {
        if (window)
            window->showReadModel(n, problemText, fieldRead, title);
    });
}

void ModelTable::showReadModel(int32_t n, const QString& problemText, bool fieldRead, const QString& title)
{
    Raised showing(loading);
    showReadBodies(n);
    if (!problemText.isEmpty())
        dialogs().message(this, problemText);
    if (fieldRead)
        setMagView();
    // The azimuth entry shows what the file set, so that leaving it unedited keeps it.
    const double azimuth = document().field().ProfileAzimuth;
    giveFieldText(*EditAzimuth(), QString::fromStdString(Str(degreesShown(azimuth))));
    setTitleText(title);
}

void ModelTable::showReadBodies(int32_t n)
{
    // The vertex list must not point at a body that is gone.
    GeometryListBox()->DeleteAllRows();
    doc_.showBody(0);
    DeleteBodyButton()->setEnabled(false);
    if (n < 1)
        return;
    // The last body read is selected and shown, as a body added is.
    ListBox1()->setListIndex(n - 1);
    showBodyVertices(n);
    enableDeleteButton();
}

} // namespace veltrano
