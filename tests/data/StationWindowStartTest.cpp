// What both station windows do when they open, fit their rows to the station count and close.
#include "data/StationWindowFixture.h"

#include "platform/UnixButton.h"

#include "FieldLabels.h"

#include <cmath>
#include <limits>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

template <class Kind>
class StationStart : public StationWindowFixture<Kind> {};
TYPED_TEST_SUITE(StationStart, StationWindows, StationWindowNames);

} // namespace

TYPED_TEST(StationStart, ANewWindowSpreadsElevenStationsOverTheSection)
{
    ASSERT_EQ(this->m->document().edges().leftEdge, 0);
    ASSERT_EQ(this->m->document().edges().rightEdge, 100);
    this->openWindow();
    auto* window = this->w;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QLatin1String(TypeParam::title) + QStringLiteral("[*]"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(this->list().ListCount(), 11);
    EXPECT_EQ(window->stations().ubound(), 11);
    EXPECT_EQ(this->column(0), this->numbers(1, 11));
    EXPECT_EQ(this->column(1), QStringList({".000", "10.0", "20.0", "30.0", "40.0", "50.0", "60.0", "70.0", "80.0",
                                   "90.0", "100"}));
    EXPECT_EQ(this->column(2), QStringList(11, ".000"));
    EXPECT_EQ(this->column(3), QStringList(11, ""));
    EXPECT_EQ(this->column(4), QStringList(11, ".000"));
    EXPECT_EQ(this->list().ColumnCount(), 5);
    EXPECT_EQ(window->revTimeColumn, 4);
    QStringList headings;
    for (int c = 0; c < 5; ++c)
        headings << this->list().Heading(c);
    EXPECT_EQ(headings, QStringList({"ID", "X (m)", "Z (m)", "Observed", "Calculated"}));
    EXPECT_EQ(window->EditNumMeasurements()->text(), QStringLiteral("11"));
    EXPECT_EQ(window->DCOffsetEF()->text(), QStringLiteral("0.0")) << "both windows start alike";
    EXPECT_EQ(this->offset(), 0);
    EXPECT_EQ(this->rms(), QStringLiteral("RMS Misfit: no observed values"));
    EXPECT_EQ(window->CalcOffsetButton()->text(), QStringLiteral("Use Mean Offset"));
    TypeParam::expectOwnControls(*window);
    EXPECT_FALSE(window->isWindowModified());
    for (const auto& s : window->stations()) {
        EXPECT_EQ(s.owner, static_cast<StationOwner*>(&window->stations()));
        TypeParam::expectNewStation(s);
        EXPECT_EQ(s.z, 0);
    }
    EXPECT_DOUBLE_EQ(window->stations()(4).x, 30);
}

TYPED_TEST(StationStart, TheErrorColumnAndKilometresShapeTheColumns)
{
    this->settings.useErrorBars = true;
    this->m->changeTokm();
    this->openWindow();
    EXPECT_EQ(&this->w->settings(), &this->m->settings()) << "the model window's preferences";
    EXPECT_EQ(this->list().ColumnCount(), 6);
    EXPECT_EQ(this->w->revTimeColumn, 5);
    QStringList headings;
    for (int c = 0; c < 6; ++c)
        headings << this->list().Heading(c);
    EXPECT_EQ(headings, QStringList({"ID", "X (km)", "Z (km)", "Observed", "± Error", "Calculated"}))
        << "kilometre values under kilometre headings";
    EXPECT_EQ(this->column(4), QStringList(11, ""));
    EXPECT_EQ(this->column(5), QStringList(11, ".000"));
    EXPECT_EQ(this->cell(1, 1), this->f(0.01));
    EXPECT_EQ(this->cell(10, 1), this->f(0.1));
    EXPECT_DOUBLE_EQ(this->w->stations()(11).x, 100) << "the stations keep metres";
    EXPECT_EQ(this->list().effectiveCellType(0, 4), EditableList::Type::Editable);
    EXPECT_EQ(this->list().effectiveCellType(0, 5), EditableList::Type::Normal);
    EXPECT_EQ(this->list().effectiveCellType(0, 0), EditableList::Type::Normal);
}

TYPED_TEST(StationStart, WithoutAModelWindowNothingChanges)
{
    this->openWindow();
    this->w->numMeasurements = 3;
    EXPECT_FALSE(this->w->start(nullptr));
    EXPECT_EQ(this->list().ListCount(), 11);
    EXPECT_EQ(this->w->myModelTable, this->m);
}

TYPED_TEST(StationStart, ACountIsAWholeNumberFromOneTo100000)
{
    this->openWindow();
    struct Case {
        const char* text;
        int rows; // 0: refused with a beep
    };
    for (const Case c : {Case{"0", 0}, Case{"-3", 0}, Case{"-5", 0}, Case{"abc", 0}, Case{"0.5", 0}, Case{"", 0},
             Case{"100001", 0}, Case{"7.6", 0}, Case{"12.5", 0}, Case{"3,5", 0}, Case{"7x", 0}, Case{"1e1", 10},
             Case{"12", 12}, Case{"1", 1}}) {
        const int beeps = this->dialogs.count("beep");
        const int before = this->list().ListCount();
        this->typeCount(c.text);
        if (c.rows == 0) {
            EXPECT_EQ(this->dialogs.count("beep"), beeps + 1) << c.text;
            EXPECT_EQ(this->list().ListCount(), before) << c.text;
            EXPECT_EQ(this->w->EditNumMeasurements()->text(), QString::number(before)) << c.text;
        } else {
            EXPECT_EQ(this->list().ListCount(), c.rows) << c.text;
            EXPECT_EQ(this->w->numMeasurements, c.rows) << c.text;
        }
    }
    EXPECT_EQ(this->w->stations()(1).x, this->m->document().edges().leftEdge) << "a single station lies at the left edge";
    // Page Down commits as Return does.
    this->w->EditNumMeasurements()->setFocus();
    this->w->EditNumMeasurements()->setText(QStringLiteral("9"));
    this->key(Qt::Key_PageDown);
    EXPECT_EQ(this->list().ListCount(), 9);
}

// With a right edge of 1e308 (or edges of -1e308 and 1e308 from a model file), raising the count
// gave stations 3 to 11 an x of inf: (right - left) * row overflowed. The stations spread over
// the section at finite places, in order, from edge to edge.
TYPED_TEST(StationStart, StationsSpreadOverAnyFiniteSectionAtFinitePlaces)
{
    this->openWindow();
    const double huge = std::numeric_limits<double>::max();
    struct Case {
        const char* name;
        double left, right;
    };
    for (const Case c : {Case{"0 to 1e308", 0, 1e308}, Case{"-1e308 to 1e308", -1e308, 1e308},
             Case{"the whole range", -huge, huge}, Case{"1e308 to the largest", 1e308, huge}, Case{"0 to 100", 0, 100}}) {
        SCOPED_TRACE(c.name);
        // Station 1 keeps its place; the new ones are spread by their rows.
        this->typeCount("1");
        SectionEdges edges = this->m->document().edges();
        edges.leftEdge = c.left;
        edges.rightEdge = c.right;
        this->m->document().setEdges(edges);
        this->typeCount("11");
        this->list().setFocus();
        const auto& stations = this->w->stations();
        EXPECT_EQ(stations(11).x, c.right);
        EXPECT_GT(stations(2).x, c.left);
        for (int32_t k = 3; k <= 11; ++k) {
            EXPECT_TRUE(std::isfinite(stations(k).x)) << k;
            EXPECT_LT(stations(k - 1).x, stations(k).x) << k;
        }
        EXPECT_EQ(this->cell(10, 1), this->m->formattedString(c.right));
    }
    EXPECT_EQ(this->w->stations()(4).x, 30) << "ordinary edges as before, to the bit";
}

TYPED_TEST(StationStart, LoweringTheCountAfterSortingRemovesExactlyTheHigherIdsAndTheyComeBackNew)
{
    this->openWindow();
    this->editCell(9, 3, "42");
    // Sorted by X with two clicks on its heading, descending: the highest IDs come first.
    this->clickHeading(1);
    this->clickHeading(1);
    ASSERT_EQ(this->cell(0, 0), QStringLiteral("11"));
    this->typeCount("5");
    EXPECT_EQ(this->list().ListCount(), 5);
    EXPECT_EQ(this->w->stations().ubound(), 5);
    EXPECT_EQ(this->column(0), QStringList({"5", "4", "3", "2", "1"}));
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(this->cell(row, 1), this->f(this->station(this->w->stationOfRow(row)).x)) << "row " << row;
    this->typeCount("11");
    EXPECT_EQ(this->w->stations().ubound(), 11);
    {
        SCOPED_TRACE("station 10 is a new one");
        TypeParam::expectNewStation(this->station(10));
    }
    EXPECT_EQ(this->cell(this->rowOf(10), 3), QString());
}

TYPED_TEST(StationStart, ItsWindowMenuItemOpensTheWindowOnceAndShowsItAgain)
{
    EXPECT_TRUE(TypeParam::openFromMenu(*this->m));
    auto* opened = dynamic_cast<typename TypeParam::Window*>(this->link());
    ASSERT_NE(opened, nullptr);
    opened->hide();
    EXPECT_TRUE(TypeParam::openFromMenu(*this->m));
    EXPECT_EQ(dynamic_cast<typename TypeParam::Window*>(this->link()), opened);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_EQ(WindowList::instance().count(), 2);
}

// The document recomputes the stations through the window's loop while the window is linked.
TYPED_TEST(StationStart, ClosingClearsTheLinkAndStoresTheFrame)
{
    constexpr Stations kind = StationTraits<typename TypeParam::Station>::kind;
    constexpr Stations other = kind == Stations::Gravity ? Stations::Magnetic : Stations::Gravity;
    const ModelDocument& document = this->m->document();
    EXPECT_EQ(document.stationLoop(kind), nullptr);
    this->openWindow();
    EXPECT_EQ(document.stationLoop(kind), static_cast<StationLoop*>(this->w));
    EXPECT_EQ(document.stationLoop(other), nullptr);
    this->w->setFrame(120, 80, 300, 520);
    QPointer<typename TypeParam::Window> window(this->w);
    this->w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(this->link(), nullptr);
    EXPECT_EQ(document.stationLoop(kind), nullptr);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(this->frame()(1), 120);
    EXPECT_EQ(this->frame()(2), 80);
    EXPECT_EQ(this->frame()(3), 300);
    EXPECT_EQ(this->frame()(4), 520);
    this->w = nullptr;
}

// Every label beside a field shows whole, in metres and in kilometres, cgs and SI.
TYPED_TEST(StationStart, TheLabelsBesideTheFieldsShowWhole)
{
    this->openWindow();
    for (bool km : {false, true}) {
        for (bool si : {false, true}) {
            km ? this->m->changeTokm() : this->m->changeToMeters();
            si ? this->m->changeToSI() : this->m->changeTocgs();
            const std::string where = std::string(km ? "km" : "m") + (si ? ", SI" : ", cgs");
            EXPECT_GE(expectFieldLabelsWhole(*this->w, where), 2) << where;
        }
    }
}

namespace {

// Every control of the window's form shows whole, as the user sees it: inside the window (the list
// may stand out by its frame), each label's text whole inside the label, no control over another's
// text or over another control.
void expectFormWhole(const QWidget& content, const std::string& context)
{
    const QList<QWidget*> controls = content.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* c : controls) {
        if (!c->isVisibleTo(&content))
            continue;
        const std::string name = c->objectName().toStdString();
        EXPECT_TRUE(content.rect().adjusted(-1, -1, 1, 1).contains(c->geometry()))
            << context << ": " << name << " at " << c->x() << "+" << c->width() << " in " << content.width();
        const auto* label = qobject_cast<const QLabel*>(c);
        const QRect seen = label ? labelTextRect(*label) : c->geometry();
        if (label) {
            EXPECT_TRUE(label->geometry().contains(seen)) << context << ": \"" << label->text().toStdString() << "\" is cut";
        }
        for (const QWidget* other : controls) {
            if (other == c || !other->isVisibleTo(&content))
                continue;
            // A label's box may run under what lies above it, where its text does not reach.
            const auto* otherLabel = qobject_cast<const QLabel*>(other);
            const QRect over = otherLabel ? labelTextRect(*otherLabel) : other->geometry();
            EXPECT_FALSE(seen.intersects(over)) << context << ": " << name << " and " << other->objectName().toStdString();
        }
    }
}

} // namespace

// The window could be made 64 by 86 pixels: at 420 the popup covered "Add to calculated:", at 340
// the misfit read "RMS Misfit = 4e+" under "Number of measurements:". It has a least size at which
// every control and label shows whole, the misfit with every text it may show; the user cannot
// make it smaller, nor can a frame stored smaller.
TYPED_TEST(StationStart, AtItsLeastSizeEveryControlAndLabelShowsWhole)
{
    this->openWindow();
    auto* window = this->w;
    QWidget& content = *window->centralWidget();
    window->resize(64, 86);
    QCoreApplication::processEvents();
    const QSize least = content.size();
    EXPECT_EQ(least, content.minimumSize());
    EXPECT_GT(least.width(), 64);
    EXPECT_GT(least.height(), 64);
    struct Case {
        const char* name;
        double observed;
    };
    for (const Case& c : {Case{"no observed value", -9999}, Case{"a misfit of 1.7e308", -1.7e308},
             Case{"a misfit of 4.5e-40", 4.5e-40}, Case{"a misfit of 44.552402", 44.552402},
             Case{"a misfit too large", -1.7e308}}) {
        for (int32_t k = 1; k <= window->stations().ubound(); ++k)
            TypeParam::setStation(*window, k, -9999, 0);
        TypeParam::setStation(*window, 1, c.observed, 0);
        if (std::string(c.name) == "a misfit too large")
            TypeParam::setStation(*window, 2, 1.7e308, 0);
        window->updateRMS();
        expectFormWhole(content, c.name);
        EXPECT_TRUE(this->rms().endsWith(QString::fromLatin1(TypeParam::unitWord)) || !this->rms().contains('='))
            << c.name << ": " << this->rms().toStdString();
    }
    // A frame stored smaller, restored as the window opens again: the least size.
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    this->m->keepFrame(StationWindowOf<typename TypeParam::Station>::frame, 40, 30, 101, 64);
    this->openWindow();
    EXPECT_GE(this->w->centralWidget()->width(), least.width());
    EXPECT_GE(this->w->centralWidget()->height(), least.height());
    expectFormWhole(*this->w->centralWidget(), "restored");
}
