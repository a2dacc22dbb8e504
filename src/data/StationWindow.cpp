// The station window's controls and their wiring, its links to the model window, closing and the cell texts.
#include "data/StationWindow.h"

#include "data/StationCells.h"

#include "common/Menus.h"
#include "common/Settings.h"
#include "platform/EditNumberField.h"
#include "platform/UnixButton.h"
#include "common/WindowHelpers.h"
#include "data/StationMisfit.h"
#include "modelwindow/ModelTable.h"
#include "platform/EditableList.h"
#include "platform/FormLayout.h"
#include "platform/ListCell.h"
#include "platform/LongWork.h"
#include "platform/PendingEdits.h"
#include "platform/Quit.h"

#include "model/NumberText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>

namespace veltrano {

namespace {

QLabel* makeLabel(const QString& text, const char* name)
{
    auto* label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setStyleSheet(QStringLiteral("color: black"));
    label->setFocusPolicy(Qt::NoFocus);
    // It fills its background with the window's colour itself: a new text (the misfit's)
    // repaints the label alone, not the window under it.
    label->setAutoFillBackground(true);
    return label;
}

EditNumberField* makeField(const char* name)
{
    auto* field = new EditNumberField;
    field->setObjectName(QLatin1String(name));
    field->setFrame(true);
    field->setStyleSheet(QStringLiteral("color: black; background: white"));
    return field;
}

} // namespace

StationWindow::StationCells::StationCells(std::shared_ptr<const WindowToken> token) : token_(std::move(token)) {}

StationWindow::StationCells::StationCells(std::shared_ptr<const WindowToken> token, Shown shown)
    : token_(std::move(token)), shown_(std::move(shown))
{
}

std::optional<double> StationWindow::StationCells::value(int32_t k) const
{
    const StationWindow* window = token_->window;
    if (!window || k < 1 || k > window->stations().ubound())
        return std::nullopt;
    if (!shown_)
        return k;
    try {
        return shown_(k);
    } catch (...) {
        return std::nullopt;
    }
}

QString StationWindow::StationCells::cellText(int32_t k) const
{
    const std::optional<double> v = value(k);
    if (!v)
        return {};
    return shown_ ? token_->window->cellText(v) : QString::number(k);
}

std::shared_ptr<const CellSource> StationWindow::cellsFrom(const std::function<std::optional<double>(int32_t k)>& shown) const
{
    return std::make_shared<StationCells>(token_, shown);
}

StationWindow::StationWindow(const QString& objectName, const QString& title)
    : BaseWindow(&MenuData::instance())
    , token_(std::make_shared<WindowToken>(WindowToken{this}))
    , idCells_(std::make_shared<StationCells>(token_))
    , xCells_(cellsFrom([this](int32_t k) { return xShown(k); }))
    , zCells_(cellsFrom([this](int32_t k) { return zShown(k); }))
    , observedCells_(cellsFrom([this](int32_t k) { return observedShown(k); }))
    , errorCells_(cellsFrom([this](int32_t k) { return errorShown(k); }))
    , calculatedCells_(cellsFrom([this](int32_t k) { return calculatedShown(k); }))
{
    setObjectName(objectName);
    setAttribute(Qt::WA_DeleteOnClose);
    // "[*]" carries the window-modified mark.
    setWindowTitle(title + QStringLiteral("[*]"));
}

StationWindow::~StationWindow()
{
    token_->window = nullptr;
    // The controls outlive this object's own members for a moment: their hooks
    // must not reach it any more (the list's events go with listEvents_).
    if (dataListBox_)
        dataListBox_->clearHandlers();
    for (EditNumberField* field : {editNumMeasurements_, dcOffsetEF_})
        if (field) {
            field->KeyDown = nullptr;
            field->removeEventFilter(this);
        }
    // The focus moves as they go.
    if (focusFollowed_)
        disconnect(focusFollowed_, nullptr, this, nullptr);
}

void StationWindow::layoutContent(const QString& contentName)
{
    const QSize design(450, 387);
    auto* content = new QWidget(this);
    content->setObjectName(contentName);
    setCentralWidget(content);
    content->setMinimumSize(64, 64);
    content->setMaximumSize(32000, 32000);
    setMaximumSize(32000, 32000);
    form_ = new FormLayout(content, design);
    const int bar = menuBar() ? menuBar()->sizeHint().height() : 0;
    resize(design.width(), design.height() + bar);
}

void StationWindow::makeControls()
{
    dataListBox_ = new EditableList;
    dataListBox_->setObjectName(QStringLiteral("DataListBox"));
    dataListBox_->setHasHeading(true);
    dataListBox_->setHeadings({QStringLiteral("ID"), QStringLiteral("X (m)"), QStringLiteral("Z (m)"),
        QStringLiteral("Observed"), QStringLiteral("Calculated")});
    dataListBox_->setSelectionMode(QAbstractItemView::SingleSelection);
    dataListBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dataListBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dataListBox_->setDragEnabled(false);
    rmsText_ = makeLabel(QStringLiteral("RMS Misfit:"), "RMSText");
    staticText1_ = makeLabel(QStringLiteral("Number of measurements:"), "StaticText1");
    editNumMeasurements_ = makeField("EditNumMeasurements");
    staticText2_ = makeLabel(QStringLiteral("Add to calculated:"), "StaticText2");
    dcOffsetEF_ = makeField("DCOffsetEF");
    calcOffsetButton_ = new UnixButton(QStringLiteral("Use Mean Offset"));
    calcOffsetButton_->setObjectName(QStringLiteral("CalcOffsetButton"));
    calcOffsetButton_->setAutoDefault(false);
    calcOffsetButton_->setDefault(false);

    const QFont font = pixelFont(QStringLiteral("System"), 12);
    for (QWidget* control : std::initializer_list<QWidget*>{dataListBox_, rmsText_, staticText1_,
             editNumMeasurements_, staticText2_, dcOffsetEF_, calcOffsetButton_})
        control->setFont(font);
    // Every column sorts by its numbers when its heading is clicked.
    for (int column = 0; column < 6; ++column)
        dataListBox_->setColumnSortDirection(column, EditableList::SortDirection::Ascending);

    EditableList* list = dataListBox_;
    list->NumberDigits = [this] { return settings_ ? settings_->significantDigits : 0; };
    connect(list, &EditableList::CellLostFocus, &listEvents_,
        [this](int row, int column) { guard([&] { DataListBox_CellLostFocus(row, column); }); });
    list->CompareRows = [this](int row1, int row2, int column, int& result) {
        return DataListBox_CompareRows(row1, row2, column, result);
    };
    // The numbers that comparison compares, for every row at once.
    list->sortNumbers = [this](int column, std::vector<double>& numbers) {
        bool given = false;
        guard(
            [&] {
                numbers = cellNumbers(column);
                given = true;
            },
            Handles::Reading);
        return given;
    };
    list->CellKeyDown = [this](int row, int column, const ListKey& key) {
        bool consumed = false;
        guard([&] { consumed = DataListBox_CellKeyDown(row, column, key); }, Handles::Reading);
        return consumed;
    };
    list->KeyDown = [this](const ListKey& key) { return DataListBox_KeyDown(key); };
    connect(list, &EditableList::Change, &listEvents_, [this] { DataListBox_Change(); });
    editNumMeasurements_->KeyDown = [this](const QString& key) {
        bool consumed = false;
        guard([&] { consumed = EditNumMeasurements_KeyDown(key); });
        return consumed;
    };
    // The fields' LostFocus events come through eventFilter, and so does a new width of the misfit.
    editNumMeasurements_->installEventFilter(this);
    dcOffsetEF_->installEventFilter(this);
    rmsText_->installEventFilter(this);
    connect(calcOffsetButton_, &QPushButton::clicked, this, [this] { guard([this] { CalcOffsetButton_Action(); }); });
}

void StationWindow::fitFieldLabels()
{
    fitLabelBesideField(*form_, staticText1_, editNumMeasurements_, {staticText1_->text()});
    fitLabelBesideField(*form_, staticText2_, dcOffsetEF_, {staticText2_->text()});
}

QSize StationWindow::misfitLeastSize(std::initializer_list<const char*> units) const
{
    const QLabel& label = *rmsText_;
    const QFontMetrics metrics(label.font());
    const QSize frame = label.size() - label.contentsRect().size();
    // As wide as a text shows in the label, and as wide as writeMisfit measures it.
    const auto widthOf = [&metrics](const std::string& text, bool spaced) {
        const QString shown = QString::fromStdString(text);
        const int inLabel = metrics.size(0, shown).width();
        return spaced ? std::max(inLabel, metrics.horizontalAdvance(shown + QLatin1Char(' '))) : inLabel;
    };
    int width = std::max(widthOf(label.text().toStdString(), false), widthOf(misfitLine().toStdString(), false));
    const auto noRoom = [](const std::string&) { return false; };
    for (const char* unit : units) {
        for (const std::optional<double> rms :
            {std::optional<double>(), std::optional<double>(std::numeric_limits<double>::infinity())})
            width = std::max(width, widthOf(misfitText(rms, unit, noRoom), false));
        // The number at one digit, its exponent as long as it comes, with the space after it
        // that writeMisfit leaves.
        for (const double rms : {std::numeric_limits<double>::max(), 8.5e307, 8.5e37, 8.5e-40, 1.4e-45})
            width = std::max(width, widthOf(misfitText(rms, unit, noRoom), true));
    }
    return QSize(width, metrics.height()) + frame;
}

void StationWindow::keepLeastSize(std::initializer_list<const char*> units)
{
    const QSize misfit = misfitLeastSize(units);
    const QSize least = form_->leastSize(
        [this, misfit](const QWidget& control) { return &control == rmsText_ ? misfit : wholeSize(control); });
    form_->container()->setMinimumSize(least);
}

void StationWindow::orderTabs()
{
    setTabOrder(dataListBox_, editNumMeasurements_);
    setTabOrder(editNumMeasurements_, dcOffsetEF_);
    setTabOrder(dcOffsetEF_, calcOffsetButton_);
}

void StationWindow::showMisfit(std::optional<double> rms, const char* unit, bool observed)
{
    misfit_ = Misfit{rms, unit, observed};
    writeMisfit();
}

void StationWindow::writeMisfit()
{
    if (!misfit_)
        return;
    QLabel& label = *rmsText_;
    const QFontMetrics metrics(label.font());
    // The text and a space after it, so that it stays apart from what follows the label.
    const int room = label.contentsRect().width();
    const std::string text = misfitText(
        misfit_->rms, misfit_->unit,
        [&](const std::string& t) { return metrics.horizontalAdvance(QString::fromStdString(t + ' ')) <= room; },
        misfit_->observed);
    label.setText(QString::fromStdString(text));
}

QString StationWindow::misfitLine() const
{
    if (!misfit_)
        return rmsText_->text();
    return QString::fromStdString(
        misfitText(misfit_->rms, misfit_->unit, [](const std::string&) { return true; }, misfit_->observed));
}

bool StationWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == rmsText_ && event->type() == QEvent::Resize)
        writeMisfit();
    if (commitsFieldText(*event)) {
        if (watched == editNumMeasurements_)
            guard([this] { EditNumMeasurements_LostFocus(); });
        else if (watched == dcOffsetEF_)
            guard([this] { DCOffsetEF_LostFocus(); });
    }
    return BaseWindow::eventFilter(watched, event);
}

void StationWindow::Event_Open()
{
    numMeasurements = 11;
    {
        Raised showing(loading);
        EditNumMeasurements()->setText(QString::number(numMeasurements));
    }
    stations().setDCOffset(0);
    showOffset(QStringLiteral("0.0"));
    stations().markSaved();
}

bool StationWindow::start(ModelTable* mt)
{
    if (!mt)
        return false;
    myModelTable = mt;
    settings_ = &mt->settings();
    // It shows the digits and the error column as they are chosen from now on.
    settings_->addListener(this);
    // What the stations show is told once, when the rows stand.
    const ModelDocument::Edit edit(mt->document());
    bindStations(mt->document());
    // The document recomputes its stations of this kind through the window's loop.
    mt->document().setStationLoop(stations().kind(), this);
    {
        Raised placing(loading);
        fitRows(numMeasurements);
        setEditableColumns(settings().useErrorBars);
        // Shown from here on, before the stations are computed: a start cut short by a Cancel
        // closes the window, and its close tells the views that it shows them no more.
        tellShown();
        placeAndComputeRows();
    }
    return true;
}

void StationWindow::tellShown(bool shown)
{
    stations().setShown({shown, cellsComponent(), revTimeColumn == 5});
}

void StationWindow::showStationChange(StationChange what)
{
    if (what != StationChange::Observed)
        rewriteCalculated();
    updateRMS();
}

void StationWindow::showSavedState()
{
    Utilities::SetWindowModified(this, stations().changed());
}

bool StationWindow::Event_CancelClose(bool appQuitting)
{
    // A quit asked every window before closing any: this one has answered.
    if (appQuitting && quitQuestionsAnswered())
        return false;
    return !mayLoseStations(
        QStringLiteral("before closing?"), appQuitting ? QStringLiteral("Cancel Quit") : QStringLiteral("&Cancel"));
}

void StationWindow::closeEvent(QCloseEvent* event)
{
    commitPendingEdits(this);
    commitFields();
    bool keepOpen = false;
    guard([&] { keepOpen = Event_CancelClose(quitting()); });
    if (keepOpen) {
        event->ignore();
        return;
    }
    guard([this] { Event_Close(); });
    event->accept();
}

void StationWindow::showEvent(QShowEvent* event)
{
    BaseWindow::showEvent(event);
    if (QWindow* shown = windowHandle(); shown && shown != focusFollowed_) {
        focusFollowed_ = shown;
        connect(shown, &QWindow::focusObjectChanged, this, [this](const QObject* now) { countFieldLeft(now); });
    }
    if (!event->spontaneous())
        tellVisibility(true);
}

void StationWindow::countFieldLeft(const QObject* now)
{
    // In the active window the field still holds the application's focus here and is told it
    // lost it just after: that commits it.
    EditNumberField* field = editNumMeasurements_;
    if (!field || now == field || !field->isModified() || QApplication::focusWidget() == field || !field->isVisible())
        return;
    guard([this] { EditNumMeasurements_LostFocus(); });
}

void StationWindow::hideEvent(QHideEvent* event)
{
    BaseWindow::hideEvent(event);
    if (!event->spontaneous())
        tellVisibility(false);
}

void StationWindow::tellVisibility(bool shown)
{
    if (myModelTable && !quitting())
        guard([this, shown] { tellShown(shown); });
}

bool StationWindow::guard(const std::function<void()>& action, Handles handles)
{
    try {
        std::optional<ModelDocument::Edit> edit;
        if (myModelTable && handles == Handles::Edit)
            edit.emplace(myModelTable->document());
        action();
        // The views told here, a failure of theirs reported with the action's.
        if (edit)
            edit->done();
        return true;
    } catch (const WorkCancelled&) {
        // The user's operation that runs this puts everything back.
        throw;
    } catch (const CalculationFailure& failure) {
        reportFailureAt(failure.body());
        return false;
    } catch (...) {
        reportStationFailure({stations().anomaly()});
        return false;
    }
}

SectionWindowLink* StationWindow::section() const
{
    return myModelTable ? myModelTable->sectionWindow() : nullptr;
}

int32_t StationWindow::stationOfRow(int row) const
{
    // An ID cell that shows its station is the station's number.
    int32_t k = 0;
    if (dataListBox_->CellKey(row, 0, k) && dataListBox_->columnSource(0) == idCells_ && k >= 1 && k <= stations().ubound())
        return k;
    return toInt32(Val(dataListBox_->Cell(row, 0).toStdString()));
}

const std::vector<int32_t>& StationWindow::rowStations() const
{
    const quint64 now = dataListBox_->firstColumnGeneration();
    const auto rows = static_cast<std::size_t>(std::max(dataListBox_->ListCount(), 0));
    if (now != rowStationsGeneration_ || rowStations_.size() != rows) {
        rowStations_.resize(rows);
        for (std::size_t row = 0; row < rows; ++row)
            rowStations_[row] = stationOfRow(static_cast<int>(row));
        rowStationsGeneration_ = now;
    }
    return rowStations_;
}

std::optional<double> StationWindow::xShown(int32_t k) const
{
    if (!hasPosition(k) || !myModelTable)
        return std::nullopt;
    // The shortest decimal that, typed in the unit shown, gives the stored position back.
    return scaledShown(stations().x(k), myModelTable->document().units().distanceUnit);
}

std::optional<double> StationWindow::zShown(int32_t k) const
{
    if (!hasPosition(k) || !myModelTable)
        return std::nullopt;
    return scaledShown(stations().z(k), -myModelTable->document().units().distanceUnit);
}

std::optional<double> StationWindow::calculatedShown(int32_t k) const
{
    // A value that was not computed is shown as none.
    if (!hasPosition(k) || stations().notComputed(k))
        return std::nullopt;
    return shownCalculated(k);
}

std::optional<double> StationWindow::observedShown(int32_t k) const
{
    const double v = observedValue(k);
    if (isMissingValue(v))
        return std::nullopt;
    return v;
}

QString StationWindow::cellText(std::optional<double> shown) const
{
    return shown ? ModelTable::formattedString(*shown, settings().significantDigits) : QString();
}

void StationWindow::rewriteCalculated()
{
    dataListBox_->showColumnFrom(revTimeColumn, rowStations(), calculatedCells_);
}

std::shared_ptr<const CellSource> StationWindow::cellSource(int column) const
{
    if (std::shared_ptr<const CellSource> source = dataListBox_->columnSource(column))
        return source;
    return column == 0 ? idCells_
        : column == 1  ? xCells_
        : column == 2  ? zCells_
        : column == 3  ? observedCells_
        : column == revTimeColumn ? calculatedCells_
                                  : errorCells_;
}

void StationWindow::showStored(int row, int column, int32_t k, const QString& text)
{
    EditableList& list = *dataListBox_;
    list.showCellFrom(row, column, k, cellSource(column));
    // A text other than the one the column shows of the station stays as it is.
    list.setCell(row, column, text);
}

void StationWindow::writePositionHeadings()
{
    const bool km = myModelTable && myModelTable->document().units().distanceUnit > 10;
    dataListBox_->setHeading(1, km ? QStringLiteral("X (km)") : QStringLiteral("X (m)"));
    dataListBox_->setHeading(2, km ? QStringLiteral("Z (km)") : QStringLiteral("Z (m)"));
}

void StationWindow::changeErrorsView()
{
    guard([this] {
        if (moveErrorColumn(settings().useErrorBars))
            tellShown();
    });
}

void StationWindow::preferencesChosen()
{
    changeErrorsView();
    refreshAllValues();
}

void StationWindow::refreshAllValues()
{
    guard([this] {
        Raised writing(loading);
        EditableList& list = *dataListBox_;
        const std::vector<int32_t>& stations = rowStations();
        for (int column = 1; column < list.ColumnCount(); ++column)
            list.showColumnFrom(column, stations, cellSource(column));
        // An offset the window wrote follows the digits; one the user typed stays as typed.
        if (showsGivenText(*DCOffsetEF()))
            showOffset(ModelTable::formattedString(this->stations().DCOffset(), settings().significantDigits));
    });
}

void StationWindow::rewritePositions()
{
    Raised writing(loading);
    const std::vector<int32_t>& stations = rowStations();
    dataListBox_->showColumnFrom(1, stations, xCells_);
    dataListBox_->showColumnFrom(2, stations, zCells_);
    writePositionHeadings();
}

} // namespace veltrano
