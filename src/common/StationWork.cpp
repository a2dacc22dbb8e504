#include "common/StationWork.h"

#include "document/KeptDocument.h"
#include "document/ModelDocument.h"
#include "platform/Dialogs.h"
#include "platform/LongWork.h"

#include "model/Vector3d.h"

#include <QDir>

#include <algorithm>
#include <memory>
#include <utility>

#include <unistd.h>

namespace veltrano {

namespace {

uint64_t budgetForTests = 0;

const QString stationWorkCaption = QStringLiteral("Calculating the anomalies at the stations…");

// What a body takes beside its vertices (the body, its row in the bodies list, its polygon and
// label on the section, its lines while its file is read), and what a vertex takes (its numbers,
// its point on the screen and in the polygon's figure, its line while read): above the peak
// memory of a model file read with the section open, 100,000 bodies of 8 and of 40 vertices
// (bench/ModelFileBench.cpp: about 3.3 kB a body and 140 bytes a vertex).
constexpr uint64_t kBytesABody = 4096;
constexpr uint64_t kBytesAVertex = 160;

} // namespace

bool runStationWork(QWidget* parent, ModelDocument* document, const std::function<void()>& work)
{
    if (!document)
        return LongWork::run(parent, stationWorkCaption, work);
    const ModelDocument::Edit edit(*document);
    // Its messages are said once the edit is done: every window shows what it did by then.
    return LongWork::run(parent, stationWorkCaption, work,
        [document](std::function<void()> say) { document->afterEdit(std::move(say)); });
}

QString stationWorkText(const StationLoad& load)
{
    return load.gravityStations > 0 || load.magneticStations > 0 ? stationWorkCaption : QString();
}

KeptDocument* keptForCancel(ModelDocument& document)
{
    bool made = false;
    std::shared_ptr<KeptDocument> kept = document.keptFor(LongWork::current(), made);
    if (made) {
        // The operation's undo step holds what is kept, so it goes when the operation ends.
        LongWork::onCancel([kept] { kept->putBack(); });
    }
    return kept.get();
}

QString fileWork(const QString& words, const QString& path)
{
    return words + QStringLiteral(" \"") + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

MemorySizes memorySizes(uint64_t need, uint64_t allowed)
{
    constexpr double megabyte = 1024.0 * 1024.0;
    // The unit of the smaller size, so that neither reads as a fraction of a unit.
    const bool gigabytes = static_cast<double>(std::min(need, allowed)) >= 1024 * megabyte;
    const double unit = gigabytes ? 1024 * megabyte : megabyte;
    const QString name = gigabytes ? QStringLiteral(" GB") : QStringLiteral(" MB");
    const auto shown = [unit, &name](uint64_t bytes, int places) {
        return QString::number(static_cast<double>(bytes) / unit, 'f', places) + name;
    };
    // Rounding keeps the order of two sizes: once their texts differ, the larger reads larger.
    const int fewest = gigabytes ? 1 : 0;
    for (int places = fewest; places <= fewest + 3; ++places) {
        MemorySizes sizes{shown(need, places), shown(allowed, places)};
        if (need == allowed || sizes.need != sizes.allowed)
            return sizes;
    }
    // Sizes within a few kilobytes of each other: in bytes.
    return {QString::number(need) + QStringLiteral(" bytes"), QString::number(allowed) + QStringLiteral(" bytes")};
}

uint64_t calculatedValueBytes(const StationLoad& load)
{
    const auto perBody = [&load](int64_t stations, uint64_t bytes) {
        return static_cast<uint64_t>(std::max<int64_t>(load.bodies, 0)) * static_cast<uint64_t>(std::max<int64_t>(stations, 0))
            * bytes;
    };
    return perBody(load.gravityStations, sizeof(double)) + perBody(load.magneticStations, sizeof(myVector3d));
}

uint64_t bodyBytes(const StationLoad& load)
{
    return static_cast<uint64_t>(std::max<int64_t>(load.bodies, 0)) * kBytesABody
        + static_cast<uint64_t>(std::max<int64_t>(load.vertices, 0)) * kBytesAVertex;
}

uint64_t calculatedValueBudget()
{
    if (budgetForTests > 0)
        return budgetForTests;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return uint64_t{1} << 30;
    return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize) / 4;
}

uint64_t setCalculatedValueBudget(uint64_t bytes)
{
    const uint64_t previous = budgetForTests;
    budgetForTests = bytes;
    return previous;
}

bool stationLoadFits(QWidget* parent, const QString& what, const StationLoad& load)
{
    if (bodyBytes(load) + calculatedValueBytes(load) <= calculatedValueBudget())
        return true;
    dialogs().message(parent, refusedLoadMessage(what, load));
    return false;
}

QString refusedLoadMessage(const QString& what, const StationLoad& load)
{
    const uint64_t bytes = bodyBytes(load) + calculatedValueBytes(load);
    const uint64_t budget = calculatedValueBudget();
    const MemorySizes sizes = memorySizes(bytes, budget);
    return QStringLiteral("%1 was refused: %2 bodies of %3 vertices at %4 gravity and %5 magnetic stations would take %6 of "
                          "memory for the bodies and the calculated values, more than the %7 allowed (a quarter of this "
                          "computer's memory).")
        .arg(what, QString::number(load.bodies), QString::number(load.vertices), QString::number(load.gravityStations),
            QString::number(load.magneticStations), sizes.need, sizes.allowed);
}

} // namespace veltrano
