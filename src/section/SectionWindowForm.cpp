// The section window's form: controls, places, edge locks, texts, event wiring; opening, resizing, closing, maker.
#include "section/SectionWindow.h"

#include "platform/EditNumberField.h"
#include "common/Menus.h"
#include "modelwindow/ModelTable.h"
#include "platform/FormLayout.h"
#include "platform/PendingEdits.h"
#include "platform/QtColor.h"
#include "section/SeparatorBar.h"

#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

namespace veltrano {

namespace {

// The content area's size in pixels that the positions in _CreateControls0 and placeBoundControls
// are given for. Layout passes it to the FormLayout and sizes the window from it, so changing one
// means redoing the other. For example, the Right field starts at 442 and is 61 wide, which leaves
// 5 px to the right edge at 508.
constexpr int designWidth = 508;
constexpr int designHeight = 499;

// The label is made without a parent and goes straight to FormLayout::place. Its colours come from
// a style sheet, so they stay black on white whatever the palette says, and it takes neither the
// focus nor a text selection.
QLabel* makeSectionLabel(const QString& text, const char* name)
{
    auto* label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    label->setFont(pixelFont(QStringLiteral("System"), 12));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setStyleSheet(QStringLiteral("color: black; background: white"));
    label->setAutoFillBackground(true);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

// Focus policy is left at the field's own, unlike that of the labels and panes, because the tab
// order runs through these fields. With no help given the tool tip is empty, and Qt then shows
// none.
EditNumberField* makeField(const char* name, const QString& help = QString())
{
    auto* field = new EditNumberField;
    field->setObjectName(QLatin1String(name));
    field->setFont(pixelFont(QStringLiteral("System"), 12));
    field->setFrame(true);
    field->setStyleSheet(QStringLiteral("color: black; background: white"));
    field->setToolTip(help);
    return field;
}

// NoFocus keeps a click on a pane from taking the keyboard away from the section canvas or a bound
// field.
SectionCanvas* makePane(const char* name)
{
    auto* pane = new SectionCanvas;
    pane->setObjectName(QLatin1String(name));
    pane->setFocusPolicy(Qt::NoFocus);
    return pane;
}

} // namespace

// The steps depend on each other: Layout makes form_, which CreateControls places the controls
// with, and Event_Open then moves those controls. The settings listener is added last, so news of
// changed preferences cannot reach a window that has no controls yet. settings_ is a reference and
// stays with this model window's settings, even if myModelWindow is bound anew later.
SectionWindow::SectionWindow(ModelTable& model)
    : BaseWindow(&Menu::instance()), myModelWindow(&model), settings_(model.settings())
{
    Layout();
    CreateControls();
    AddMenuHandlers();
    Event_Open();
    settings_.addListener(this);
}

// The child controls outlive this body: QWidget's destructor deletes them after the members
// declared in this class are gone. Each callback that captured this is therefore cleared here,
// while the pointers to the controls are still good.
SectionWindow::~SectionWindow()
{
    // Events of the controls must not reach this object any more.
    for (EditNumberField* field : {leftEF_, rightEF_, topEF_, bottomEF_})
        if (field)
            field->removeEventFilter(this);
    if (mySectionCanvas_) {
        mySectionCanvas_->removeEventFilter(this);
        mySectionCanvas_->MouseDown = nullptr;
        mySectionCanvas_->PlaceVertices = nullptr;
    }
    if (xyTimer_)
        xyTimer_->stop();
    // The form lays out through Resized, which would call Event_Resized and touch controls during
    // the teardown.
    if (form_)
        form_->Resized = nullptr;
    for (SeparatorBar* bar : {separator1_, separator2_})
        if (bar) {
            bar->MouseDown = nullptr;
            bar->MouseDrag = nullptr;
            bar->MouseEnter = nullptr;
            bar->MouseExit = nullptr;
        }
    // A window deleted without closing leaves no link behind.
    if (myModelWindow)
        myModelWindow->unlinkWindow(this);
}

void SectionWindow::Layout()
{
    setObjectName(QStringLiteral("SectionWindow"));
    // Qt deletes the window once it is closed, so a pointer to it must not be used after that; the
    // destructor is the usual end of a closed window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Cross section"));
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("SectionWindowContent"));
    content->setAutoFillBackground(true);
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, Qt::white);
    content->setPalette(palette);
    setCentralWidget(content);
    // The sizes are those of the content area; the menu bar comes on top.
    content->setMinimumSize(465, 200);
    content->setMaximumSize(32000, 32000);
    setMaximumSize(32000, 32000);
    // The form must exist before any control is made, since place and moveControl both go through
    // it.
    form_ = new FormLayout(content, QSize(designWidth, designHeight));
    // The window has not been shown yet, so the menu bar's height is taken from its size hint.
    // With a hint of 22 px the window becomes 499 + 22 = 521 high, and the content keeps its 499.
    const int bar = menuBar() ? menuBar()->sizeHint().height() : 0;
    resize(designWidth, designHeight + bar);
}

void SectionWindow::CreateControls()
{
    _CreateControls0();
}

// Makes each control, then wires it, then opens the canvases. The vertical places of the section
// and the top row hold only until Event_Open, which hides the panes and bars and closes up the
// column; the horizontal places stay, because moveControl keeps x and width.
void SectionWindow::_CreateControls0()
{
    FormLayout& f = *form_;
    const int lt = LockLeft | LockTop;
    const int ltr = LockLeft | LockTop | LockRight;

    // Index 0 is the only one that polygonThing1() answers; any other gives null.
    polygonThing1_ = std::make_unique<PolygonThing1>(0);

    mySectionCanvas_ = new CrossSectionCanvas;
    mySectionCanvas_->setObjectName(QStringLiteral("mySectionCanvas"));
    mySectionCanvas_->setFocusPolicy(Qt::StrongFocus);
    f.place(mySectionCanvas_, 0, 226, 491, 236, LockLeft | LockRight | LockBottom);

    newPolyButton_ = new QPushButton(QStringLiteral("New"));
    newPolyButton_->setObjectName(QStringLiteral("NewPolyButton"));
    newPolyButton_->setFont(pixelFont(QStringLiteral("System"), 12));
    // A click toggles the checked state before clicked is emitted, so NewPolyButton_Action already
    // finds the new state.
    newPolyButton_->setCheckable(true);
    newPolyButton_->setFocusPolicy(Qt::NoFocus);
    newPolyButton_->setToolTip(
        QStringLiteral("Click to draw a new polygon. Double click or click on first point to end."));
    f.place(newPolyButton_, 100, 201, 60, 22, lt);

    // The position readout's timer: 150 ms, repeating from the start.
    xyTimer_ = new QTimer(this);
    xyTimer_->setObjectName(QStringLiteral("XYTimer"));
    xyTimer_->setInterval(150);
    xyTimer_->setSingleShot(false);

    infoText_ = f.place(makeSectionLabel(QStringLiteral("Position"), "InfoText"), 7, 480, 166, 20, LockLeft | LockBottom);

    myPlotCanvas_ = f.place(makePane("myPlotCanvas"), 0, 85, 488, 91, ltr);
    separator1_ = f.place(new SeparatorBar, 0, 193, 508, 7, ltr);
    separator1_->setObjectName(QStringLiteral("Separator1"));
    magCanvas_ = f.place(makePane("MagCanvas"), -1, 4, 488, 59, ltr);
    separator2_ = f.place(new SeparatorBar, 0, 69, 508, 7, ltr);
    separator2_->setObjectName(QStringLiteral("Separator2"));
    // The window tells its canvases of every change it makes to their points.
    for (SectionCanvas* c : {static_cast<SectionCanvas*>(mySectionCanvas_), myPlotCanvas_, magCanvas_}) {
        c->setSettings(settings_);
        c->reportSeriesChanges();
    }
    // Comes before connectControls, which installs event filters on the four fields made here.
    placeBoundControls();
    // Comes before the open() calls below, so that the handlers setting axis labels, titles and
    // colours are already connected when the canvases open.
    connectControls();

    // The controls' own Open events run before the window's.
    for (SectionCanvas* canvas : {static_cast<SectionCanvas*>(mySectionCanvas_), myPlotCanvas_, magCanvas_})
        canvas->open();
}

// Needs mySectionCanvas_ to be placed already, since the tab order ends there. Each field is
// placed before its label is fitted beside it, because the fitting works on the pair.
void SectionWindow::placeBoundControls()
{
    FormLayout& f = *form_;
    const int lt = LockLeft | LockTop;
    // "Left:" ends where its field begins (the two do not overlap).
    leftText_ = f.place(makeSectionLabel(QStringLiteral("Left:"), "LeftText"), 4, 201, 29, 20, lt);
    leftEF_ = f.place(makeField("LeftEF"), 33, 201, 60, 22, lt);
    rightText_ = f.place(makeSectionLabel(QStringLiteral("Right:"), "RightText"), 402, 202, 39, 20, LockTop | LockRight);
    bottomText_ = f.place(makeSectionLabel(QStringLiteral("Bottom (m):"), "BottomText"), 178, 475, 71, 19,
        LockLeft | LockBottom);
    rightEF_ = f.place(makeField("RightEF"), 442, 200, 61, 22, LockTop | LockRight);
    bottomEF_ = f.place(makeField("BottomEF", QStringLiteral("Depth below 0 to show")), 250, 475, 58, 22,
        LockLeft | LockBottom);
    topEF_ = f.place(makeField("TopEF",
                         QStringLiteral("Depth below 0 at top of section (negative numbers for above 0 line)")),
        248, 199, 60, 22, lt);
    topText_ = f.place(makeSectionLabel(QStringLiteral("Top:"), "TopText"), 203, 200, 33, 20, lt);
    // As placed, the label's box ends at 203 + 33 = 236, while its field starts at 248; aligning
    // the text right keeps it on the field's side.
    topText_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    showAllButton_ = new QPushButton(QStringLiteral("Show All"));
    showAllButton_->setObjectName(QStringLiteral("ShowAllButton"));
    showAllButton_->setAutoDefault(false);
    // No tab stop; a click still takes the focus, so a bound being typed is committed first.
    showAllButton_->setFocusPolicy(Qt::ClickFocus);
    showAllButton_->setToolTip(QStringLiteral(
        "Click to expand or narrow window bounds to see all measured points and all bodies."));
    f.place(showAllButton_, 408, 472, 80, 20, LockRight | LockBottom);

    // Each bound's label shows whole beside its field, the bottom's in either distance unit.
    fitLabelBesideField(f, leftText_, leftEF_, {leftText_->text()});
    fitLabelBesideField(f, topText_, topEF_, {topText_->text()});
    fitLabelBesideField(f, rightText_, rightEF_, {rightText_->text()});
    fitLabelBesideField(f, bottomText_, bottomEF_, {QStringLiteral("Bottom (m):"), QStringLiteral("Bottom (km):")});

    // Tab order: the four bound fields, then the section canvas.
    setTabOrder(leftEF_, topEF_);
    // Each call puts its second widget after its first, so the calls must run from the front of
    // the chain to its end.
    setTabOrder(topEF_, rightEF_);
    setTabOrder(rightEF_, bottomEF_);
    setTabOrder(bottomEF_, mySectionCanvas_);
}

// Two kinds of wiring meet here. Connections made with this as context are dropped by Qt when the
// window goes, but the plain function members (MouseDown, PlaceVertices, the bars' four, Resized)
// are not, so any added here must also be cleared in the destructor.
void SectionWindow::connectControls()
{
    connect(mySectionCanvas_, &SectionCanvas::Open, this, [this] { mySectionCanvas_Open(); });
    mySectionCanvas_->MouseDown = [this](int32_t x, int32_t y) { return mySectionCanvas_MouseDown(x, y); };
    mySectionCanvas_->PlaceVertices = [this](int32_t i, PolygonThing& p, OneBased<double>&& x, OneBased<double>&& y) {
        // Inside the lambda x and y are named, hence lvalues; without the second std::move they
        // would not bind to the handler's rvalue parameters.
        placeBodyVertices(i, p, std::move(x), std::move(y));
    };
    connect(mySectionCanvas_, &SectionCanvas::doneAddingPolygon, this, [this] { mySectionCanvas_doneAddingPolygon(); });
    connect(mySectionCanvas_, &SectionCanvas::droppedAddingPolygon, this, [this] { mySectionCanvas_droppedAddingPolygon(); });
    connect(mySectionCanvas_, &SectionCanvas::doneMovingPoint, this, [this](int32_t i) { mySectionCanvas_doneMovingPoint(i); });
    connect(newPolyButton_, &QPushButton::clicked, this, [this] { NewPolyButton_Action(); });
    connect(myPlotCanvas_, &SectionCanvas::Open, this, [this] { myPlotCanvas_Open(); });
    connect(magCanvas_, &SectionCanvas::Open, this, [this] { MagCanvas_Open(); });
    separator1_->MouseExit = [this] { Separator1_MouseExit(); };
    separator1_->MouseEnter = [this] { Separator1_MouseEnter(); };
    separator1_->MouseDrag = [this](int32_t x, int32_t y) { Separator1_MouseDrag(x, y); };
    separator1_->MouseDown = [this](int32_t x, int32_t y) { return Separator1_MouseDown(x, y); };
    separator2_->MouseExit = [this] { Separator2_MouseExit(); };
    separator2_->MouseEnter = [this] { Separator2_MouseEnter(); };
    separator2_->MouseDrag = [this](int32_t x, int32_t y) { Separator2_MouseDrag(x, y); };
    separator2_->MouseDown = [this](int32_t x, int32_t y) { return Separator2_MouseDown(x, y); };
    for (EditNumberField* field : {leftEF_, rightEF_, topEF_, bottomEF_})
        field->installEventFilter(this);
    connect(showAllButton_, &QPushButton::clicked, this, [this] { ShowAllButton_Action(); });
    connect(xyTimer_, &QTimer::timeout, this, [this] { XYTimer_Action(); });
    // Entering and leaving the section switch the readout's timer.
    mySectionCanvas_->installEventFilter(this);
    // Without tracking, Qt sends mouse moves only while a button is held down, and the readout has
    // to follow a free pointer.
    mySectionCanvas_->setMouseTracking(true);
    // The pointer is asked for at the tick rather than taken from a mouse event, and mapped to
    // canvas pixels, which is what XData and YData are given.
    pointerPosition = [this] { return mySectionCanvas_->mapFromGlobal(QCursor::pos()); };
    // It runs even before the pointer first enters; until the canvas flags a changed position,
    // XYTimer_Action returns at once.
    xyTimer_->start();
    // Set last, when all the controls that fitColumn reads and moves exist.
    form_->Resized = [this] { Event_Resized(); };
}

void SectionWindow::mySectionCanvas_Open()
{
    mySectionCanvas_->ShowAxisLabels = true;
}

// Taking the focus lets the arrow keys reach the bodies, and takes it from a bound field in which
// a value is being typed.
bool SectionWindow::mySectionCanvas_MouseDown(int32_t, int32_t)
{
    mySectionCanvas_->setFocus(Qt::MouseFocusReason);
    return false;
}

void SectionWindow::myPlotCanvas_Open()
{
    myPlotCanvas_->ShowAxisLabels = true;
    myPlotCanvas_->Graph_Title = QStringLiteral("Gravity Profile");
}

void SectionWindow::MagCanvas_Open()
{
    magCanvas_->ShowAxisLabels = true;
    // Event_Open reads this colour for the pane's key, so it has to be set by then.
    magCanvas_->ColorVis = QColor(0xFF, 0x70, 0x70);
    magCanvas_->Graph_Title = QStringLiteral("Magnetic Profile");
}

bool SectionWindow::Event_KeyDown(const QString&)
{
    return false;
}

// Opens with the section alone; adjustPlotPanel shows the panes and bars later, when their station
// sets are shown in a window.
void SectionWindow::Event_Open()
{
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (QWidget* w : {static_cast<QWidget*>(magCanvas_), static_cast<QWidget*>(myPlotCanvas_),
             static_cast<QWidget*>(separator1_), static_cast<QWidget*>(separator2_)})
        w->hide();
    const int32_t n = newPolyButton_->height();
    // With a button and a bottom field 22 px high and 499 px of content, the section starts at 28
    // and is 499 - 22 - 6 - 22 = 449 high, so it ends at 477, the bottom field's height above the
    // content's edge.
    moveControl(mySectionCanvas_, n + 6, contentHeight() - bottomEF_->height() - 6 - n);
    mySectionCanvas_->Lines = false;
    mySectionCanvas_->Point = true;
    moveTop(newPolyButton_, 3);
    // Follows the button's move, because the row copies the button's top.
    alignTopRow({leftEF_, leftText_, rightEF_, rightText_, topEF_, topText_});
    // The section ends where the bottom row begins.
    keepColumn();
    // The gap is what the lines above left between button and section: 28 - 3 - 22 = 3 px with a
    // 22 px button. keepColumn has to run first, as fitColumn starts from the kept column and
    // height.
    fitColumn(mySectionCanvas_->y() - newPolyButton_->y() - n);

    // The keys take the colours the canvases have at this moment, after their Open handlers have
    // run.
    magCanvas_->addKey(3, "Calculated Magn.", toColor(magCanvas_->ColorSel));
    magCanvas_->addKey(5, "Observed", toColor(magCanvas_->ColorVis));
    myPlotCanvas_->addKey(3, "Calculated Gravity", toColor(myPlotCanvas_->ColorSel));
    myPlotCanvas_->addKey(5, "Observed", toColor(myPlotCanvas_->ColorVis));
    // The window opens with the keys on the section (the arrow keys nudge, Edit > Copy takes
    // the picture), not in the first bound field.
    mySectionCanvas_->setFocus(Qt::OtherFocusReason);
}

// The section starts 1 px below the top row and ends where the bottom row begins;
// a lower window takes the room from the panes, in proportion, before the section.
void SectionWindow::Event_Resized()
{
    // The start is the kept column, not the one on screen, and the result is not kept. A drag of
    // the window's edge sends many resizes, and their rounding therefore does not add up.
    fitColumn(1);
}

int32_t SectionWindow::contentHeight() const
{
    // Zero until Layout has set the central widget.
    return centralWidget() ? centralWidget()->height() : 0;
}

// Changes only top and height; x and width stay as they are now. The move goes through the form
// instead of setGeometry, so that the form's next layout starts from the new place.
void SectionWindow::moveControl(QWidget* control, int32_t top, int32_t height)
{
    const QRect r = control->geometry();
    form_->move(control, QRect(r.x(), top, r.width(), height));
}

void SectionWindow::moveTop(QWidget* control, int32_t top)
{
    moveControl(control, top, control->height());
}

// The button must be moved first, since its top is the one copied. This also levels the design's
// slightly different tops, which run from 199 to 202.
void SectionWindow::alignTopRow(std::initializer_list<QWidget*> order)
{
    for (QWidget* w : order)
        moveTop(w, newPolyButton_->y());
}

// Serves the section canvas and the four bound fields. A filter runs before the watched control
// handles the event, and the base class's answer is returned in each case, so taking a bound does
// not itself hold the event back from its field.
bool SectionWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mySectionCanvas_) {
        if (event->type() == QEvent::Enter)
            mySectionCanvas_MouseEnter();
        else if (event->type() == QEvent::Leave)
            mySectionCanvas_MouseExit();
        return BaseWindow::eventFilter(watched, event);
    }
    if (commitsFieldText(*event)) {
        // Qt does not support exceptions passing through its event delivery, so none may leave
        // this filter.
        try {
            if (watched == leftEF_)
                LeftEF_LostFocus();
            else if (watched == rightEF_)
                RightEF_LostFocus();
            else if (watched == topEF_)
                TopEF_LostFocus();
            else if (watched == bottomEF_)
                BottomEF_LostFocus();
        } catch (...) {
            // A bound that could not be shown leaves the section as it was.
        }
    }
    return BaseWindow::eventFilter(watched, event);
}

// Does the work of closing and lets it go on: false means not cancelled. The destructor unlinks
// the window again, so unlinkWindow has to accept one that is already unlinked.
bool SectionWindow::Event_CancelClose(bool)
{
    ModelTable* m = myModelWindow;
    if (!m)
        return false;
    m->unlinkWindow(this);
    m->keepFrame(ModelTable::OtherWindow::Section, top(), left(), height(), width());
    return false;
}

void SectionWindow::Event_Close()
{
    if (ModelTable* m = myModelWindow)
        m->checkClosedWindows(this);
}

// The order matters: pending edits are committed while the window is still linked to its model,
// then the link is dropped and the frame kept, and only an accepted close is reported to the model
// window. Qt deletes the window after this returns, so Event_Close may still use it.
void SectionWindow::closeEvent(QCloseEvent* event)
{
    commitPendingEdits(this);
    if (Event_CancelClose(false)) {
        event->ignore();
        return;
    }
    event->accept();
    Event_Close();
}

// Must run before the model window first asks for a section window through this hook. The returned
// pointer does not pass ownership: the window deletes itself when closed.
void installSectionWindowMaker()
{
    neighbours().newSectionWindow = [](ModelTable& model) -> SectionWindowLink* {
        auto* window = new SectionWindow(model);
        window->show();
        return window;
    };
}

} // namespace veltrano
