#include "app/PrefsWindow.h"

#include "app/App.h"
#include "app/DialogTestSupport.h"

#include "common/Settings.h"
#include "modelwindow/ModelTable.h"
#include "platform/EditableList.h"
#include "platform/UnixButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <QTextStream>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// A data window as it hears the preferences: it records what it shows, in one shared log.
class FakeDataWindow : public QWidget, public SettingsListener {
public:
    // The windows are told in the order they were made, since each starts listening here. The log
    // and the settings are held by reference and must outlive the window, so a test declares its
    // log first.
    FakeDataWindow(const QString& name, QStringList& log, const Settings& settings)
        : name_(name), log_(log), settings_(settings)
    {
        WindowList::instance().add(this);
        show();
        settings.addListener(this);
    }
    // Leaves the window list before the widget is gone, so the list keeps no pointer to it.
    ~FakeDataWindow() override { WindowList::instance().remove(this); }
    // The values are read from the settings at the moment of the call, so the log also shows that
    // OK had stored them before it told the listeners.
    void preferencesChosen() override
    {
        log_ << name_ + ".changeErrorsView " + (settings_.useErrorBars ? "on" : "off");
        log_ << name_ + ".refreshAllValues " + QString::number(settings_.significantDigits);
    }

private:
    QString name_;
    QStringList& log_;
    const Settings& settings_;
};

// A missing file gives an empty string, which fails a startsWith check without stopping the test.
QString prefsFile()
{
    QFile f(Utilities::prefsFilePath());
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(f.readAll());
}

class PrefsTest : public DialogTest {
protected:
    // Delivers the deletions put off by deleteLater; they would otherwise wait for an event loop,
    // and existing() could still return the closed dialog.
    void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Sets the handler and runs the command, as choosing it from the menu would. With the dialog
    // already open it returns that same dialog, so a test that wants a new one closes the old one
    // and calls flush() first.
    PrefsWindow& open()
    {
        App::instance().showPreferences = [this] { PrefsWindow::showPreferences(settings); };
        App::instance()._EditPreferences_Action();
        return *PrefsWindow::existing();
    }
};

} // namespace

TEST_F(PrefsTest, TheFormAsCreated)
{
    // Makes the model window. The tests of quitting without one leave this call out on purpose.
    ModelTable::instance();
    PrefsWindow& prefs = open();
    EXPECT_TRUE(prefs.isVisible());
    EXPECT_FALSE(prefs.isModal());
    EXPECT_EQ(prefs.windowTitle(), "Preferences");
    EXPECT_EQ(prefs.size(), QSize(378, 176));
    EXPECT_EQ(prefs.StaticText1()->text(), "Significant Digits to Display:");
    // Items "1" to "6" stand at indexes 0 to 5, so index i means i + 1 digits: setCurrentIndex(5)
    // in the tests below chooses 6.
    EXPECT_EQ(prefs.PopupMenu1()->count(), 6);
    EXPECT_EQ(prefs.PopupMenu1()->itemText(0), "1");
    EXPECT_EQ(prefs.PopupMenu1()->itemText(5), "6");
    EXPECT_EQ(prefs.OKButton()->text(), "&OK");
    EXPECT_EQ(prefs.CancelButton()->text(), "&Cancel");
    EXPECT_EQ(prefs.UncertaintyCheckbox()->text(), "&Use Uncertainties on Data");
    EXPECT_EQ(prefs.MagFieldPrefButton()->text(), "Enter &Magnetic Field Directly");
    EXPECT_EQ(prefs.OKButton()->geometry(), QRect(255, 136, 69, 20));
    EXPECT_EQ(prefs.MagFieldPrefButton()->geometry(), QRect(20, 83, 265, 20));
    EXPECT_TRUE(prefs.OKButton()->isDefault());
    EXPECT_TRUE(WindowList::instance().contains(&prefs));
    EXPECT_EQ(WindowList::instance().frameKind(&prefs), DocumentFrame);
}

TEST_F(PrefsTest, OpensWithTheCurrentSettings)
{
    settings.significantDigits = 3;
    settings.useErrorBars = false;
    // This choice lives in the model's document, not in the settings like the other two, so the
    // dialog has to read from both.
    setField(ModelTable::instance().document(), &AmbientField::useMagDecInc, true);
    PrefsWindow& prefs = open();
    EXPECT_EQ(prefs.PopupMenu1()->currentText(), "3");
    EXPECT_FALSE(prefs.UncertaintyCheckbox()->isChecked());
    EXPECT_TRUE(prefs.MagFieldPrefButton()->isChecked());
}

// OK stores the three settings, brings the model window's field entries in
// line, redoes each data window once (in the order they listen), writes the file and closes.
TEST_F(PrefsTest, OkAppliesStoresAndCloses)
{
    ModelTable& model = ModelTable::instance();
    ViewMarks view = model.document().view();
    // With a magnetic view chosen, the ViewMagnetics mark has something to show once OK has set
    // the marks again.
    view.useInduced = true;
    model.document().setView(view);
    QStringList log;
    FakeDataWindow gravity("gravity", log, settings);
    FakeDataWindow magnetic("magnetic", log, settings); // made last, so in front
    PrefsWindow& prefs = open();
    prefs.PopupMenu1()->setCurrentIndex(5);
    // A click toggles, so this and the next one turn on boxes that opened unchecked.
    QTest::mouseClick(prefs.UncertaintyCheckbox(), Qt::LeftButton);
    QTest::mouseClick(prefs.MagFieldPrefButton(), Qt::LeftButton);
    QTest::mouseClick(prefs.OKButton(), Qt::LeftButton);
    flush();

    EXPECT_EQ(settings.significantDigits, 6);
    EXPECT_TRUE(settings.useErrorBars);
    EXPECT_TRUE(model.document().field().useMagDecInc);
    EXPECT_EQ(log, QStringList({"gravity.changeErrorsView on", "gravity.refreshAllValues 6",
                       "magnetic.changeErrorsView on", "magnetic.refreshAllValues 6"}));
    QString file = prefsFile();
    // Reads the start of the file only: the three choices are its first three records.
    EXPECT_TRUE(file.startsWith("SigDigits,6\nUseErrorBars,true\nuseMagDecInc,true\n")) << file.toStdString();
    EXPECT_EQ(PrefsWindow::existing(), nullptr);
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(model.menuItem("ViewMagnetics")->checked()) << "the model window's View marks were set again";
}

// OK shows the model window's lists at the new digits at once.
TEST_F(PrefsTest, OkShowsTheModelWindowsNumbersAtTheNewDigits)
{
    ModelTable& model = ModelTable::instance();
    model.ListBox1()->setFocus();
    model.AddBodyButton_Action();
    const body& b = *model.document().bodies()(1);
    // The starting state at 3 digits: .100 and 33.3. Without it the checks after OK could not tell
    // a redrawn list from one that showed six digits all along.
    ASSERT_EQ(model.ListBox1()->Cell(0, 2), ".100");
    ASSERT_EQ(model.GeometryListBox()->Cell(0, 0), "33.3");
    PrefsWindow& prefs = open();
    prefs.PopupMenu1()->setCurrentIndex(5);
    QTest::mouseClick(prefs.OKButton(), Qt::LeftButton);
    flush();
    ASSERT_EQ(settings.significantDigits, 6);
    EXPECT_EQ(model.ListBox1()->Cell(0, 2), ".100000");
    EXPECT_EQ(model.ListBox1()->Cell(0, 3), model.formattedString(b.susceptibility));
    EXPECT_EQ(model.ListBox1()->Cell(0, 4), model.formattedString(b.remanence));
    // The body holds its angle in radians and the list shows degrees, hence the division.
    EXPECT_EQ(model.ListBox1()->Cell(0, 6), model.formattedString(b.remInc / Utilities::degToRad));
    EXPECT_EQ(model.GeometryListBox()->Cell(0, 0), "33.3333");
    // A cell in another row, so redrawing just the first row would not be enough.
    EXPECT_EQ(model.GeometryListBox()->Cell(2, 1), "33.3333");
}

TEST_F(PrefsTest, OkWithoutChangesStillRunsEveryStep)
{
    ModelTable::instance();
    QStringList log;
    FakeDataWindow gravity("gravity", log, settings);
    settings.significantDigits = 1;
    PrefsWindow& prefs = open();
    // Return goes to the dialog itself and reaches OK as its default button.
    QTest::keyClick(&prefs, Qt::Key_Return);
    flush();
    EXPECT_EQ(settings.significantDigits, 1);
    // Nothing was changed, yet the listener is told and the file written: OK does not compare old
    // and new values first.
    EXPECT_EQ(log, QStringList({"gravity.changeErrorsView off", "gravity.refreshAllValues 1"}));
    EXPECT_TRUE(prefsFile().startsWith("SigDigits,1\n"));
    EXPECT_EQ(PrefsWindow::existing(), nullptr);
}

TEST_F(PrefsTest, CancelEscapeAndTheCloseBoxChangeNothing)
{
    ModelTable::instance();
    const std::function<void(PrefsWindow&)> ways[] = {
        [](PrefsWindow& p) { QTest::mouseClick(p.CancelButton(), Qt::LeftButton); },
        [](PrefsWindow& p) { QTest::keyClick(&p, Qt::Key_Escape); },
        [](PrefsWindow& p) { p.close(); },
    };
    for (const auto& leave : ways) {
        PrefsWindow& prefs = open();
        // All three controls are moved away from the stored values (1 against 3, on against off),
        // so whichever of them leaked through would be seen below.
        prefs.PopupMenu1()->setCurrentIndex(0);
        prefs.UncertaintyCheckbox()->setChecked(true);
        prefs.MagFieldPrefButton()->setChecked(true);
        leave(prefs);
        // Needed before the next round: open() has to make a new dialog, not find the closed one.
        flush();
        EXPECT_EQ(PrefsWindow::existing(), nullptr);
        EXPECT_EQ(settings.significantDigits, 3);
        EXPECT_FALSE(settings.useErrorBars);
        EXPECT_FALSE(ModelTable::instance().document().field().useMagDecInc);
        // Leaving without OK does not write the file either.
        EXPECT_FALSE(QFile::exists(Utilities::prefsFilePath()));
    }
    EXPECT_EQ(quits, 0);
}

// While open, the command only brings it to the front: what it shows stays.
TEST_F(PrefsTest, ChoosingPreferencesAgainKeepsTheControls)
{
    PrefsWindow& prefs = open();
    prefs.PopupMenu1()->setCurrentIndex(4);
    setField(ModelTable::instance().document(), &AmbientField::useMagDecInc, true); // as reading a model file may do meanwhile
    // The same dialog comes back, still with the 5 chosen before, and its box stays off although
    // the document now says on: the controls are not loaded again.
    EXPECT_EQ(&open(), &prefs);
    EXPECT_EQ(prefs.PopupMenu1()->currentText(), "5");
    EXPECT_FALSE(prefs.MagFieldPrefButton()->isChecked());
}

// A count the popup has no item for (from an edited preferences file) shows
// as 3, and OK never stores anything outside 1 to 6.
TEST_F(PrefsTest, ACountOutsideTheRangeShowsAsThree)
{
    ModelTable::instance();
    // One below the range, one above it and a negative count. As popup positions they would be -1,
    // 6 and -3, where no item stands.
    for (int stored : {0, 7, -2}) {
        settings.significantDigits = stored;
        PrefsWindow& prefs = open();
        EXPECT_EQ(prefs.PopupMenu1()->currentText(), "3") << stored;
        QTest::mouseClick(prefs.OKButton(), Qt::LeftButton);
        flush();
        // The 3 the popup fell back to is what OK stores, so the bad count is gone from the
        // settings afterwards.
        EXPECT_EQ(settings.significantDigits, 3) << stored;
    }
}

TEST_F(PrefsTest, TheReaderTakesOnlyCountsFromOneToSix)
{
    ModelTable& model = ModelTable::instance();
    QTemporaryDir dir;
    struct Case {
        const char* record;
        int digits;
    };
    // Both ends of the range are taken and their neighbors 0 and 7 are not. The record's name is
    // matched in any case, and text that is no number counts as out of range.
    for (Case c : {Case{"SigDigits,0", 3}, Case{"SigDigits,7", 3}, Case{"SigDigits,-1", 3}, Case{"SigDigits,6", 6},
             Case{"sigdigits,1", 1}, Case{"SigDigits,abc", 3}}) {
        QString path = dir.filePath("VeltranoPrefs");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(c.record) + "\n");
        // Closed before it is read, so the record is on disk and not still in the buffer.
        f.close();
        // Neither the fallback nor a value in the records, so a 3 afterwards shows that the reader
        // set it and did not just leave the old count.
        settings.significantDigits = 5;
        model.readPrefs(path);
        EXPECT_EQ(settings.significantDigits, c.digits) << c.record;
    }
}

// No model window was made, so with the dialog gone nothing is left to keep the program running.
TEST_F(PrefsTest, CancelWithoutAModelWindowQuits)
{
    PrefsWindow& prefs = open();
    QTest::mouseClick(prefs.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(quits, 1);
}

// OK with no model window makes one (visible), which then keeps the program
// going; the new window's opening does not undo the choices just made.
TEST_F(PrefsTest, OkWithoutAModelWindowMakesOne)
{
    PrefsWindow& prefs = open();
    prefs.PopupMenu1()->setCurrentIndex(5);
    prefs.UncertaintyCheckbox()->setChecked(true);
    QTest::mouseClick(prefs.OKButton(), Qt::LeftButton);
    flush();
    // Looks for a window without making one; ModelTable::instance() would make it here and hide a
    // failure.
    ModelTable* model = Utilities::findModelWindow();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->isVisible());
    EXPECT_EQ(quits, 0);
    // The new window's opening must leave these as chosen, both in the settings and in the file.
    EXPECT_EQ(settings.significantDigits, 6);
    EXPECT_TRUE(settings.useErrorBars);
    EXPECT_TRUE(prefsFile().startsWith("SigDigits,6\nUseErrorBars,true\n")) << prefsFile().toStdString();
}

// Closing the dialog while the model window is hidden and nothing else is open ends the program.
TEST_F(PrefsTest, ClosingWithOnlyAHiddenModelWindowQuits)
{
    // The window exists but is hidden, and a hidden one does not keep the program going as the
    // visible one does in the tests above.
    ModelTable::instance().hide();
    PrefsWindow& prefs = open();
    prefs.close();
    EXPECT_EQ(quits, 1);
}
