// The section window's form: size, title, controls, anchoring, tab order, the canvases' opening settings.
#include "SectionFixture.h"

#include "FieldLabels.h"

#include <QTimer>

using namespace veltrano;
using namespace veltrano::testing;

// Checks how the section window is laid out and what its controls hold, before any body is drawn.
// The tests open it through openSection, which leaves the window in s, except the menu test, which
// runs the model window's own action and finds the window through m. Layout tests read the
// geometry, resize, then read it again; the closing test destroys the window, so s must be reset
// before the window is opened anew. GoogleTest builds a new fixture for each test, so no sizes or
// units carry over.
class SectionForm : public SectionFixture {};

namespace {
struct Key {
    std::string label;
    int32_t symbol;
    Color color;
    friend bool operator==(const Key&, const Key&) = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Key. A failed comparison then prints label, symbol and colour instead of raw bytes.
void PrintTo(const Key& k, std::ostream* os)
{
    *os << k.label << " " << k.symbol << " " << k.color.red << "," << k.color.green << "," << k.color.blue;
}
} // namespace

TEST_F(SectionForm, ANewWindowIsTheCrossSectionAtItsDesignSize)
{
    openSection();
    EXPECT_EQ(s->windowTitle(), "Cross section");
    // The design size is that of the content area; the menu bar's height comes on top of it, so
    // s->size() would not do here.
    EXPECT_EQ(s->centralWidget()->size(), QSize(508, 499));
    EXPECT_EQ(s->centralWidget()->minimumSize(), QSize(465, 200));
    EXPECT_EQ(m->sectionWindow(), s);
    EXPECT_EQ(s->myModelWindow, m.data());
    EXPECT_EQ(s->InfoText()->text(), "Position");
    EXPECT_EQ(s->NewPolyButton()->text(), "New");
    EXPECT_FALSE(s->NewPolyButton()->isChecked());
    EXPECT_EQ(s->NewPolyButton()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(s->XYTimer()->interval(), 150);
    EXPECT_EQ(s->ShowAllButton()->text(), "Show All");
    EXPECT_EQ(s->TopEF()->toolTip(), "Depth below 0 at top of section (negative numbers for above 0 line)");
    EXPECT_EQ(s->BottomEF()->toolTip(), "Depth below 0 to show");
    // ASSERT, not EXPECT, because the next line dereferences the result.
    ASSERT_NE(s->polygonThing1(0), nullptr);
    EXPECT_EQ(s->polygonThing1(0)->Index, 0);
}

TEST_F(SectionForm, TheCanvasesOpenWithTheirTitlesColoursAndLegends)
{
    openSection();
    EXPECT_TRUE(s->mySectionCanvas().ShowAxisLabels);
    EXPECT_TRUE(s->myPlotCanvas()->ShowAxisLabels);
    EXPECT_TRUE(s->MagCanvas()->ShowAxisLabels);
    EXPECT_EQ(s->myPlotCanvas()->Graph_Title, "Gravity Profile");
    EXPECT_EQ(s->MagCanvas()->Graph_Title, "Magnetic Profile");
    EXPECT_EQ(s->MagCanvas()->ColorVis, QColor(0xFF, 0x70, 0x70));
    EXPECT_EQ(s->myPlotCanvas()->ColorVis, QColor(0x7F, 0x7F, 0xFF));
    EXPECT_EQ(s->mySectionCanvas().ColorVis, QColor(0x7F, 0x7F, 0xFF));
    EXPECT_FALSE(s->mySectionCanvas().Lines);
    EXPECT_TRUE(s->mySectionCanvas().Point);
    auto keys = [](const SectionCanvas& c) {
        std::vector<Key> out;
        // Legend keys count from 1, so the loop includes keyCount() itself.
        for (int i = 1; i <= c.keyCount(); ++i)
            out.push_back({c.KeyLabel(i), c.KeySymbol(i), c.KeyColor(i)});
        return out;
    };
    // The Observed key has the canvas's ColorVis: 0xFF, 0x70, 0x70 is 255, 112, 112.
    EXPECT_EQ(keys(*s->MagCanvas()), (std::vector<Key>{{"Calculated Magn.", 3, {0, 0, 255}}, {"Observed", 5, {255, 112, 112}}}));
    EXPECT_EQ(keys(*s->myPlotCanvas()),
        (std::vector<Key>{{"Calculated Gravity", 3, {0, 0, 255}}, {"Observed", 5, {127, 127, 255}}}));
    for (QWidget* w : {static_cast<QWidget*>(s->myPlotCanvas()), static_cast<QWidget*>(s->MagCanvas())})
        EXPECT_EQ(w->focusPolicy(), Qt::NoFocus);
}

TEST_F(SectionForm, NoPaneShowsAtFirstAndTheTopRowSitsAtTheTop)
{
    openSection();
    // The casts give the braced list one element type, which the range-for needs. isVisibleTo(s)
    // tests each widget's own hidden state, whether or not the window itself is on screen.
    for (QWidget* w : {static_cast<QWidget*>(s->myPlotCanvas()), static_cast<QWidget*>(s->MagCanvas()),
             static_cast<QWidget*>(s->Separator1()), static_cast<QWidget*>(s->Separator2())})
        EXPECT_FALSE(w->isVisibleTo(s));
    for (QWidget* w : {static_cast<QWidget*>(s->NewPolyButton()), static_cast<QWidget*>(s->LeftEF()),
             static_cast<QWidget*>(s->LeftText()), static_cast<QWidget*>(s->RightEF()),
             static_cast<QWidget*>(s->RightText()), static_cast<QWidget*>(s->TopEF()),
             static_cast<QWidget*>(s->TopText())})
        EXPECT_EQ(w->y(), 3) << w->objectName().toStdString();
    EXPECT_EQ(at(&s->mySectionCanvas()).top(), 28);
}

TEST_F(SectionForm, ResizingMovesTheLockedControlsAndGivesTheSectionTheHeight)
{
    openSection();
    const QRect left = at(s->LeftEF());
    const QRect right = at(s->RightEF());
    const QRect showAll = at(s->ShowAllButton());
    const QRect bottom = at(s->BottomEF());
    s->resize(s->width() + 100, s->height() + 60);
    EXPECT_EQ(at(s->LeftEF()), left);
    EXPECT_EQ(at(s->RightEF()), right.translated(100, 0));
    EXPECT_EQ(at(s->ShowAllButton()), showAll.translated(100, 60));
    EXPECT_EQ(at(s->BottomEF()), bottom.translated(0, 60));
    EXPECT_EQ(at(s->InfoText()).left(), 7);
    // 508 + 100 = 608. The bars are hidden at this point, so the layout has to size them even
    // while they don't show.
    EXPECT_EQ(s->Separator1()->width(), 608) << "bars stretch";
    EXPECT_EQ(s->mySectionCanvas().width(), 591);
    // The section starts 1 px below the top row and ends where the bottom row begins.
    const int h = contentHeight();
    // The resize has run the layout, which puts the section at 26; a newly opened window still has
    // it at 28.
    EXPECT_EQ(at(&s->mySectionCanvas()).top(), 3 + 22 + 1);
    // QRect::bottom() is top + height - 1, hence the + 1. With the content 499 + 60 = 559 high,
    // the section ends at 532.
    EXPECT_EQ(at(&s->mySectionCanvas()).bottom() + 1, h - 27) << "where the bottom row begins";
}

TEST_F(SectionForm, TabVisitsTheBoundFieldsThenTheSection)
{
    openSection();
    // QApplication::focusWidget() reports focus only within the active window, so activation comes
    // before the first Tab.
    QApplication::setActiveWindow(s);
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(s);
    s->LeftEF()->setFocus();
    std::vector<QString> visited;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    EXPECT_EQ(visited, (std::vector<QString>{"TopEF", "RightEF", "BottomEF", "mySectionCanvas"}));
}

TEST_F(SectionForm, ClosingUnlinksTheWindowAndStoresItsFrame)
{
    openSection();
    s->setGeometry(40, 60, 520, 430);
    // The QPointer turns null when the window is destroyed, whereas s would be left dangling.
    QPointer<SectionWindow> window(s);
    EXPECT_TRUE(s->close());
    // No event loop runs in the test, so the deferred deletion has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m->sectionWindow(), nullptr);
    EXPECT_TRUE(window.isNull()) << "the window is gone";
    s = nullptr;
    const OneBased<int32_t>& frame = m->storedFrame(ModelTable::OtherWindow::Section);
    ASSERT_EQ(frame.ubound(), 4);
    // The stored order is top, left, height, width, while setGeometry takes x, y, width, height:
    // (40, 60, 520, 430) is kept as 60, 40, 430, 520.
    EXPECT_EQ(frame(1), 60);
    EXPECT_EQ(frame(2), 40);
    EXPECT_EQ(frame(3), 430);
    EXPECT_EQ(frame(4), 520);

    // Opened again, it comes back at that frame.
    openSection();
    EXPECT_EQ(s->geometry(), QRect(40, 60, 520, 430));
}

TEST_F(SectionForm, TheWindowIsOpenedThroughTheWindowMenuOfTheModelWindow)
{
    EXPECT_TRUE(m->_WindowSection_Action());
    auto* section = dynamic_cast<SectionWindow*>(m->sectionWindow());
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(section->isVisible());
}

// Every label beside a field shows its whole text, in metres and in kilometres ("Bottom (km):"
// is the longest), at the design width and at the least width.
TEST_F(SectionForm, TheLabelsBesideTheFieldsShowWholeInBothUnits)
{
    squareSection();
    openSection();
    for (int width : {508, 465}) {
        s->resize(width, s->height());
        // Metres come twice so that the labels are also checked after switching back from
        // kilometres.
        for (bool km : {false, true, false}) {
            if (km)
                m->changeTokm();
            else
                m->changeToMeters();
            const std::string where = (km ? "km, " : "m, ") + std::to_string(width) + " px";
            // Expecting exactly four keeps the check from passing when a label is missed.
            EXPECT_EQ(expectFieldLabelsWhole(*s, where), 4) << "Left, Top, Right, Bottom";
            EXPECT_EQ(s->BottomText()->text(), km ? "Bottom (km):" : "Bottom (m):");
        }
    }
}
