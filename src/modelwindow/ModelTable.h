// The model window: its lists show the model document's bodies and vertices, its entries the
// field; it opens the other windows and links them to the document.
#pragma once

#include "modelwindow/WindowLinks.h"

#include "document/DocumentListener.h"
#include "document/ModelDocument.h"

#include "common/MenuBarItems.h"
#include "common/Settings.h"
#include "platform/BaseWindow.h"

#include "model/Body.h"
#include "model/OneBased.h"
#include "model/Raised.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;

namespace veltrano {

class EditNumberField;
class EditableList;
class FormLayout;
class Graphics;
class KeptDocument;
class ModelLineReader;
class UnixButton;
struct ListKey;
struct StationLoad;

// What the model window shows before a new body enters, for a new body the stations cannot
// compute to put back: the row selected in the bodies list (the document puts back the body
// the vertex list shows).
struct BeforeNewBody {
    int selected = -1;
};

// The items of its menu bar come from MenuBarItems. It hears its own document to show the unsaved mark.
class ModelTable : public BaseWindow,
                   public MenuBarItems<ModelTable>,
                   private DocumentListener,
                   private SettingsListener {
    Q_OBJECT
public:
    // Smallest content area the model window allows.
    static constexpr int32_t minHeight = 360;
    static constexpr int32_t minWidth = 400;

    // The model window's single instance; made (and opened) when none exists.
    static ModelTable& instance();
    // A new model window: built, registered as the instance when there is none, opened, shown.
    static ModelTable* makeInstance();
    // The preferences every model window made from now on shares (the application's, or a
    // test's): installed by start-up before any window opens. Returns the one before.
    static Settings* installSettings(Settings* settings);

    // Builds the form; the Open event (Event_Open) sets the defaults.
    ModelTable();
    ~ModelTable() override;

    // ---- The open model: read through document(), changed through its operations. ----
    const ModelDocument& document() const { return doc_; }
    ModelDocument& document() { return doc_; }

private:
    ModelDocument doc_;

public:
    // The document's markSaved, for the windows that call it here.
    void markSaved();
    // Body whose vertices GeometryListBox shows, 1-based; 0 for none. The document holds it by
    // its identity, so it stays on its body as others come and go.
    int32_t showBody() const { return doc_.indexOf(doc_.shownBody()); }
    // Body i is the one the vertex list is to show (none when i names none), the window left
    // as it is; showBodyVertices shows it.
    void setShowBody(int32_t i);

    // ---- The other windows of this model: each links itself while open and leaves its frame when it closes. ----
    enum class OtherWindow { Gravity, Magnetic, Section };
    DataWindowLink* gravityWindow() const { return myDataWindow; }
    MagWindowLink* magneticWindow() const { return myMagWindow; }
    SectionWindowLink* sectionWindow() const { return mySectionWindow; }
    // A linked station window listens to the document while it is linked.
    void linkGravityWindow(DataWindowLink* w);
    void linkMagneticWindow(MagWindowLink* w);
    void linkSectionWindow(SectionWindowLink* w);
    // A window that goes: its link cleared when it is the linked one.
    void unlinkWindow(const DataWindowLink* window);
    void unlinkWindow(const SectionWindowLink* window);
    // The frame `which` last had (elements 1..4 = top, left, height, width); fewer when none yet.
    const OneBased<int32_t>& storedFrame(OtherWindow which) const;
    void keepFrame(OtherWindow which, int32_t top, int32_t left, int32_t height, int32_t width);

    // ---- Edits the stations compute (ModelTableNotify.cpp). ----
    // The document's operations have its stations compute what they change, the gravity
    // stations first.
    using StationWindows = Stations;
    // Whether a station window of `which` is open.
    bool hasStationWindows(Stations which = Stations::Both) const;
    // Every edit of the model that the stations compute goes through here: `change` makes it
    // through the document's operations, which have the stations compute it. What it changes
    // is kept first (KeptDocument, the running operation's within one): body i's values and
    // outline, or for a new body (i past the last) the bodies' count, or for an edit of every
    // body (i = 0) the model; `keep` adds what the caller's views show of it (then). When a
    // station cannot compute the model after it (a failure, or a value that is not finite),
    // what was kept is put back as it was, the stations' values too (nothing is computed
    // again), so that nothing shown is left of the edit, and one message names the body
    // (body i; for i = 0 the body that failed) and what could not be computed, once the
    // document's running edit is done. True when the edit stands.
    bool takeEdit(int32_t i, const std::function<void()>& change, const std::function<void(KeptDocument&)>& keep = {});
    // A change of the ambient field (`set`), which the model file stores, as one cancellable
    // operation and through takeEdit (the document has the magnetic stations compute it);
    // where they cannot
    // compute the model in it, or the user cancels, the field comes back with what the
    // window showed of it. True, the model marked changed, when the change stands.
    bool takeFieldEdit(const std::function<void()>& set);
    // Opens the gravity or magnetic window when it is not open and reads the data file at path into it.
    void openStationData(StationWindows which, const QString& path);

    // ---- The form. ----
    void Layout();
    void CreateControls();
    void _CreateControls0();

    QLabel* LatitudeText() const { return latitudeText_; }
    EditNumberField* EditLatitude() const { return editLatitude_; }
    QLineEdit* EditFieldInten() const { return editFieldInten_; }
    EditNumberField* EditAzimuth() const { return editAzimuth_; }
    QLabel* DeclinationText() const { return declinationText_; }
    EditNumberField* EditDeclination() const { return editDeclination_; }
    QLabel* AzimuthText() const { return azimuthText_; }
    EditableList* ListBox1() const { return listBox1_; }
    UnixButton* AddBodyButton() const { return addBodyButton_; }
    UnixButton* DeleteBodyButton() const { return deleteBodyButton_; }
    EditableList* GeometryListBox() const { return geometryListBox_; }
    QLabel* FieldIntenText() const { return fieldIntenText_; }

    // ---- Field handlers. ----
    void EditLatitude_LostFocus();
    void EditFieldInten_LostFocus();
    void EditAzimuth_LostFocus();
    void EditDeclination_LostFocus();

    // ---- The bodies list. ----
    void ListBox1_LostFocus();
    bool ListBox1_CellClick(int row, int column, int x, int y);
    bool ListBox1_CellBackgroundPaint(Graphics& g, int row, int column);
    void ListBox1_CellLostFocus(int row, int column);
    void ListBox1_GotFocus();
    void ListBox1_CellGotFocus(int row, int column);
    void ListBox1_CellAction(int row, int column);
    bool ListBox1_CellKeyDown(int row, int column, const ListKey& key);
    void ListBox1_Open();
    void ListBox1_Change();

    // ---- The Add and Delete buttons. ----
    void AddBodyButton_Action();
    void DeleteBodyButton_Action();

    // ---- The vertex list. ----
    bool GeometryListBox_CellKeyDown(int row, int column, const ListKey& key);
    void GeometryListBox_CellLostFocus(int row, int column);
    void GeometryListBox_GotFocus();
    bool GeometryListBox_CompareRows(int row1, int row2, int column, int& result);
    void GeometryListBox_Open();

    // ---- Menu bindings and window events. ----
    void AddMenuHandlers();
    // The close request; true cancels the close (and a quit in progress).
    bool Event_CancelClose(bool appQuitting);
    // Quitting: with unsaved changes, the save question; false when the user cancelled.
    bool askBeforeQuit() override;
    void Event_Activate();
    void Event_EnableMenuItems() override;
    void Event_Close();
    // Defaults, then the preferences file.
    void Event_Open();
    // Applies the preferences file at path (the defaults stand when it cannot be
    // read), then the View flags and the stored units.
    void readPrefs(const QString& path);
    // At the window's opening: three significant digits unless the stored preferences file says otherwise.
    void readStoredPrefs();

    // ---- Menu commands; true when handled. ----
    bool _Unitsmetersm_Action();
    bool _Unitskilometers_Action();
    bool _FileSaveModel_Action();
    bool _FileOpenModel_Action();
    bool _FilePrint_Action();
    bool _EditCopyModel_Action();
    bool _WindowData_Action();
    bool _WindowSection_Action();
    bool _ViewGravity_Action();
    bool _Unitsgpcc_Action();
    bool _Unitskgpm3_Action();
    bool _WindowMagneticData_Action();
    bool _ViewMagnetics_Action();
    bool _ViewRemanentMag_Action();
    bool _Unitscgs_Action();
    bool _Unitsmks_Action();

    // ---- Methods. ----
    // Adds a body whose polygon, label and colour are set, and tells the other windows.
    bool addBody(const BodyRef& b);
    bool changeTokm();
    bool changeToMeters();
    // Writes the model file; true once it is written. The stations a file there holds stay in
    // it, after the model; a file that cannot be read to keep them is not written over (said).
    bool SaveModel(const QString& path);
    // Reads a model file, its lines as they come, as one user's operation; false when it could
    // not be read, or when it was stopped: its bodies and the stations' values for them would
    // take more memory than allowed (refused as soon as the lines read pass it), or the user
    // cancelled (the model and the windows as they were). `stopped`, when given, tells those
    // from a file that could not be read. `stationKinds`, when given, gets the kinds of stations
    // the file's lines hold (Utilities::stationKind, summed), found as they are read. A refusal
    // is said once the user's operation it is part of ended, its progress dialog gone.
    bool OpenModel(const QString& path, bool* stopped = nullptr, int32_t* stationKinds = nullptr);
    // Runs a change of the model that has the station windows recompute every station, as
    // one user's operation (runStationWork): true once done; false when the user cancelled,
    // the model, the station windows and the section then as they were before.
    bool runCancellable(const std::function<void()>& change);
    // Whether that many bodies of that many vertices in all (kVerticesNow: as many as the
    // model's bodies have now), and the station windows' values for them, fit the memory
    // allowed (StationLoad); when not, says so, `what` being refused ("Adding a body").
    static constexpr int64_t kVerticesNow = -1;
    bool bodiesFit(int64_t count, const QString& what, int64_t vertices = kVerticesNow);
    // The bodies, their vertices and the stations the open data windows show, as they are now.
    StationLoad stationLoad() const;
    // Before another model replaces this one, asks about unsaved changes as closing does; false when cancelled.
    bool mayReplaceModel();
    // Whether the model holds changes in no file, once the window's open edits and the entry that
    // has its focus are committed: what mayReplaceModel and the question before quitting ask about.
    bool hasUnsavedModel();
    // The preferences this window and every window it opens share.
    Settings& settings() const { return settings_; }
    // x rounded to the significant digits of the preferences, as every window shows numbers.
    QString formattedString(double x) const;
    static QString formattedString(double x, int32_t digits);
    // The number formattedString's text of x reads as (Val): x as it is shown. It may be asked
    // on any thread (with the digits read before).
    static double formattedNumber(double x, int32_t digits);
    // Prints a station list from `top` down; returns the y below its last row.
    int32_t printListbox(EditableList& list, Graphics& g, int32_t top, int32_t res);
    void printModel(Graphics& g, int32_t res);
    // Puts the model on the clipboard as tab-separated text.
    void copyModel();
    void OpenDataWindow();
    // The section window, made when there is none; none when it could not be loaded.
    SectionWindowLink* OpenSectionWindow();
    // Body i made the one whose vertices the list shows (the document's shown body: the
    // window lists them and selects its row as it hears it); an index that names no body
    // empties the list and leaves the shown body as it was.
    void showBodyVertices(int32_t i);
    // Selects the row of the bodies list whose ID is i (none when no row has it).
    void selectBody(int32_t i);
    // A new row and array element for a body (the document marks itself changed). False, and
    // nothing done, for a body without a polygon.
    bool addBodyBasic(const BodyRef& b);
    // Body b enters the document (the bodies list hears it), selected and shown.
    void enterBody(const BodyRef& b);
    // What the model window shows before a new body enters (addBodyBasic).
    BeforeNewBody beforeNewBody() const;
    // A new body added as the last one by `add` (through addBodyBasic), as takeEdit takes an
    // edit. Where the stations cannot compute it, the body goes again (from the stations, the
    // model, its list and the section), the lists show what they showed `before`, and one
    // message names the body; what the document kept as the running change (keepNewBody,
    // before the body's number was taken) puts back the body counter and the saved mark. True
    // when the body stands.
    bool takeNewBody(const BeforeNewBody& before, const std::function<void()>& add);
    // The bodies list's row of body b with ID id.
    QStringList bodyRow(const body& b, int32_t id) const;
    // The rows of every body of the model, made on all cores when they are many.
    std::vector<QStringList> bodyRows() const;
    // The rows of the bodies `all` (read, not yet the model's) as bodyRows makes them; in
    // pieces with a long operation's step between them when `inPieces`.
    std::vector<QStringList> bodyRowsOf(const BodyList& all, bool inPieces) const;
    void changeTokgPerm3();
    void changeTogPercc();
    void OpenMagWindow();
    // Applies the View flags: field controls, columns, data windows, section (the marks show
    // them as the document tells them).
    void setMagView();
    void changeTocgs();
    void changeToSI();
    // Called when another window closes (`closing`, which no longer counts): while
    // the model window is hidden and no other visible window but the help viewer
    // is left, closes the model window as the last window (save prompt, then quit).
    void checkClosedWindows(const QWidget* closing = nullptr);
    // Fits the section's bounds to every body and every station in use. A fit whose
    // width or height would be beyond the range of a double is refused with the
    // message the section's bound fields give, the bounds kept.
    void includeAllData();
    static constexpr const char* kTooWide = "Left and right edges are too far apart";
    static constexpr const char* kTooDeep = "Top and bottom are too far apart";

    // ---- Model file, printing, clipboard and closing. ----
    // The window's title as shown, without the unsaved-changes mark.
    QString titleText() const;
    // Shows `text` as the window's title; the unsaved-changes mark stays as it is.
    void setTitleText(const QString& text);

protected:
    // Raises Event_Activate when the window comes to the front.
    void changeEvent(QEvent* event) override;
    // Asks about unsaved changes until saved, not saved, or cancelled; true for cancelled.
    bool runSavePrompt(const QString& question, const QString& cancelCaption);

    void closeEvent(QCloseEvent* event) override;
    // Raises the LostFocus events of the four field entries.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's unsaved mark as the document's changed() says, once an edit is done (every
    // change, a mark saved or put back too, is told within one); set only the first time.
    void editDone() override;
    void showSavedMark();
    // The bodies list's row of body i in italics while the body stands over a station.
    void overheadChanged(int32_t i) override;
    // The bodies list follows the bodies (ModelTableBodyRows.cpp): row r shows body r + 1. A row
    // added or removed, or every row, is shown as it is told; a changed body's row is due and
    // shown once the edit is done, a cell only where its text differs.
    void bodyAdded(int32_t i) override;
    void bodyRemoved(int32_t i) override;
    void bodyChanged(int32_t i) override;
    void modelReplaced() override;
    // Body i's row is to show what the document holds once the running edit is done.
    void rowDue(int32_t i);
    // The rows due shown.
    void showDueRows();
    // Row i - 1 shows `cells` in its columns [from, to), where their texts differ.
    void showRowCells(int32_t i, const QStringList& cells, int from, int to);
    // The value columns of every row (densities, susceptibilities, remanence), in the units
    // and digits shown now.
    void showValueColumns();
    // The bodies whose rows are due (a body gone since has none).
    std::vector<BodyId> rowsDue_;
    // New digits chosen: the bodies list's value columns and the vertex list show them.
    void preferencesChosen() override;
    // The vertex list shows the document's shown body, and the bodies list selects its row.
    void shownBodyChanged() override;
    // The vertices of the shown body listed again (new digits, a new unit, a vertex added or
    // deleted): only the cells whose value, digits or text changed are written.
    void listShownVertices();
    void emptyVertexList();
    // True while setShowBody sets the shown body: the window does not show it yet.
    bool settingShown_ = false;
    // The rows of the bodies a read is about to make the model's, made while the read could
    // still be cancelled (takeReadModel); modelReplaced shows them.
    std::vector<QStringList> readRows_;
    // The bodies list made of these rows (those that show their bodies as they are stay).
    void showModelRows(std::vector<QStringList> rows);
    // The installed preferences; a model window is never made without them.
    static Settings& sharedSettings();
    // A View mark turned over, `mark`, as one cancellable operation (the document has the
    // magnetic stations compute the bodies anew where the mark is theirs).
    bool toggleView(bool ViewMarks::*mark);
    friend class ModelTableInternals;

    // The other windows while they are open, and the frames they left (elements 1..4 = top,
    // left, height, width; element 0 only until the Open event gives them elements 1..4).
    DataWindowLink* myDataWindow = nullptr;
    MagWindowLink* myMagWindow = nullptr;
    SectionWindowLink* mySectionWindow = nullptr;
    OneBased<int32_t> magWinLimits;
    OneBased<int32_t> gravWinLimits;
    OneBased<int32_t> sectionWinLimits;

    // True while the program itself fills the lists: their commits do nothing.
    bool loading = false;
    // True while a cancelled change is put back: the field shown is the one put back, not
    // derived again from its latitude, and the data windows are left to be shown as they were.
    bool puttingBack_ = false;
    // What the window showed as a change found it, shown again once the document is put back
    // when the user cancels (ModelTableCancel.cpp); the rows follow the bodies put back.
    struct KeptView;
    KeptView keptView() const;
    void showPutBack(const KeptView& kept);
    // What the model file's lines gave (read whole) made the model's: the stations compute its
    // bodies before any window shows them (OpenModel).
    void takeReadModel(ModelLineReader& reader, const QString& path);
    // The file the model was last read from or saved to; empty for a model in no file.
    QString modelFile_;
    // A model read of n bodies shown, once the operation that read it is done: its bodies, the
    // problems the file had, the field entries and marks, the azimuth and the title.
    void showReadModel(int32_t n, const QString& problemText, bool fieldRead, const QString& title);
    // The vertex list after a read of n bodies: the last one's, selected.
    void showReadBodies(int32_t n);
    // The units a preferences file gave shown, switched to from the base units.
    void showReadUnits();
    // True when the vertex list took the focus last: Add and Delete act on vertices.
    bool editingPoints = false;

    // Sets or clears the check mark of the menu item of that name.
    void check(const char* name, bool on);
    // The bar's Units and View marks show the document's units and View marks, set as it
    // tells a change; nothing reads them back. The bodies list shows its
    // value columns in the new units.
    void unitsChanged() override;
    void viewChanged() override;
    void showUnitMarks();
    void showViewMarks();
    bool otherWindowOpen() const;
    // Body showBody when it names one with a polygon, else none.
    body* shownBody() const;
    // Stores the text `t` typed into the bodies list's `column` as body i's (b's) name, or as a
    // number in the column's unit (a text that is no number refused with a beep); whether the
    // document was told a change (taken, or put back where the stations cannot compute it).
    bool storeBodyCell(int32_t i, const body& b, int column, const QString& t);
    // Stores `value` as body i's `property` (`stored` until then) when it is a number that
    // differs (the stations of the kind that computes with it take it); where they cannot compute it,
    // `stored` comes back; whether it was told to the document.
    bool storeBodyValue(int32_t i, ModelDocument::BodyValue property, double stored, std::optional<double> value);
    // Shows the vertices of the body whose ID the bodies list's row holds.
    void followRow(int row);
    // The Delete button enabled for the list the buttons act on, wherever the focus is:
    // while a body row is selected, or while the shown body has more than three vertices.
    void enableDeleteButton();
    void addBodyMode();
    void addPointMode();
    void deleteBodyMode();
    void deletePointMode();
    // A vertex of body showBody added or removed by `reshape` (through the document, which has
    // the stations compute the body; takeEdit); the section redraws it once the edit is done.
    // Where the stations cannot compute the new outline, the one before comes back, in the
    // model and the vertex list; false then.
    bool shownBodyReshaped(const std::function<void()>& reshape);
    // What each cell of the vertex list was last written with (row by row: x, depth, dip):
    // the value, the significant digits and the text formatted from them. A cell that still
    // shows that text for the same value and digits is not formatted again.
    struct WrittenNumber {
        uint64_t bits = 0;
        int digits = -1; // -1: nothing written
        QString text;
    };
    std::vector<std::array<WrittenNumber, 3>> writtenVertices_;

    // ---- Units, field parameters, View flags and window links. ----
    // Visible windows other than this one, the help viewer and `closing`.
    int companionWindows(const QWidget* closing) const;
    // The window whose close made checkClosedWindows close this one; it no longer counts.
    const QWidget* closingWindow_ = nullptr;
    // The distance switch to 1 (metres) or 1000 (kilometres); always true.
    bool switchDistanceUnit(double unit);
    // Stores a field entry's value (shown in `unit`s of `stored`) when it differs, and
    // has the magnetic stations recomputed; true when it stored. An entry that still shows
    // a derived value as it was put there stores nothing; a value beyond `limit` either way
    // (in the entry's unit) is refused like text that is no number.
    bool commitFieldValue(const QLineEdit* field, double AmbientField::*stored, double unit,
        double limit = std::numeric_limits<double>::infinity());
    // The field values as last derived from another (the inclination and intensity from the
    // latitude, the latitude from the inclination); NaN for none. While a stored value is still
    // the one derived, its entry shows it to the precision of the lists; the model keeps every digit.
    struct DerivedField {
        double latitude = std::nan("");
        double inclination = std::nan("");
        double intensity = std::nan("");
    };
    DerivedField derived_;
    // Latitude mode: the declination 0, the inclination and the intensity of the dipole
    // field at the latitude; true when that changed the stored field.
    bool fieldFromLatitude();
    // Commits the field entry that has the window's focus, as leaving it would.
    void commitFocusedField();
    // Susceptibility in the unit given (1: cgs, else SI) and remanence to match: the list's
    // columns, headings and marks, then the magnetic misfit label.
    void switchMagneticUnit(double susceptibilityUnit);
    // The field labels show their whole text: one whose text does not fit left of its
    // field widens to the left (not past the window's edge); nothing else moves.
    void keepFieldLabelsWhole();
    // The controls' fonts, headings, focus and tab order, once they are placed.
    void prepareControls();
    // The controls' events to their handlers.
    void connectControls();

    FormLayout* form_ = nullptr;
    QLabel* latitudeText_ = nullptr;
    EditNumberField* editLatitude_ = nullptr;
    QLineEdit* editFieldInten_ = nullptr;
    EditNumberField* editAzimuth_ = nullptr;
    QLabel* declinationText_ = nullptr;
    EditNumberField* editDeclination_ = nullptr;
    QLabel* azimuthText_ = nullptr;
    EditableList* listBox1_ = nullptr;
    UnixButton* addBodyButton_ = nullptr;
    UnixButton* deleteBodyButton_ = nullptr;
    EditableList* geometryListBox_ = nullptr;
    QLabel* fieldIntenText_ = nullptr;
    Settings& settings_;
    // Receives the lists' events; it goes with this window's members, before the
    // window's widgets, so that nothing they raise while they go reaches the window.
    QObject listEvents_;
};

// True for the help viewer's window.
bool isHelpViewer(const QWidget* window);

namespace Utilities {
// The front-most model window, hidden ones included, or none.
ModelTable* findModelWindow();
} // namespace Utilities

} // namespace veltrano
