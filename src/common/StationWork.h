// Work over every station of the data windows as a user's operation: what its progress
// dialog says, and the memory the stations' calculated values may take.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace veltrano {

class KeptDocument;
class ModelDocument;

// Runs `work`, which computes stations and may run long, as one operation (LongWork) and
// one edit of the document (when given): the wait cursor, after about two seconds the
// progress dialog with Cancel. True once it ran to its end; false when the user cancelled
// it, what it kept for Cancel put back within the same edit (its views told once). Its
// message boxes are said once the edit is done (the outermost one, where it runs within
// another), the progress dialog gone and every window showing what it did.
bool runStationWork(QWidget* parent, ModelDocument* document, const std::function<void()>& work);
// What the running operation keeps of the document for Cancel (one for the operation, put
// back on Cancel as one edit); outside an operation what a change that may be refused keeps
// while it runs (ModelDocument::keepChange), or null.
KeptDocument* keptForCancel(ModelDocument& document);

// How many bodies, of how many vertices in all, meet how many stations of each window.
struct StationLoad {
    int64_t bodies = 0;
    int64_t vertices = 0;
    int64_t gravityStations = 0;
    int64_t magneticStations = 0;
};

// What the progress dialog says of the stations computing the model: where the load has
// stations (a model read names the stage so, LongWork::Stage); empty, naming nothing, where
// it has none.
QString stationWorkText(const StationLoad& load);
// The bytes the stations keep of each body: a gravity station one value, a magnetic one a
// vector (at most: three components).
uint64_t calculatedValueBytes(const StationLoad& load);
// The bytes the bodies themselves take: a body in the model, its row and its polygon on the
// section, and each vertex with its point on the screen and in the polygon's figure.
uint64_t bodyBytes(const StationLoad& load);
// The most those may take: a quarter of this computer's memory.
uint64_t calculatedValueBudget();
// For tests: another budget in bytes (0: the computer's); returns the previous one.
uint64_t setCalculatedValueBudget(uint64_t bytes);
// Two sizes of memory as the user reads them, in one unit ("750 MB", "5.9 GB"): the
// megabytes, or the gigabytes (binary) where both reach one, with as many places as it takes
// (up to three more than the unit's own) for a need larger than what is allowed to read
// larger; sizes closer than that in bytes.
struct MemorySizes {
    QString need;
    QString allowed;
};
MemorySizes memorySizes(uint64_t need, uint64_t allowed);
// What reading or importing a file is called in a refusal: `Reading "/path/of/the file"`.
QString fileWork(const QString& words, const QString& path);
// Whether the load (the bodies and the stations' values for them) fits the budget; when not,
// says so over the parent, `what` being what is refused (fileWork, "A station count of 3000"),
// with the sizes and the memory it would take (refusedLoadMessage).
bool stationLoadFits(QWidget* parent, const QString& what, const StationLoad& load);
QString refusedLoadMessage(const QString& what, const StationLoad& load);

} // namespace veltrano
