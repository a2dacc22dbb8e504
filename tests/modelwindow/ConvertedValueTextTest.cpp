// A value held in one unit and shown in another (degrees of an angle held in radians, SI of a
// susceptibility held in cgs, A/m of a remanence held in emu/cc): shown, copied and written as
// the shortest decimal that gives the held value back, so that what was typed reads as typed.
#include "modelwindow/ModelWindowFixture.h"

#include "ProgramFixture.h"

#include "platform/EditNumberField.h"

#include "model/Angles.h"
#include "model/NumberText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

class ConvertedValueText : public ModelWindowFixture {
protected:
    void SetUp() override
    {
        ModelWindowFixture::SetUp();
        setView(true, true, true);
        m->settings().choose(6, false);
    }
    // Edit > Copy Model's cells of the first body's row: name, density, susceptibility,
    // remanence, declination, inclination, vertex...
    QStringList copiedFirstRow()
    {
        QGuiApplication::clipboard()->clear();
        EXPECT_TRUE(m->_EditCopyModel_Action());
        return QGuiApplication::clipboard()->text().split('\n').value(2).split('\t');
    }
    void inSI(bool si)
    {
        if (si)
            m->changeToSI();
        else
            m->changeTocgs();
    }
};

} // namespace

TEST_F(ConvertedValueText, AValueTypedInAConvertedUnitIsCopiedAndListedAsTyped)
{
    addBodies(1);
    const struct {
        int column; // of the bodies list: 3 susceptibility, 4 remanence, 5 declination, 6 inclination
        bool si;
        const char* typed;
        const char* cell; // the list's cell at 6 digits
    } cases[] = {
        {6, false, "62", "62.0000"},
        {6, false, "-62", "-62.0000"},
        {5, false, "0.9", ".900000"},
        {5, false, "14.5", "14.5000"},
        {6, false, "1.792005", "1.79201"},
        {3, true, "0.0125", ".0125000"},
        {3, true, "0.0001", "1.00000E-4"},
        {3, true, "1.573005", "1.57301"},
        {4, true, "3.97", "3.97000"},
        {4, true, "15.96", "15.9600"},
        {4, false, "0.00397", ".00397000"},
    };
    for (const auto& c : cases) {
        const std::string what = std::string("typed ") + c.typed + " in column " + std::to_string(c.column);
        inSI(c.si);
        editCell(bodiesList(), 0, c.column, QString::fromLatin1(c.typed));
        EXPECT_EQ(copiedFirstRow().value(c.column - 1), QString::fromLatin1(c.typed)) << what;
        EXPECT_EQ(bodiesList().Cell(0, c.column), QString::fromLatin1(c.cell)) << what;
    }
    // Held as typed values are converted to the units held (a remanence in A/m by its decimal point).
    const body& b = *m->document().bodies()(1);
    EXPECT_EQ(b.remInc, 1.792005 * degToRad);
    EXPECT_EQ(b.remDec, 14.5 * degToRad);
    EXPECT_EQ(b.susceptibility, 1.573005 * 0.07957747154594767);
    EXPECT_EQ(b.remanence, 0.00397);
}

// A remanence held in emu/cc, as a model file gives it, moves its decimal point into A/m.
TEST_F(ConvertedValueText, ARemanenceInEmuPerCcIsShownInAmByItsDecimalPoint)
{
    addBodies(1);
    for (const auto& [emu, am] : {std::pair{"0.00003", "0.03"}, {"0.00013", "0.13"}, {"0.00024", "0.24"}}) {
        inSI(false);
        editCell(bodiesList(), 0, 4, QString::fromLatin1(emu));
        inSI(true);
        EXPECT_EQ(copiedFirstRow().value(3), QString::fromLatin1(am)) << emu;
    }
}

// The case reported: a new body takes the field's inclination of 62 degrees as its remanence's,
// and Edit > Copy Model wrote it as 62.00000000000001.
TEST_F(ConvertedValueText, ANewBodysRemanenceTakenFromTheFieldIsCopiedAsTheFieldWasTyped)
{
    setField(m->document(), &AmbientField::useMagDecInc, true);
    m->setMagView();
    for (const auto& [entry, text] : {std::pair{m->EditLatitude(), "62"}, {m->EditDeclination(), "0.9"}}) {
        entry->setFocus();
        entry->selectAll();
        QTest::keyClicks(entry, QString::fromLatin1(text));
        bodiesList().setFocus();
    }
    addBodies(1);
    const QStringList row = copiedFirstRow();
    EXPECT_EQ(row.value(4), QStringLiteral("0.9"));
    EXPECT_EQ(row.value(5), QStringLiteral("62"));
    EXPECT_EQ(m->document().bodies()(1)->remInc, 62 * degToRad);
}
