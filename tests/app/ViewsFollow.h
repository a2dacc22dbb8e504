// Runs of a user's operations over the real windows of one model, each step followed by a
// comparison of every open view with a view built afresh from the same model: what a window
// shows after any run of operations is what a window opened on that model shows.
#pragma once

#include "ProgramFixture.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QWidget;

namespace veltrano {

class DataWindow;
class EditableList;
class MagneticsWindow;
class ModelTable;
class SectionCanvas;
class SectionWindow;

namespace testing {

// The windows of one model as a user has them open: the model window, the section window
// and both data windows.
struct Program {
    ModelTable* model = nullptr;
    SectionWindow* section = nullptr;
    DataWindow* gravity = nullptr;
    MagneticsWindow* magnetic = nullptr;
};

// A second set of windows showing the same model as `program`, opened as a user opens them:
// a new model window in the same units, its data windows reading their stations from files, the
// model saved by the model writer and read back over them by File > Open Model's reader, then its
// section; at the same sizes, with the same selection and component and the preferences the
// program holds (files are written to `folder`). What no file holds (an offset, a title, the
// unsaved marks, the section's top, the body added last) is given as the model holds it.
// It sets the marks of the menu bar every model window shares: the caller puts them back
// (menuMarks, setMenuMarks).
Program buildFresh(const Program& program, const QString& folder);
// Deletes the windows of buildFresh.
void closeFresh(Program& fresh);

// The menu marks (units and View) as they now stand, and put back.
QStringList menuMarks();
void setMenuMarks(const QStringList& marks);

// Every difference between what `shown` shows and what `fresh` shows, one readable line each
// (the view, then what differs); the pictures of a pane that differs are saved in `folder`
// (made when needed).
QStringList viewDifferences(const Program& shown, const Program& fresh, const QString& folder);

// What the screen shows of a visible widget, once the paints its window asked for are done (as
// the event loop does them); a null image where the widget is not on a screen.
QImage seenOnScreen(QWidget& w);

// What the windows of `shown` show against the model itself, where a window built afresh would
// take it through the very reaction that is checked: the Units and View marks of the menu bar
// against the model's units and View marks, each data window's misfit against its stations'.
// Asked before any window is built afresh (they share the menu bar).
QStringList stateDifferences(const Program& shown);

// Small, portable and seeded: the same seed gives the same run on every machine.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed)
    {
        // Seeds apart: no run is another's shifted by a few draws.
        state_ = next() ^ 0x5851F42D4C957F2Dull;
    }
    uint64_t next()
    {
        // splitmix64
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0..n-1 (0 for n < 1).
    int below(int n) { return n < 1 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }
    // lo..hi, both included.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(int percent) { return below(100) < percent; }
    template <class T>
    const T& pick(const std::vector<T>& v)
    {
        return v[static_cast<std::size_t>(below(static_cast<int>(v.size())))];
    }

private:
    uint64_t state_;
};

// What an operation acts with: the windows, the seeded choices, the scripted dialogs, a
// folder for files and the clock the section's double-click detection reads.
struct Stage {
    Program& program;
    Rng& rng;
    ScriptedDialogs& dialogs;
    const QString folder;
    int64_t& ticks;
};

// One thing a user does: its name, when it can be done, and the doing, which returns what
// it did as one readable line.
struct Operation {
    QString name;
    std::function<bool(const Program&)> applies;
    std::function<QString(Stage&)> act;
};
const std::vector<Operation>& operations();

// ---- Acting as the user does. ----
// The window comes to the front, active: its controls take the focus and the keys.
void activate(QWidget* window);
// What a dialog of the window system does to the window it stands over while it asks.
void askedOver(QWidget* window);
// A click on a cell (scrolled into view first; in a hidden column, on the next one shown).
void clickCell(EditableList& list, int row, int column);
// Types `text` into a cell: the cell's editor opened as a click opens it, the text typed over
// its own, Return.
void typeInCell(EditableList& list, int row, int column, const QString& text);
// Types `text` into an entry of the window, over what it holds, and leaves it with Tab.
void typeInEntry(QWidget* window, QLineEdit* entry, const QString& text);
// A press on the section canvas at `from`, moves to `to` with the button held, the release
// there; far apart in time (`ticks`, the canvas's clock) from any other press, so that no two
// make a double-click.
void dragOnSection(SectionCanvas& canvas, int64_t& ticks, QPoint from, QPoint to);
// A pixel of the section canvas inside polygon i, in view; none when there is none to be found.
std::optional<QPoint> insidePolygon(const SectionCanvas& canvas, int32_t i);

// The files the runs read: the example model and its stations.
QString exampleFile(const char* name);

} // namespace testing
} // namespace veltrano
