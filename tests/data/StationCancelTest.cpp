// Work over every station as a user's operation: refused before anything is made when the
// stations' calculated values would pass the memory allowed, and, cancelled from its progress
// dialog, leaving every window as it was (stations, cells, count, misfit, model, section).
#include "data/StationWindowFixture.h"

#include "common/StationWork.h"
#include "platform/LongWork.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

using namespace veltrano;
using namespace veltrano::testing;
using namespace std::chrono_literals;

namespace {

// Everything a window shows and keeps of its stations, the values by their bits.
struct Seen {
    QStringList shown;
    std::vector<std::string> values;
    bool operator==(const Seen&) const = default;
};

template <class Kind>
class StationCancel : public StationWindowFixture<Kind> {
protected:
    void SetUp() override
    {
        StationWindowFixture<Kind>::SetUp();
        Kind::seeBodies(*this->m);
        Kind::prepareManyBodies(*this->m);
        this->openWindow();
    }
    void TearDown() override
    {
        LongWork::setDelays(delays);
        setCalculatedValueBudget(budget);
        StationWindowFixture<Kind>::TearDown();
    }
    // Six bodies of eight vertices, made as the model window makes them.
    void sixBodies()
    {
        for (int k = 0; k < 6; ++k) {
            const double x = 3.0 + 16 * k;
            auto b = std::make_shared<body>();
            const BodyProperties p = Kind::ofMany(k);
            b->density = p.density;
            b->susceptibility = p.susceptibility;
            b->remanence = p.remanence;
            Kind::orientMany(*b, k);
            b->myShape = std::make_shared<PolygonThing>();
            b->myShape->rescale_raw(this->m->document().units().distanceUnit);
            for (const auto& [vx, vy] : {std::pair{x, -3.0}, {x + 6, -2.0}, {x + 12, -5.0}, {x + 13, -14.0},
                     {x + 11, -26.0}, {x + 5, -30.0}, {x + 1, -22.0}, {x - 1, -10.0}})
                b->myShape->appendRawPoint(vx, vy);
            b->myShape->label = "Body " + std::to_string(k + 1);
            this->m->addBodyBasic(b);
        }
        recomputeEveryBodyAt(*this->w);
    }
    // Every body twice as strong, as its row shows, the window's stations recomputed.
    void strengthen()
    {
        for (int32_t i = 1; i <= this->m->document().bodies().ubound(); ++i) {
            body& b = *this->m->document().bodies()(i);
            b.density *= 2;
            b.susceptibility *= 2;
            const QStringList row = this->m->bodyRow(b, i);
            for (int c = 0; c < row.size(); ++c)
                this->m->ListBox1()->setCell(i - 1, c, row[c]);
        }
        recomputeEveryBodyAt(*this->w);
    }
    // The progress dialog at the first piece of a loop, cancelled at its advance number `at`.
    void cancelAt(int at)
    {
        LongWork::setDelays({0ms, 0ms});
        this->dialogs.progressAnswers.push_back([this, at](int64_t, int64_t) { return ++advances < at; });
    }

    Seen seen()
    {
        Seen s;
        for (int c = 0; c < this->list().ColumnCount(); ++c)
            s.shown << this->column(c);
        s.shown << this->rms() << this->w->EditNumMeasurements()->text() << this->w->titleText()
                << QString::number(this->w->numMeasurements) << QString::number(this->w->isWindowModified());
        for (const auto& station : this->w->stations()) {
            std::string bits(reinterpret_cast<const char*>(&station.x), sizeof station.x);
            bits.append(reinterpret_cast<const char*>(&station.z), sizeof station.z);
            const auto total = Kind::total(station);
            bits.append(reinterpret_cast<const char*>(&total), sizeof total);
            for (int32_t b = 1; b <= station.CalcAnomaly.ubound(); ++b) {
                const auto v = Kind::entry(station, b);
                bits.append(reinterpret_cast<const char*>(&v), sizeof v);
            }
            s.values.push_back(bits);
        }
        return s;
    }
    // The model window's bodies and their rows as shown.
    QStringList modelSeen()
    {
        QStringList s;
        EditableList& bodies = *this->m->ListBox1();
        for (int r = 0; r < bodies.ListCount(); ++r) {
            for (int c = 0; c < bodies.ColumnCount(); ++c)
                s << bodies.Cell(r, c);
            s << QString::number(this->rowItalic(r));
        }
        for (const BodyRef& b : this->m->document().bodies())
            s << QString::number(reinterpret_cast<quintptr>(b.get()));
        s << this->m->titleText() << QString::number(this->m->document().changed()) << QString::number(this->m->showBody());
        return s;
    }
    // The memory allowed: 3,000 stations' values fit it with the six bodies, 3,370 do not.
    void allowUnder3370()
    {
        StationLoad load = this->m->stationLoad();
        (std::is_same_v<Kind, GravityWindow> ? load.gravityStations : load.magneticStations) = 3200;
        setCalculatedValueBudget(bodyBytes(load) + calculatedValueBytes(load));
    }
    // The user clicks the count field, types over it and leaves it with Tab.
    void typeCountAndTab(const QString& text)
    {
        QTest::mouseClick(this->w->EditNumMeasurements(), Qt::LeftButton);
        this->key(Qt::Key_A, Qt::ControlModifier);
        this->type(text);
        this->key(Qt::Key_Tab);
    }
    // What the window holds and shows of its count: the field, the count, the stations, the rows
    // and the rows Copy Data copies.
    QStringList counts()
    {
        const int copiedRows = static_cast<int>(this->w->copyListBox().count(QLatin1Char('\n'))) - 1;
        return {this->w->EditNumMeasurements()->text(), QString::number(this->w->numMeasurements),
            QString::number(this->w->stations().ubound()), QString::number(this->list().ListCount()),
            QString::number(copiedRows)};
    }
    static QStringList holding(int n) { return QStringList(5, QString::number(n)); }
    QString write(const QString& name, int32_t stations)
    {
        std::string text = "NumberMeasurements," + std::to_string(stations) + "\n";
        for (int32_t i = 0; i < stations; ++i) {
            const std::string x = std::to_string(-5 + 0.037 * i);
            text += std::is_same_v<Kind, GravityWindow> ? "Gravity," + x + ",0,1\n" : "Magnetic," + x + ",0,1,2,3,0,0,0\n";
        }
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(text.data(), static_cast<qint64>(text.size())) > 0);
        return path;
    }

    LongWork::Delays delays = LongWork::setDelays({2000ms, 2000ms});
    uint64_t budget = setCalculatedValueBudget(0);
    int advances = 0;
    QTemporaryDir dir;
};
TYPED_TEST_SUITE(StationCancel, StationWindows, StationWindowNames);

// The message refusing `what` for this window's stations with six bodies of eight vertices.
template <class Kind>
QString refusal(const QString& what, int stations, const char* memory)
{
    const bool magnetic = std::is_same_v<Kind, MagneticWindow>;
    return QStringLiteral("%1 was refused: 6 bodies of 48 vertices at %2 gravity and %3 magnetic stations would take %4 "
                          "of memory for the bodies and the calculated values, more than the 1 MB allowed (a quarter "
                          "of this computer's memory).")
        .arg(what)
        .arg(magnetic ? 0 : stations)
        .arg(magnetic ? stations : 0)
        .arg(QLatin1String(memory));
}

} // namespace

TYPED_TEST(StationCancel, ACountOrAReadWhoseValuesWouldPassTheMemoryAllowedIsRefusedBeforeAnyIsMade)
{
    this->sixBodies();
    const Seen before = this->seen();
    setCalculatedValueBudget(1 << 20);
    // 6 bodies at 50,000 stations: 2.3 MB of gravity values, 6.9 MB of magnetic vectors.
    const char* memory = std::is_same_v<TypeParam, GravityWindow> ? "2 MB" : "7 MB";
    this->typeCount("50000");
    EXPECT_EQ(this->dialogs.messages(), QStringList({refusal<TypeParam>("A station count of 50000", 50000, memory)}));
    EXPECT_TRUE(this->seen() == before) << "the count shows the stations kept";
    this->dialogs.calls.clear();

    const QString many = this->write("many.txt", 50000);
    this->w->OpenData(many);
    EXPECT_EQ(this->dialogs.messages(),
        QStringList({refusal<TypeParam>("Reading \"" + QDir::toNativeSeparators(many) + "\"", 50000, memory)}));
    EXPECT_TRUE(this->seen() == before);
    this->dialogs.calls.clear();

    // A model file of six bodies over these stations passes it too: refused as soon as its
    // first body line does, at the bodies and vertices counted so far.
    const QString model = this->dir.filePath("model.txt");
    ASSERT_TRUE(this->m->SaveModel(model));
    setCalculatedValueBudget(std::is_same_v<TypeParam, GravityWindow> ? 11 * 5 * 8 : 11 * 5 * 24);
    const QStringList modelBefore = this->modelSeen();
    bool stopped = false;
    EXPECT_FALSE(this->m->OpenModel(model, &stopped));
    EXPECT_TRUE(stopped);
    ASSERT_EQ(this->dialogs.messages().size(), 1);
    EXPECT_TRUE(this->dialogs.messages()[0].startsWith(
        "Reading the model \"" + QDir::toNativeSeparators(model) + "\" was refused: 1 bodies of 0 vertices at "))
        << this->dialogs.messages()[0].toStdString();
    EXPECT_EQ(this->modelSeen(), modelBefore);
    EXPECT_TRUE(this->seen() == before);
    this->dialogs.calls.clear();

    // Within the memory allowed, the same stations are read.
    setCalculatedValueBudget(10 << 20);
    this->w->OpenData(this->write("many.txt", 50000));
    EXPECT_TRUE(this->dialogs.messages().isEmpty());
    EXPECT_EQ(this->w->stations().ubound(), 50000);
    // A body more would pass it now.
    setCalculatedValueBudget(std::is_same_v<TypeParam, GravityWindow> ? 50000 * 6 * 8 : 50000 * 6 * 24);
    this->m->ListBox1()->setFocus();
    this->m->AddBodyButton_Action();
    EXPECT_EQ(this->m->document().bodies().ubound(), 6);
    ASSERT_EQ(this->dialogs.messages().size(), 1);
    EXPECT_TRUE(this->dialogs.messages()[0].startsWith("Adding a body was refused: 7 bodies of 48 vertices at "));
}

// A count typed while the window's stations are computed for another count (its progress dialog
// up) was neither made nor refused, and the field went on showing it: after the work, or its
// Cancel, a count typed was left as it was, no message, no work. The count typed meanwhile is
// refused, the field shows the count the window holds, and each count typed after is made or
// refused with its message.
TYPED_TEST(StationCancel, ACountTypedWhileTheStationsAreComputedIsRefusedAndTheFieldShowsTheCountHeld)
{
    this->sixBodies();
    this->allowUnder3370();
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "run to its end");
        if (!cancel) {
            this->typeCount("11");
            ASSERT_EQ(this->counts(), this->holding(11));
        }
        this->dialogs.calls.clear();
        LongWork::setDelays({0ms, 0ms});
        QStringList whileComputed;
        this->dialogs.progressAnswers.push_back([this, cancel, &whileComputed](int64_t, int64_t) {
            if (whileComputed.isEmpty()) {
                this->typeCountAndTab("3370");
                whileComputed = QStringList{this->w->EditNumMeasurements()->text()};
            }
            return !cancel;
        });
        this->typeCount("3000");
        EXPECT_EQ(whileComputed, QStringList{"3000"}) << "the count being made";
        EXPECT_EQ(this->dialogs.count("beep"), 1) << "the count typed meanwhile is refused";
        const int held = cancel ? 11 : 3000;
        EXPECT_EQ(this->counts(), this->holding(held));
        // The same count typed again: refused with its message, the count held shown.
        this->typeCountAndTab("3370");
        ASSERT_EQ(this->dialogs.messages().size(), 1);
        EXPECT_TRUE(this->dialogs.messages()[0].startsWith("A station count of 3370 was refused: "))
            << this->dialogs.messages()[0].toStdString();
        EXPECT_EQ(this->counts(), this->holding(held));
        EXPECT_EQ(this->dialogs.count("progress"), 1);
    }
    // A count that fits is made.
    LongWork::setDelays({2000ms, 2000ms});
    this->typeCountAndTab("50");
    EXPECT_EQ(this->counts(), this->holding(50));
}

// Once a progress dialog closes, a window manager may leave the keyboard to the pointer: the keys
// reach the window under it while Qt counts no window active, and Tab or a click moves the focus
// on without the field losing it. A count typed there was left in the field after a cancelled
// count, neither made nor refused (Return made it). However the field is left, the count typed
// is made or refused with its message, and one only passed through changes nothing.
TYPED_TEST(StationCancel, ACountTypedWhereTheKeysReachAWindowNotActiveIsMadeOrRefusedHoweverTheFieldIsLeft)
{
    this->sixBodies();
    this->allowUnder3370();
    this->cancelAt(1);
    this->typeCount("3000");
    ASSERT_EQ(this->dialogs.count("progress"), 1);
    ASSERT_EQ(this->counts(), this->holding(11));
    LongWork::setDelays({2000ms, 2000ms});
    EditNumberField* field = this->w->EditNumMeasurements();
    QApplication::setActiveWindow(nullptr);
    ASSERT_FALSE(this->w->isActiveWindow());
    struct Leaving {
        const char* name;
        std::function<void()> leave;
    };
    const std::vector<Leaving> ways{
        {"Tab", [field] { QTest::keyClick(field, Qt::Key_Tab); }},
        {"Shift+Tab", [field] { QTest::keyClick(field, Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"a click on the offset field", [this] { QTest::mouseClick(this->w->DCOffsetEF(), Qt::LeftButton); }},
        {"a click on the list", [this] { this->clickCell(2, 3); }},
    };
    // The keys go to the field as the window's focus.
    const auto typeInField = [this, field](const QString& text) {
        field->setFocus();
        ASSERT_EQ(this->w->focusWidget(), field);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    };
    for (const Leaving& way : ways) {
        SCOPED_TRACE(way.name);
        this->dialogs.calls.clear();
        typeInField("3370");
        way.leave();
        ASSERT_NE(this->w->focusWidget(), field);
        EXPECT_FALSE(this->w->isActiveWindow());
        ASSERT_EQ(this->dialogs.messages().size(), 1);
        EXPECT_TRUE(this->dialogs.messages()[0].startsWith("A station count of 3370 was refused: "))
            << this->dialogs.messages()[0].toStdString();
        EXPECT_EQ(this->counts(), this->holding(11));

        // Passed through, no key typed: nothing is made, said or shown otherwise.
        const Seen before = this->seen();
        this->dialogs.calls.clear();
        field->setFocus();
        way.leave();
        EXPECT_TRUE(this->dialogs.calls.empty());
        EXPECT_TRUE(this->seen() == before);
    }
    // A count that fits is made.
    this->dialogs.calls.clear();
    typeInField("50");
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(this->counts(), this->holding(50));
    EXPECT_TRUE(this->dialogs.calls.empty());
}

// A count typed while a change of the model computes the stations (its progress dialog up) starts
// no work of its own: it was left in the field, neither made nor refused. It is refused, and the
// field shows the count held.
TYPED_TEST(StationCancel, ACountTypedWhileTheModelsChangeIsComputedIsRefused)
{
    this->sixBodies();
    this->typeCount("3000");
    this->m->selectBody(3);
    LongWork::setDelays({0ms, 0ms});
    bool typed = false;
    this->dialogs.progressAnswers.push_back([this, &typed](int64_t, int64_t) {
        if (!typed) {
            typed = true;
            this->typeCountAndTab("50");
        }
        return true;
    });
    this->m->DeleteBodyButton_Action();
    ASSERT_TRUE(typed);
    EXPECT_EQ(this->m->document().bodies().ubound(), 5) << "the change is made";
    EXPECT_EQ(this->dialogs.count("beep"), 1);
    EXPECT_EQ(this->counts(), this->holding(3000));
}

// With Return the memory's refusal of a count came twice: its message box takes the focus from the
// field, which committed the count again. Each way of committing it refuses it once.
TYPED_TEST(StationCancel, ACountTheMemoryRefusesIsRefusedOnce)
{
    // A message box as the real one is: while it is up, the window under it is not the active one.
    class FocusTakingDialogs : public ScriptedDialogs {
    public:
        void showMessage(QWidget* parent, const QString& text) override
        {
            ScriptedDialogs::showMessage(parent, text);
            QWidget box;
            box.show();
            QApplication::setActiveWindow(&box);
            QApplication::setActiveWindow(parent ? parent->window() : nullptr);
        }
    };
    this->sixBodies();
    this->allowUnder3370();
    for (const Qt::Key commit : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Enter}) {
        const std::unique_ptr<char[]> keyName(QTest::toString(commit));
        SCOPED_TRACE(keyName.get());
        FocusTakingDialogs boxes;
        const DialogsScope answering(boxes);
        this->w->EditNumMeasurements()->setFocus();
        this->w->EditNumMeasurements()->setText("3370");
        this->key(commit);
        ASSERT_EQ(boxes.messages().size(), 1) << boxes.messages().join('\n').toStdString();
        EXPECT_TRUE(boxes.messages()[0].startsWith("A station count of 3370 was refused: "));
        EXPECT_EQ(this->counts(), this->holding(11));
    }
}

TYPED_TEST(StationCancel, ACancelledCountLeavesTheWindowAsItWas)
{
    this->sixBodies();
    this->editCell(3, 3, "2");
    this->clickHeading(3);
    const Seen before = this->seen();
    // More stations: cancelled after the first piece of 1,024 stations.
    this->cancelAt(1);
    this->typeCount("3000");
    EXPECT_EQ(this->dialogs.count("progress"), 1);
    EXPECT_EQ(this->seen().shown, before.shown);
    EXPECT_TRUE(this->seen() == before);
    EXPECT_EQ(this->w->stations().ubound(), 11);
    // Fewer: the rows that went come back where they stood.
    this->advances = 0;
    this->cancelAt(1);
    this->typeCount("5");
    EXPECT_EQ(this->dialogs.count("progress"), 2);
    EXPECT_TRUE(this->seen() == before);
    // Let run, the count takes.
    this->typeCount("3000");
    EXPECT_EQ(this->w->stations().ubound(), 3000);
}

// A count cancelled over stations read without a position, in a list sorted by X with a Z typed
// that waits for its X and a row selected: the window shows them again as they were, and a count
// that follows places the stations as over the same file freshly read and shown so.
TYPED_TEST(StationCancel, ACancelledCountLeavesWhatFollowsAsOverTheStationsFreshlyShown)
{
    this->sixBodies();
    // Twelve stations, 4, 9 and 11 without a position.
    std::string text = "NumberMeasurements,12\n";
    for (int k = 1; k <= 12; ++k) {
        const bool placed = k != 4 && k != 9 && k != 11;
        const std::string x = placed ? std::to_string(100 - 7 * k) : "-9999";
        const std::string z = placed ? "0" : "-9999";
        text += std::is_same_v<TypeParam, GravityWindow> ? "Gravity," + x + "," + z + ",1\n"
                                                         : "Magnetic," + x + "," + z + ",1,2,3\n";
    }
    const QString path = this->dir.filePath("unplaced.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(text.data(), static_cast<qint64>(text.size())) > 0);
    f.close();
    auto shown = [this] {
        Seen s = this->seen();
        s.shown << QString::number(this->list().ListIndex());
        return s;
    };
    auto readAndShow = [this, &path] {
        this->w->OpenData(path);
        this->clickHeading(1);
        this->editCell(this->rowOf(9), 2, "7");
        this->list().setListIndex(this->rowOf(5));
    };
    readAndShow();
    ASSERT_EQ(this->cell(this->rowOf(9), 2), "7");
    ASSERT_EQ(this->cell(this->rowOf(9), 1), "");
    const Seen before = shown();

    this->cancelAt(1);
    this->typeCount("6");
    EXPECT_EQ(this->dialogs.count("progress"), 1);
    EXPECT_EQ(shown().shown, before.shown);
    EXPECT_TRUE(shown() == before);
    LongWork::setDelays({2000ms, 2000ms});
    this->typeCount("14");
    const Seen after = shown();
    EXPECT_FALSE(this->w->stations().hasPosition(4));
    EXPECT_TRUE(this->w->stations().hasPosition(9)) << "its Z was typed: the count places it";
    EXPECT_FALSE(this->w->stations().hasPosition(11));

    readAndShow();
    ASSERT_TRUE(shown() == before);
    this->typeCount("14");
    EXPECT_EQ(shown().shown, after.shown);
    EXPECT_TRUE(shown() == after);
    EXPECT_TRUE(this->dialogs.messages().isEmpty()) << this->dialogs.messages().join("\n").toStdString();
}

TYPED_TEST(StationCancel, ACancelledReadLeavesTheWindowAsItWas)
{
    this->sixBodies();
    const Seen before = this->seen();
    this->cancelAt(2);
    this->w->OpenData(this->write("stations.txt", 3000));
    EXPECT_EQ(this->advances, 2);
    EXPECT_TRUE(this->seen() == before);
}

TYPED_TEST(StationCancel, ACancelledDeletionOrModelReadLeavesTheModelAndTheStationsAsTheyWere)
{
    this->sixBodies();
    this->typeCount("3000");
    this->linkSection();
    this->m->selectBody(3);
    this->m->setShowBody(3);
    const Seen before = this->seen();
    const QStringList modelBefore = this->modelSeen();
    this->cancelAt(2);
    this->m->DeleteBodyButton_Action();
    EXPECT_TRUE(this->seen() == before);
    EXPECT_EQ(this->modelSeen(), modelBefore);
    EXPECT_EQ(callLog().mid(callLog().size() - 2), QStringList({"section.loadModelData", "section.updateSectionCanvas"}))
        << "the section shows every body again";

    // The model file holds other bodies than the model window.
    const QString model = this->dir.filePath("model.txt");
    ASSERT_TRUE(this->m->SaveModel(model));
    this->strengthen();
    this->m->document().restoreSavedState(true);
    const Seen strengthened = this->seen();
    const QStringList changedModel = this->modelSeen();
    this->advances = 0;
    this->cancelAt(1);
    bool stopped = false;
    EXPECT_FALSE(this->m->OpenModel(model, &stopped));
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(this->seen() == strengthened);
    EXPECT_EQ(this->modelSeen(), changedModel);
}

// A body that no station can compute (a vertex at NaN, entered as the code that builds a model
// enters it) leaves every station not computed: no Calculated value. Its deletion computes them
// all again; cancelled, the stations are as they were, not computed, and show no value.
TYPED_TEST(StationCancel, ACancelledDeletionLeavesTheStationsNotComputedAsTheyWere)
{
    TypeParam::seeBodies(*this->m);
    this->sixBodies();
    this->typeCount("3000");
    this->block({{25, -10}, {55, -10}, {55, std::numeric_limits<double>::quiet_NaN()}, {25, -40}}, 1);
    ASSERT_EQ(this->dialogs.messages(),
        QStringList({QStringLiteral("Error when calculating grav for measurement: the %1 of body 7 could not be "
                                    "computed at every station.")
                .arg(QLatin1String(TypeParam::anomalyName))}));
    ASSERT_EQ(this->cell(0, this->w->revTimeColumn), QString());
    // What the list and the misfit show (a magnetic station stopped at the body holds no vector
    // for the bodies after it: its values are not read here).
    const auto shown = [this] {
        QStringList texts{this->rms()};
        for (int c = 0; c < this->list().ColumnCount(); ++c)
            texts << this->column(c);
        return texts;
    };
    const QStringList before = shown();
    this->m->selectBody(7);
    this->m->setShowBody(7);
    this->cancelAt(2);
    this->m->DeleteBodyButton_Action();
    EXPECT_EQ(this->advances, 2);
    EXPECT_EQ(this->m->document().bodies().ubound(), 7);
    EXPECT_EQ(shown(), before);
    EXPECT_TRUE(this->w->stations().notComputed(1));
    EXPECT_TRUE(this->w->stations().notComputed(3000));

    // Deleted, every station shows its value again.
    this->dialogs.progressAnswers.push_back([](int64_t, int64_t) { return true; });
    this->m->DeleteBodyButton_Action();
    EXPECT_EQ(this->m->document().bodies().ubound(), 6);
    EXPECT_FALSE(this->w->stations().notComputed(1));
    EXPECT_EQ(this->cell(0, this->w->revTimeColumn), this->f(TypeParam::shown(TypeParam::total(this->station(1)))));
}

TYPED_TEST(StationCancel, ACancelledViewMarkLeavesItAndTheStationsAsTheyWere)
{
    if constexpr (std::is_same_v<TypeParam, GravityWindow>) {
        GTEST_SKIP() << "the View marks change magnetic stations only";
    } else {
        this->sixBodies();
        this->typeCount("3000");
        const Seen before = this->seen();
        const bool remanent = this->m->document().view().useRemanent;
        this->cancelAt(1);
        this->m->_ViewRemanentMag_Action();
        EXPECT_EQ(this->m->document().view().useRemanent, remanent);
        EXPECT_EQ(this->checked("ViewRemanentMag"), remanent);
        EXPECT_TRUE(this->seen() == before);
        // A field entry committed and cancelled shows the field kept.
        const double azimuth = this->m->document().field().ProfileAzimuth;
        const QString shown = this->m->EditAzimuth()->text();
        this->advances = 0;
        this->cancelAt(1);
        this->m->EditAzimuth()->setText("45");
        this->m->EditAzimuth_LostFocus();
        EXPECT_EQ(this->m->document().field().ProfileAzimuth, azimuth);
        EXPECT_EQ(this->m->EditAzimuth()->text(), shown);
        EXPECT_TRUE(this->seen() == before);
        // So does a latitude, with the field it would give; Cancel is no failure to report.
        const double inclination = this->m->document().field().MagInclination;
        const QString latitude = this->m->EditLatitude()->text();
        this->advances = 0;
        this->cancelAt(1);
        this->m->EditLatitude()->setText("45");
        this->m->EditLatitude_LostFocus();
        EXPECT_EQ(this->m->document().field().MagInclination, inclination);
        EXPECT_EQ(this->m->EditLatitude()->text(), latitude);
        EXPECT_TRUE(this->seen() == before);
        EXPECT_TRUE(this->dialogs.messages().isEmpty()) << this->dialogs.messages().join("\n").toStdString();
    }
}

namespace {

// Both station windows open over one model.
class BothWindowsCancel : public StationCancel<GravityWindow> {
protected:
    void SetUp() override
    {
        StationCancel<GravityWindow>::SetUp();
        MagneticWindow::installMaker();
        MagneticWindow::seeBodies(*m);
        m->OpenMagWindow();
        magnetic = dynamic_cast<MagneticsWindow*>(m->magneticWindow());
        ASSERT_NE(magnetic, nullptr);
    }
    // The magnetic stations' values by their bits.
    std::vector<myVector3d> magneticValues() const
    {
        std::vector<myVector3d> values;
        for (const MagMeasurement& s : magnetic->stations()) {
            values.push_back(*s.totalCalcAnomaly);
            for (int32_t b = 1; b <= s.CalcAnomaly.ubound(); ++b)
                values.push_back(s.CalcAnomaly.value(b));
        }
        return values;
    }
    MagneticsWindow* magnetic = nullptr;
};

} // namespace

TEST_F(BothWindowsCancel, AModelReadCancelledInTheSecondWindowPutsBackTheFirstWindowsStationsToo)
{
    sixBodies();
    typeCount("3000");
    magnetic->EditNumMeasurements()->setText("3000");
    magnetic->EditNumMeasurements_LostFocus();
    recomputeEveryBodyAt(*magnetic);
    // The model file holds other bodies than the model window.
    const QString model = dir.filePath("model.txt");
    ASSERT_TRUE(m->SaveModel(model));
    strengthen();
    recomputeEveryBodyAt(*magnetic);
    const Seen gravityBefore = seen();
    const std::vector<myVector3d> magneticBefore = magneticValues();
    const QString magneticMisfit = magnetic->RMSText()->text();
    // The gravity window's loop runs to its end; the magnetic window's first piece is cancelled.
    LongWork::setDelays({0ms, 0ms});
    bool gravityDone = false;
    dialogs.progressAnswers.push_back([&](int64_t done, int64_t total) {
        if (gravityDone)
            return false;
        gravityDone = done == total;
        return true;
    });
    bool stopped = false;
    EXPECT_FALSE(m->OpenModel(model, &stopped));
    EXPECT_TRUE(gravityDone);
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(seen() == gravityBefore);
    const std::vector<myVector3d> magneticAfter = magneticValues();
    ASSERT_EQ(magneticAfter.size(), magneticBefore.size());
    EXPECT_EQ(std::memcmp(magneticAfter.data(), magneticBefore.data(), magneticAfter.size() * sizeof(myVector3d)), 0);
    EXPECT_EQ(magnetic->RMSText()->text(), magneticMisfit);
}
