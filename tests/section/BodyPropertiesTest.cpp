// The body properties dialog: its form, OK and Cancel, Return and Escape, a fresh dialog for every use.
#include "ProgramFixture.h"

#include "platform/EditNumberField.h"
#include "platform/UnixButton.h"
#include "section/BodyProperties.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace veltrano;
using namespace veltrano::testing;

class BodyPropertiesDialog : public ProgramFixture {
protected:
    void TearDown() override
    {
        BodyProperties::closeInstance();
        ProgramFixture::TearDown();
    }
};

TEST_F(BodyPropertiesDialog, AFreshDialogHasEmptyFieldsAndItsCaptions)
{
    BodyProperties& d = BodyProperties::instance();
    EXPECT_EQ(d.windowTitle(), "Body Properties");
    EXPECT_EQ(d.size(), QSize(299, 141));
    EXPECT_FALSE(d.isOK);
    EXPECT_EQ(d.StaticText1()->text(), "&Body label:");
    EXPECT_EQ(d.StaticText2()->text(), "&Density (g/cc):");
    EXPECT_EQ(d.StaticText3()->text(), "&Susceptibility:");
    EXPECT_EQ(d.CancelButton()->text(), "&Cancel");
    EXPECT_EQ(d.OKButton()->text(), "&OK");
    EXPECT_TRUE(d.LabelEditField()->text().isEmpty());
    EXPECT_TRUE(d.DensityEditField()->text().isEmpty());
    EXPECT_TRUE(d.SusceptibilityEF()->text().isEmpty());
    EXPECT_EQ(d.DensityEditField()->geometry(), QRect(101, 45, 80, 22));
    EXPECT_EQ(d.OKButton()->geometry(), QRect(177, 106, 69, 20));
    EXPECT_EQ(&BodyProperties::instance(), &d);
}

TEST_F(BodyPropertiesDialog, ReturnAnswersOkAndEscapeCancel)
{
    struct Case {
        Qt::Key key;
        bool ok;
    };
    for (const Case c : {Case{Qt::Key_Return, true}, Case{Qt::Key_Escape, false}}) {
        BodyProperties& d = BodyProperties::instance();
        d.isOK = !c.ok;
        d.show();
        QTest::keyClick(d.DensityEditField(), c.key);
        EXPECT_EQ(d.isOK, c.ok) << c.key;
        EXPECT_FALSE(d.isVisible()) << c.key;
        BodyProperties::closeInstance();
    }
}

TEST_F(BodyPropertiesDialog, TheNumberFieldsRefuseLettersAndEveryUseStartsEmpty)
{
    BodyProperties& d = BodyProperties::instance();
    d.show();
    QTest::keyClicks(d.DensityEditField(), "2.6e-1x");
    EXPECT_EQ(d.DensityEditField()->text(), "2.6e-1");
    d.OKButton()->click();
    EXPECT_TRUE(d.isOK);
    EXPECT_FALSE(d.isVisible());
    // The values survive the hiding until the caller has read them.
    EXPECT_EQ(d.DensityEditField()->text(), "2.6e-1");
    BodyProperties::closeInstance();
    EXPECT_EQ(BodyProperties::existing(), nullptr);
    BodyProperties& fresh = BodyProperties::instance();
    EXPECT_TRUE(fresh.DensityEditField()->text().isEmpty());
    EXPECT_FALSE(fresh.isOK);
}

// Text that is no whole number is refused at OK with a beep: the field shows its text as it was
// (empty, a property of 0) and the dialog stays open.
TEST_F(BodyPropertiesDialog, OkRefusesTextThatIsNoNumber)
{
    BodyProperties& d = BodyProperties::instance();
    d.show();
    QTest::keyClicks(d.DensityEditField(), "0,25");
    QTest::keyClicks(d.SusceptibilityEF(), "0.001");
    d.OKButton()->click();
    EXPECT_FALSE(d.isOK);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.DensityEditField()->text(), "");
    EXPECT_EQ(d.SusceptibilityEF()->text(), "0.001");
    EXPECT_EQ(dialogs.count("beep"), 1);
    d.OKButton()->click();
    EXPECT_TRUE(d.isOK);
    BodyProperties::closeInstance();
}
