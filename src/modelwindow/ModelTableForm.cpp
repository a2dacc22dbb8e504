// The model window's form: window settings, controls at their places, and the wiring of their events.
#include "modelwindow/ModelTable.h"

#include "common/Settings.h"
#include "common/Menus.h"
#include "platform/EditNumberField.h"
#include "platform/EditableList.h"
#include "platform/FormLayout.h"
#include "platform/PainterGraphics.h"
#include "platform/PendingEdits.h"
#include "platform/UnixButton.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>

#include <algorithm>
#include <initializer_list>

namespace veltrano {

namespace {

// Builds the model window and joins its controls to their handlers. The constructor sets up the
// window and form_, then creates the controls at places measured on a 522 by 449 content area,
// gives them fonts, headings and tab order, wires them, and sets up the list columns. List events
// arrive as signals or assigned callbacks, the edit fields' commits through eventFilter, and
// button clicks through connections to the window itself. The list signals hang on listEvents_,
// and the destructor takes off the callbacks and event filters, because the controls are deleted
// after the window's own members.
constexpr int designWidth = 522;
constexpr int designHeight = 449;

QLabel* makeLabel(const QString& text, const char* name, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setStyleSheet(QStringLiteral("color: black"));
    return label;
}

// Field has to be QLineEdit or a class derived from it, since the connection below uses
// QLineEdit's signal and cursor. The field is also the connection's context object, so the
// connection ends with it.
template <class Field>
Field* makeField(const char* name)
{
    auto* field = new Field;
    field->setObjectName(QLatin1String(name));
    field->setFrame(true);
    field->setStyleSheet(QStringLiteral("color: black; background: white"));
    // A value put in from outside (a file, the preferences, a commit) shows from its first
    // character; while the user types, the cursor stays where the typing is.
    QObject::connect(field, &QLineEdit::textChanged, field, [field] {
        if (!field->hasFocus())
            field->setCursorPosition(0);
    });
    return field;
}

// Where a label that a field overlaps on its right stands: its place on the form while its
// text fits left of the field, else widened to the left until it does.
void keepLabelWhole(FormLayout& form, QLabel* label, const QWidget* field)
{
    // The form's own place, as distances from the field's left edge (both keep the same locks).
    if (!label->property("formLeft").isValid()) {
        // Recorded on the first call only, while the label still stands where the form put it;
        // measuring again after a move would take the widened place for the form's own. For
        // Latitude (label at 9, width 68, field at 73) the values are 64 and 68.
        label->setProperty("formLeft", field->x() - label->x());
        label->setProperty("formWidth", label->width());
    }
    const int formLeft = label->property("formLeft").toInt();
    const int formWidth = label->property("formWidth").toInt();
    const int needed = label->fontMetrics().horizontalAdvance(label->text()) + 2;
    const int fieldLeft = field->x();
    // With Declination's label at 357 and its field at 434, formLeft is 77: a text needing 70
    // pixels stays at 357, one needing 90 starts at 344. The lower bound of 0 keeps the label from
    // starting outside the content area.
    const int left = needed <= formLeft ? fieldLeft - formLeft : std::max(0, fieldLeft - needed);
    // The right end stays where the form has it, even under the field: for Declination 434 - 77 +
    // 89 = 446. Only the left end moves.
    const int right = fieldLeft - formLeft + formWidth;
    const QRect place(left, label->y(), right - left, label->height());
    if (label->geometry() != place)
        form.move(label, place);
}

EditableList* makeList(const char* name, const QString& helpTag)
{
    auto* list = new EditableList;
    list->setObjectName(QLatin1String(name));
    // As rich text, so that the tip wraps to a readable width instead of running across the screen.
    list->setToolTip(QStringLiteral("<p>") + helpTag.toHtmlEscaped() + QStringLiteral("</p>"));
    list->setHasHeading(true);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setDragEnabled(false);
    return list;
}

} // namespace

ModelTable::ModelTable() : BaseWindow(&Menu::instance()), settings_(sharedSettings())
{
    // Layout makes form_, which CreateControls dereferences, so it comes first. The listeners are
    // added last, so that a notice from the document or the settings finds the controls in place.
    Layout();
    CreateControls();
    AddMenuHandlers();
    doc_.addListener(this);
    settings_.addListener(this);
}

ModelTable::~ModelTable()
{
    // The controls outlive this object's own members for a moment: their hooks
    // must not reach it any more (their events go with listEvents_).
    for (EditableList* list : {listBox1_, geometryListBox_})
        list->clearHandlers();
    // eventFilter compares against the field pointers and calls this class's handlers, so no field
    // event may reach it once this destructor has finished.
    for (QWidget* field : std::initializer_list<QWidget*>{editLatitude_, editFieldInten_, editAzimuth_, editDeclination_})
        field->removeEventFilter(this);
}

void ModelTable::Layout()
{
    setObjectName(QStringLiteral("ModelTable"));
    // An accepted close deletes the window, so it has to be created with new, and code that goes
    // on after close() must check that the window still exists.
    setAttribute(Qt::WA_DeleteOnClose);
    // "[*]" carries the window-modified mark; the title shows as "Model Table".
    setWindowTitle(QStringLiteral("Model Table[*]"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
        | Qt::WindowMinimizeButtonHint);
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("ModelTableContent"));
    setCentralWidget(content);
    // The sizes are those of the content area; the menu bar comes on top.
    content->setMinimumSize(minWidth, minHeight);
    content->setMaximumSize(32000, 32000);
    setMaximumSize(32000, 32000);
    // Must exist before a control is placed: the coordinates in _CreateControls0 are relative to
    // this design size.
    form_ = new FormLayout(content, QSize(designWidth, designHeight));
    // The bar has not been laid out yet, so its size hint stands in for its height. A bar of 22
    // pixels gives a window 471 high and leaves the content its 449.
    const int bar = menuBar() ? menuBar()->sizeHint().height() : 0;
    resize(designWidth, designHeight + bar);
}

void ModelTable::CreateControls()
{
    _CreateControls0();
}

// Widths are measured with each label's current font and text, so this has to run after the fonts
// are set and again when a label's text changes. The field intensity label is left out because it
// ends at 427, clear of its field at 434.
void ModelTable::keepFieldLabelsWhole()
{
    keepLabelWhole(*form_, latitudeText_, editLatitude_);
    keepLabelWhole(*form_, azimuthText_, editAzimuth_);
    keepLabelWhole(*form_, declinationText_, editDeclination_);
}

void ModelTable::_CreateControls0()
{
    FormLayout& f = *form_;
    // Controls with lt keep their distance from the left and top edges, those with tr from the top
    // and right. Both lists are locked left and right and so take up extra width; only the vertex
    // list is also locked at the bottom and takes up extra height.
    const int lt = LockLeft | LockTop;
    const int tr = LockTop | LockRight;

    latitudeText_ = f.place(makeLabel(QStringLiteral("Latitude:"), "LatitudeText"), 9, 8, 68, 20, lt);
    // Latitude and declination, label and field alike, start hidden. They are still placed, wired
    // and given a tab position, so showing them later needs no further setup.
    latitudeText_->hide();
    editLatitude_ = f.place(makeField<EditNumberField>("EditLatitude"), 73, 7, 80, 22, lt);
    editLatitude_->hide();
    editFieldInten_ = f.place(makeField<QLineEdit>("EditFieldInten"), 434, 7, 80, 22, tr);
    editAzimuth_ = f.place(makeField<EditNumberField>("EditAzimuth"), 106, 35, 80, 22, lt);
    declinationText_ = f.place(makeLabel(QStringLiteral("Declination:"), "DeclinationText"), 357, 34, 89, 20, tr);
    declinationText_->hide();
    editDeclination_ = f.place(makeField<EditNumberField>("EditDeclination"), 434, 33, 80, 22, tr);
    editDeclination_->hide();
    azimuthText_ = f.place(makeLabel(QStringLiteral("Profile Azimuth:"), "AzimuthText"), 9, 37, 100, 20, lt);
    listBox1_ = f.place(makeList("ListBox1",
                            QStringLiteral("Body name, density, and susceptibility can be entered by clicking.  "
                                           "Selecting a body shows its vertices in the bottom panel. Italics and pink "
                                           "background indicates a body is above some data points.")),
        9, 67, 498, 131, lt | LockRight);
    addBodyButton_ = f.place(new UnixButton(QStringLiteral("Add Body")), 20, 210, 107, 20, lt);
    addBodyButton_->setObjectName(QStringLiteral("AddBodyButton"));
    deleteBodyButton_ = f.place(new UnixButton(QStringLiteral("Delete Body")), 143, 210, 137, 20, lt);
    deleteBodyButton_->setObjectName(QStringLiteral("DeleteBodyButton"));
    // There is no body to delete yet; addBodyBasic enables the button when it adds one.
    deleteBodyButton_->setEnabled(false);
    geometryListBox_ = f.place(makeList("GeometryListBox",
                                   QStringLiteral("Vertices of the currently selected body (top panel).")),
        9, 242, 498, 187, lt | LockRight | LockBottom);
    fieldIntenText_ = f.place(makeLabel(QStringLiteral("Field Intensity (nT):"), "FieldIntenText", Qt::AlignRight),
        292, 8, 135, 21, tr);
    // Goes first so that the lists have their headings before GeometryListBox_Open loops over the
    // columns.
    prepareControls();
    connectControls();
    // The lists open with the form.
    ListBox1_Open();
    GeometryListBox_Open();
}

void ModelTable::prepareControls()
{
    const QFont font = pixelFont(QStringLiteral("System"), 12);
    for (QWidget* control : std::initializer_list<QWidget*>{latitudeText_, editLatitude_, editFieldInten_,
             editAzimuth_, declinationText_, editDeclination_, azimuthText_, listBox1_, addBodyButton_,
             deleteBodyButton_, geometryListBox_, fieldIntenText_})
        control->setFont(font);

    // Columns are addressed by number elsewhere: ListBox1_Open sets types for 1 to 6, and
    // addBodyBasic fills 0 to 6 in this order. A change of order here has to be made there too.
    listBox1_->setHeadings({QStringLiteral("ID"), QStringLiteral("Body"), QStringLiteral("Density (g/cc)"),
        QStringLiteral("Suscept. (cgs)"), QStringLiteral("Rem. Inten. (emu/cc)"), QStringLiteral("Rem. Decl."),
        QStringLiteral("Rem. Incl."), QStringLiteral("Color")});
    // The ID column gets a width of 0, which keeps it out of sight although its cells are filled.
    listBox1_->setColumnWidths(QStringLiteral("0,"));
    geometryListBox_->setHeadings(
        {QStringLiteral("Vertex X (m)"), QStringLiteral("Vertex depth (m)"), QStringLiteral("Segment dip (°)")});

    // The buttons act on the list that had the focus last: a click leaves the focus
    // there and commits its open edit first. Tab still reaches them.
    for (UnixButton* button : {addBodyButton_, deleteBodyButton_}) {
        button->setAutoDefault(false);
        button->setDefault(false);
        prepareListButton(button);
        // Set after prepareListButton so that this policy is the one that holds: Tab gives the
        // button the focus, a click does not.
        button->setFocusPolicy(Qt::TabFocus);
    }
    for (QLabel* label : {latitudeText_, declinationText_, azimuthText_, fieldIntenText_})
        label->setFocusPolicy(Qt::NoFocus);
    // Needs the font set above, because the label widths come from its metrics.
    keepFieldLabelsWhole();
    // Each call puts its second widget after its first, so the pairs must follow the chain from
    // front to back.
    setTabOrder(editLatitude_, editFieldInten_);
    setTabOrder(editFieldInten_, editAzimuth_);
    setTabOrder(editAzimuth_, editDeclination_);
    setTabOrder(editDeclination_, listBox1_);
    setTabOrder(listBox1_, addBodyButton_);
    setTabOrder(addBodyButton_, deleteBodyButton_);
    setTabOrder(deleteBodyButton_, geometryListBox_);
}

void ModelTable::connectControls()
{
    // The fields' LostFocus events come through eventFilter.
    for (QWidget* field : std::initializer_list<QWidget*>{editLatitude_, editFieldInten_, editAzimuth_, editDeclination_})
        field->installEventFilter(this);

    EditableList* bodiesList = listBox1_;
    // As the connections' context, listEvents_ cuts them when it is destroyed with the other
    // members. With this as context they would last until the QObject base is destroyed, after the
    // lists are deleted, and a late focus signal could call a handler on a window already taken
    // apart.
    QObject* events = &listEvents_;
    connect(bodiesList, &EditableList::LostFocus, events, [this] { ListBox1_LostFocus(); });
    // The list needs an answer from this handler, so it is an assigned callback that returns a
    // value and not a signal connection. It captures this, which is why the destructor clears it.
    bodiesList->CellClick = [this](int row, int column, int x, int y) { return ListBox1_CellClick(row, column, x, y); };
    bodiesList->CellBackgroundPaint = [this](QPainter& painter, int row, int column, const QSize& size) {
        // Wraps the painter for this one call, with the cell's size as the drawing area; it must
        // not be kept afterwards.
        PainterGraphics g(painter, size.width(), size.height());
        return ListBox1_CellBackgroundPaint(g, row, column);
    };
    connect(bodiesList, &EditableList::CellLostFocus, events, [this](int row, int column) { ListBox1_CellLostFocus(row, column); });
    connect(bodiesList, &EditableList::GotFocus, events, [this] { ListBox1_GotFocus(); });
    connect(bodiesList, &EditableList::CellGotFocus, events, [this](int row, int column) { ListBox1_CellGotFocus(row, column); });
    connect(bodiesList, &EditableList::CellAction, events, [this](int row, int column) { ListBox1_CellAction(row, column); });
    bodiesList->CellKeyDown = [this](int row, int column, const ListKey& key) {
        return ListBox1_CellKeyDown(row, column, key);
    };
    connect(bodiesList, &EditableList::Change, events, [this] { ListBox1_Change(); });

    EditableList* vertexList = geometryListBox_;
    vertexList->CellKeyDown = [this](int row, int column, const ListKey& key) {
        return GeometryListBox_CellKeyDown(row, column, key);
    };
    connect(vertexList, &EditableList::CellLostFocus, events, [this](int row, int column) { GeometryListBox_CellLostFocus(row, column); });
    connect(vertexList, &EditableList::GotFocus, events, [this] { GeometryListBox_GotFocus(); });
    vertexList->CompareRows = [this](int row1, int row2, int column, int& result) {
        return GeometryListBox_CompareRows(row1, row2, column, result);
    };

    connect(addBodyButton_, &QPushButton::clicked, this, [this] { AddBodyButton_Action(); });
    connect(deleteBodyButton_, &QPushButton::clicked, this, [this] { DeleteBodyButton_Action(); });
}

bool ModelTable::eventFilter(QObject* watched, QEvent* event)
{
    // The handler runs before the field itself sees the event. Other events, and other watched
    // objects, fall through to the base class.
    if (commitsFieldText(*event)) {
        if (watched == editLatitude_)
            EditLatitude_LostFocus();
        else if (watched == editFieldInten_)
            EditFieldInten_LostFocus();
        else if (watched == editAzimuth_)
            EditAzimuth_LostFocus();
        else if (watched == editDeclination_)
            EditDeclination_LostFocus();
    }
    // The event is passed on even after a commit, so the field still does its own focus handling.
    return BaseWindow::eventFilter(watched, event);
}

void ModelTable::ListBox1_Open()
{
    for (int column = 1; column <= 6; ++column)
        listBox1_->setColumnType(column, EditableList::Type::Editable);
    // Column 1 is left out because it holds the body's name, which is text.
    for (int column = 2; column <= 6; ++column)
        listBox1_->setColumnHoldsNumbers(column, true);
    // A callback and not a fixed number, so the list gets the current setting each time it asks.
    listBox1_->NumberDigits = [this] { return settings().significantDigits; };
    for (int column = 0; column <= 2; ++column)
        listBox1_->setColumnSortDirection(column, EditableList::SortDirection::None);
}

void ModelTable::GeometryListBox_Open()
{
    for (int column = 0; column < geometryListBox_->ColumnCount(); ++column)
        geometryListBox_->setColumnSortDirection(column, EditableList::SortDirection::None);
    for (int column = 0; column <= 1; ++column) {
        geometryListBox_->setColumnType(column, EditableList::Type::Editable);
        geometryListBox_->setColumnAlignment(column, EditableList::Alignment::Decimal);
        geometryListBox_->setColumnAlignmentOffset(column, -50);
    }
    // The dip is computed from the vertices in showBodyVertices, so it is not open to editing.
    geometryListBox_->setColumnType(2, EditableList::Type::Normal);
    geometryListBox_->NumberDigits = [this] { return settings().significantDigits; };
}

} // namespace veltrano
