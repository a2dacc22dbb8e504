// A station whose anomaly cannot be computed where it lies never comes in: an import or a data
// file leaves its line out, named in the one message of the read, with the rest of the file
// taken; a position typed or pasted into the list is not taken. No such station is shown with a
// number nor counted in the misfit.
#include "data/StationWindowFixture.h"

#include "data/ImportDelimitedWindow.h"
#include "data/StationLines.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QTemporaryDir>

#include <cmath>
#include <functional>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

template <class Kind>
class StationsNotComputed : public StationWindowFixture<Kind> {
protected:
    static constexpr bool gravity = std::is_same_v<Kind, GravityWindow>;

    void SetUp() override
    {
        StationWindowFixture<Kind>::SetUp();
        this->openWindow();
        Kind::seeBodies(*this->m);
        this->buriedBlock();
        this->w->stations().markSaved();
        this->dialogs.calls.clear();
        ASSERT_TRUE(dir.isValid());
    }
    QString write(const char* name, const QByteArray& text)
    {
        const QString path = dir.filePath(QLatin1String(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }
    // Imports `path` through File > Import Delimited Text..., tab-delimited, the distances and
    // elevations in kilometres.
    void importInKilometres(const QString& path)
    {
        if (this->w->hasUnsavedStations())
            this->dialogs.buttonAnswers.push_back(DialogButton::Alternate);
        this->dialogs.openAnswers.push_back(path);
        this->dialogs.modalAnswers.push_back([](QDialog& d) {
            auto& dialog = dynamic_cast<ImportDelimitedWindow&>(d);
            dialog.DelimeterEF()->setText(QStringLiteral("\\t"));
            dialog.UnitsPopup()->setCurrentIndex(1);
            dialog.ElevUnitsPopup()->setCurrentIndex(1);
            QTest::mouseClick(dialog.OKButton(), Qt::LeftButton);
            return 0;
        });
        EXPECT_TRUE(this->w->_FileImport_Action());
    }
    // A station line of the window's data file at x (metres), elevation 0, observed 4.
    static QByteArray dataLine(const char* x)
    {
        return gravity ? QByteArray("Gravity,") + x + ",0,4\n" : QByteArray("Magnetic,") + x + ",0,4,0,0\n";
    }
    // The text typed for an X of 1e308 m in the list's unit.
    QString farX() const
    {
        return QString::number(1e308 / this->m->document().units().distanceUnit, 'g', 17);
    }
    // What the user sees of the stations: the title, every cell and the misfit.
    QStringList seen()
    {
        QStringList texts{this->w->titleText(), this->rms()};
        for (int c = 0; c < this->list().ColumnCount(); ++c)
            texts << this->column(c);
        return texts;
    }
    QString anomaly() const { return QStringLiteral("the ") + QLatin1String(Kind::anomalyName); }
    // The station's position and what it computed.
    std::vector<double> stored(int32_t k)
    {
        const auto& s = this->station(k);
        return {s.x, s.z, Kind::shown(Kind::total(s))};
    }

    QTemporaryDir dir;
};
TYPED_TEST_SUITE(StationsNotComputed, StationWindows, StationWindowNames);

} // namespace

TEST(StationLineNumbers, NameEveryLineUpToTenAndCountTheRest)
{
    const std::vector<std::pair<std::vector<int64_t>, const char*>> cases{
        {{7}, "line 7"},
        {{2, 5}, "lines 2 and 5"},
        {{1, 2, 30}, "lines 1, 2 and 30"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "lines 1, 2, 3, 4, 5, 6, 7, 8, 9 and 10"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "lines 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 2 more"},
    };
    for (const auto& [lines, text] : cases)
        EXPECT_EQ(lineNumbersText(lines), QLatin1String(text));
}

// The tester's file: 1e305 km is 1e308 m, a finite number, where no anomaly of the block can be
// computed. The line was taken, its Calculated cell showed .000, the misfit counted it and
// "Error when calculating grav for measurement" named neither the file nor the station. Now its
// line is skipped and named, and the next line is taken and computed.
TYPED_TEST(StationsNotComputed, AnImportSkipsTheLineOfAStationThatCannotBeComputed)
{
    const QString path = this->write("far.txt", "1e305\t0\t4.0\n0.04\t0\t4.0\n");
    this->importInKilometres(path);
    EXPECT_EQ(this->dialogs.messages(),
        QStringList({readProblems(path, {"1 line of this file was skipped:\n1 line with a position where " + this->anomaly()
                                            + " cannot be computed (line 1)"})}));
    ASSERT_EQ(this->list().ListCount(), 1);
    EXPECT_EQ(this->station(1).x, 40);
    EXPECT_EQ(this->w->titleText(), QStringLiteral("far.txt"));
    const double calculated = TypeParam::shown(TypeParam::total(this->station(1)));
    EXPECT_NE(calculated, 0) << "computed over the block";
    EXPECT_EQ(this->cell(0, this->w->revTimeColumn), this->f(calculated));
    EXPECT_EQ(this->rms(), this->misfitShown(std::abs(4 - calculated)));
}

// A file of such lines alone reads nothing: the window keeps its stations.
TYPED_TEST(StationsNotComputed, AnImportOfNoStationThatCanBeComputedChangesNothing)
{
    const QStringList before = this->seen();
    const QString path = this->write("far.txt", "x\tz\tvalue\n1e305\t0\t4.0\n-1e305\t0\t4.0\n");
    this->importInKilometres(path);
    EXPECT_EQ(this->dialogs.messages(),
        QStringList({noneRead(path, {"3 lines of this file were skipped:\n1 line with no number in column 1\n"
                                     "2 lines with a position where " + this->anomaly() + " cannot be computed (lines 2 and 3)"})}));
    EXPECT_EQ(this->seen(), before);
    EXPECT_FALSE(this->w->stations().changed());
}

// A data file's station line at 1e308 m is ignored as a line with a value that is no number is,
// named by its line; the file's other stations are read and the count line agrees with the file.
TYPED_TEST(StationsNotComputed, ADataFileIgnoresTheLineOfAStationThatCannotBeComputed)
{
    const QString path = this->write("far.txt",
        "NumberMeasurements,3\n" + TestFixture::dataLine("40") + TestFixture::dataLine("1e308")
            + TestFixture::dataLine("60"));
    this->w->OpenData(path);
    const QString kind = QLatin1String(TestFixture::gravity ? "gravity" : "magnetic");
    EXPECT_EQ(this->dialogs.messages(),
        QStringList({readProblems(path, {"A " + kind + " measurement line held a position where the " + kind
                                            + " anomaly cannot be computed and was ignored (line 3)"})}));
    ASSERT_EQ(this->list().ListCount(), 2);
    EXPECT_EQ(this->station(1).x, 40);
    EXPECT_EQ(this->station(2).x, 60);
    EXPECT_FALSE(this->w->stations().changed()) << "read from its file";
    for (int row = 0; row < 2; ++row)
        EXPECT_NE(this->cell(row, this->w->revTimeColumn), QString());

    // A file of none that can be computed changes nothing.
    const QStringList before = this->seen();
    const QString none = this->write("none.txt",
        "NumberMeasurements,2\n" + TestFixture::dataLine("1e308") + TestFixture::dataLine("-1e308"));
    this->dialogs.calls.clear();
    this->w->OpenData(none);
    EXPECT_EQ(this->dialogs.messages(),
        QStringList({noneRead(none, {QString::number(2) + " " + kind + " measurement lines held a position where the "
                                     + kind + " anomaly cannot be computed and were ignored (lines 2 and 3)"})}));
    EXPECT_EQ(this->seen(), before);
}

// A position typed or pasted into X where the station cannot be computed is not taken: the
// station, its cells and the misfit stay as they were, the stations stay saved, and one message
// names the station. Neither showed anything but "Error when calculating grav for measurement",
// and the Calculated cell showed .000.
TYPED_TEST(StationsNotComputed, APositionTypedOrPastedWhereTheStationCannotBeComputedIsNotTaken)
{
    this->editCell(0, 3, "4");
    this->w->stations().markSaved();
    this->dialogs.calls.clear();
    const QString refused = "Station 1 stays where it was: " + this->anomaly() + " cannot be computed at the position given.";
    const std::vector<std::pair<const char*, std::function<void()>>> ways{
        {"typed", [&] { this->editCell(0, 1, this->farX()); }},
        {"pasted",
            [&] {
                QGuiApplication::clipboard()->setText(this->farX());
                this->clickCell(0, 1);
                this->key(Qt::Key_A, Qt::ControlModifier);
                this->key(Qt::Key_V, Qt::ControlModifier);
                this->key(Qt::Key_Return);
            }},
    };
    for (const auto& [how, enter] : ways) {
        SCOPED_TRACE(how);
        const QStringList before = this->seen();
        const std::vector<double> station = this->stored(1);
        enter();
        EXPECT_EQ(this->dialogs.messages(), QStringList({refused}));
        EXPECT_EQ(this->stored(1), station);
        EXPECT_EQ(this->seen(), before);
        EXPECT_FALSE(this->w->stations().changed());
        this->dialogs.calls.clear();
    }
    // A position where it can be computed is taken as always.
    this->editCell(0, 1, this->f(60 / this->m->document().units().distanceUnit));
    EXPECT_TRUE(this->dialogs.messages().isEmpty());
    EXPECT_EQ(this->station(1).x, 60);
}

// A station whose computation fails all the same (its position stored by the code that builds
// the stations, here 1e308 m) showed .000, or the sum of the bodies before the one that failed,
// and counted in the misfit. Its Calculated cell is empty, the profile draws no calculated point
// for it, the misfit and the mean offset leave it out and Paste Model Values passes it over;
// once it computes again it shows its value.
TYPED_TEST(StationsNotComputed, AValueNotComputedIsShownAsNoneAndCountedInNoMisfit)
{
    for (int row = 0; row < 3; ++row)
        this->editCell(row, 3, "4");
    this->w->stations().move(1, 1e308, 0);
    recomputeEveryBodyAt(*this->w);
    EXPECT_EQ(this->dialogs.messages(), QStringList({"Error when calculating grav for measurement"}));
    const int calculated = this->w->revTimeColumn;
    EXPECT_EQ(this->cell(0, calculated), QString());
    EXPECT_FALSE(this->w->station(1).computed) << "no calculated point on the profile";
    EXPECT_TRUE(this->w->station(2).computed);
    const double c2 = TypeParam::shown(TypeParam::total(this->station(2)));
    const double c3 = TypeParam::shown(TypeParam::total(this->station(3)));
    EXPECT_EQ(this->cell(1, calculated), this->f(c2));
    EXPECT_EQ(this->w->stations().observedCount(), 2);
    EXPECT_EQ(this->rms(), this->misfitShown(std::sqrt(((4 - c2) * (4 - c2) + (4 - c3) * (4 - c3)) / 2)));
    const double offset = ((4 - c2) + (4 - c3)) / 2;
    EXPECT_DOUBLE_EQ(this->w->stations().observedMeanOffset(), offset);

    // Paste Model Values leaves its observed value as it was.
    this->dialogs.buttonAnswers.push_back(DialogButton::Alternate);
    EXPECT_TRUE(this->w->_EditPasteModelTimes_Action());
    EXPECT_EQ(TypeParam::observed(this->station(1)), 4);
    EXPECT_EQ(TypeParam::observed(this->station(2)), c2);

    // Back where it can be computed, a body recomputed computes it whole: it shows its value.
    this->w->stations().move(1, 50, 0);
    recomputeBodyAt(*this->w, 1);
    EXPECT_TRUE(this->w->station(1).computed);
    const double c1 = TypeParam::shown(TypeParam::total(this->station(1)));
    EXPECT_EQ(c1, TypeParam::shown(TypeParam::bodyAt(*this->m, *this->m->document().bodies()(1), 50, 0)));
    EXPECT_EQ(this->cell(0, calculated), this->f(c1));
}

// Every station with an observed value not computed: the misfit line read "no observed values"
// beside the observed column. It says that none of them was computed, and counts them again once
// they are.
TYPED_TEST(StationsNotComputed, AMisfitOverStationsNoneOfWhichWasComputedSaysSo)
{
    this->editCell(0, 3, "4");
    const double x = this->station(1).x;
    this->w->stations().move(1, 1e308, 0);
    recomputeEveryBodyAt(*this->w);
    EXPECT_EQ(this->dialogs.messages(), QStringList({"Error when calculating grav for measurement"}));
    EXPECT_EQ(this->rms(), QStringLiteral("RMS Misfit: not computed"));
    this->w->stations().move(1, x, 0);
    recomputeEveryBodyAt(*this->w);
    EXPECT_TRUE(this->rms().startsWith(QStringLiteral("RMS Misfit = "))) << this->rms().toStdString();
}
