// Edit > Copy Model: the tab-separated layout for each View and unit combination.
#include "modelwindow/DocumentFixture.h"

#include "common/Menus.h"
#include "platform/MenuItem.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// Checks the text that the copy action puts on the clipboard, against a model of one body with
// three vertices. Each test picks a view, and the first also switches units, then runs the copy
// and compares tab-separated lines. A body's properties stand only on the row of its first vertex;
// later rows leave those cells blank so that the vertex columns stay aligned. Vertex heights held
// as negative numbers are expected as positive Z, so -12.5 copies as 12.5.
class ModelClipboardTest : public DocumentFixture {
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // One body, labelled 1, with three vertices in the display unit.
        m->document().addBody(makeBody("1", 0.25, 0.002, 0.003, 0.5 * degree * 2, -30 * degree,
            {{10, 0}, {20, -5}, {15, -12.5}}));
        m->document().markSaved(); // as read
    }
    void view(bool gravity, bool induced, bool remanent)
    {
        m->document().setView({gravity, induced, remanent});
        m->setMagView();
    }
    // Clears the clipboard first, so text left by an earlier copy cannot satisfy a comparison. The
    // copied text ends in a newline, so the split gives a last empty string, which the expected
    // lists include.
    QStringList copied()
    {
        QGuiApplication::clipboard()->clear();
        EXPECT_TRUE(m->_EditCopyModel_Action());
        return QGuiApplication::clipboard()->text().split('\n');
    }
};

} // namespace

TEST_F(ModelClipboardTest, ColumnsFollowTheViewAndUnitsMenus)
{
    // A false unit flag means metres, g/cc or cgs; mag is the induced part of the view.
    struct Case {
        const char* what;
        bool g, mag, rem, km, kg, si;
        QStringList lines;
    };
    // Converted values follow from the body in SetUp: density 0.25 × 1000 = 250, susceptibility
    // 0.002 × 4π = 0.0251327..., remanence 0.003 × 1000 = 3.
    const Case cases[] = {
        {"nothing in view, metres", false, false, false, false, false, false,
            {"Model Table", "Body\tvertex\tX (m)\tZ (m)", "1\t1\t10\t0", "\t2\t20\t5", "\t3\t15\t12.5", ""}},
        {"gravity and induced, metres, g/cc, cgs", true, true, false, false, false, false,
            {"Model Table", "Body\tDensity g/cc\tSusceptibility (cgs)\tvertex\tX (m)\tZ (m)",
                "1\t0.25\t0.002\t1\t10\t0", "\t\t\t2\t20\t5", "\t\t\t3\t15\t12.5", ""}},
        {"gravity alone in kg/m^3", true, false, false, false, true, false,
            {"Model Table", "Body\tDensity kg/m^3\tvertex\tX (m)\tZ (m)", "1\t250\t1\t10\t0", "\t\t2\t20\t5",
                "\t\t3\t15\t12.5", ""}},
        {"induced and remanent in SI", false, true, true, false, false, true,
            {"Model Table",
                "Body\tSusceptibility (SI)\tRemanence (A/m)\tDeclination\tInclination\tvertex\tX (m)\tZ (m)",
                "1\t0.025132741228718346\t3\t1\t-30\t1\t10\t0", "\t\t\t\t\t2\t20\t5", "\t\t\t\t\t3\t15\t12.5", ""}},
        {"everything, kilometres, cgs", true, true, true, true, false, false,
            {"Model Table",
                "Body\tDensity g/cc\tSusceptibility (cgs)\tRemanence (emu/cc)\tDeclination\tInclination\tvertex\tX (km)\tZ (km)",
                "1\t0.25\t0.002\t0.003\t1\t-30\t1\t10\t0", "\t\t\t\t\t\t2\t20\t5", "\t\t\t\t\t\t3\t15\t12.5", ""}},
    };
    for (const Case& c : cases) {
        view(c.g, c.mag, c.rem);
        // The switches set the marks and the factors; the vertices stay as held.
        changeUnits(m->document(), [&](DisplayUnits& u) { u.distanceUnit = c.km ? 1000 : 1; });
        // The same document serves every case, so both branches are needed: without the else,
        // units set by one case would carry into the next.
        if (c.kg)
            m->changeTokgPerm3();
        else
            m->changeTogPercc();
        if (c.si)
            m->changeToSI();
        else
            m->changeTocgs();
        EXPECT_EQ(copied(), c.lines) << c.what;
    }
    // Also covers the view and unit switches made in the loop, counted from the markSaved in
    // SetUp.
    EXPECT_FALSE(m->document().changed()) << "copying changes nothing";
}

TEST_F(ModelClipboardTest, TheTitleLeadsAndAModelWithoutBodiesHasTwoLines)
{
    view(true, false, false);
    m->document().replaceBodies(BodyList());
    m->setTitleText("south ridge.txt");
    EXPECT_EQ(copied(), QStringList({"south ridge.txt", "Body\tDensity g/cc\tvertex\tX (m)\tZ (m)", ""}));
}

TEST_F(ModelClipboardTest, ABodyWithoutVerticesKeepsItsRow)
{
    view(true, false, false);
    m->document().addBody(makeBody("empty", 2, 0, 0, 0, 0, {}));
    const QStringList lines = copied();
    // Title, headings, three vertex rows, the empty body and the string after the last newline
    // make 7. The assertion stops the test before lines[5] could be out of range.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[5], "empty\t2\t\t\t");
    EXPECT_EQ(lines[5].count('\t'), lines[1].count('\t')) << "as many cells as the heading row";
}

TEST_F(ModelClipboardTest, TheEditMenuItemCopies)
{
    view(true, false, false);
    m->show();
    QGuiApplication::clipboard()->clear();
    // Goes through the menu action instead of calling the copy directly, so it tests the
    // connection; the prefix is enough here.
    Menu::instance().item("EditCopyModel")->action()->trigger();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("Model Table\nBody\tDensity g/cc\t"));
}
