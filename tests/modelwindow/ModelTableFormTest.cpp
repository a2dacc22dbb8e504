// The model window's form: places, edge locks, initial states, headings, fields' keys.
#include "modelwindow/ModelWindowFixture.h"

#include "platform/EditNumberField.h"

#include "FieldLabels.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// Adds to the window fixture what tests of places and sizes need. Control rectangles are measured
// from the corner of the central widget, not of the whole window, so the tests speak of the
// content's size and leave the rest to resizeContent.
class ModelTableForm : public ModelWindowFixture {
protected:
    QWidget* content() { return m->centralWidget(); }
    void resizeContent(int width, int height)
    {
        // The part of the window's height that is not content is measured first and added back, so
        // the content gets the asked height unless a minimum stops it. With 21 pixels of bar, a
        // content height of 449 needs a window height of 470.
        const int bar = m->height() - content()->height();
        m->resize(width, height + bar);
        // Pending events are processed so that geometry read after this call is that of the new
        // size.
        QApplication::processEvents();
    }
};

} // namespace

// Two windows are compared with one table: the opened one gives the geometry and font, a fresh one
// that never had its Open event gives the starting visibility. The opened window can't give the
// latter, because its view flags have already shown or hidden controls.
TEST_F(ModelTableForm, ControlsStandWhereTheFormPutsThemWithTheirStartingStates)
{
    struct Place { QWidget* control; QRect rect; bool visible; };
    const Place places[] = {
        {m->LatitudeText(), {9, 8, 68, 20}, false},
        {m->EditLatitude(), {73, 7, 80, 22}, false},
        {m->EditFieldInten(), {434, 7, 80, 22}, true},
        {m->EditAzimuth(), {106, 35, 80, 22}, true},
        {m->DeclinationText(), {357, 34, 89, 20}, false},
        {m->EditDeclination(), {434, 33, 80, 22}, false},
        {m->AzimuthText(), {9, 37, 100, 20}, true},
        {m->ListBox1(), {9, 67, 498, 131}, true},
        {m->AddBodyButton(), {20, 210, 107, 20}, true},
        {m->DeleteBodyButton(), {143, 210, 137, 20}, true},
        {m->GeometryListBox(), {9, 242, 498, 187}, true},
        {m->FieldIntenText(), {292, 8, 135, 21}, true},
    };
    EXPECT_EQ(content()->size(), QSize(522, 449));
    // The states the form gives, before the Open event applies the View flags.
    ModelTable fresh;
    // The object name serves twice: it finds the same control in the fresh window and it names the
    // control in a failure message. A control without its name would stop the test at the ASSERT
    // before the pointer is used.
    for (const Place& p : places) {
        const std::string name = p.control->objectName().toStdString();
        EXPECT_EQ(p.control->geometry(), p.rect) << name;
        const QWidget* made = fresh.findChild<QWidget*>(p.control->objectName());
        ASSERT_NE(made, nullptr) << name;
        // isHidden() is asked instead of isVisible(): the fresh window is never shown, so
        // isVisible() would be false for each of its children, while isHidden() is true only for
        // those the form hides.
        EXPECT_EQ(!made->isHidden(), p.visible) << name;
        EXPECT_EQ(p.control->font().pixelSize(), 12) << name;
    }
    EXPECT_FALSE(fresh.DeleteBodyButton()->isEnabled());
    EXPECT_FALSE(m->DeleteBodyButton()->isEnabled());
    EXPECT_TRUE(m->AddBodyButton()->isEnabled());
    EXPECT_EQ(m->AddBodyButton()->text(), "Add Body");
    EXPECT_EQ(m->DeleteBodyButton()->text(), "Delete Body");
    EXPECT_EQ(m->LatitudeText()->text(), "Latitude:");
    EXPECT_EQ(m->DeclinationText()->text(), "Declination:");
    EXPECT_EQ(m->AzimuthText()->text(), "Profile Azimuth:");
    EXPECT_EQ(m->FieldIntenText()->text(), "Field Intensity (nT):");
    // The alignment is a set of flags, so only the right-hand flag is tested and a vertical one
    // may stand beside it.
    EXPECT_TRUE(m->FieldIntenText()->alignment() & Qt::AlignRight);
    // Qt keeps the [*] in windowTitle(); it marks where the sign for a modified document goes when
    // the title is drawn.
    EXPECT_EQ(m->windowTitle(), "Model Table[*]");
    EXPECT_TRUE(m->ListBox1()->toolTip().startsWith("<p>Body name, density, and susceptibility c"));
}

// Headings too wide for their columns are cut at their end, visibly, and show whole in a tooltip;
// the list's own tooltip wraps (rich text wraps, plain text does not).
// A field's label shows its whole text left of its field: "Inclination:" widens its label to the
// left, keeping its right edge; the fields stay where the form puts them.
TEST_F(ModelTableForm, FieldLabelsAreNotCutByTheirFields)
{
    changeView(m->document(), [](ViewMarks& v) { v.useInduced = true; });
    // Direct mode comes twice, with the other mode between, so a label must be widened, set back
    // to its form rectangle and widened again. A widening that added to the last geometry would
    // show here.
    for (bool direct : {true, false, true}) {
        setField(m->document(), &AmbientField::useMagDecInc, direct);
        m->setMagView();
        const std::pair<QLabel*, QWidget*> pairs[] = {{m->LatitudeText(), m->EditLatitude()},
            {m->AzimuthText(), m->EditAzimuth()}, {m->DeclinationText(), m->EditDeclination()}};
        for (const auto& [label, field] : pairs) {
            if (label->isHidden())
                continue;
            // The text is measured, not the label's box, because the box may reach under the
            // field: the latitude label ends at pixel 76 and its field begins at 73. What counts
            // is that the text ends by 73.
            const int textRight = label->x() + label->fontMetrics().horizontalAdvance(label->text());
            EXPECT_LE(textRight, field->x()) << label->text().toStdString();
            EXPECT_GE(label->x(), 0);
        }
        // QRect::right() is x + width - 1, so a label at 9 with width 68 has its right edge at 76,
        // and must keep it however far its left edge moves.
        EXPECT_EQ(m->LatitudeText()->geometry().right(), 9 + 68 - 1);
        EXPECT_EQ(m->EditLatitude()->geometry(), QRect(73, 7, 80, 22));
        EXPECT_EQ(m->EditAzimuth()->geometry(), QRect(106, 35, 80, 22));
        EXPECT_EQ(m->EditDeclination()->geometry(), QRect(434, 33, 80, 22));
        if (!direct) {
            EXPECT_EQ(m->LatitudeText()->geometry(), QRect(9, 8, 68, 20)) << "\"Latitude:\" fits where it stands";
        }
    }
}

// The tooltip of each section is read from the model's header data and must be the full heading,
// since the painted one may be cut. The list's own tooltip has to be recognised by Qt as rich text
// to wrap.
TEST_F(ModelTableForm, HeadingsAreElidedAtTheirEndAndShowWholeInATooltip)
{
    EditableList& list = *m->ListBox1();
    EXPECT_EQ(list.horizontalHeader()->textElideMode(), Qt::ElideRight);
    for (int c = 0; c < list.ColumnCount(); ++c) {
        EXPECT_EQ(list.model()->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString(), list.Heading(c)) << c;
    }
    EXPECT_TRUE(Qt::mightBeRichText(list.toolTip()));
}

// "ensity (g/cc", "uscept. (cgs": the headings as the header view paints them, in a font
// the test brings, each inside its own column with its ends in sight.
TEST_F(ModelTableForm, PaintedHeadingsAreNeverClippedAtTheirEnds)
{
    // Loading the font from a file keeps text widths independent of the desktop's default font. If
    // the file can't be loaded, Qt gives an id without families and the ASSERT stops the test
    // before front() is called on an empty list.
    const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    ASSERT_FALSE(families.isEmpty()) << "fonts-dejavu-core";
    QFont font(families.front());
    font.setPixelSize(12);
    QHeaderView& header = *m->ListBox1()->horizontalHeader();
    header.setFont(font);
    // All three view flags are set so that the columns of each kind are in play; the count of at
    // least six headings at the end relies on it.
    m->document().setView({true, true, true});
    m->setMagView();
    for (int width : {content()->width(), 700}) {
        resizeContent(width, content()->height());
        // The header is drawn into a white image of its own size, so image x equals the header's
        // viewport x and dark pixels can be matched to sections.
        QImage image(header.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        header.render(&image);
        int shown = 0;
        for (int c = 0; c < header.count(); ++c) {
            const int left = header.sectionViewportPosition(c);
            const int size = header.sectionSize(c);
            // Hidden sections, slivers under 8 pixels and columns without a heading have no text
            // to look for and would fail the ASSERT below.
            if (header.isSectionHidden(c) || size < 8 || m->ListBox1()->Heading(c).isEmpty())
                continue;
            // The scan goes from left to right: first keeps the x of the first dark pixel, last is
            // overwritten until it holds the rightmost. Grey values of 100 and above are ignored,
            // so faint edges of letters don't count. A first of -1 means nothing was drawn.
            int first = -1, last = -1;
            for (int x = left; x < left + size && x < image.width(); ++x)
                for (int y = 0; y < image.height(); ++y)
                    if (qGray(image.pixel(x, y)) < 100) {
                        if (first < 0)
                            first = x;
                        last = x;
                    }
            ASSERT_GE(first, 0) << "a heading shows in column " << c;
            ++shown;
            // Two pixel columns must stay free of ink at either end, which a clipped letter would
            // fill. A section at 100 with size 60 covers 100 to 159, so its ink must lie within
            // 102 to 157.
            EXPECT_GE(first, left + 2) << m->ListBox1()->Heading(c).toStdString() << " at " << width;
            EXPECT_LE(last, left + size - 3) << m->ListBox1()->Heading(c).toStdString() << " at " << width;
            EXPECT_EQ(m->ListBox1()->model()->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString(), m->ListBox1()->Heading(c));
        }
        // Guards against a pass in which the skip above left nearly nothing to check.
        EXPECT_GE(shown, 6);
    }
}

// The lists keep their distance from the content's edges: 15 pixels on the right, 20 below the
// lower list. At 400 x 360 that gives a width of 400 - 9 - 15 = 376 and a height of 360 - 242 - 20
// = 98; the upper list keeps its height of 131.
TEST_F(ModelTableForm, TheListsKeepTheirEdgesAtTheSmallestSize)
{
    resizeContent(10, 10);
    EXPECT_EQ(content()->size(), QSize(400, 360)) << "the window goes no smaller";
    EXPECT_EQ(m->ListBox1()->geometry(), QRect(9, 67, 376, 131));
    EXPECT_EQ(m->GeometryListBox()->geometry(), QRect(9, 242, 376, 98));
    // Locked to the right edge, the fields move with the width: 434 + (400 - 522) = 312. The
    // button is locked to the left and stays.
    EXPECT_EQ(m->EditFieldInten()->x(), 312);
    EXPECT_EQ(m->EditDeclination()->x(), 312);
    EXPECT_EQ(m->AddBodyButton()->pos(), QPoint(20, 210));

    // Growing by 200 each way from the form's 522 x 449 adds 200 to the widths, to the lower
    // list's height and to the x of the right-locked label, 292 to 492.
    resizeContent(722, 649);
    EXPECT_EQ(m->ListBox1()->geometry(), QRect(9, 67, 698, 131));
    EXPECT_EQ(m->GeometryListBox()->geometry(), QRect(9, 242, 698, 387));
    EXPECT_EQ(m->FieldIntenText()->x(), 492);
}

TEST_F(ModelTableForm, TheListsHaveTheirHeadingsAndColumnKinds)
{
    EditableList& bodies = bodiesList();
    const QStringList bodyHeadings = {"ID", "Body", "Density (g/cc)", "Suscept. (cgs)", "Rem. Inten. (emu/cc)",
        "Rem. Decl.", "Rem. Incl.", "Color"};
    // An ASSERT, since the loop below indexes the eight headings by column.
    ASSERT_EQ(bodies.ColumnCount(), 8);
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(bodies.Heading(c), bodyHeadings[c]);
        // Comparing two truth values checks both sides: columns 1 to 6 must be editable, and 0 and
        // 7 must not be.
        EXPECT_EQ(bodies.ColumnType(c) == EditableList::Type::Editable, c >= 1 && c <= 6) << c;
        EXPECT_EQ(bodies.ColumnSortDirection(c), EditableList::SortDirection::None);
    }
    ModelTable fresh;
    EXPECT_EQ(fresh.ListBox1()->ColumnWidths(), "0,") << "the form's widths, before the Open event";
    EXPECT_EQ(bodies.ColumnWidths(), "0,40%,40%,0,0,0,0,20%") << "the Open event shows the gravity columns";
    EXPECT_EQ(bodies.currentColumnWidths()[0], 0) << "the ID column never shows";
    EXPECT_GT(bodies.currentColumnWidths()[1], 0);
    EXPECT_TRUE(bodies.HasHeading());
    EXPECT_EQ(bodies.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    EditableList& vertices = vertexList();
    EXPECT_EQ(vertices.Heading(0), "Vertex X (m)");
    EXPECT_EQ(vertices.Heading(1), "Vertex depth (m)");
    EXPECT_EQ(vertices.Heading(2), "Segment dip (°)");
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(vertices.ColumnType(c), EditableList::Type::Editable);
        EXPECT_EQ(vertices.ColumnAlignment(c), EditableList::Alignment::Decimal);
        EXPECT_EQ(vertices.ColumnAlignmentOffset(c), -50);
    }
    EXPECT_EQ(vertices.ColumnType(2), EditableList::Type::Normal);
    const std::vector<int> widths = vertices.currentColumnWidths();
    // One pixel of difference is allowed because a width that doesn't divide by three leaves a
    // remainder.
    EXPECT_LE(std::abs(widths[0] - widths[2]), 1) << "the three columns share the width";
}

// The azimuth field drops single keys, it doesn't judge the whole number: from "1a-2.5x" the
// letters go, and "1-2.5" stays although it is no number. The intensity field keeps letters and
// the space, which an entry such as "5e4 nT" needs.
TEST_F(ModelTableForm, OnlyTheIntensityFieldTakesEveryKey)
{
    // Induced magnetics in direct mode shows every field entry.
    setField(m->document(), &AmbientField::useMagDecInc, true);
    setView(true, true, false);
    m->EditAzimuth()->setFocus();
    m->EditAzimuth()->clear();
    type("1a-2.5x");
    EXPECT_EQ(m->EditAzimuth()->text(), "1-2.5");
    m->EditFieldInten()->setFocus();
    m->EditFieldInten()->clear();
    type("5e4 nT");
    EXPECT_EQ(m->EditFieldInten()->text(), "5e4 nT");
}

// An upper bound of 0 means an empty list, as bodies are counted from 1. The fresh window shows
// which values come from the Open event and which are there from construction.
TEST_F(ModelTableForm, TheOpenEventFillsTheFieldsAndTheStoredFrames)
{
    EXPECT_EQ(m->EditAzimuth()->text(), "0");
    EXPECT_EQ(m->EditFieldInten()->text(), "54000");
    EXPECT_EQ(m->EditLatitude()->text(), "40.");
    EXPECT_EQ(m->EditDeclination()->text(), "0.");
    EXPECT_EQ(m->document().edges().leftEdge, 0);
    EXPECT_EQ(m->document().edges().rightEdge, 100);
    EXPECT_EQ(m->document().edges().bottom, 100);
    EXPECT_EQ(m->storedFrame(ModelTable::OtherWindow::Section).ubound(), 4);
    EXPECT_EQ(m->document().bodies().ubound(), 0);

    ModelTable fresh;
    EXPECT_EQ(fresh.document().bodies().ubound(), 0);
    EXPECT_EQ(fresh.storedFrame(ModelTable::OtherWindow::Gravity).ubound(), 0)
        << "no stored frame before the Open event";
    EXPECT_EQ(fresh.document().units().distanceUnit, 0);
    EXPECT_FALSE(fresh.document().view().useGravity);
    EXPECT_EQ(fresh.ListBox1()->ListCount(), 0);
    EXPECT_EQ(fresh.GeometryListBox()->ListCount(), 0);
}

// Qt::TabFocus lets the button take focus by the Tab key but not by a click, so the list the user
// was working in keeps it.
TEST_F(ModelTableForm, ButtonsTakeNoFocusFromTheListsWhenClicked)
{
    bodiesList().setFocus();
    clickAdd();
    EXPECT_TRUE(bodiesList().hasFocus());
    EXPECT_EQ(m->AddBodyButton()->focusPolicy(), Qt::TabFocus);
}

// The accessors return the items of the one shared menu instance, not copies held by the window,
// hence the comparison of pointers.
TEST_F(ModelTableForm, MenuItemAccessorsFindTheSharedBarsItems)
{
    EXPECT_EQ(m->ViewGravity(), Menu::instance().item("ViewGravity"));
    EXPECT_EQ(m->UntitledMenu4()->text(), "&File");
    EXPECT_EQ(m->FileQuit()->kind(), MenuItemKind::Quit);
    EXPECT_EQ(m->AppleSorrelbyII()->kind(), MenuItemKind::AppleMenu);
    EXPECT_EQ(m->EditPreferences()->kind(), MenuItemKind::Preferences);
}

// Every label beside a field shows whole, in every unit and with every field form.
TEST_F(ModelTableForm, EveryFieldLabelShowsWholeInEveryUnit)
{
    changeView(m->document(), [](ViewMarks& v) { v.useInduced = true; });
    // Runs through 2 x 2 x 2 = 8 combinations. The units and the field form are set first and
    // setMagView() comes last, so the labels are measured as it leaves them; the text in where
    // tells which combination failed.
    for (bool km : {false, true})
        for (bool si : {false, true})
            for (bool direct : {true, false}) {
                km ? m->changeTokm() : m->changeToMeters();
                si ? m->changeToSI() : m->changeTocgs();
                setField(m->document(), &AmbientField::useMagDecInc, direct);
                m->setMagView();
                const std::string where = std::string(km ? "km" : "m") + (si ? ", SI" : ", cgs") + (direct ? ", direct" : "");
                EXPECT_GE(expectFieldLabelsWhole(*m, where), 2) << where;
            }
}
