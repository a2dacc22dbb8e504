// Short fixed runs over the real windows, each aimed at one way a view follows the model that
// the seeded runs reach only now and then: after each step every view is compared with one
// built afresh, as in the seeded runs.
#include "ViewsFollowFixture.h"

#include "data/MagneticsWindow.h"
#include "modelwindow/ModelTable.h"
#include "platform/EditableList.h"

#include <QComboBox>

using namespace veltrano;
using namespace veltrano::testing;

// Edit > Preferences, the choices made and OK (ViewsFollowTest.cpp).
void preferences(ModelTable& m, int digits, bool errors);

// View > Gravity turned off, the gravity window shown again through the Window menu, then View >
// Gravity turned on with the window already shown: the section's station marks take the gravity
// stations again (they lie apart from the magnetic ones), though no window was shown or hidden.
TEST_F(ViewsFollow, TheSectionsMarksFollowTheViewMarks)
{
    ModelTable& m = *program.model;
    activate(&m);
    m._ViewGravity_Action();
    step(QStringLiteral("View > Gravity"));
    m._WindowData_Action();
    ASSERT_TRUE(program.gravity->isVisible());
    step(QStringLiteral("Window > Gravity Data"));
    activate(&m);
    m._ViewGravity_Action();
    ASSERT_TRUE(program.gravity->isVisible());
    step(QStringLiteral("View > Gravity"));
}

// Each component chosen in turn in the magnetic window, the window in front all along: the
// Observed cells on the screen show the stations' values of it (the example holds only totals:
// the other components show blank). A window brought to the front paints itself whole, which
// would hide a column that was never painted again: it is in front before the first choice.
TEST_F(ViewsFollow, TheMagneticCellsOnTheScreenFollowTheComponent)
{
    MagneticsWindow& w = *program.magnetic;
    QComboBox& popup = *w.componentPopup();
    ASSERT_EQ(popup.currentIndex(), 0);
    activate(&w);
    step(QStringLiteral("magnetic window: brought to the front"));
    for (const int index : {popup.count() - 1, 1, 0}) {
        activate(&w);
        popup.setCurrentIndex(index);
        step(QStringLiteral("magnetic window: component \"%1\"").arg(popup.itemText(index)));
    }
}

// The error column shown, an error typed for the total field, then each component chosen with the
// magnetic window in front: the error cells show the stations' errors of the component chosen.
// (The gravity window is closed: with the error column shown it differs from a read of its
// stations, see TheErrorColumnShowsWhatAReadShows.)
TEST_F(ViewsFollow, TheMagneticErrorCellsFollowTheComponent)
{
    closeWindow(dialogs, *program.gravity);
    step(QStringLiteral("gravity window: closed"));
    preferences(*program.model, 3, true);
    step(QStringLiteral("Preferences: digits 3, uncertainties on, OK"));
    MagneticsWindow& w = *program.magnetic;
    activate(&w);
    typeInCell(*w.DataListBox(), 3, 4, QStringLiteral("0.25"));
    step(QStringLiteral("magnetic window: row 3, error typed \"0.25\""));
    QComboBox& popup = *w.componentPopup();
    for (const int index : {popup.count() - 1, 0}) {
        activate(&w);
        popup.setCurrentIndex(index);
        step(QStringLiteral("magnetic window: component \"%1\"").arg(popup.itemText(index)));
    }
}
