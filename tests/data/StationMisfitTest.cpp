// The offset field and the error column of both station windows.
#include "data/StationWindowFixture.h"

#include "platform/UnixButton.h"

#include "model/NumberText.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <vector>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

template <class Kind>
class StationMisfit : public StationWindowFixture<Kind> {
protected:
    void SetUp() override
    {
        StationWindowFixture<Kind>::SetUp();
        this->openWindow();
    }
};
TYPED_TEST_SUITE(StationMisfit, StationWindows, StationWindowNames);

} // namespace

// A new model's window of eleven stations without an observed value showed "RMS Misfit:" and, once
// the stations were computed again (View > Remanent Magnetics), "RMS Misfit = 0": a misfit over
// nothing. It shows no number, from the window's opening on, and says why.
TYPED_TEST(StationMisfit, AMisfitOverNoObservedValueShowsNoNumber)
{
    const QString none = QStringLiteral("RMS Misfit: no observed values");
    EXPECT_EQ(this->rms(), none) << "as the window opens";
    this->m->_ViewRemanentMag_Action();
    EXPECT_EQ(this->rms(), none) << "the stations computed again";
    this->typeOffset("2");
    EXPECT_EQ(this->rms(), none) << "with an offset";
    this->editCell(2, 3, "4.5");
    EXPECT_TRUE(this->rms().startsWith(QStringLiteral("RMS Misfit = "))) << this->rms().toStdString();
    this->editCell(2, 3, "");
    EXPECT_EQ(this->rms(), none) << "the last observed value cleared";
    EXPECT_EQ(misfitText(std::nullopt, " nT", everything), none.toStdString()) << "as a page prints it";
}

TYPED_TEST(StationMisfit, TheOffsetFieldTakesItsNumberWhenLeft)
{
    this->linkSection();
    TypeParam::setStation(*this->w, 1, 10, 9);
    this->typeOffset("2.5");
    EXPECT_EQ(this->offset(), 2.5);
    EXPECT_EQ(this->w->DCOffsetEF()->text(), QStringLiteral("2.5")) << "the text stays as typed";
    EXPECT_EQ(this->cell(this->rowOf(1), 4), this->f(11.5));
    EXPECT_EQ(this->rms(), this->misfit("1.5"));
    EXPECT_EQ(callLog(), QStringList({"section.loadModelData"}));
    callLog().clear();
    this->typeOffset("2.50");
    EXPECT_TRUE(callLog().isEmpty()) << "the same number again changes nothing";
    // An empty field is an offset of 0.
    this->typeOffset("");
    EXPECT_EQ(this->offset(), 0);
    EXPECT_EQ(this->w->DCOffsetEF()->text(), QString());
}

// Use Mean Offset shows the mean at the lists' digits ".0117"; clicking into the field and
// leaving it put the rounded text in place of the mean, and the misfit moved.
TYPED_TEST(StationMisfit, LeavingTheOffsetFieldWithTheTextItWasGivenKeepsEveryDigit)
{
    this->linkSection();
    TypeParam::setStation(*this->w, 1, 0.0234, 0.0117);
    TypeParam::setStation(*this->w, 2, 0.0351, 0.0117);
    TypeParam::setStation(*this->w, 3, 0.05, 0.0117);
    QTest::mouseClick(this->w->CalcOffsetButton(), Qt::LeftButton);
    const double mean = this->offset();
    ASSERT_NE(typedNumber(this->w->DCOffsetEF()->text().toStdString()), mean) << "the field shows it rounded";
    const QString misfit = this->rms();
    callLog().clear();
    this->typeOffset(this->w->DCOffsetEF()->text());
    EXPECT_EQ(this->offset(), mean);
    EXPECT_EQ(this->rms(), misfit);
    EXPECT_TRUE(callLog().isEmpty()) << "nothing is redrawn";
    // A number typed over it is taken as typed.
    this->typeOffset(QStringLiteral("0.02"));
    EXPECT_EQ(this->offset(), 0.02);
}

TYPED_TEST(StationMisfit, TheErrorColumnComesAndGoesWithTheSetting)
{
    this->linkSection();
    const std::vector<std::pair<double, QString>> errors = TypeParam::errorCells(*this->m);
    for (std::size_t i = 0; i < errors.size(); ++i)
        this->editStation(static_cast<int32_t>(i) + 1, [&](auto& s) { TypeParam::setError(s, errors[i].first); });
    const QStringList calculated = this->column(4);
    // The window hears the preferences chosen (the Preferences dialog's OK).
    this->settings.choose(this->settings.significantDigits, true);
    EXPECT_EQ(callLog(), QStringList({"section.loadModelData"})) << "the error bars follow";
    EXPECT_EQ(this->list().ColumnCount(), 6);
    EXPECT_EQ(this->w->revTimeColumn, 5);
    EXPECT_EQ(this->list().Heading(4), QStringLiteral("± Error"));
    EXPECT_EQ(this->list().Heading(5), QStringLiteral("Calculated"));
    EXPECT_EQ(this->column(5), calculated);
    for (std::size_t i = 0; i < errors.size(); ++i)
        EXPECT_EQ(this->cell(static_cast<int>(i), 4), errors[i].second) << "an error of " << errors[i].first;
    EXPECT_EQ(this->cell(static_cast<int>(errors.size()), 4), QString()) << "no error";
    EXPECT_EQ(this->list().effectiveCellType(0, 4), EditableList::Type::Editable);
    EXPECT_EQ(this->list().effectiveCellType(0, 5), EditableList::Type::Normal);
    EXPECT_EQ(callLog(), QStringList({"section.loadModelData"}));

    callLog().clear();
    this->w->changeErrorsView();
    EXPECT_TRUE(callLog().isEmpty()) << "no change of the setting, no change of the columns";

    this->settings.choose(this->settings.significantDigits, false);
    EXPECT_EQ(this->list().ColumnCount(), 5);
    EXPECT_EQ(this->w->revTimeColumn, 4);
    EXPECT_EQ(this->list().Heading(4), QStringLiteral("Calculated"));
    EXPECT_EQ(this->column(4), calculated);
    EXPECT_EQ(this->list().effectiveCellType(0, 4), EditableList::Type::Normal);
    EXPECT_EQ(TypeParam::error(this->station(1)), errors[0].first) << "the stations keep their errors";
}

// The same stations, turned on in the error column and read from a file with it on, show each error
// spelled one way (the gravity window showed a read error of 0, below 0 or -9999 as a number).
TYPED_TEST(StationMisfit, AReadShowsEachErrorAsTheErrorColumnShowsIt)
{
    const std::vector<std::pair<double, QString>> errors = TypeParam::errorCells(*this->m);
    for (std::size_t i = 0; i < errors.size(); ++i)
        this->editStation(static_cast<int32_t>(i) + 1, [&](auto& s) { TypeParam::setError(s, errors[i].first); });
    this->settings.choose(this->settings.significantDigits, true);
    const QStringList shown = this->column(4);
    for (std::size_t i = 0; i < errors.size(); ++i)
        ASSERT_EQ(shown[static_cast<int>(i)], errors[i].second) << "an error of " << errors[i].first;
    QTemporaryDir dir;
    const QString path = dir.filePath("errors.txt");
    ASSERT_TRUE(this->w->SaveData(path));
    this->w->OpenData(path);
    EXPECT_TRUE(this->dialogs.messages().isEmpty()) << this->dialogs.messages().join('\n').toStdString();
    EXPECT_EQ(this->column(4), shown);
}

TYPED_TEST(StationMisfit, TheDistanceUnitChangesTheDisplayNotTheStations)
{
    this->w->stations().move(1, 500, 200);
    const auto& s = this->station(1);
    this->m->changeTokm();
    EXPECT_EQ(this->cell(0, 1), this->f(0.5));
    EXPECT_EQ(this->cell(0, 2), this->f(-0.2));
    EXPECT_EQ(this->list().Heading(1), QStringLiteral("X (km)"));
    EXPECT_EQ(this->list().Heading(2), QStringLiteral("Z (km)"));
    EXPECT_EQ(s.x, 500);
    this->m->changeToMeters();
    EXPECT_EQ(this->cell(0, 1), this->f(500));
    EXPECT_EQ(this->list().Heading(1), QStringLiteral("X (m)"));
    EXPECT_EQ(this->list().Heading(2), QStringLiteral("Z (m)"));
}

TYPED_TEST(StationMisfit, NewDigitsRewritePositionsAndCalculatedValuesOnly)
{
    TypeParam::setStation(*this->w, 2, -9999, 1.23456);
    this->w->stations().move(2, 12.3456, this->station(2).z);
    this->editCell(1, 3, "3.14159");
    EXPECT_EQ(this->cell(1, 3), QStringLiteral("3.14")) << "the stored value as the column formats it";
    this->settings.significantDigits = 5;
    this->w->refreshAllValues();
    EXPECT_EQ(this->cell(1, 1), QStringLiteral("12.346"));
    EXPECT_EQ(this->cell(1, 4), QStringLiteral("1.2346"));
    EXPECT_EQ(this->cell(1, 3), QStringLiteral("3.1416")) << "the Observed cell at the new digits too";
    EXPECT_EQ(TypeParam::observed(this->station(2)), 3.14159);
}

// After Significant Digits 3 -> 5 the offset field still showed ".0117": an offset the window wrote
// is written again at the new digits, the offset kept; one the user typed stays as typed.
TYPED_TEST(StationMisfit, NewDigitsRewriteTheOffsetTheWindowWrote)
{
    TypeParam::setStation(*this->w, 1, 0.0234, 0.0117);
    TypeParam::setStation(*this->w, 2, 0.0351, 0.0117);
    this->w->CalcOffsetButton()->click();
    const double mean = this->offset();
    ASSERT_EQ(this->w->DCOffsetEF()->text(), ModelTable::formattedString(mean, 3));
    this->settings.significantDigits = 5;
    this->w->refreshAllValues();
    EXPECT_EQ(this->w->DCOffsetEF()->text(), ModelTable::formattedString(mean, 5));
    EXPECT_EQ(this->offset(), mean) << "the offset stored keeps every digit";
    this->typeOffset(this->w->DCOffsetEF()->text());
    EXPECT_EQ(this->offset(), mean) << "and leaving its new text keeps it";
    this->typeOffset(QStringLiteral("2.5"));
    this->settings.significantDigits = 2;
    this->w->refreshAllValues();
    EXPECT_EQ(this->w->DCOffsetEF()->text(), QStringLiteral("2.5"));
    EXPECT_EQ(this->offset(), 2.5);
}

// "RMS Misfit = 331.62303410670006 gammas" ran under "Number of measurements:".
TYPED_TEST(StationMisfit, TheMisfitKeepsToItsOwnRectangle)
{
    auto* window = this->w;
    for (int wider : {0, 200}) {
        window->resize(window->width() + wider, window->height());
        const QRect misfit = window->RMSText()->geometry();
        for (const QWidget* other : window->centralWidget()->template findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (other != window->RMSText() && other->isVisibleTo(window)) {
                EXPECT_FALSE(misfit.intersects(other->geometry())) << other->objectName().toStdString() << " +" << wider;
            }
    }
}

namespace {

// Counts the paint events of the widgets it watches.
struct PaintCounter : QObject {
    std::map<const QObject*, int> painted;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++painted[watched];
        return false;
    }
};

void settlePaints()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace

TYPED_TEST(StationMisfit, ANewMisfitRepaintsItsLabelAloneAndTheSameMisfitNothing)
{
    TypeParam::setStation(*this->w, 1, 10, 9);
    this->w->updateRMS();
    QLabel* label = this->w->RMSText();
    // The label and what lies under it.
    std::vector<QWidget*> watched{label};
    for (QWidget* p = label->parentWidget(); p; p = p->parentWidget())
        watched.push_back(p);
    PaintCounter counter;
    for (QWidget* widget : watched)
        widget->installEventFilter(&counter);
    settlePaints();
    struct Case {
        const char* name;
        double observed;
        bool labelPainted;
    };
    const Case cases[] = {
        {"a new misfit", 12, true},
        {"the same misfit again", 12, false},
        {"another misfit", 9.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypeParam::setStation(*this->w, 1, c.observed, 9);
        counter.painted.clear();
        this->w->updateRMS();
        settlePaints();
        EXPECT_EQ(counter.painted[label], c.labelPainted ? 1 : 0);
        for (QWidget* under : watched) {
            if (under != label) {
                EXPECT_EQ(counter.painted[under], 0) << under->objectName().toStdString();
            }
        }
    }
    // The label fills its own background with the window's colour: the window looks as it
    // did when the window painted it under the label.
    const QImage opaque = this->w->grab().toImage();
    label->setAutoFillBackground(false);
    const QImage seeThrough = this->w->grab().toImage();
    label->setAutoFillBackground(true);
    EXPECT_TRUE(opaque == seeThrough);
}

// Observed values of 1e308, 1e308 and 1 over a calculated 0 made an infinite offset and
// "RMS Misfit = inf mGal" (the sums overflowed); a single observed 1e20 mGal overflowed the
// single-precision sum. The mean and the misfit overflow only where the true value does.
TYPED_TEST(StationMisfit, MeansAndMisfitsOfHugeValuesAreTheirTrueValues)
{
    auto* window = this->w;
    this->typeCount("3");
    this->list().setFocus();
    TypeParam::setStation(*window, 1, 1e308, 0);
    TypeParam::setStation(*window, 2, 1e308, 0);
    TypeParam::setStation(*window, 3, 1, 0);
    window->CalcOffsetButton()->click();
    const double mean = this->offset();
    EXPECT_NEAR(mean, 1e308 / 3 * 2, 1e293) << "(1e308 + 1e308 + 1) / 3";
    EXPECT_TRUE(std::isfinite(typedNumber(window->DCOffsetEF()->text().toStdString()).value_or(INFINITY)))
        << window->DCOffsetEF()->text().toStdString();
    // Residuals 3.3e307, 3.3e307 and -6.7e307: their squares overflow, their misfit does not.
    EXPECT_EQ(this->rms(), this->misfitShown(1e308 / 3 * std::sqrt(2.0)));
    EXPECT_TRUE(this->rms().endsWith(QStringLiteral("e+307 ") + QLatin1String(TypeParam::unitWord)));

    this->typeCount("1");
    this->list().setFocus();
    TypeParam::setStation(*window, 1, 1e20, 0);
    this->typeOffset("0");
    EXPECT_EQ(this->rms(), this->misfit("1e+20"));
}

// Residuals beyond a double (observed -1.5e308 against calculated 1.5e308): no digits stand for
// the misfit, and the mean offset is refused.
TYPED_TEST(StationMisfit, AMisfitOrMeanBeyondADoubleShowsNoValue)
{
    auto* window = this->w;
    this->typeCount("2");
    this->list().setFocus();
    for (int32_t k : {1, 2})
        TypeParam::setStation(*window, k, -1.5e308, 1.5e308);
    this->typeOffset("2");
    EXPECT_EQ(this->rms(), QStringLiteral("RMS Misfit: too large"));
    window->CalcOffsetButton()->click();
    EXPECT_EQ(this->dialogs.messages(),
        QStringList({QStringLiteral("The mean offset is too large to use; the offset stays as it was.")}));
    EXPECT_EQ(this->offset(), 2);
    EXPECT_EQ(window->DCOffsetEF()->text(), QStringLiteral("2"));
}

// At the default width "RMS Misfit = 1.5685887 gammas" ran into "Number of measurements:" and
// "RMS Misfit = 0.0037479433 mGal" lost its unit: the text keeps whole, with fewer digits.
TYPED_TEST(StationMisfit, TheMisfitTextFitsItsLabelWithItsUnitWhole)
{
    auto* window = this->w;
    QLabel& label = *window->RMSText();
    const QFontMetrics metrics(label.font());
    const std::string unit = std::string(" ") + TypeParam::unitWord;
    for (double rms : {1.5685887, 0.0037479433, -123456.78, 1.2345678e-25, 9.87654321e300}) {
        TypeParam::setStation(*window, 1, rms, 0);
        window->updateRMS();
        const QString text = label.text();
        SCOPED_TRACE(text.toStdString());
        EXPECT_LE(metrics.horizontalAdvance(text), label.contentsRect().width()) << "the text fits its label";
        ASSERT_TRUE(text.startsWith(QStringLiteral("RMS Misfit = ")));
        ASSERT_TRUE(text.endsWith(QString::fromStdString(unit))) << "the unit is whole";
        const QString number = text.mid(13, text.size() - 13 - static_cast<int>(unit.size()));
        const std::optional<double> shown = typedNumber(number.toStdString());
        ASSERT_TRUE(shown.has_value());
        EXPECT_NEAR(*shown / std::abs(rms), 1, 0.05) << "a few digits at least, the exponent kept";
        // Nothing else of the window lies under the label.
        for (const QWidget* other : window->centralWidget()->template findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (other != &label && other->isVisibleTo(window)) {
                EXPECT_FALSE(label.geometry().intersects(other->geometry())) << other->objectName().toStdString();
            }
    }
    // Where the label widens with the window, the digits come back.
    const int narrowWidth = label.width();
    const QString narrow = label.text();
    window->resize(window->width() + 300, window->height());
    if (label.width() > narrowWidth) {
        EXPECT_GT(label.text().size(), narrow.size());
    }
}

// The misfit's digits give way to the room, its unit never does.
TEST(MisfitText, FewerDigitsWhereTheWholeTextDoesNotFit)
{
    struct Case {
        double rms;
        std::size_t room; // characters
        const char* text;
    };
    const Case cases[] = {
        {0.0037479433, 99, "RMS Misfit = 0.0037479433 mGal"},
        {0.0037479433, 27, "RMS Misfit = 0.0037479 mGal"},
        {0.0037479433, 22, "RMS Misfit = 0.004 mGal"},
        {1.5685887, 26, "RMS Misfit = 1.568589 mGal"},
        {123456.78, 99, "RMS Misfit = 123456.78 mGal"},
        {123456.78, 24, "RMS Misfit = 123457 mGal"},
        {1e20, 99, "RMS Misfit = 1e+20 mGal"},
        {4.7140452079103e307, 99, "RMS Misfit = 4.71404521e+307 mGal"},
        {4.7140452079103e307, 25, "RMS Misfit = 5e+307 mGal"},
        {0, 10, "RMS Misfit = 0 mGal"},
        {std::numeric_limits<double>::infinity(), 10, "RMS Misfit: too large"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(misfitText(c.rms, " mGal", [&](const std::string& t) { return t.size() <= c.room; }), c.text)
            << c.rms << " in " << c.room;
    }
}

// A calculated value of 1.5e308 with an offset of 1e308 made Paste Model Values store an infinite
// observed value, which File > Save wrote as "inf": the value pasted is the one the cell shows,
// the largest double.
TYPED_TEST(StationMisfit, PasteModelValuesNeverStoresAnInfiniteObservation)
{
    auto* window = this->w;
    TypeParam::setStation(*window, 1, 0, 1.5e308);
    this->typeOffset("1e308");
    ASSERT_TRUE(window->_EditPasteModelTimes_Action());
    EXPECT_EQ(TypeParam::observed(this->station(1)), std::numeric_limits<double>::max());
    EXPECT_EQ(this->cell(0, 3), this->cell(0, 4));
    QTemporaryDir dir;
    const QString path = dir.filePath("pasted.txt");
    ASSERT_TRUE(window->SaveData(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_FALSE(text.contains("inf")) << text.toStdString();
}
