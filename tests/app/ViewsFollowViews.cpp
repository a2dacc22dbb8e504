// The windows built afresh over a model, and the comparison of every view with theirs.
#include "ViewsFollow.h"

#include "common/Menus.h"
#include "data/DataWindow.h"
#include "data/MagneticsWindow.h"
#include "data/StationDataFiles.h"
#include "data/StationMisfit.h"
#include "common/Settings.h"
#include "modelwindow/ModelFileText.h"
#include "modelwindow/ModelTable.h"
#include "platform/EditNumberField.h"
#include "platform/EditableList.h"
#include "platform/MenuItem.h"
#include "section/SectionWindow.h"

#include "model/NumberText.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>
#include <map>
#include <memory>
#include <string>

namespace veltrano::testing {

namespace {

void writeText(const QString& path, const std::string& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) < 0)
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

// A data window's stations as the model holds them, read from a file as File > Open reads
// them, then what no file holds: the component shown, the offset, the title and its mark.
template <class Window>
void showStations(const Window& from, Window& to, const QString& path, const std::string& text)
{
    writeText(path, text);
    to.OpenData(path);
    if constexpr (std::is_same_v<Window, MagneticsWindow>)
        to.componentPopup()->setCurrentIndex(from.componentPopup()->currentIndex());
    if (from.stations().DCOffset() != to.stations().DCOffset()) {
        to.DCOffsetEF()->setText(QString::fromStdString(Str(from.stations().DCOffset())));
        to.DCOffsetEF_LostFocus();
    }
    // A station without a position keeps the coordinate the user typed while the other is
    // still to come: typed again.
    const EditableList& shownList = *from.DataListBox();
    EditableList& freshList = *to.DataListBox();
    for (int row = 0; row < shownList.ListCount(); ++row) {
        const int32_t k = from.stationOfRow(row);
        if (k < 1 || k > from.stations().ubound() || from.stations().hasPosition(k))
            continue;
        for (int freshRow = 0; freshRow < freshList.ListCount(); ++freshRow)
            if (to.stationOfRow(freshRow) == k)
                for (int column : {1, 2})
                    if (!shownList.Cell(row, column).isEmpty())
                        typeInCell(freshList, freshRow, column, shownList.Cell(row, column));
    }
    // Sorted as the user sorted the shown list, by a click on the same heading.
    const QHeaderView& heading = *shownList.horizontalHeader();
    if (heading.isSortIndicatorShown() && (heading.sortIndicatorSection() != 0 || heading.sortIndicatorOrder() != Qt::AscendingOrder)) {
        freshList.showSortedBy(heading.sortIndicatorSection(), heading.sortIndicatorOrder());
        freshList.Sort();
    }
    to.setTitleText(from.titleText());
    if (from.stations().changed())
        to.stations().restoreSavedState(true);
    to.setWindowModified(from.stations().changed());
    if (to.size() != from.size())
        to.resize(from.size());
}

// A vertex in kilometres is written in metres, which the reader divides by 1000: a vertex no text
// of metres gives back (one a computation left between them) is read as its neighbour, a bit
// apart. Such a vertex is set as the model holds it, as a user would type it in the vertex list;
// one read further off is a fault of the file.
void carryVertices(const ModelDocument& shown, ModelDocument& fresh)
{
    const auto near = [](double a, double b) { return a == b || std::nextafter(a, b) == b; };
    // A read that left out a body the stations cannot compute holds other bodies at the same
    // places: the model is then read again before the stations (buildFresh).
    if (fresh.bodies().ubound() != shown.bodies().ubound())
        return;
    for (int32_t i = 1; i <= std::min(shown.bodies().ubound(), fresh.bodies().ubound()); ++i) {
        const PolygonThing& a = *shown.bodies()(i)->myShape;
        const PolygonThing& b = *fresh.bodies()(i)->myShape;
        for (int32_t k = 1; k <= std::min(a.x_raw.ubound(), b.x_raw.ubound()); ++k) {
            if (a.x_raw(k) == b.x_raw(k) && a.y_raw(k) == b.y_raw(k))
                continue;
            if (!near(a.x_raw(k), b.x_raw(k)) || !near(a.y_raw(k), b.y_raw(k)))
                ADD_FAILURE() << "body " << i << " vertex " << k << " read back as " << Str(b.x_raw(k)) << ", "
                              << Str(b.y_raw(k)) << ", saved as " << Str(a.x_raw(k)) << ", " << Str(a.y_raw(k));
            fresh.setVertex(i, k, a.x_raw(k), a.y_raw(k));
        }
    }
}

void selectAsShown(const SectionCanvas& from, SectionCanvas& to)
{
    if (!from.EditPolygon)
        return;
    int32_t i = 0;
    for (int32_t k = 1; k <= from.myPolygons.ubound(); ++k)
        if (from.myPolygons(k) == from.EditPolygon)
            i = k;
    if (i < 1 || i > to.myPolygons.ubound())
        return;
    to.EditPolygon = to.myPolygons(i);
    to.EditPolygonNumber = i;
    to.rebuildHandles();
    if (from.mMovingHandle && from.MovingHandleID >= 1 && from.MovingHandleID <= to.EditHandles.ubound()) {
        to.MovingHandleID = from.MovingHandleID;
        to.mMovingHandle = to.EditHandles(from.MovingHandleID);
    }
    to.Refresh();
}

const char* const kMarks[] = {"ViewGravity", "ViewMagnetics", "ViewRemanentMag", "Unitsmetersm", "Unitskilometers",
    "Unitsgpcc", "Unitskgpm3", "Unitscgs", "Unitsmks"};

} // namespace

QString exampleFile(const char* name)
{
    return QStringLiteral(VELTRANO_TEST_DATA "/../../examples/") + QLatin1String(name);
}

QStringList menuMarks()
{
    QStringList marks;
    for (const char* name : kMarks)
        if (isItemChecked(Menu::instance().item(QLatin1String(name))))
            marks << QLatin1String(name);
    return marks;
}

void setMenuMarks(const QStringList& marks)
{
    for (const char* name : kMarks)
        checkItem(Menu::instance().item(QLatin1String(name)), marks.contains(QLatin1String(name)));
}

namespace {

// The windows built afresh: the data windows reading their stations before the bodies are added
// over them (`bodiesOverStations`), or after.
Program buildFreshWith(const Program& shown, const QString& folder, bool bodiesOverStations)
{
    const ModelDocument& doc = shown.model->document();
    Program fresh;
    ModelTable& m = *ModelTable::makeInstance();
    fresh.model = &m;
    if (m.size() != shown.model->size())
        m.resize(shown.model->size());
    // The units as the Units menu sets them: the model file gives distances in metres, read into
    // the unit the window shows. (The window opens in the units the preferences file gives, which a
    // save of the preferences may have written since: each unit is switched to, either way.)
    // The digits, the error column and the field entry are the preferences every window shares.
    doc.units().distanceUnit == 1000 ? m.changeTokm() : m.changeToMeters();
    doc.units().densityUnit != 1 ? m.changeTokgPerm3() : m.changeTogPercc();
    doc.units().susceptibilityUnit != 1 ? m.changeToSI() : m.changeTocgs();
    m.document().setView(doc.view());
    m.setMagView();

    // The model saved as File > Save Model writes it and read back as File > Open Model reads it:
    // its edges, field and bodies.
    const QString modelPath = QDir(folder).filePath(QStringLiteral("model.txt"));
    writeText(modelPath, modelFileText(*shown.model));
    // The section is open when the model is read, so that it shows the edges the file gives, as a
    // model read over an open section does (one opened after shows the bounds of Show All).
    const auto openModel = [&] {
        if (shown.section && !fresh.section) {
            m.OpenSectionWindow();
            fresh.section = dynamic_cast<SectionWindow*>(m.sectionWindow());
            if (fresh.section->size() != shown.section->size())
                fresh.section->resize(shown.section->size());
        }
        if (!m.OpenModel(modelPath))
            ADD_FAILURE() << "the saved model was not read back";
        // A file gives every intensity as a magnitude: one below zero is typed in.
        if (doc.field().useMagDecInc && m.document().field().MagIntensity != doc.field().MagIntensity) {
            m.EditFieldInten()->setText(QString::fromStdString(Str(doc.field().MagIntensity)));
            m.EditFieldInten_LostFocus();
        }
        carryVertices(doc, m.document());
        // Which body was added last no file holds.
        m.document().setLastAddedBody(doc.lastAddedBody());
    };

    // The data windows, each reading its stations from a file, then the model read over the
    // stations; or the model first, the windows computing every body as they read their stations.
    if (!bodiesOverStations)
        openModel();
    if (shown.gravity) {
        m.OpenDataWindow();
        fresh.gravity = dynamic_cast<DataWindow*>(m.gravityWindow());
        showStations(*shown.gravity, *fresh.gravity, QDir(folder).filePath(QStringLiteral("gravity.txt")),
            gravityDataFileText(shown.gravity->stations().stations(), true));
    }
    if (shown.magnetic) {
        m.OpenMagWindow();
        fresh.magnetic = dynamic_cast<MagneticsWindow*>(m.magneticWindow());
        showStations(*shown.magnetic, *fresh.magnetic, QDir(folder).filePath(QStringLiteral("magnetic.txt")),
            magDataText(shown.magnetic->stations().stations(), true));
    }
    if (bodiesOverStations)
        openModel();
    m.setMagView();
    // A data window opened while its View mark is off shows until the marks are set again: shown
    // as Window > Gravity Data or Magnetic Data shows a window that is there.
    if (shown.gravity && shown.gravity->isVisible() && !fresh.gravity->isVisible())
        m.OpenDataWindow();
    if (shown.magnetic && shown.magnetic->isVisible() && !fresh.magnetic->isVisible())
        m.OpenMagWindow();

    // The section at the file's edges and bottom, and the top typed in the section, which no
    // file holds.
    if (fresh.section) {
        m.document().setEdge(&SectionEdges::topEdge, doc.edges().topEdge);
        // The file holds the bottom as a depth, read as its magnitude: a bottom typed above the
        // surface is typed again.
        if (doc.edges().bottom < 0 && m.document().edges().bottom == -doc.edges().bottom)
            m.document().setEdge(&SectionEdges::bottom, doc.edges().bottom);
        fresh.section->updateBounds();
        selectAsShown(shown.section->mySectionCanvas(), fresh.section->mySectionCanvas());
    }

    // A unit switched away and back shows nothing new: every view shows what it showed, the
    // coordinate typed for a station without a position included.
    if (doc.units().densityUnit != 1) {
        m.changeTogPercc();
        m.changeTokgPerm3();
    } else {
        m.changeTokgPerm3();
        m.changeTogPercc();
    }

    // The selection of the model window's lists, its title and its unsaved mark. The body the
    // window shows it selects in the bodies list as it shows it; with none shown, the row the
    // user selected is selected.
    const int32_t shownBody = shown.model->showBody();
    if (shownBody < 1 || shownBody > doc.bodies().ubound() || !doc.bodies()(shownBody)
        || !doc.bodies()(shownBody)->myShape)
        m.ListBox1()->setListIndex(shown.model->ListBox1()->ListIndex());
    m.showBodyVertices(shown.model->showBody());
    m.GeometryListBox()->setListIndex(shown.model->GeometryListBox()->ListIndex());
    m.setTitleText(shown.model->titleText());
    if (doc.changed())
        m.document().restoreSavedState(true);
    else
        m.markSaved();
    return fresh;
}

} // namespace

Program buildFresh(const Program& shown, const QString& folder)
{
    Program fresh = buildFreshWith(shown, folder, true);
    // A body made while no data window was open may be one the stations cannot compute, which
    // reading the model over them refuses: that model is had as a user has it, the model first,
    // then the stations.
    if (fresh.model->document().bodies().ubound() != shown.model->document().bodies().ubound()) {
        closeFresh(fresh);
        fresh = buildFreshWith(shown, folder, false);
    }
    return fresh;
}

void closeFresh(Program& fresh)
{
    delete fresh.section;
    delete fresh.magnetic;
    delete fresh.gravity;
    delete fresh.model;
    fresh = Program{};
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Collects the differences of one comparison, each named by its view.
class Differences {
public:
    explicit Differences(QString folder) : folder_(std::move(folder)) {}

    // Texts equal but for a blank cell's spaces, which show nothing.
    static bool same(const QString& shown, const QString& fresh)
    {
        return shown == fresh || (shown.trimmed().isEmpty() && fresh.trimmed().isEmpty());
    }
    void text(const QString& view, const QString& shown, const QString& fresh)
    {
        if (!same(shown, fresh))
            lines_ << QStringLiteral("%1: %2, fresh %3").arg(view, quoted(shown), quoted(fresh));
    }
    void line(const QString& difference) { lines_ << difference; }
    void flag(const QString& view, bool shown, bool fresh)
    {
        if (shown != fresh)
            lines_ << QStringLiteral("%1: %2, fresh %3").arg(view, shown ? "yes" : "no", fresh ? "yes" : "no");
    }

    // A misfit as its label shows it, with every digit: equal texts, or numbers apart by no more
    // than the last bits that a body's vertices converted to another distance unit leave at the
    // stations computed after the switch (a misfit of 0 shows as 3e-13).
    void misfit(const QString& view, const QString& shown, const QString& fresh)
    {
        static const QRegularExpression number(QStringLiteral("= *([-+0-9.eE]+)"));
        const QRegularExpressionMatch a = number.match(shown);
        const QRegularExpressionMatch b = number.match(fresh);
        if (a.hasMatch() && b.hasMatch() && shown.mid(a.capturedEnd()) == fresh.mid(b.capturedEnd())) {
            const double x = a.captured(1).toDouble();
            const double y = b.captured(1).toDouble();
            if (std::abs(x - y) <= 1e-9 * std::max({1.0, std::abs(x), std::abs(y)}))
                return;
        }
        text(view, shown, fresh);
    }

    // Every cell's text, the headings, and the rows in italics; row r of `shown` against row
    // freshRow(r) of `fresh` (the same row when none is given).
    void list(const QString& view, const EditableList& shown, const EditableList& fresh, int italicColumn = -1,
        const std::function<int(int)>& freshRow = {})
    {
        if (shown.ListCount() != fresh.ListCount() || shown.ColumnCount() != fresh.ColumnCount()) {
            lines_ << QStringLiteral("%1: %2 rows of %3 columns, fresh %4 of %5")
                          .arg(view)
                          .arg(shown.ListCount())
                          .arg(shown.ColumnCount())
                          .arg(fresh.ListCount())
                          .arg(fresh.ColumnCount());
            return;
        }
        int cells = 0;
        for (int c = 0; c < shown.ColumnCount(); ++c)
            text(QStringLiteral("%1 heading %2").arg(view).arg(c), shown.Heading(c), fresh.Heading(c));
        for (int r = 0; r < shown.ListCount(); ++r) {
            const int f = freshRow ? freshRow(r) : r;
            for (int c = 0; c < shown.ColumnCount(); ++c) {
                if (same(shown.Cell(r, c), fresh.Cell(f, c)))
                    continue;
                if (++cells <= 4)
                    text(QStringLiteral("%1 row %2 column %3 (%4)").arg(view).arg(r).arg(c).arg(shown.Heading(c)),
                        shown.Cell(r, c), fresh.Cell(f, c));
            }
            if (italicColumn >= 0)
                flag(QStringLiteral("%1 row %2 in italics").arg(view).arg(r), shown.CellItalic(r, italicColumn),
                    fresh.CellItalic(f, italicColumn));
        }
        if (cells > 4)
            lines_ << QStringLiteral("%1: %2 cells differ in all").arg(view).arg(cells);
    }

    // A pane as the screen shows it: the part of it in view, painted as a repaint paints it.
    void pane(const QString& view, QWidget& shown, QWidget& fresh)
    {
        flag(view + QStringLiteral(" shown"), shown.isVisible(), fresh.isVisible());
        if (!shown.isVisible() || !fresh.isVisible())
            return;
        if (shown.geometry() != fresh.geometry()) {
            const QRect s = shown.geometry();
            const QRect f = fresh.geometry();
            lines_ << QStringLiteral("%1: at %2,%3 size %4x%5, fresh at %6,%7 size %8x%9")
                          .arg(view)
                          .arg(s.x())
                          .arg(s.y())
                          .arg(s.width())
                          .arg(s.height())
                          .arg(f.x())
                          .arg(f.y())
                          .arg(f.width())
                          .arg(f.height());
            return;
        }
        const QImage a = picture(shown);
        pixels(view, a, picture(fresh), {"shown", "fresh"}, [&](int differing) {
            return QStringLiteral("%1: %2 of %3 pixels differ").arg(view).arg(differing).arg(a.width() * a.height());
        });
    }

    // What the screen shows of a widget against the widget painted now, in the same state (its
    // selection, focus and scroll): a difference is a part of it left unpainted since what it
    // shows changed. The offscreen screen holds each window's painted pixels.
    void screen(const QString& view, QWidget& w)
    {
        const QImage seen = seenOnScreen(w);
        if (seen.isNull())
            return;
        const QImage now = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (seen.size() != now.size())
            return;
        pixels(view, seen, now, {"on-screen", "painted-now"}, [&](int differing) {
            return QStringLiteral("%1 on the screen: %2 pixels differ from the list painted now").arg(view).arg(differing);
        });
    }

    QStringList lines() const { return lines_; }

private:
    // Two pictures of one size and format, pixel for pixel: where any differ, both are saved in
    // the folder (named by the view and each one's name) and a line says how many differ
    // (`differ`), where they lie and where the pictures are.
    void pixels(const QString& view, const QImage& a, const QImage& b, std::pair<const char*, const char*> names,
        const std::function<QString(int)>& differ)
    {
        int differing = 0;
        QRect where;
        const int width = a.width();
        for (int y = 0; y < a.height(); ++y) {
            const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            if (std::memcmp(pa, pb, static_cast<std::size_t>(width) * sizeof(QRgb)) == 0)
                continue;
            for (int x = 0; x < width; ++x)
                if (pa[x] != pb[x]) {
                    ++differing;
                    where |= QRect(x, y, 1, 1);
                }
        }
        if (differing == 0)
            return;
        QString name = view;
        name.replace(QLatin1Char(' '), QLatin1Char('-'));
        QDir().mkpath(folder_);
        const QString aPath = QDir(folder_).filePath(name + QLatin1Char('-') + QLatin1String(names.first) + QStringLiteral(".png"));
        const QString bPath = QDir(folder_).filePath(name + QLatin1Char('-') + QLatin1String(names.second) + QStringLiteral(".png"));
        a.save(aPath);
        b.save(bPath);
        lines_ << QStringLiteral("%1, within x %2-%3, y %4-%5 (%6, %7)")
                      .arg(differ(differing))
                      .arg(where.left())
                      .arg(where.right())
                      .arg(where.top())
                      .arg(where.bottom())
                      .arg(aPath, bPath);
    }

    static QImage picture(QWidget& w)
    {
        QImage image(w.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        w.render(&image, QPoint(), w.visibleRegion());
        return image;
    }

    QString folder_;
    QStringList lines_;
};

void compareWindow(Differences& d, const QString& view, const QWidget& shown, const QWidget& fresh)
{
    d.text(view + QStringLiteral(" title"), shown.windowTitle(), fresh.windowTitle());
    d.flag(view + QStringLiteral(" unsaved mark"), shown.isWindowModified(), fresh.isWindowModified());
    d.flag(view + QStringLiteral(" shown"), shown.isVisible(), fresh.isVisible());
}

// An entry's text while it shows (a hidden entry is given its text again when it shows).
void compareEntry(Differences& d, const QString& view, const QLineEdit& shown, const QLineEdit& fresh)
{
    d.flag(view + QStringLiteral(" shown"), shown.isVisible(), fresh.isVisible());
    if (shown.isVisible() && fresh.isVisible())
        d.text(view, shown.text(), fresh.text());
}

// The marks a window takes from its model's state, against that state: a window built afresh
// takes them by the same way, so that only the state itself shows one left untaken.
void compareMarksWithModel(Differences& d, const ModelTable& m)
{
    d.flag(QStringLiteral("model window unsaved mark, the model changed"), m.isWindowModified(),
        m.document().changed());
    const EditableList& list = *m.ListBox1();
    const BodyList& bodies = m.document().bodies();
    for (int r = 0; r < list.ListCount(); ++r) {
        const int32_t i = toInt32(Val(list.Cell(r, 0).toStdString()));
        if (i >= 1 && i <= bodies.ubound() && bodies(i))
            d.flag(QStringLiteral("bodies list row %1 in italics, its body over a station").arg(r), list.CellItalic(r, 1),
                bodies(i)->overhead);
    }
}

void compareStations(Differences& d, const QString& view, const StationWindow& shown, const StationWindow& fresh)
{
    compareWindow(d, view, shown, fresh);
    // A list the user sorted keeps its order through later writes (new rows, say), which no list
    // sorted afresh can know: its rows are then compared with the fresh rows of their stations.
    const QHeaderView& heading = *shown.DataListBox()->horizontalHeader();
    std::function<int(int)> freshRow;
    if (heading.isSortIndicatorShown() && (heading.sortIndicatorSection() != 0 || heading.sortIndicatorOrder() != Qt::AscendingOrder)) {
        std::map<int32_t, int> rowOf;
        for (int r = 0; r < fresh.DataListBox()->ListCount(); ++r)
            rowOf.emplace(fresh.stationOfRow(r), r);
        freshRow = [&shown, rowOf](int r) {
            const auto found = rowOf.find(shown.stationOfRow(r));
            return found == rowOf.end() ? r : found->second;
        };
    }
    d.list(view + QStringLiteral(" list"), *shown.DataListBox(), *fresh.DataListBox(), -1, freshRow);
    d.screen(view + QStringLiteral(" list"), *shown.DataListBox()->viewport());
    d.misfit(view + QStringLiteral(" misfit"), shown.RMSText()->text(), fresh.RMSText()->text());
    d.text(view + QStringLiteral(" count"), shown.EditNumMeasurements()->text(), fresh.EditNumMeasurements()->text());
}

// The misfit a station window's label is to show: that of its stations as they now are (of the
// component shown, in the field unit shown), fitted to the label as the window fits it.
QString misfitOfStations(const StationWindow& w, const ModelDocument& doc)
{
    const QLabel& label = *w.RMSText();
    const QFontMetrics metrics(label.font());
    const int room = label.contentsRect().width();
    const auto fits = [&](const std::string& t) {
        return metrics.horizontalAdvance(QString::fromStdString(t + ' ')) <= room;
    };
    const auto* magnetic = dynamic_cast<const MagneticsWindow*>(&w);
    const MagComponent shown = magnetic ? magnetic->componentShown() : MagComponent::Total;
    const StationStore& set = w.stations();
    const std::optional<double> rms = set.observedCount(shown) > 0 ? std::optional(set.misfit(shown)) : std::nullopt;
    const char* unit = !magnetic ? " mGal" : doc.units().susceptibilityUnit > 0.5 ? " gammas" : " nT";
    return QString::fromStdString(misfitText(rms, unit, fits));
}

} // namespace

QStringList stateDifferences(const Program& shown)
{
    Differences d({});
    const ModelDocument& doc = shown.model->document();
    const DisplayUnits& units = doc.units();
    const ViewMarks& view = doc.view();
    const std::pair<const char*, bool> marks[] = {{"ViewGravity", view.useGravity},
        {"ViewMagnetics", view.useInduced}, {"ViewRemanentMag", view.useRemanent},
        {"Unitsmetersm", units.distanceUnit != 1000}, {"Unitskilometers", units.distanceUnit == 1000},
        {"Unitsgpcc", units.densityUnit == 1}, {"Unitskgpm3", units.densityUnit != 1}, {"Unitscgs", units.cgs()},
        {"Unitsmks", !units.cgs()}};
    for (const auto& [name, on] : marks)
        d.flag(QStringLiteral("menu mark %1, the model's").arg(QLatin1String(name)),
            isItemChecked(Menu::instance().item(QLatin1String(name))), on);
    for (const StationWindow* w : {static_cast<const StationWindow*>(shown.gravity),
             static_cast<const StationWindow*>(shown.magnetic)})
        if (w && w->isVisible())
            d.misfit(QStringLiteral("%1 misfit, its stations'").arg(w == shown.gravity ? "gravity window" : "magnetic window"),
                w->RMSText()->text(), misfitOfStations(*w, doc));
    return d.lines();
}

QImage seenOnScreen(QWidget& w)
{
    if (!w.isVisible() || w.width() <= 0 || w.height() <= 0)
        return {};
    QWidget& top = *w.window();
    QWindow* handle = top.windowHandle();
    if (!handle || !handle->screen())
        return {};
    // The paints the window has asked for, done now rather than at the screen's next frame.
    QEvent paintsDue(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&top, &paintsDue);
    const QPoint at = w.mapTo(&top, QPoint(0, 0));
    return handle->screen()
        ->grabWindow(handle->winId(), at.x(), at.y(), w.width(), w.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QStringList viewDifferences(const Program& shown, const Program& fresh, const QString& folder)
{
    Differences d(folder);
    const ModelTable& a = *shown.model;
    const ModelTable& b = *fresh.model;
    compareWindow(d, QStringLiteral("model window"), a, b);
    d.list(QStringLiteral("bodies list"), *a.ListBox1(), *b.ListBox1(), 1);
    // The row selected, or none.
    d.text(QStringLiteral("bodies list selected row"), QString::number(a.ListBox1()->ListIndex()),
        QString::number(b.ListBox1()->ListIndex()));
    compareMarksWithModel(d, a);
    d.list(QStringLiteral("vertex list"), *a.GeometryListBox(), *b.GeometryListBox());
    d.screen(QStringLiteral("bodies list"), *a.ListBox1()->viewport());
    d.screen(QStringLiteral("vertex list"), *a.GeometryListBox()->viewport());
    d.flag(QStringLiteral("latitude label shown"), a.LatitudeText()->isVisible(), b.LatitudeText()->isVisible());
    if (a.LatitudeText()->isVisible())
        d.text(QStringLiteral("latitude label"), a.LatitudeText()->text(), b.LatitudeText()->text());
    compareEntry(d, QStringLiteral("latitude entry"), *a.EditLatitude(), *b.EditLatitude());
    compareEntry(d, QStringLiteral("intensity entry"), *a.EditFieldInten(), *b.EditFieldInten());
    compareEntry(d, QStringLiteral("azimuth entry"), *a.EditAzimuth(), *b.EditAzimuth());
    compareEntry(d, QStringLiteral("declination entry"), *a.EditDeclination(), *b.EditDeclination());

    if (shown.section && fresh.section) {
        SectionWindow& s = *shown.section;
        SectionWindow& f = *fresh.section;
        compareWindow(d, QStringLiteral("section window"), s, f);
        compareEntry(d, QStringLiteral("left bound"), *s.LeftEF(), *f.LeftEF());
        compareEntry(d, QStringLiteral("right bound"), *s.RightEF(), *f.RightEF());
        compareEntry(d, QStringLiteral("top bound"), *s.TopEF(), *f.TopEF());
        compareEntry(d, QStringLiteral("bottom bound"), *s.BottomEF(), *f.BottomEF());
        d.text(QStringLiteral("bottom label"), s.BottomText()->text(), f.BottomText()->text());
        // The pointer's place the readout shows no file holds: it is compared with the readout
        // the window shows now of the place it last read.
        const QString readout = s.InfoText()->text();
        s.showReadout();
        if (readout != s.InfoText()->text())
            d.line(QStringLiteral("position readout: %1, shown now %2").arg(quoted(readout), quoted(s.InfoText()->text())));
        d.pane(QStringLiteral("section canvas"), static_cast<SectionCanvas&>(s.mySectionCanvas()),
            static_cast<SectionCanvas&>(f.mySectionCanvas()));
        d.pane(QStringLiteral("gravity pane"), *s.myPlotCanvas(), *f.myPlotCanvas());
        d.pane(QStringLiteral("magnetic pane"), *s.MagCanvas(), *f.MagCanvas());
    }
    if (shown.gravity && fresh.gravity)
        compareStations(d, QStringLiteral("gravity window"), *shown.gravity, *fresh.gravity);
    if (shown.magnetic && fresh.magnetic) {
        compareStations(d, QStringLiteral("magnetic window"), *shown.magnetic, *fresh.magnetic);
        d.text(QStringLiteral("magnetic component"), shown.magnetic->componentPopup()->currentText(),
            fresh.magnetic->componentPopup()->currentText());
    }
    return d.lines();
}

} // namespace veltrano::testing
