// The cross-section window: the section canvas with the bodies' polygons, the gravity
// and magnetic profile panes above it, the separator bars, the bound fields and Show All.
#pragma once

#include "common/MenuBarItems.h"
#include "common/Settings.h"
#include "modelwindow/WindowLinks.h"
#include "platform/BaseWindow.h"
#include "section/ColumnLayout.h"
#include "section/PrintBands.h"
#include "section/CrossSectionCanvas.h"
#include "section/ProfileSeries.h"
#include "section/SectionPolygon.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTimer;

namespace veltrano {

class EditNumberField;
class FormLayout;
class Graphics;
class ModelTable;
struct BeforeNewBody;
class SectionCanvas;
class SeparatorBar;

// From top to bottom: MagCanvas, Separator2, myPlotCanvas, Separator1, the top row
// (New button, Left, Top and Right fields), mySectionCanvas, and the bottom row
// (position readout, Bottom field, Show All). All geometry is the content area's
// (the central widget): H below is its height, never the frame's.
class SectionWindow : public BaseWindow,
                      public MenuBarItems<SectionWindow>,
                      public SectionWindowLink,
                      private SettingsListener {
    Q_OBJECT
public:
    // The window knows its model window from the start; loadModelData binds it again.
    explicit SectionWindow(ModelTable& model);
    ~SectionWindow() override;

    // The model window whose model this window shows; held weakly.
    QPointer<ModelTable> myModelWindow;

    // Where the pointer is, in section canvas pixels; the position readout asks
    // it at each tick. The platform's pointer unless a test puts another here.
    std::function<QPoint()> pointerPosition;

    // ---- The form. ----
    void Layout();
    void CreateControls();
    void _CreateControls0();

    // ---- Control accessors. ----
    PolygonThing1* polygonThing1(int32_t index) const { return index == 0 ? polygonThing1_.get() : nullptr; }
    QPushButton* NewPolyButton() const { return newPolyButton_; }
    QTimer* XYTimer() const { return xyTimer_; }
    QLabel* InfoText() const { return infoText_; }
    SectionCanvas* myPlotCanvas() const { return myPlotCanvas_; }
    SeparatorBar* Separator1() const { return separator1_; }
    SectionCanvas* MagCanvas() const { return magCanvas_; }
    SeparatorBar* Separator2() const { return separator2_; }
    QLabel* LeftText() const { return leftText_; }
    EditNumberField* LeftEF() const { return leftEF_; }
    QLabel* RightText() const { return rightText_; }
    QLabel* BottomText() const { return bottomText_; }
    EditNumberField* RightEF() const { return rightEF_; }
    EditNumberField* BottomEF() const { return bottomEF_; }
    EditNumberField* TopEF() const { return topEF_; }
    QLabel* TopText() const { return topText_; }
    QPushButton* ShowAllButton() const { return showAllButton_; }

    // ---- Control handlers. ----
    void mySectionCanvas_Open();
    bool mySectionCanvas_MouseDown(int32_t x, int32_t y);
    void myPlotCanvas_Open();
    void MagCanvas_Open();
    void Separator1_MouseExit();
    void Separator1_MouseEnter();
    void Separator1_MouseDrag(int32_t x, int32_t y);
    bool Separator1_MouseDown(int32_t x, int32_t y);
    void Separator2_MouseExit();
    void Separator2_MouseEnter();
    void Separator2_MouseDrag(int32_t x, int32_t y);
    bool Separator2_MouseDown(int32_t x, int32_t y);
    void LeftEF_LostFocus();
    void RightEF_LostFocus();
    void BottomEF_LostFocus();
    void TopEF_LostFocus();
    void ShowAllButton_Action();
    void NewPolyButton_Action();
    void mySectionCanvas_doneAddingPolygon();
    // The canvas dropped the polygon being drawn (closed with too few vertices).
    void mySectionCanvas_droppedAddingPolygon();
    void mySectionCanvas_doneMovingPoint(int32_t i);
    // A move of the canvas places body i's vertices through the model's document; a polygon
    // that is no body of it (or none without a model window) takes them itself.
    void placeBodyVertices(int32_t i, PolygonThing& p, OneBased<double>&& x, OneBased<double>&& y);
    void mySectionCanvas_MouseEnter();
    void mySectionCanvas_MouseExit();
    void XYTimer_Action();
    // The position last read shown again, in the model's distance unit and digits as they now are.
    void showReadout();

    // ---- Menus. ----
    void AddMenuHandlers();
    void Event_EnableMenuItems() override;
    bool _FilePrint_Action();
    bool _EditCopy_Action();
    bool _WindowData_Action();
    bool _WindowModel_Action();
    bool _FileSaveModel_Action();
    bool _Unitsmetersm_Action();
    bool _Unitskilometers_Action();
    bool _WindowMagneticData_Action();
    bool _unitsmks_Action();
    bool _unitscgs_Action();

    // ---- The window as a picture and on paper. ----
    // The canvases that take part, top to bottom: the visible panes, then the section.
    std::vector<SectionCanvas*> pictureCanvases() const;
    // The window picture (content width, content height + 48, white), the canvases'
    // pictures stacked at its left edge; a null image when it cannot be had.
    QImage windowPicture();
    // The strips of a page H dots high at res dots per inch that pictureCanvases fill, top
    // to bottom.
    std::vector<PageBand> printedBands(int32_t H, int32_t res) const;
    // Prints the bands of a page W x H dots at res dots per inch on g; false when a
    // canvas refused its band (no later band is drawn).
    bool printBands(Graphics& g, int32_t W, int32_t H, int32_t res);

    // ---- Window events. ----
    bool Event_KeyDown(const QString& key);
    void Event_Open();
    bool Event_CancelClose(bool appQuitting);
    void Event_Close();
    void Event_Resized();

    // ---- Profile plots, bounds and polygons. ----
    // Reloads limits, fields, titles and both panes from mt; false when a failure
    // stopped it (what was written before stays).
    bool loadModelData(ModelTable& mt);
    // A pane's profile written again from its set (the observed values changed).
    void loadObservationsGravity();
    void loadObservationsMagnetic();
    // Shows each pane exactly while a window shows its station set (StationStore::shown);
    // lays the column out anew only when that changes which panes show.
    void adjustPlotPanel();
    // The stations of the sets in use (shown by a window, and marked in View), as marks on
    // the section canvas; read from the sets unless a reload has read them already.
    void updateSectionPoints(const OpenProfiles* read = nullptr);

    // Reloads the profile plots from the model window; false when that failed.
    bool loadModelData();
    // Puts every body's polygon on the canvas anew.
    void updateSectionCanvas();
    // Shows the model's edges and lays the section out again.
    void updateBounds();
    // The section canvas (also the control accessor).
    CrossSectionCanvas& mySectionCanvas() { return *mySectionCanvas_; }

    // ---- SectionWindowLink. ----
    QWidget* window() const override { return const_cast<SectionWindow*>(this); }
    bool showModel() override;
    // New digits chosen: the position readout shows them (a bound field shows the shortest text
    // of its bound, whatever the digits).
    void preferencesChosen() override { showReadout(); }

    // ---- What the section hears of its model's document (SectionFollows.cpp): each fact is
    // gathered while an edit runs and shown once, when the edit is done. The ambient field
    // shows only in the magnetic stations' values, told as the stations are computed anew. ----
    void bodyAdded(int32_t i) override;
    void bodyRemoved(int32_t i) override;
    void bodyChanged(int32_t i) override;
    void modelReplaced() override;
    void boundsChanged() override;
    void unitsChanged() override;
    void viewChanged() override;
    // What the stations of a kind show: their observed profile and the marks, or (their
    // calculated values, where the section shows their window, or more) every profile.
    void stationsChanged(Stations kind, StationChange what) override;
    void editDone() override;

protected:
    // Pointer offset inside a separator bar at the press; one serves both bars.
    int32_t yDragOffset = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // A new 32-bit picture; a null image when it cannot be had.
    virtual QImage allocateWindowPicture(int32_t width, int32_t height);
    // The stacked canvas pictures on an allocated window picture; false when it
    // could not be painted on.
    bool drawWindowPicture(QImage& picture);

private:
    // The preferences, the model window's (they outlive every window).
    const Settings& settings_;
    // Runs a handler of an edit in one recalculation pass; a failure is reported once.
    void guardEdit(const std::function<void()>& action);
    void newPolyButtonPressed();
    // Body b drawn here enters the model (then `entered` runs): the stations compute it and
    // the profiles follow; one the stations cannot compute goes again, said once
    // (ModelTable::takeNewBody). One edit of the document; true when the body stands.
    bool addBodyDrawn(const BodyRef& b, const std::function<void()>& entered = {});

    enum class PictureOutcome { Made, NotCreated, NoContext, CanvasFailed };
    PictureOutcome makeWindowPicture(QImage& picture);

private:
    // The bound fields, their labels and Show All placed; the tab order through them.
    void placeBoundControls();
    // The controls' events to their handlers; the readout's timer started.
    void connectControls();
    // Moves a control, keeping the place through later resizes of the window.
    void moveControl(QWidget* control, int32_t top, int32_t height);
    void moveTop(QWidget* control, int32_t top);
    // The top row follows NewPolyButton's top, in the order given.
    void alignTopRow(std::initializer_list<QWidget*> order);
    // The section canvas starts 1 px below the New button, its bottom edge kept.
    void sectionBelowButton();
    // Moves the section canvas, which keeps the keyboard focus it has.
    void moveSection(int32_t top, int32_t height);
    // A bar's drag: the allowed range, the message, the clamp; the wanted top or
    // none when nothing moves.
    std::optional<int32_t> dragTarget(SeparatorBar* bar, int32_t y, int32_t smallest, int32_t largest,
        const QString& tooSmall);
    // The content height.
    int32_t contentHeight() const;
    // The column as the controls now hold it.
    Column currentColumn() const;
    // Keeps the column as it now is as the one that resizes start from.
    void keepColumn();
    // Lays the kept column out for the content's height (the section `gap` px below
    // the top row), and the window's least size for the panes shown.
    void fitColumn(int32_t gap);
    void placeColumn(const Column& c);
    // Whether a section window is in front (the selection then stays).
    static bool sectionInFront();
    // A refused bound: the stored value (in metres) back in the field as showBounds shows it.
    void restoreField(EditNumberField* field, double stored, const QString& message);
    // The four bound fields from the model's edges, each in the display unit as the shortest text
    // that gives back its edge in metres (leaving a field with it changes nothing); `right` is the
    // right edge shown (an empty or crossed section is shown wider than the model's).
    void showBounds(const ModelTable& m, double right);
    // The section canvas's depth range from the model's top and bottom in the display unit: a
    // flat or crossed range (a model read whose bottom lies above the top) is shown 10 metres
    // deep below the top; the model's edges stay.
    static void showDepths(PlotFrame& f, const SectionEdges& edges, double du);
    // A reload's pane: both its series from its stations in their order, then shown as
    // showPane shows it (the marks written from `read` when section is true).
    void showReloaded(SectionCanvas& pane, const ProfileStations& p, StationOrder& order, const OpenProfiles& read,
        bool section);
    // One pane's observed series from its stations in the order given (the gravity and
    // magnetic panes alike), then shows it as showPane does.
    void showObserved(SectionCanvas& pane, const ProfileStations& p, const OneBased<int32_t>& order);
    // Before a pane is shown anew: the selection dropped unless the section window is
    // in front, the panes shown as their windows are.
    void readyPanes();
    // The section's station marks, then a pane's and the section's DataChanged. A
    // reload passes both kinds of stations, and leaves out the marks once they are
    // written (section false).
    void showPane(SectionCanvas& pane, const OpenProfiles* read = nullptr, bool section = true);
    // The display-unit value of a bound field, none when its text holds no number.
    std::optional<double> fieldValue(const EditNumberField* field) const;

    FormLayout* form_ = nullptr;
    bool oopsShown_ = false;
    // The column as last laid out by the window or dragged by the user, and the
    // content height it was laid out at: every resize starts from it.
    Column keptColumn_;
    int32_t keptHeight_ = 0;
    std::unique_ptr<PolygonThing1> polygonThing1_;
    CrossSectionCanvas* mySectionCanvas_ = nullptr;
    QPushButton* newPolyButton_ = nullptr;
    QTimer* xyTimer_ = nullptr;
    QLabel* infoText_ = nullptr;
    SectionCanvas* myPlotCanvas_ = nullptr;
    SeparatorBar* separator1_ = nullptr;
    SectionCanvas* magCanvas_ = nullptr;
    SeparatorBar* separator2_ = nullptr;
    QLabel* leftText_ = nullptr;
    EditNumberField* leftEF_ = nullptr;
    QLabel* rightText_ = nullptr;
    QLabel* bottomText_ = nullptr;
    EditNumberField* rightEF_ = nullptr;
    EditNumberField* bottomEF_ = nullptr;
    EditNumberField* topEF_ = nullptr;
    QLabel* topText_ = nullptr;
    QPushButton* showAllButton_ = nullptr;
    // The position the readout last read, in metres; none before the first.
    std::optional<QPointF> readoutMetres_;
    // The stations' order of each pane, kept while their x values stay.
    StationOrder gravityOrder_;
    StationOrder magneticOrder_;

    // What the document told during the edit under way, shown when it is done.
    struct Due {
        bool units = false;
        bool bounds = false;
        bool polygons = false; // the polygon list to be matched with the bodies
        bool canvas = false;   // a body drawn otherwise
        bool profiles = false;
        bool gravityObserved = false;
        bool magneticObserved = false;
    };
    Due due_;
    // The units shown; a change of them is shown when the edit is done.
    DisplayUnits shownUnits_;
    // Raised while the section makes an edit itself: the canvas already shows the polygon it edits.
    bool editingHere_ = false;
    // The edit's facts shown (editDone, without its guard).
    void showDue();
    // A new distance unit in the bounds, the profiles, the polygons and the observed profiles (a
    // failed reload reported); a new magnetic unit in the profiles and the polygons.
    void showUnits();
    // Whether the canvas lists every body's polygon, in the bodies' order.
    bool polygonsInStep() const;
    // The selection dropped when its handles no longer stand on its polygon's vertices (a
    // polygon reshaped elsewhere).
    void dropStaleSelection();
};

// Installs the section window's maker in the model window's neighbours.
void installSectionWindowMaker();

} // namespace veltrano
