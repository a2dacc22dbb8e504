// What the gravity and magnetic data windows share: the station list and its editing
// rules, the station count, the error column, the overhead marks and the station extent.
#pragma once

#include "common/KeptLines.h"
#include "common/Settings.h"
#include "common/StationFailure.h"
#include "data/DelimitedStations.h"
#include "document/StationSet.h"
#include "modelwindow/WindowLinks.h"
#include "platform/BaseWindow.h"

#include "model/MagneticSettings.h"
#include "model/MissingValue.h"
#include "model/Raised.h"
#include "model/Station.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QWindow;

namespace veltrano {

class CellSource;

class EditNumberField;
class EditableList;
class FormLayout;
class ImportDelimitedWindow;
class KeptDocument;
class Graphics;
class ModelTable;
class UnixButton;
struct ListKey;

// A data window shows stations 1..n, one row each in its list. Column 0 of a row
// holds the index of the row's station, so the rows may stand in any order; the
// X, Z, Observed and (while shown) "± Error" columns are edited in place and the
// Calculated column is at revTimeColumn. A station without a position has x and
// z both missing (kMissingValue): its X, Z and Calculated cells are empty and its
// calculated value is its observed one.
//
// The stations are the model document's (a StationSet of the window's kind, reached
// here as its StationStore: stations()); the window shows them and turns the user's input
// into the set's operations. The windows differ in their stations (one value or a
// vector with a chosen component), in the error that counts as missing, in their misfit
// and in what follows an offset change. StationWindowOf<Station> (StationWindowOf.h)
// binds the window to its set; each window overrides the rest: the cell values of the
// list, errorText, updateRMS, what shows the offset, the reads of its files.
class StationWindow : public BaseWindow, public StationLoop, private SettingsListener {
    Q_OBJECT
public:
    // The most stations a window takes from its count field.
    static constexpr int32_t maxStations = 100000;

    StationWindow(const QString& objectName, const QString& title);
    ~StationWindow() override;

    // The model window; set by start and never elsewhere.
    QPointer<ModelTable> myModelTable;
    // The preferences, the model window's; set by start (they outlive every window).
    const Settings& settings() const { return *settings_; }
    // Index of the Calculated column: 4, or 5 while the error column is shown.
    int32_t revTimeColumn = 4;
    // The station count of the count field.
    int32_t numMeasurements = 0;

    // ---- The controls, as the form holds them. ----
    EditableList* DataListBox() const { return dataListBox_; }
    QLabel* RMSText() const { return rmsText_; }
    QLabel* StaticText1() const { return staticText1_; }
    EditNumberField* EditNumMeasurements() const { return editNumMeasurements_; }
    QLabel* StaticText2() const { return staticText2_; }
    EditNumberField* DCOffsetEF() const { return dcOffsetEF_; }
    UnixButton* CalcOffsetButton() const { return calcOffsetButton_; }

    // ---- Station list and count handlers. ----
    void DataListBox_CellLostFocus(int row, int column);
    bool DataListBox_CellKeyDown(int row, int column, const ListKey& key);
    bool DataListBox_KeyDown(const ListKey& key);
    bool DataListBox_CompareRows(int row1, int row2, int column, int& result);
    // The number a row's cell reads as (the number at the start of its text, else 0), and the
    // numbers of every row's cell of a column in list order: a cell that shows its station's
    // value gives the number of the text it shows without that text being written.
    double cellNumber(int row, int column) const;
    std::vector<double> cellNumbers(int column) const;
    void DataListBox_Change() {}
    bool EditNumMeasurements_KeyDown(const QString& key);
    void EditNumMeasurements_LostFocus();
    // The offset typed in stored and shown everywhere; Use Mean Offset takes demean's.
    void DCOffsetEF_LostFocus();
    void CalcOffsetButton_Action();
    // Sets the offset to the mean of observed minus calculated (of the component shown).
    void demean();

    // Binds the window to the model window and fits rows and stations to the count;
    // false, and nothing changed, without a model window.
    bool start(ModelTable* mt);
    // A new window: eleven stations in the count field, an offset of 0 shown as "0.0", nothing
    // unsaved.
    virtual void Event_Open();
    // Recomputes the misfit and writes its label (showMisfit).
    virtual void updateRMS() = 0;
    // What the document tells of the stations the window shows: what they show changed (the Calculated
    // cells and the misfit shown again), or whether they are saved (the title's mark).
    virtual void showStationChange(StationChange what);
    void showSavedState();

    // ---- Shared operations the model window calls through the windows' links. ----
    // Rewrites the X and Z cells and their headings in the display unit.
    void rewritePositions();

    // ---- What the window shows of the preferences, as it hears them chosen. ----
    // The error column shown or hidden as the setting says; the section's plots follow.
    void changeErrorsView();
    // Shows every number cell again from its station (the digits changed): the cells in
    // sight whose text now differs are painted again at once.
    void refreshAllValues();
    // The preferences chosen: the error column as they say, then every number at their digits.
    void preferencesChosen() override;
    // The extent of the stations that have a position.
    DataLimits stationLimits() const;

    // The station of a list row, from the row's ID cell.
    int32_t stationOfRow(int row) const;
    // The station of every row in list order, read again only when the rows or
    // their ID cells changed.
    const std::vector<int32_t>& rowStations() const;

    // ---- Printing and copying the list. ----
    // File > Print: the page setup when none is stored, the printer dialog, then PrintData;
    // false when a dialog was cancelled or the printer failed.
    bool _FilePrint_Action();
    // Draws the title, the misfit line and the station list on a page at res dots per inch.
    void PrintData(Graphics& g, int32_t res);
    // Edit > Copy Data.
    bool _EditCopyModel_Action();
    // The title, an empty line and the list's text on the clipboard; the wait cursor while a
    // list of many rows is copied.
    void copyData();
    // `before`, then the station list's headings and rows, fields joined by tabs, each line
    // ended. A station cell is copied as its stored value, the shortest text that reads back
    // to it (a position in the list's unit: the one that gives the stored metres), or empty
    // where the cell is.
    QString copyListBox(const QString& before = {}) const;
    // What Copy Data writes of a cell (StationListCopy.cpp).
    struct CopiedCell;

    // ---- Menu commands both windows run alike (after committing the fields). ----
    // Window > Model: brings the model window to the front.
    bool _WindowModel_Action();
    // Does nothing, so that the application's File > Open runs (it classifies the file).
    bool _FileOpenModel_Action();
    bool _WindowSection_Action();
    bool _Unitsmetersm_Action();
    bool _Unitskilometers_Action();
    // The part of the menu update both windows share: the Window, File and Edit
    // items, File > Save captioned as given.
    void enableListMenuItems(const QString& saveCaption);

    // ---- Files and titles. ----
    // The window's title without the unsaved-changes mark; setTitleText keeps the mark as it is.
    QString titleText() const;
    void setTitleText(const QString& text);
    // Whether the stations changed since the window opened, saved, read or imported.
    bool hasUnsavedStations() const { return stations().changed(); }
    // Before the stations are replaced or lost: with unsaved stations, the three-button
    // question "Do you want to save changes to the <data> <before>" (Save, Don't Save,
    // cancelCaption), asked until the stations are saved or may go. True when nothing
    // unsaved is lost; false when the user cancelled.
    bool mayLoseStations(const QString& before, const QString& cancelCaption);
    // File > Open's question before a data file replaces the stations (each window's
    // mayReplaceStations).
    bool mayOpenOverStations();
    // Quitting: the closing question, asked before any window closes.
    bool askBeforeQuit() override;
    // Writes the stations to a data file; the window then bears its name and counts as
    // saved. On failure says why, naming the file, keeps the unsaved state and returns false.
    // A file there keeps its model and its other kind of stations, these stations after them
    // in place of its own (Utilities::keptLines); one that cannot be read to keep them is not
    // written over (said).
    bool SaveData(const QString& path);
    // File > Save: a save dialog, then SaveData; false when cancelled or failed.
    bool _FileSaveModel_Action();
    // Makes the calculated values, with the offset, the observed ones (in every component),
    // after asking to save unsaved stations; stations without a position take no part.
    bool _EditPasteModelTimes_Action();
    // File > Import Delimited Text: asks first over unsaved stations, then importDelimited.
    bool _FileImport_Action();

    // The stations the window shows: its model's set of its kind (one of no model until start),
    // changed only through its operations; each window gives it as its own kind of set.
    virtual StationStore& stations() const = 0;
    // Shows the model's set of stations of the window's kind from now on, as a new window
    // finds it (the first start; a later start keeps it).
    virtual void bindStations(const ModelDocument& document) = 0;

protected:
    // What each window has of its own for the offset: the mean of its observed minus
    // calculated values.
    virtual double observedMeanOffset() const = 0;
    // The component of a magnetic station the cells show (Total for gravity stations).
    virtual MagComponent cellsComponent() const { return MagComponent::Total; }
    // Tells the set what the window shows of it (StationStore::setShown): whether it shows it
    // (open and visible, or as `shown` says), the component, the errors.
    void tellShown() { tellShown(isVisible()); }
    void tellShown(bool shown);
    // The offset the offset field holds, by the rule of every number field (empty is 0); none when
    // its text is no whole number, which is refused with a beep and the stored offset shown again.
    // The field still holding the text the window gave it holds the stored offset.
    std::optional<double> typedOffset(double stored);
    // Gives the offset field a text that stands for the offset stored: leaving the field with it
    // changes nothing.
    void showOffset(const QString& text);
    // Use Mean Offset's mean: true when it can be the offset; one beyond the range of a double is
    // refused with a message.
    bool meanTaken(double mean);
    // Shows the misfit in its label as misfitText (StationMisfit.h) writes it with the unit (" mGal"),
    // in as many digits as the label's width holds in the label's font; written again whenever the
    // label's width changes. No misfit (none): no station computed has an observed value to take
    // it over; `observed`: stations have observed values, and none of them was computed.
    void showMisfit(std::optional<double> rms, const char* unit, bool observed);
    // The misfit with all its digits, as a page prints it; the label's text before the first misfit.
    QString misfitLine() const;
    // ---- What each window shows of its stations (k = 1..stations().ubound()). ----
    // The model's field and View marks as the magnetic stations compute with them now; all
    // zero and off without a model window.
    MagneticSettings magneticSettings() const { return stations().magneticSettings(); }
    // While a user's operation runs (LongWork): what keeps the values its loops replace at
    // the stations, as they were before the operation first changed them (the document's
    // KeptDocument), put back with the Calculated cells and the misfit on Cancel; null
    // outside an operation or a model, or when the stations were kept whole.
    virtual KeptStations* keepingStations() = 0;
    // The stations kept whole as they are now for the running operation (its passes then
    // keep nothing more), in what it keeps of the document; null outside an operation or a
    // model.
    virtual KeptDocument* keepStationsWhole() = 0;
    // The stations' saved mark as it is now, kept apart in the document (KeptDocument), for
    // the caller to put back; null without a model.
    virtual std::shared_ptr<KeptDocument> keepSavedState() = 0;
    // The stations' calculated values with this window holding n stations, the model's
    // bodies and the other kind's stations: whether they fit the memory allowed (said
    // when not, `what` being refused).
    virtual bool stationsFit(int64_t n, const QString& what) = 0;
    // The observed value and its error as the list shows them; kMissingValue when missing.
    virtual double observedValue(int32_t k) const = 0;
    virtual void setObservedValue(int32_t k, double value) = 0;
    virtual double errorValue(int32_t k) const = 0;
    virtual void setErrorValue(int32_t k, double value) = 0;
    // The calculated value as shown: the total plus the offset.
    virtual double shownCalculated(int32_t k) const = 0;
    // The value the "± Error" cell of a station shows, nothing for an empty cell (the windows
    // differ in what counts as missing).
    virtual std::optional<double> errorShown(int32_t k) const = 0;
    // The stations as Save would write them, and what they are to a file saved over.
    virtual std::string dataFileText() const = 0;
    virtual Utilities::SavedContent savedContent() const = 0;
    // What the questions call the stations ("gravity data"), the name a save question
    // proposes and the one File > Save proposes.
    virtual QString dataName() const = 0;
    virtual QString proposedFileName() const = 0;
    virtual QString saveFileName() const = 0;
    // The import dialog as this window's import asks it (its magnetic rows, the data
    // column's label), and what the import does with its answers for the file chosen.
    virtual void setUpImportDialog(ImportDelimitedWindow& dialog) = 0;
    virtual void importAnswered(const DelimitedImport& answers, const QString& path) = 0;

    bool hasPosition(int32_t k) const { return stations().hasPosition(k); }

    // ---- Cell values and texts by the display rules. ----
    // The value a cell of station k shows, in the display unit; nothing for an empty cell.
    std::optional<double> xShown(int32_t k) const;
    std::optional<double> zShown(int32_t k) const;
    std::optional<double> calculatedShown(int32_t k) const;
    std::optional<double> observedShown(int32_t k) const;
    // A value's cell text (formattedString); "" for nothing.
    QString cellText(std::optional<double> shown) const;
    QString xText(int32_t k) const { return cellText(xShown(k)); }
    QString zText(int32_t k) const { return cellText(zShown(k)); }
    QString calculatedText(int32_t k) const { return cellText(calculatedShown(k)); }
    QString observedText(int32_t k) const { return cellText(observedShown(k)); }
    QString errorText(int32_t k) const { return cellText(errorShown(k)); }
    // Shows every row's Calculated cell as its station's value now (the cells are
    // bound to the stations; once bound, only the view is told).
    void rewriteCalculated();
    // Shows `text`, the stored value of station k as its column formats it, in a cell
    // of the row: the cell then follows the station, as the column's other cells do
    // (a cell whose column shows something else of the station holds the text).
    void showStored(int row, int column, int32_t k, const QString& text);
    // What the cells of a column show of their stations.
    std::shared_ptr<const CellSource> cellSource(int column) const;
    // Headings of the X and Z columns for the display unit.
    void writePositionHeadings();

    // ---- Pieces of start. ----
    // Adds or removes rows and stations so that there are n.
    void fitRows(int32_t n);
    // Gives every row with an empty X or Z cell its spread or zero position, except a
    // station read or imported without one (which keeps none until the user types one),
    // and recomputes every station; writes every Calculated cell.
    void placeAndComputeRows();

    // Shows or hides the error column as the setting says, moving the Calculated
    // texts; true when the columns changed.
    bool moveErrorColumn(bool shown);
    // The columns as start sets them; headings 4 and 5 are written by the caller.
    void setEditableColumns(bool errorColumn);
    // A failure of the stations at body b told once a pass (reportStationFailure), naming the
    // body where b names one.
    void reportFailureAt(int32_t b);

    // StationLoop: runs a computation of its set on the station of every row, in list order
    // and in one recalculation pass (a failure is reported once), each station kept for a
    // running operation's Cancel. concurrently: on all cores (each station by one thread, so
    // its values are those of the plain loop). The Calculated cells are the caller's to
    // rewrite after (rewriteCalculated).
    void runOverStations(const std::function<void(int32_t k)>& one, bool concurrently) override;
    void runRecomputation(const std::function<void()>& recomputation) override { guard(recomputation); }
    // Runs a recomputation on each of `stations` in one recalculation pass (a failure,
    // thrown, is reported once), on all cores when `concurrently`. Within a user's
    // operation (LongWork) it runs in pieces with the operation's step between them, each
    // piece cut into shares that every thread takes from, each share recomputed through
    // `kept` where given (keepingStations). Given `failures`, nothing is reported: it gets,
    // station by station in the order of `stations`, the body whose anomaly failed there (0:
    // the total or no one body), -1 where the station was computed.
    void computeStations(const std::vector<int32_t>& stations, const std::function<void(int32_t k)>& recompute,
        bool concurrently, KeptStations* kept, std::vector<int32_t>* failures = nullptr);
    // The model window's section window, when both exist.
    SectionWindowLink* section() const;
    // Runs a user's action as one edit of the document (what it changes of the stations told
    // once, when it is done) and reports a failure that reached a handler, once per
    // recalculation pass; false after a failure. A handler that only reads or moves the list's
    // editor is no edit (a cell it commits on the way is one of its own).
    enum class Handles { Edit, Reading };
    bool guard(const std::function<void()>& action, Handles handles = Handles::Edit);

    // ---- Reading, saving and asking to save (StationWindowFiles.cpp). ----
    static QString unreadableMessage(const QString& path);
    // Whether a file can be opened and read as text, without reading it.
    static bool canReadText(const QString& path);
    // Commits the count or offset field being typed in, as leaving it would; menu
    // commands and closing call it first.
    void commitFields();
    // A command of the model window run from this window's menu bar, the fields committed
    // first; true (handled), with or without a model window.
    bool modelCommand(void (ModelTable::*command)());
    // How a read fits the model's edges to its stations: as fitSectionToStations does, only
    // when there is no section window, or never.
    enum class SectionFit { AskWhenWider, WithoutSectionOnly, Never };
    // After a read has replaced the stations (each computed already: takeReadStations):
    // the count field, n rows with IDs 1..n (the list sorted by ID), the title, every row
    // rebuilt (the error cells, while the error column is shown, as every error cell shows
    // its station: errorShown), the section fitted to the stations as `fit` says, the misfit
    // and the section's plots (the stations, in no file yet, stay marked changed: a read marks
    // them saved).
    void showReadStations(const QString& title, SectionFit fit = SectionFit::AskWhenWider);
    // File > Import's file: the open dialog, every file allowed; empty when cancelled, or when
    // the file cannot be read (which is said).
    QString chooseDelimitedFile();
    // The import itself: the file, the import dialog, importAnswered.
    void importDelimited();
    // What a read says of its file once its stations were computed: the one message (empty when
    // there is nothing to say), given the lines (their numbers) whose stations cannot be computed
    // where they lie, left out, the body they all failed at as a message names it (empty where
    // they failed at none or at more than one), and whether no station is left without them.
    using ReadMessage
        = std::function<QString(const std::vector<int64_t>& notComputed, const QString& body, bool noneLeft)>;
    // What a read brought beside its stations: the file's line each came from (lines[k - 1] for
    // station k) and its message.
    struct ReadReport {
        std::vector<int64_t> lines;
        ReadMessage message;
    };
    // The stations of a delimited text file as `how` says (by the magnetic import's rules when
    // magnetic), nothing said yet: the reader tells what was skipped once the stations are
    // computed (DelimitedStations::message). None when the file could not be read (`unreadable`
    // is said) or gave no station (what was skipped is said).
    std::optional<DelimitedStations> readDelimited(
        const DelimitedImport& how, bool magnetic, const QString& path, const QString& unreadable);
    // The report of the import of `path` that `read` made, the lines of its stations as they
    // stand now: its message as `read` gives it, the lines whose stations `anomaly` cannot be
    // computed for counted among those skipped. `read` must outlive the report.
    static ReadReport importReport(DelimitedStations& read, const QString& path, FailedCalculation::Anomaly anomaly);
    // File > Import: asks first over unsaved stations, then runs `import`; an import
    // that changed the stations leaves the window marked changed (they are in no file).
    void importAskingFirst(const std::function<void()>& import);
    // Fits the model's edges to the stations' extent xmin..xmax, only when xmin < xmax:
    // at once without a section window; with one, after asking when the extent
    // reaches beyond the edges.
    void fitSectionToStations(double xmin, double xmax);
    // The three-button question before unsaved stations are lost.
    struct SavePrompt {
        QString message;
        QString explanation;
        QString saveCaption;
        QString dontSaveCaption;
        QString cancelCaption;
        QString proposedName;
    };
    // Asks until the stations are saved (through `save`, with the file chosen) or the
    // user declines saving; a cancelled file dialog or a failed save asks again. False
    // when the user cancelled (Cancel, Escape, the close box).
    bool askToSave(const SavePrompt& prompt, const std::function<bool(const QString& path)>& save);

    // ---- The form. ----
    // The content widget (named contentName) with a form of the design size (both
    // windows': 450 by 387), and the window sized to it below its menu bar.
    void layoutContent(const QString& contentName);
    // Builds the seven controls and wires their events; the window places them.
    void makeControls();
    // The tab order of the placed controls: list, count, offset, button.
    void orderTabs();
    // Widens the fields' labels, once the form has placed them, so that each shows whole.
    void fitFieldLabels();
    // The misfit label's least size: room for every text it may show in `units` (" mGal"), the
    // number at its fewest digits.
    QSize misfitLeastSize(std::initializer_list<const char*> units) const;
    // Once the form is placed: the window is never made smaller than the least size at which
    // every control and label shows whole (FormLayout::leastSize), the misfit label with room
    // for every misfit in `units`.
    void keepLeastSize(std::initializer_list<const char*> units);
    FormLayout* form_ = nullptr;

    // True while the window writes its own list and fields.
    bool loading = false;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Shown or hidden by the program (Window > Gravity Data, the View marks; not minimised): the
    // set tells its views whether the window shows it.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Closing: the frame is stored and the model window's link cleared.
    virtual void Event_Close() = 0;
    // The close request, before Event_Close: true keeps the window open (and stops a quit).
    // Unsaved stations are offered for saving first.
    bool Event_CancelClose(bool appQuitting);

private:
    const Settings* settings_ = nullptr;
    // tellShown for a show or a hide, once the window is started and while the program does not quit.
    void tellVisibility(bool shown);
    // Commits a new station count from the count field: the count is made, or refused (a beep,
    // or the memory's message, once), and the field then shows the count the window holds.
    void commitCount();
    // The count field's text as a station count (1 to maxStations); none for any other text.
    std::optional<int32_t> typedCount() const;
    // The count field shows numMeasurements, unless its text already reads as that count.
    void showHeldCount();
    // True while commitCount runs.
    bool committingCount_ = false;
    // The focus of the window moved from the count field to `now`. Qt tells the field it loses
    // the focus only in the active window, but the keys can reach a window Qt does not count
    // active (a window manager that leaves the keyboard to the pointer once a dialog closes):
    // Tab or a click there moves the focus on silently. A count typed in the field is committed
    // as it goes all the same; a field only passed through commits nothing.
    void countFieldLeft(const QObject* now);
    // The window whose focus changes countFieldLeft follows (made as the window is shown).
    QPointer<QWindow> focusFollowed_;
    // Stores one Observed or error cell; true when the value changed.
    bool storeValueCell(const QString& text, double stored, const std::function<void(double)>& store);
    // Stores the position a row's X and Z cells give after an edit of one of them (column 1 or
    // 2); true when the stored position changed, with `moved` set when the station was placed.
    bool storePosition(int row, int column, bool& moved);
    // Said when station k is not moved to a position where it cannot be computed.
    QString notPlacedMessage(int32_t k) const;

    // A station count typed: for Cancel, the document keeps the stations whole, and once it
    // has put them back the window shows their count and rows, in the order, with the
    // cells' own texts and the selection, that its list had (StationCancel.cpp).
    void keepWindowForCancel();

    // The cells' texts, read from the stations when shown or read (the list holds
    // no text of its own for them); they outlive the window in the list, and then
    // answer "" (StationCells.h).
    class StationCells;
    struct WindowToken;
    std::shared_ptr<WindowToken> token_;
    std::shared_ptr<const CellSource> idCells_;
    std::shared_ptr<const CellSource> xCells_;
    std::shared_ptr<const CellSource> zCells_;
    std::shared_ptr<const CellSource> observedCells_;
    std::shared_ptr<const CellSource> errorCells_;
    std::shared_ptr<const CellSource> calculatedCells_;
    std::shared_ptr<const CellSource> cellsFrom(const std::function<std::optional<double>(int32_t k)>& shown) const;
    // What Copy Data writes of a cell of station k, a text kept in `texts` (StationListCopy.cpp):
    // decided on the GUI thread, written on any. `cells`: the column's own cells, when it shows them.
    CopiedCell copiedCell(int row, int column, int32_t k, const StationCells* cells, std::vector<QString>& texts) const;

    EditableList* dataListBox_ = nullptr;
    // Receives the list's events; it goes with this window's members, before the
    // window's widgets, so that nothing they raise while they go reaches the window.
    QObject listEvents_;
    mutable std::vector<int32_t> rowStations_;
    mutable quint64 rowStationsGeneration_ = ~quint64{0};
    QLabel* rmsText_ = nullptr;
    // The misfit last shown, for a label that changes its width.
    struct Misfit {
        std::optional<double> rms;
        const char* unit;
        bool observed;
    };
    std::optional<Misfit> misfit_;
    void writeMisfit();
    QLabel* staticText1_ = nullptr;
    EditNumberField* editNumMeasurements_ = nullptr;
    QLabel* staticText2_ = nullptr;
    EditNumberField* dcOffsetEF_ = nullptr;
    UnixButton* calcOffsetButton_ = nullptr;
};

} // namespace veltrano
