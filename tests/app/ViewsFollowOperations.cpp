// What a user does with the windows of a model, one operation a row of the table: each
// acts through the windows' controls and commands as the user does, its values drawn
// from the run's seeded choices, and says what it did in one line.
#include "ViewsFollow.h"

#include "app/App.h"
#include "app/PrefsWindow.h"
#include "common/AlertWindow.h"
#include "data/DataWindow.h"
#include "data/ImportDelimitedWindow.h"
#include "data/MagneticsWindow.h"
#include "modelwindow/ModelTable.h"
#include "platform/EditNumberField.h"
#include "platform/EditableList.h"
#include "platform/UnixButton.h"
#include "section/BodyProperties.h"
#include "section/SectionWindow.h"

#include "model/NumberText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <optional>

namespace veltrano::testing {

namespace {

// ---- Acting as the user does. ----

QString number(double v)
{
    return QString::fromStdString(Str(v));
}

// A value typed where a number belongs: ordinary ones mostly, sometimes one that is no
// number, empty, or one no station can compute with.
QString typedValue(Stage& s, const std::vector<QString>& ordinary)
{
    static const std::vector<QString> odd{QStringLiteral("abc"), QString(), QStringLiteral("1e300"),
        QStringLiteral("-1e300"), QStringLiteral("0"), QStringLiteral("1e-300"), QStringLiteral("2.5e7")};
    return s.rng.chance(80) ? s.rng.pick(ordinary) : s.rng.pick(odd);
}

// The columns of a list the user can see and type in, among `editable`.
std::vector<int> visibleColumns(const EditableList& list, std::initializer_list<int> editable)
{
    std::vector<int> columns;
    for (int c : editable)
        if (c < list.ColumnCount() && !list.isColumnHidden(c) && list.columnWidth(c) > 0)
            columns.push_back(c);
    return columns;
}

// Answers a modal dialog: the section's question box with OK or Cancel, the body properties
// with a label, a density and a susceptibility, then OK or Cancel.
void answerModal(Stage& s, bool ok)
{
    s.dialogs.modalAnswers.push_back([ok](QDialog& d) {
        if (auto* alert = dynamic_cast<AlertWindow*>(&d)) {
            (ok ? alert->OKButton() : alert->cancelButton())->click();
        } else if (auto* p = dynamic_cast<BodyProperties*>(&d)) {
            p->DensityEditField()->setText(QStringLiteral("0.25"));
            p->SusceptibilityEF()->setText(QStringLiteral("0.002"));
            (ok ? p->OKButton() : p->CancelButton())->click();
        }
        return ok ? QDialog::Accepted : QDialog::Rejected;
    });
}

// ---- The windows. ----

bool shown(const QWidget* w)
{
    return w && w->isVisible();
}

ModelTable& model(Stage& s)
{
    return *s.program.model;
}

int bodyCount(const Program& p)
{
    return p.model->document().bodies().ubound();
}

// The station windows the user can see.
std::vector<StationWindow*> stationWindows(const Program& p)
{
    std::vector<StationWindow*> windows;
    if (shown(p.gravity))
        windows.push_back(p.gravity);
    if (shown(p.magnetic))
        windows.push_back(p.magnetic);
    return windows;
}

QString windowName(const StationWindow* w, const Program& p)
{
    return w == p.gravity ? QStringLiteral("gravity window") : QStringLiteral("magnetic window");
}

// ---- The section canvas. ----

SectionCanvas& canvas(const Program& p)
{
    return p.section->mySectionCanvas();
}

bool sectionShown(const Program& p)
{
    return shown(p.section);
}

void sendMouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), w.mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
}

void drag(Stage& s, QPoint from, QPoint to)
{
    dragOnSection(canvas(s.program), s.ticks, from, to);
}

QString at(QPoint p)
{
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

// A pixel of the plot inside no polygon; none when there is none to be found.
std::optional<QPoint> outsidePolygons(Stage& s)
{
    const SectionCanvas& c = canvas(s.program);
    const PlotFrame& f = c.plot();
    for (int attempt = 0; attempt < 20; ++attempt) {
        const QPoint t(s.rng.between(f.x_bottom + 2, f.x_top - 2), s.rng.between(f.y_top + 2, f.y_bottom - 2));
        bool inside = false;
        for (int32_t i = 1; i <= c.myPolygons.ubound(); ++i)
            inside = inside || (c.myPolygons(i) && c.myPolygons(i)->pointInside(t.x(), t.y()));
        if (!inside)
            return t;
    }
    return std::nullopt;
}

QPoint offsetBy(Stage& s, QPoint p)
{
    return p + QPoint(s.rng.between(-40, 40), s.rng.between(-40, 40));
}

// ---- The operations. ----

QString editBodyCell(Stage& s)
{
    ModelTable& m = model(s);
    EditableList& list = *m.ListBox1();
    const int row = s.rng.below(list.ListCount());
    const std::vector<int> columns = visibleColumns(list, {1, 2, 3, 4, 5, 6});
    if (columns.empty())
        return QStringLiteral("bodies list: no column to type in");
    const int column = s.rng.pick(columns);
    QString text;
    if (column == 1)
        text = s.rng.pick(std::vector<QString>{QStringLiteral("Sill"), QStringLiteral("Block 2"), QString()});
    else
        text = typedValue(s, {QStringLiteral("2.67"), QStringLiteral("-0.35"), QStringLiteral("0.01"),
                                 QStringLiteral("45"), QStringLiteral("-30"), QStringLiteral("0.5"), QStringLiteral("3000")});
    activate(&m);
    typeInCell(list, row, column, text);
    return QStringLiteral("bodies list: row %1, %2 typed \"%3\"").arg(row).arg(list.Heading(column), text);
}

QString pickBodyColour(Stage& s)
{
    ModelTable& m = model(s);
    EditableList& list = *m.ListBox1();
    const int row = s.rng.below(list.ListCount());
    const QColor colour(s.rng.below(256), s.rng.below(256), s.rng.below(256));
    s.dialogs.colorAnswers.push_back(colour);
    activate(&m);
    clickCell(list, row, list.ColumnCount() - 1);
    return QStringLiteral("bodies list: row %1, colour %2 picked").arg(row).arg(colour.name());
}

QString selectBody(Stage& s)
{
    ModelTable& m = model(s);
    EditableList& list = *m.ListBox1();
    const int row = s.rng.below(list.ListCount());
    activate(&m);
    clickCell(list, row, 0);
    return QStringLiteral("bodies list: row %1 clicked").arg(row);
}

// A distance in the model's display unit, somewhere across the section or beside it.
double acrossSection(Stage& s, double from, double to)
{
    const double du = s.program.model->document().units().distanceUnit;
    const double t = (s.rng.below(1201) - 100) / 1000.0;
    return std::round((from + (to - from) * t) / du * 100) / 100;
}

QString editVertexCell(Stage& s, bool far)
{
    ModelTable& m = model(s);
    EditableList& list = *m.GeometryListBox();
    const int row = s.rng.below(list.ListCount());
    const int column = s.rng.below(2);
    const SectionEdges& e = m.document().edges();
    QString text;
    if (far)
        text = s.rng.pick(std::vector<QString>{QStringLiteral("1e300"), QStringLiteral("-1e300"), QStringLiteral("1e200")});
    else
        text = typedValue(s, {number(column == 0 ? acrossSection(s, e.leftEdge, e.rightEdge)
                                                 : acrossSection(s, e.topEdge, e.bottom))});
    activate(&m);
    typeInCell(list, row, column, text);
    return QStringLiteral("vertex list of body %1: row %2, %3 typed \"%4\"")
        .arg(m.showBody())
        .arg(row)
        .arg(list.Heading(column), text);
}

QString addBody(Stage& s)
{
    ModelTable& m = model(s);
    activate(&m);
    m.ListBox1()->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(m.AddBodyButton(), Qt::LeftButton);
    return QStringLiteral("model window: Add Body");
}

QString deleteBody(Stage& s)
{
    ModelTable& m = model(s);
    EditableList& list = *m.ListBox1();
    const int row = s.rng.below(list.ListCount());
    activate(&m);
    clickCell(list, row, 0);
    QTest::mouseClick(m.DeleteBodyButton(), Qt::LeftButton);
    return QStringLiteral("model window: row %1 clicked, Delete Body").arg(row);
}

// Add Point or Delete Point on a vertex row of the body shown.
QString changePoint(Stage& s, bool add)
{
    ModelTable& m = model(s);
    EditableList& list = *m.GeometryListBox();
    const int row = s.rng.below(list.ListCount());
    activate(&m);
    list.setFocus(Qt::MouseFocusReason);
    list.setListIndex(row);
    QTest::mouseClick(add ? m.AddBodyButton() : m.DeleteBodyButton(), Qt::LeftButton);
    return QStringLiteral("vertex list of body %1: row %2 selected, %3")
        .arg(m.showBody())
        .arg(row)
        .arg(add ? QStringLiteral("Add Point") : QStringLiteral("Delete Point"));
}

QString switchDistanceUnit(Stage& s)
{
    Program& p = s.program;
    const bool km = p.model->document().units().distanceUnit == 1;
    std::vector<QWidget*> from{p.model};
    if (sectionShown(p))
        from.push_back(p.section);
    for (StationWindow* w : stationWindows(p))
        from.push_back(w);
    QWidget* w = s.rng.pick(from);
    activate(w);
    QString where = QStringLiteral("model window");
    if (w == p.section) {
        km ? p.section->_Unitskilometers_Action() : p.section->_Unitsmetersm_Action();
        where = QStringLiteral("section window");
    } else if (auto* data = dynamic_cast<StationWindow*>(w)) {
        km ? data->_Unitskilometers_Action() : data->_Unitsmetersm_Action();
        where = windowName(data, p);
    } else {
        km ? p.model->_Unitskilometers_Action() : p.model->_Unitsmetersm_Action();
    }
    return QStringLiteral("%1: Units > %2").arg(where, km ? QStringLiteral("kilometers") : QStringLiteral("meters"));
}

QString switchDensityUnit(Stage& s)
{
    ModelTable& m = model(s);
    activate(&m);
    const bool kg = m.document().units().densityUnit == 1;
    kg ? m._Unitskgpm3_Action() : m._Unitsgpcc_Action();
    return QStringLiteral("model window: Units > %1").arg(kg ? QStringLiteral("kg/m^3") : QStringLiteral("g/cc"));
}

QString switchMagneticUnit(Stage& s)
{
    Program& p = s.program;
    const bool si = p.model->document().units().susceptibilityUnit == 1;
    const int from = s.rng.below(3);
    if (from == 1 && sectionShown(p)) {
        activate(p.section);
        si ? p.section->_unitsmks_Action() : p.section->_unitscgs_Action();
        return QStringLiteral("section window: Units > %1").arg(si ? "SI" : "cgs");
    }
    if (from == 2 && shown(p.magnetic)) {
        activate(p.magnetic);
        si ? p.magnetic->_Unitsmks_Action() : p.magnetic->_Unitscgs_Action();
        return QStringLiteral("magnetic window: Units > %1").arg(si ? "SI" : "cgs");
    }
    activate(p.model);
    si ? p.model->_Unitsmks_Action() : p.model->_Unitscgs_Action();
    return QStringLiteral("model window: Units > %1").arg(si ? "SI" : "cgs");
}

QString toggleView(Stage& s)
{
    ModelTable& m = model(s);
    activate(&m);
    switch (s.rng.below(3)) {
    case 0:
        m._ViewGravity_Action();
        return QStringLiteral("View > Gravity");
    case 1:
        m._ViewMagnetics_Action();
        return QStringLiteral("View > Induced Magnetics");
    default:
        m._ViewRemanentMag_Action();
        return QStringLiteral("View > Remanent Magnetics");
    }
}

QString typeField(Stage& s)
{
    ModelTable& m = model(s);
    std::vector<std::pair<QLineEdit*, QString>> entries;
    for (QLineEdit* e : {static_cast<QLineEdit*>(m.EditLatitude()), m.EditFieldInten(),
             static_cast<QLineEdit*>(m.EditAzimuth()), static_cast<QLineEdit*>(m.EditDeclination())})
        if (e->isVisible())
            entries.emplace_back(e, e->objectName());
    if (entries.empty())
        return QStringLiteral("model window: no field entry shown");
    const auto& [entry, name] = s.rng.pick(entries);
    QString text;
    if (entry == m.EditFieldInten())
        text = typedValue(s, {QStringLiteral("52000"), QStringLiteral("48000.5"), QStringLiteral("60000")});
    else if (entry == m.EditLatitude())
        text = typedValue(s, {QStringLiteral("40"), QStringLiteral("-30"), QStringLiteral("62"), QStringLiteral("95"),
                                 QStringLiteral("12.345678")});
    else
        text = typedValue(s, {QStringLiteral("15"), QStringLiteral("-45"), QStringLiteral("4"), QStringLiteral("90")});
    typeInEntry(&m, entry, text);
    return QStringLiteral("model window: %1 typed \"%2\", Tab").arg(name, text);
}

QString dragBody(Stage& s)
{
    SectionCanvas& c = canvas(s.program);
    const int32_t i = s.rng.between(1, c.myPolygons.ubound());
    const std::optional<QPoint> from = insidePolygon(c, i);
    if (!from)
        return QStringLiteral("section: body %1 has no pixel in view to drag").arg(i);
    const QPoint to = offsetBy(s, *from);
    activate(s.program.section);
    drag(s, *from, to);
    return QStringLiteral("section: drag from %1 inside body %2 to %3").arg(at(*from)).arg(i).arg(at(to));
}

// With no body selected on the section, a click inside one selects it first.
QString selectOnSection(Stage& s)
{
    SectionCanvas& c = canvas(s.program);
    if (c.EditPolygon)
        return {};
    const int32_t i = s.rng.between(1, c.myPolygons.ubound());
    const std::optional<QPoint> p = insidePolygon(c, i);
    if (!p)
        return QStringLiteral("section: body %1 has no pixel in view to click; ").arg(i);
    activate(s.program.section);
    drag(s, *p, *p);
    return QStringLiteral("section: click at %1 inside body %2; ").arg(at(*p)).arg(i);
}

QString dragVertex(Stage& s)
{
    const QString selected = selectOnSection(s);
    SectionCanvas& c = canvas(s.program);
    if (!c.EditPolygon)
        return selected + QStringLiteral("nothing selected");
    const PolygonThing& p = *c.EditPolygon;
    const int32_t k = s.rng.between(1, std::min(p.x.ubound(), p.y.ubound()));
    const QPoint from(p.x[k], p.y[k]);
    const QPoint to = offsetBy(s, from);
    activate(s.program.section);
    drag(s, from, to);
    return selected + QStringLiteral("section: drag vertex %1 of the selected body from %2 to %3").arg(k).arg(at(from), at(to));
}

QString nudge(Stage& s)
{
    const QString selected = selectOnSection(s);
    SectionCanvas& c = canvas(s.program);
    if (!c.EditPolygon)
        return selected + QStringLiteral("nothing selected");
    static const std::vector<std::pair<Qt::Key, QString>> keys{{Qt::Key_Left, QStringLiteral("Left")},
        {Qt::Key_Right, QStringLiteral("Right")}, {Qt::Key_Up, QStringLiteral("Up")}, {Qt::Key_Down, QStringLiteral("Down")}};
    const auto& [key, name] = s.rng.pick(keys);
    const int times = s.rng.between(1, 3);
    activate(s.program.section);
    c.setFocus(Qt::MouseFocusReason);
    for (int t = 0; t < times; ++t)
        QTest::keyClick(&c, key);
    return selected + QStringLiteral("section: %1 x %2 on the selected %3")
        .arg(name)
        .arg(times)
        .arg(c.mMovingHandle ? QStringLiteral("vertex") : QStringLiteral("body"));
}

QString clickOutside(Stage& s)
{
    const std::optional<QPoint> p = outsidePolygons(s);
    if (!p)
        return QStringLiteral("section: no pixel outside the bodies");
    activate(s.program.section);
    drag(s, *p, *p);
    return QStringLiteral("section: click at %1, outside every body").arg(at(*p));
}

QString drawBody(Stage& s)
{
    SectionWindow& w = *s.program.section;
    SectionCanvas& c = canvas(s.program);
    const PlotFrame& f = c.plot();
    const int r = s.rng.between(12, 50);
    const QPoint centre(s.rng.between(f.x_bottom + r, std::max(f.x_bottom + r, f.x_top - r)),
        s.rng.between(f.y_top + r, std::max(f.y_top + r, f.y_bottom - r)));
    const int corners = s.rng.between(3, 5);
    std::vector<QPoint> points;
    for (int k = 0; k < corners; ++k) {
        const double a = 2 * M_PI * k / corners + s.rng.below(100) / 400.0;
        points.emplace_back(centre.x() + static_cast<int>(std::lround(r * std::cos(a))),
            centre.y() + static_cast<int>(std::lround(r * std::sin(a))));
    }
    activate(&w);
    w.NewPolyButton()->click();
    QString line = QStringLiteral("section: New, clicks at");
    for (const QPoint& p : points) {
        drag(s, p, p);
        line += QLatin1Char(' ') + at(p);
    }
    switch (s.rng.below(3)) {
    case 0:
        drag(s, points.front(), points.front());
        return line + QStringLiteral(", closed at the first vertex");
    case 1:
        answerModal(s, true);
        w.NewPolyButton()->click();
        return line + QStringLiteral(", Done, properties OK");
    default:
        answerModal(s, false);
        w.NewPolyButton()->click();
        return line + QStringLiteral(", Done, properties Cancel");
    }
}

QString typeBound(Stage& s)
{
    SectionWindow& w = *s.program.section;
    const SectionEdges& e = s.program.model->document().edges();
    const int which = s.rng.below(4);
    EditNumberField* fields[] = {w.LeftEF(), w.RightEF(), w.TopEF(), w.BottomEF()};
    static const char* const names[] = {"Left", "Right", "Top", "Bottom"};
    const double value = which < 2 ? acrossSection(s, e.leftEdge, e.rightEdge) : acrossSection(s, e.topEdge, e.bottom);
    const QString text = typedValue(s, {number(value)});
    typeInEntry(&w, fields[which], text);
    return QStringLiteral("section: %1 typed \"%2\", Tab").arg(QLatin1String(names[which]), text);
}

QString showAll(Stage& s)
{
    activate(s.program.section);
    QTest::mouseClick(s.program.section->ShowAllButton(), Qt::LeftButton);
    return QStringLiteral("section: Show All");
}

StationWindow& someStationWindow(Stage& s)
{
    return *s.rng.pick(stationWindows(s.program));
}

QString editStationCell(Stage& s)
{
    StationWindow& w = someStationWindow(s);
    EditableList& list = *w.DataListBox();
    const int row = s.rng.below(list.ListCount());
    std::vector<int> columns{1, 2, 3};
    if (w.revTimeColumn == 5)
        columns.push_back(4);
    const int column = s.rng.pick(columns);
    const SectionEdges& e = s.program.model->document().edges();
    QString text;
    if (column == 1)
        text = typedValue(s, {number(acrossSection(s, e.leftEdge, e.rightEdge))});
    else if (column == 2)
        text = typedValue(s, {QStringLiteral("0"), QStringLiteral("-12.5"), QStringLiteral("3")});
    else
        text = typedValue(s, {QStringLiteral("-1.5"), QStringLiteral("4.25"), QStringLiteral("120"), QStringLiteral("0.3")});
    activate(&w);
    typeInCell(list, row, column, text);
    return QStringLiteral("%1: row %2, %3 typed \"%4\"").arg(windowName(&w, s.program)).arg(row).arg(list.Heading(column), text);
}

QString typeStationCount(Stage& s)
{
    StationWindow& w = someStationWindow(s);
    const QString text = s.rng.pick(std::vector<QString>{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3"),
        QStringLiteral("11"), QStringLiteral("45"), QStringLiteral("70"), QStringLiteral("abc"), QStringLiteral("-2")});
    typeInEntry(&w, w.EditNumMeasurements(), text);
    return QStringLiteral("%1: count typed \"%2\", Tab").arg(windowName(&w, s.program), text);
}

QString typeOffset(Stage& s)
{
    StationWindow& w = someStationWindow(s);
    const QString text = typedValue(s, {QStringLiteral("0.5"), QStringLiteral("-3.25"), QStringLiteral("12")});
    typeInEntry(&w, w.DCOffsetEF(), text);
    return QStringLiteral("%1: offset typed \"%2\", Tab").arg(windowName(&w, s.program), text);
}

QString useMeanOffset(Stage& s)
{
    StationWindow& w = someStationWindow(s);
    activate(&w);
    QTest::mouseClick(w.CalcOffsetButton(), Qt::LeftButton);
    return QStringLiteral("%1: Use Mean Offset").arg(windowName(&w, s.program));
}

// A data window closed with its close box, its changes not saved.
QString closeStationWindow(Stage& s)
{
    StationWindow& w = someStationWindow(s);
    const QString name = windowName(&w, s.program);
    s.dialogs.buttonAnswers.push_back(DialogButton::Alternate);
    activate(&w);
    w.close();
    return name + QStringLiteral(": closed (Don't Save)");
}

// Window > Gravity Data or Magnetic Data in the model window: the window opened, or shown if
// hidden.
QString openStationWindow(Stage& s)
{
    ModelTable& m = model(s);
    const bool magnetic = s.rng.chance(50);
    activate(&m);
    magnetic ? m._WindowMagneticData_Action() : m._WindowData_Action();
    return magnetic ? QStringLiteral("model window: Window > Magnetic Data")
                    : QStringLiteral("model window: Window > Gravity Data");
}

QString showComponent(Stage& s)
{
    MagneticsWindow& w = *s.program.magnetic;
    const int index = s.rng.below(w.componentPopup()->count());
    activate(&w);
    w.componentPopup()->setCurrentIndex(index);
    return QStringLiteral("magnetic window: component \"%1\"").arg(w.componentPopup()->itemText(index));
}

QString pasteModelValues(Stage& s)
{
    StationWindow& w = someStationWindow(s);
    // Asked to save first: Overwrite.
    s.dialogs.buttonAnswers.push_back(DialogButton::Alternate);
    activate(&w);
    w._EditPasteModelTimes_Action();
    return QStringLiteral("%1: Edit > Paste Model Values, Overwrite").arg(windowName(&w, s.program));
}

// The files a read may open: the examples and two written here.
QString fileToRead(Stage& s, bool model)
{
    if (model) {
        if (s.rng.chance(50))
            return exampleFile("basin-model.txt");
        const QString path = QDir(s.folder).filePath(QStringLiteral("sill-model.txt"));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write("LeftEdge,-500\nRightEdge,4500\nBottom,1500\nProfileAzimuth,0\nLatitude,35\n"
                    "Body,Sill,0.2,0.003,4,0.001,10,40\nX,500,Z,-300\nX,3500,Z,-350\nX,3500,Z,-500\nX,500,Z,-450\n"
                    "Color,90,160,90\n"
                    "Body,Plug,-0.1,0,3,0,0,0\nX,1500,Z,-20\nX,2100,Z,-20\nX,1800,Z,-900\nColor,200,200,60\n");
        return path;
    }
    if (s.rng.chance(50))
        return exampleFile("basin-magnetics.txt");
    const QString path = QDir(s.folder).filePath(QStringLiteral("gravity-line.txt"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        QByteArray text = "NumberMeasurements,25\n";
        for (int k = 0; k < 24; ++k)
            text += "Gravity," + QByteArray::number(-400 + 400 * k) + ",-" + QByteArray::number(k % 3) + ","
                + QByteArray::number(0.37 * k - 2.5) + ",0.1\n";
        text += "Gravity,-9999,-9999,1.5,0\n";
        f.write(text);
    }
    return path;
}

// File > Open: unsaved changes not saved, the section widened to the stations or not.
QString openFile(Stage& s, bool model)
{
    const QString path = fileToRead(s, model);
    for (int k = 0; k < 3; ++k)
        s.dialogs.buttonAnswers.push_back(DialogButton::Alternate);
    const bool widen = s.rng.chance(50);
    answerModal(s, widen);
    askedOver(s.program.model);
    App::instance().openFile(path);
    return QStringLiteral("File > Open %1 (Don't Save, %2 widening the section)")
        .arg(QFileInfo(path).fileName(), widen ? QStringLiteral("Yes") : QStringLiteral("No"));
}

// A long operation cancelled in its progress dialog at one of its first looks at Cancel (one it
// may not reach: then it runs to its end).
QString cancelled(Stage& s)
{
    const int look = 1 + s.rng.below(6);
    s.dialogs.progressAnswers.push_back([look, looks = 0](int64_t, int64_t) mutable { return ++looks < look; });
    ModelTable& m = model(s);
    const std::vector<StationWindow*> windows = stationWindows(s.program);
    QString line;
    switch (s.rng.below(5)) {
    case 0:
        activate(&m);
        s.rng.chance(50) ? m._ViewMagnetics_Action() : m._ViewRemanentMag_Action();
        line = QStringLiteral("a View > Magnetics mark");
        break;
    case 1:
        line = bodyCount(s.program) > 0 ? deleteBody(s) : addBody(s);
        break;
    case 2:
        line = openFile(s, true);
        break;
    case 3:
        line = openFile(s, false);
        break;
    default:
        if (windows.empty()) {
            line = toggleView(s);
        } else {
            StationWindow& w = *s.rng.pick(windows);
            const QString count = s.rng.pick(std::vector<QString>{QStringLiteral("3"), QStringLiteral("45"), QStringLiteral("70")});
            typeInEntry(&w, w.EditNumMeasurements(), count);
            line = QStringLiteral("%1: count typed \"%2\", Tab").arg(windowName(&w, s.program), count);
        }
        break;
    }
    return QStringLiteral("Cancel at look %1 of: ").arg(look) + line;
}

// A file name among a few, so that a save goes over a file saved before as often as to a new one.
QString savedFile(Stage& s, const char* stem)
{
    return QDir(s.folder).filePath(QStringLiteral("%1-%2.txt").arg(QLatin1String(stem)).arg(s.rng.below(2)));
}

// File > Save in the model window, or File > Save As... in the section: the model saved to a file.
QString saveModel(Stage& s)
{
    const QString path = savedFile(s, "saved-model");
    s.dialogs.saveAnswers.push_back(path);
    if (sectionShown(s.program) && s.rng.chance(50)) {
        activate(s.program.section);
        s.program.section->_FileSaveModel_Action();
        return QStringLiteral("section: File > Save As... %1").arg(QFileInfo(path).fileName());
    }
    activate(s.program.model);
    s.program.model->_FileSaveModel_Action();
    return QStringLiteral("model window: File > Save %1").arg(QFileInfo(path).fileName());
}

// File > Save in a data window: its stations saved to a file.
QString saveStations(Stage& s)
{
    StationWindow& w = *s.rng.pick(stationWindows(s.program));
    const QString path = savedFile(s, w.windowTitle().contains(QLatin1String("agnet")) ? "saved-magnetic" : "saved-gravity");
    s.dialogs.saveAnswers.push_back(path);
    activate(&w);
    w._FileSaveModel_Action();
    return QStringLiteral("%1: File > Save %2").arg(windowName(&w, s.program), QFileInfo(path).fileName());
}

// Edit > Preferences: the digits chosen, OK (or Cancel).
QString preferences(Stage& s)
{
    ModelTable& m = model(s);
    PrefsWindow::showPreferences(m.settings());
    PrefsWindow* p = PrefsWindow::existing();
    if (!p)
        return QStringLiteral("Preferences: no window");
    p->PopupMenu1()->setCurrentIndex(s.rng.below(p->PopupMenu1()->count()));
    // The error column stays as it is (the tests of the error column turn it on and off).
    const bool errors = p->UncertaintyCheckbox()->isChecked();
    // The field's entry stays as it is: what the entries show after the switch is what was typed.
    const bool direct = p->MagFieldPrefButton()->isChecked();
    const bool ok = s.rng.chance(85);
    const QString line = QStringLiteral("Preferences: digits %1, uncertainties %2, field entered %3, %4")
                             .arg(p->PopupMenu1()->currentText())
                             .arg(errors ? QStringLiteral("on") : QStringLiteral("off"))
                             .arg(direct ? QStringLiteral("directly") : QStringLiteral("by latitude"))
                             .arg(ok ? QStringLiteral("OK") : QStringLiteral("Cancel"));
    QTest::mouseClick(ok ? p->OKButton() : p->CancelButton(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return line;
}

// File > Import Delimited Text... in a data window, of a comma-separated file of stations.
QString importDelimited(Stage& s)
{
    StationWindow& w = *s.rng.pick(stationWindows(s.program));
    const QString path = QDir(s.folder).filePath(QStringLiteral("stations.csv"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        QByteArray text = "x,z,value\n";
        const int n = s.rng.between(5, 30);
        for (int k = 0; k < n; ++k)
            text += QByteArray::number(-300 + 250 * k) + ",-" + QByteArray::number(k % 4) + ","
                + QByteArray::number(0.5 * k - 3.25) + "\n";
        f.write(text);
    }
    f.close();
    // Stations not saved are asked about first: they may go.
    s.dialogs.buttonAnswers.push_back(DialogButton::Alternate);
    s.dialogs.openAnswers.push_back(path);
    const bool ok = s.rng.chance(85);
    s.dialogs.modalAnswers.push_back([ok](QDialog& d) {
        if (auto* dialog = dynamic_cast<ImportDelimitedWindow*>(&d)) {
            dialog->DelimeterEF()->setText(QStringLiteral(","));
            dialog->LinesSkipEF()->setText(QStringLiteral("1"));
            dialog->ColXEF()->setText(QStringLiteral("1"));
            dialog->ColZEF()->setText(QStringLiteral("2"));
            dialog->ColGEF()->setText(QStringLiteral("3"));
            QTest::mouseClick(ok ? dialog->OKButton() : dialog->CancelButton(), Qt::LeftButton);
        }
        return 0;
    });
    activate(&w);
    w._FileImport_Action();
    return QStringLiteral("%1: File > Import Delimited Text... stations.csv, %2")
        .arg(windowName(&w, s.program), ok ? QStringLiteral("OK") : QStringLiteral("Cancel"));
}

// A click on the ID heading of a data window's list: the rows sorted by ID, the other way each
// time. (Sorted by a value, rows that show the same text keep the order they had, which a list
// built afresh cannot know.)
QString sortStations(Stage& s)
{
    StationWindow& w = *s.rng.pick(stationWindows(s.program));
    EditableList& list = *w.DataListBox();
    const int column = 0;
    QHeaderView& header = *list.horizontalHeader();
    activate(&w);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
        QPoint(header.sectionViewportPosition(column) + header.sectionSize(column) / 2, header.height() / 2));
    return QStringLiteral("%1: heading %2 clicked").arg(windowName(&w, s.program), list.Heading(column));
}

QString closeSection(Stage& s)
{
    activate(s.program.section);
    s.program.section->close();
    return QStringLiteral("section: closed");
}

QString openSection(Stage& s)
{
    activate(s.program.model);
    s.program.model->_WindowSection_Action();
    return QStringLiteral("model window: Window > Section");
}

// A window's frame dragged to another size: the model window or a data window.
QString resizeWindow(Stage& s)
{
    Program& p = s.program;
    // The section lays its panes out anew at each size it is given, keeping what the user made of
    // them: one opened at a size and one resized to it differ. It is left out.
    std::vector<std::pair<QWidget*, QString>> windows{{p.model, QStringLiteral("model window")}};
    for (StationWindow* w : stationWindows(p))
        windows.emplace_back(w, windowName(w, p));
    const auto& [w, name] = s.rng.pick(windows);
    const QSize size(w->width() + s.rng.between(-120, 160), w->height() + s.rng.between(-120, 160));
    w->resize(size.expandedTo(w->minimumSize()));
    QCoreApplication::processEvents();
    return QStringLiteral("%1: resized to %2 x %3").arg(name).arg(w->width()).arg(w->height());
}

bool hasBodies(const Program& p)
{
    return bodyCount(p) > 0;
}

bool showsVertices(const Program& p)
{
    return p.model->GeometryListBox()->ListCount() > 0;
}

bool hasPolygons(const Program& p)
{
    return sectionShown(p) && canvas(p).myPolygons.ubound() > 0;
}

bool hasStationWindow(const Program& p)
{
    return !stationWindows(p).empty();
}

bool always(const Program&)
{
    return true;
}

} // namespace

void activate(QWidget* window)
{
    QApplication::setActiveWindow(window);
}

// The window loses its activation, its focused control the focus, until the dialog goes (the
// scripted dialogs take nothing).
void askedOver(QWidget* window)
{
    QApplication::setActiveWindow(nullptr);
    activate(window);
}

void clickCell(EditableList& list, int row, int column)
{
    // A hidden column has no place on the screen (the bodies list's ID column): the row's next
    // column shown is clicked, as a user clicks the row.
    while (column + 1 < list.ColumnCount() && list.isColumnHidden(column))
        ++column;
    const QModelIndex index = list.model()->index(row, column);
    list.scrollTo(index);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(index).center());
}

void dragOnSection(SectionCanvas& c, int64_t& ticks, QPoint from, QPoint to)
{
    ticks += 1000;
    sendMouse(c, QEvent::MouseButtonPress, from, Qt::LeftButton);
    if (from != to) {
        sendMouse(c, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        sendMouse(c, QEvent::MouseMove, to, Qt::LeftButton);
    }
    sendMouse(c, QEvent::MouseButtonRelease, to, Qt::NoButton);
    // The pointer rests where it let go while the position readout's timer ticks.
    if (auto* w = dynamic_cast<SectionWindow*>(c.window())) {
        w->pointerPosition = [to] { return to; };
        w->XYTimer_Action();
    }
}

std::optional<QPoint> insidePolygon(const SectionCanvas& c, int32_t i)
{
    const PolygonThing& p = *c.myPolygons(i);
    const int32_t n = std::min(p.x.ubound(), p.y.ubound());
    if (n < 3)
        return std::nullopt;
    const QRect view = c.rect().adjusted(2, 2, -2, -2);
    int64_t sx = 0, sy = 0;
    for (int32_t k = 1; k <= n; ++k) {
        sx += p.x[k];
        sy += p.y[k];
    }
    std::vector<QPoint> tries{QPoint(static_cast<int>(sx / n), static_cast<int>(sy / n))};
    const int left = std::max(p.leftEdge(), view.left()), right = std::min(p.rightEdge(), view.right());
    const int top = std::max(p.topEdge(), view.top()), bottom = std::min(p.bottom(), view.bottom());
    for (int gy = 1; gy < 8; ++gy)
        for (int gx = 1; gx < 8; ++gx)
            tries.emplace_back(left + (right - left) * gx / 8, top + (bottom - top) * gy / 8);
    for (const QPoint& t : tries)
        if (view.contains(t) && p.pointInside(t.x(), t.y()))
            return t;
    return std::nullopt;
}

void typeInEntry(QWidget* window, QLineEdit* entry, const QString& text)
{
    activate(window);
    entry->setFocus(Qt::TabFocusReason);
    entry->selectAll();
    entry->insert(text);
    QTest::keyClick(entry, Qt::Key_Tab);
}

void typeInCell(EditableList& list, int row, int column, const QString& text)
{
    list.setFocus(Qt::MouseFocusReason);
    list.scrollTo(list.model()->index(row, column));
    list.EditCell(row, column);
    QLineEdit* editor = list.activeEditor();
    if (!editor)
        return;
    editor->selectAll();
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        QTest::keyClicks(editor, text);
    if (list.activeEditor())
        QTest::keyClick(list.activeEditor(), Qt::Key_Return);
}

const std::vector<Operation>& operations()
{
    static const std::vector<Operation> table{
        {QStringLiteral("bodies list cell"), hasBodies, editBodyCell},
        {QStringLiteral("body colour"), hasBodies, pickBodyColour},
        {QStringLiteral("select body"), hasBodies, selectBody},
        {QStringLiteral("vertex list cell"), showsVertices, [](Stage& s) { return editVertexCell(s, false); }},
        {QStringLiteral("vertex far away"), showsVertices, [](Stage& s) { return editVertexCell(s, true); }},
        {QStringLiteral("Add Body"), always, addBody},
        {QStringLiteral("Delete Body"), hasBodies, deleteBody},
        {QStringLiteral("Add Point"), showsVertices, [](Stage& s) { return changePoint(s, true); }},
        {QStringLiteral("Delete Point"), [](const Program& p) { return p.model->GeometryListBox()->ListCount() > 3; },
            [](Stage& s) { return changePoint(s, false); }},
        {QStringLiteral("distance unit"), always, switchDistanceUnit},
        {QStringLiteral("density unit"), always, switchDensityUnit},
        {QStringLiteral("magnetic unit"), always, switchMagneticUnit},
        {QStringLiteral("View mark"), always, toggleView},
        {QStringLiteral("field entry"), always, typeField},
        {QStringLiteral("drag body"), hasPolygons, dragBody},
        {QStringLiteral("drag vertex"), hasPolygons, dragVertex},
        {QStringLiteral("nudge"), hasPolygons, nudge},
        {QStringLiteral("click outside"), sectionShown, clickOutside},
        {QStringLiteral("draw body"), sectionShown, drawBody},
        {QStringLiteral("bound field"), sectionShown, typeBound},
        {QStringLiteral("Show All"), sectionShown, showAll},
        {QStringLiteral("station cell"), hasStationWindow, editStationCell},
        {QStringLiteral("station count"), hasStationWindow, typeStationCount},
        {QStringLiteral("offset"), hasStationWindow, typeOffset},
        {QStringLiteral("Use Mean Offset"), hasStationWindow, useMeanOffset},
        {QStringLiteral("component"), [](const Program& p) { return shown(p.magnetic); }, showComponent},
        {QStringLiteral("Paste Model Values"), hasStationWindow, pasteModelValues},
        {QStringLiteral("close data window"), hasStationWindow, closeStationWindow},
        {QStringLiteral("open data window"), always, openStationWindow},
        {QStringLiteral("open model file"), always, [](Stage& s) { return openFile(s, true); }},
        {QStringLiteral("open data file"), always, [](Stage& s) { return openFile(s, false); }},
        {QStringLiteral("Cancel"), always, cancelled},
        {QStringLiteral("save model"), always, saveModel},
        {QStringLiteral("save stations"), hasStationWindow, saveStations},
        {QStringLiteral("Preferences"), always, preferences},
        {QStringLiteral("import delimited"), hasStationWindow, importDelimited},
        {QStringLiteral("sort stations"), hasStationWindow, sortStations},
        {QStringLiteral("close section"), sectionShown, closeSection},
        {QStringLiteral("open section"), [](const Program& p) { return !sectionShown(p); }, openSection},
        {QStringLiteral("resize window"), always, resizeWindow},
    };
    return table;
}

} // namespace veltrano::testing
