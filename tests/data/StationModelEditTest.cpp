// An edit of the model that the stations cannot compute, in both station windows: refused, and
// nothing shown is left of it.
#include "data/StationWindowFixture.h"

#include "common/Settings.h"
#include "document/DocumentListener.h"
#include "document/StationSet.h"
#include "platform/UnixButton.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cmath>

#include <functional>
#include <string>
#include <vector>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

template <class Kind>
class StationModelEdit : public StationWindowFixture<Kind> {
protected:
    void SetUp() override
    {
        StationWindowFixture<Kind>::SetUp();
        Kind::seeBodies(*this->m);
        this->openWindow();
        this->linkSection();
        block = this->buriedBlock();
        // Named as the bodies list names it: the list shows what the document tells.
        this->m->document().setLabel(1, "Block");
        recomputeBodyAt(*this->w, 1);
        this->editCell(4, 3, "1");
        this->m->showBodyVertices(1);
        saved();
    }
    void saved()
    {
        this->m->document().markSaved();
        this->m->setWindowModified(false);
        this->dialogs.calls.clear();
        callLog().clear();
    }
    // Commits text into a cell of the model window's lists, as the list does when an edit ends.
    static void commitCell(EditableList& list, int row, int column, const QString& text)
    {
        list.EditCell(row, column);
        QLineEdit* editor = list.activeEditor();
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        list.commitPendingEdit();
    }
    // What the user sees of the model and the stations.
    QStringList shown()
    {
        QStringList all = this->column(4);
        all << this->rms();
        for (EditableList* list : {this->m->ListBox1(), this->m->GeometryListBox()})
            for (int row = 0; row < list->ListCount(); ++row)
                for (int c = 0; c < list->ColumnCount(); ++c)
                    all << list->Cell(row, c);
        for (QLineEdit* field : std::initializer_list<QLineEdit*>{
                 this->m->EditLatitude(), this->m->EditFieldInten(), this->m->EditDeclination()})
            all << field->text();
        return all;
    }
    // The model's values and the stations' calculated ones, bit for bit.
    std::vector<double> values() const
    {
        const AmbientField& field = this->m->document().field();
        std::vector<double> v{block->density, block->susceptibility, block->remanence, block->remDec, block->remInc,
            field.MagIntensity, field.MagInclination, field.MagDeclination, field.latitude};
        for (int32_t k = 1; k <= block->myShape->x_raw.ubound(); ++k) {
            v.push_back(block->myShape->x_raw(k));
            v.push_back(block->myShape->y_raw(k));
        }
        for (int32_t k = 1; k <= this->w->stations().ubound(); ++k)
            v.push_back(Kind::calculated(this->w->stations()(k)));
        return v;
    }
    // The message of a refused edit, naming what could not be computed of what.
    static QString refusal(const char* of = "body \"Block\"")
    {
        return QStringLiteral("The change was not made: the %1 of %2 could not be computed at every station.")
            .arg(QLatin1String(Kind::anomalyName), QLatin1String(of));
    }
    // Makes an edit that is to be refused: one message, nothing changed that the user sees or the
    // model holds, nothing unsaved.
    void expectRefused(const char* what, const std::function<void()>& edit, const QString& message = refusal())
    {
        SCOPED_TRACE(what);
        const QStringList before = shown();
        const std::vector<double> model = values();
        edit();
        EXPECT_EQ(this->dialogs.messages(), QStringList({message}));
        EXPECT_EQ(values(), model);
        EXPECT_EQ(shown(), before);
        EXPECT_FALSE(this->m->document().changed());
        EXPECT_FALSE(this->m->isWindowModified());
        for (const QString& text : shown()) {
            EXPECT_FALSE(text.contains(QStringLiteral("inf")) || text.contains(QStringLiteral("nan"))) << text.toStdString();
        }
        saved();
    }

    BodyRef block;
};
TYPED_TEST_SUITE(StationModelEdit, StationWindows, StationWindowNames);

using MagneticModelEdit = StationModelEdit<MagneticWindow>;

} // namespace

// A vertex X of 1e306 showed "Error when calculating grav for measurement", naming no station, and
// the Calculated cells, the profile and the misfit kept the old outline's values beside the new
// one. Such an edit is refused: the previous value comes back in the cell and in the model, the
// stations are computed with it again, and one message names the body and what could not be
// computed.
TYPED_TEST(StationModelEdit, AVertexTheStationsCannotComputeIsGivenBack)
{
    // The document tells its views of the vertex moved and of the vertex given back.
    struct Told : DocumentListener {
        std::vector<int32_t> changed;
        void bodyChanged(int32_t i) override { changed.push_back(i); }
    } told;
    this->m->document().addListener(&told);
    for (const char* text : {"1e306", "-1.5e307"}) {
        this->expectRefused(text, [&] { this->commitCell(*this->m->GeometryListBox(), 0, 0, QString::fromLatin1(text)); });
    }
    this->m->document().removeListener(&told);
    EXPECT_EQ(told.changed, std::vector<int32_t>({1, 1, 1, 1}));
    // A place the stations can compute still takes effect.
    this->commitCell(*this->m->GeometryListBox(), 0, 0, QStringLiteral("20"));
    EXPECT_EQ(this->block->myShape->x_raw(1), 20);
    EXPECT_TRUE(this->m->document().changed());
    EXPECT_TRUE(this->dialogs.messages().isEmpty());
    EXPECT_EQ(this->m->GeometryListBox()->Cell(0, 0), this->f(20));
}

// A susceptibility or a remanence of 1e306 made the magnetic anomaly infinite; so does a field
// intensity of 1e306 over a susceptibility of 100, for every body.
TEST_F(MagneticModelEdit, APropertyOrAFieldTheStationsCannotComputeIsGivenBack)
{
    ViewMarks view = m->document().view();
    view.useRemanent = true;
    m->document().setView(view);
    setField(m->document(), &AmbientField::useMagDecInc, true);
    m->setMagView();
    saved();
    expectRefused("susceptibility", [&] { commitCell(*m->ListBox1(), 0, 3, QStringLiteral("1e306")); });
    expectRefused("remanence", [&] { commitCell(*m->ListBox1(), 0, 4, QStringLiteral("1e306")); });
    commitCell(*m->ListBox1(), 0, 3, QStringLiteral("100"));
    ASSERT_TRUE(dialogs.messages().isEmpty());
    saved();
    expectRefused("intensity",
        [&] {
            m->EditFieldInten()->setText(QStringLiteral("1e306"));
            m->EditFieldInten_LostFocus();
        },
        refusal("the bodies"));
    // A field the stations can compute still takes effect.
    m->EditFieldInten()->setText(QStringLiteral("50000"));
    m->EditFieldInten_LostFocus();
    EXPECT_EQ(m->document().field().MagIntensity, 50000);
    EXPECT_TRUE(m->document().changed());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Add Body on a section whose edges lie 3e307 m apart made a body the stations could not compute:
// "Error when calculating grav for measurement", and the body stayed. It is refused as every other
// edit is: one message names it, and the model, its lists and the stations are as they were.
TYPED_TEST(StationModelEdit, ANewBodyTheStationsCannotComputeIsRefused)
{
    const SectionEdges near = this->m->document().edges();
    SectionEdges far = near;
    far.leftEdge = -1.5e307;
    far.rightEdge = 1.5e307;
    this->m->document().setEdges(far);
    this->m->ListBox1()->setFocus();
    this->saved();
    const int32_t number = this->m->document().lastAddedBody();
    const std::string named = "body \"" + std::to_string(number + 1) + '"';
    this->expectRefused(
        "Add Body", [this] { QTest::mouseClick(this->m->AddBodyButton(), Qt::LeftButton); }, this->refusal(named.c_str()));
    EXPECT_EQ(this->m->document().bodies().ubound(), 1);
    EXPECT_EQ(this->m->document().lastAddedBody(), number) << "the number is free again";
    EXPECT_EQ(this->w->stations()(1).CalcAnomaly.ubound(), 1);
    // Within edges the stations can compute, Add Body stands.
    this->m->document().setEdges(near);
    QTest::mouseClick(this->m->AddBodyButton(), Qt::LeftButton);
    EXPECT_TRUE(this->dialogs.messages().isEmpty());
    EXPECT_EQ(this->m->document().bodies().ubound(), 2);
    EXPECT_EQ(this->m->document().bodies()(2)->myShape->label, std::to_string(number + 1)) << "the number given back";
}

namespace {

// Counts the loops run over one kind of stations, which the window it stands in for runs.
struct CountedLoop : StationLoop {
    StationLoop* window = nullptr;
    int runs = 0;
    void runOverStations(const std::function<void(int32_t k)>& one, bool concurrently) override
    {
        ++runs;
        window->runOverStations(one, concurrently);
    }
    void runRecomputation(const std::function<void()>& recomputation) override { window->runRecomputation(recomputation); }
};

struct EditsDone : DocumentListener {
    int done = 0;
    void editDone() override { ++done; }
};

template <class Value>
void appendBits(std::vector<uint8_t>& all, const Value& v)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    all.insert(all.end(), p, p + sizeof v);
}

} // namespace

// A refused edit, and a refused move (the outline placed as the section places it while it
// moves, then the move done), are put back as they were kept before the change: the stations'
// values are those before bit for bit, the stations' loop ran once (for the change, none to
// put it back), the views heard one edit done, and the model is as it was.
TYPED_TEST(StationModelEdit, ARefusedChangeIsPutBackBitForBitInOneEdit)
{
    ModelDocument& doc = this->m->document();
    const Stations kind = this->w->stations().kind();
    CountedLoop counted;
    counted.window = doc.stationLoop(kind);
    ASSERT_NE(counted.window, nullptr);
    doc.setStationLoop(kind, &counted);
    EditsDone ends;
    doc.addListener(&ends);
    // Every station's values, the body's and the total, as bits.
    const auto bits = [this] {
        std::vector<uint8_t> all;
        for (int32_t k = 1; k <= this->w->stations().ubound(); ++k) {
            appendBits(all, TypeParam::total(this->station(k)));
            appendBits(all, TypeParam::entry(this->station(k), 1));
        }
        return all;
    };
    const std::vector<uint8_t> before = bits();
    ASSERT_FALSE(before.empty());
    const PolygonThing& shape = *this->block->myShape;
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a vertex typed", [this] { this->commitCell(*this->m->GeometryListBox(), 0, 0, QStringLiteral("1e306")); }},
        {"a move", [this, &doc, &shape] {
             const ModelDocument::Edit edit(doc);
             // Placed step by step as a drag places it (the body, then a vertex far out), then done.
             OneBased<double> x = shape.x_raw;
             for (int32_t k = 1; k <= x.ubound(); ++k)
                 x(k) += 10;
             doc.placeShape(1, OneBased<double>(x), OneBased<double>(shape.y_raw));
             x(1) = 1e306;
             doc.placeShape(1, std::move(x), OneBased<double>(shape.y_raw));
             this->m->takeEdit(1, [&doc] { doc.shapeEdited(1); });
         }},
    };
    for (const Case& c : cases) {
        counted.runs = 0;
        int done = 0;
        this->expectRefused(c.name, [&] {
            ends.done = 0;
            c.change();
            done = ends.done;
        });
        EXPECT_EQ(bits(), before) << c.name;
        EXPECT_EQ(counted.runs, 2) << c.name << ": computed with the change, then as put back";
        EXPECT_EQ(done, 1) << c.name;
    }
    // The model takes a change as before.
    counted.runs = 0;
    this->commitCell(*this->m->GeometryListBox(), 0, 0, QStringLiteral("20"));
    EXPECT_EQ(counted.runs, 1);
    EXPECT_NE(bits(), before);
    EXPECT_TRUE(this->dialogs.messages().isEmpty());
    doc.removeListener(&ends);
    doc.setStationLoop(kind, counted.window);
}

// A vertex of the magnetised block moved onto station 4 (at 30, 0): the station showed a finite
// value the field does not have there (it grows without bound toward the corner), and the misfit
// counted it. The edit is taken, with no message; the station shows no value and counts in no
// misfit until the corner leaves it (the next test). A station typed onto the corner, or read
// there from a data file, is not taken.
TEST_F(MagneticModelEdit, ACornerPutOnAStationIsTakenAndTheStationShowsNoValue)
{
    for (int row = 0; row < this->list().ListCount(); ++row)
        this->editCell(row, 3, "4");
    saved();
    const int calculated = this->w->revTimeColumn;
    const int row4 = this->rowOf(4);
    const auto misfitWithout4 = [this] {
        std::vector<double> residuals;
        for (int32_t k = 1; k <= this->w->stations().ubound(); ++k)
            if (k != 4)
                residuals.push_back(4 - MagneticWindow::shown(MagneticWindow::total(this->station(k))));
        double sum = 0;
        for (double r : residuals)
            sum += r * r;
        return this->misfitShown(std::sqrt(sum / static_cast<double>(residuals.size())));
    };
    EditableList& vertices = *this->m->GeometryListBox();
    this->commitCell(vertices, 0, 1, QStringLiteral("0")); // vertex 1 at 25, 0: beside the stations
    ASSERT_TRUE(this->w->station(4).computed);
    this->commitCell(vertices, 0, 0, QStringLiteral("30")); // on station 4
    EXPECT_TRUE(this->dialogs.messages().isEmpty());
    EXPECT_EQ(this->block->myShape->x_raw(1), 30) << "the edit is taken";
    EXPECT_EQ(this->block->myShape->y_raw(1), 0);
    EXPECT_TRUE(this->m->document().changed());
    EXPECT_FALSE(this->w->station(4).computed);
    EXPECT_EQ(this->cell(row4, calculated), QString());
    EXPECT_NE(this->cell(this->rowOf(3), calculated), QString());
    EXPECT_EQ(this->w->stations().observedCount(), this->w->stations().ubound() - 1);
    EXPECT_EQ(this->rms(), misfitWithout4());

    // Typed onto the corner, station 5 stays where it was.
    this->dialogs.calls.clear();
    this->editCell(this->rowOf(5), 1, QStringLiteral("30"));
    EXPECT_EQ(this->dialogs.messages(),
        QStringList({"Station 5 stays where it was: the magnetic anomaly cannot be computed at the position given."}));
    EXPECT_EQ(this->station(5).x, 40);
    this->dialogs.calls.clear();

    // A data file's station on the corner is left out, named by its line.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("corner.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("NumberMeasurements,2\nMagnetic,30,0,4,0,0\nMagnetic,40,0,4,0,0\n");
    }
    const auto stationsBefore = this->w->stations().ubound();
    this->w->OpenData(path);
    EXPECT_EQ(this->dialogs.messages(),
        QStringList({readProblems(path, {"A magnetic measurement line held a position where the magnetic anomaly "
                                         "of body \"Block\" cannot be computed and was ignored (line 2)"})}));
    ASSERT_EQ(this->w->stations().ubound(), 1) << "of " << stationsBefore;
    EXPECT_EQ(this->station(1).x, 40);
    EXPECT_TRUE(this->w->station(1).computed);
    this->dialogs.calls.clear();
}

// The corner put on station 4 as above leaves it: the station shows its value again, computed
// whole.
TEST_F(MagneticModelEdit, ACornerThatLeavesAStationGivesItsValueBack)
{
    EditableList& vertices = *this->m->GeometryListBox();
    this->commitCell(vertices, 0, 1, QStringLiteral("0"));
    this->commitCell(vertices, 0, 0, QStringLiteral("30"));
    const int calculated = this->w->revTimeColumn;
    const int row4 = this->rowOf(4);
    ASSERT_FALSE(this->w->station(4).computed);

    // The corner leaves the station: it shows its value again.
    this->commitCell(vertices, 0, 0, QStringLiteral("28"));
    EXPECT_TRUE(this->dialogs.messages().isEmpty());
    EXPECT_TRUE(this->w->station(4).computed);
    const double c4 = MagneticWindow::shown(MagneticWindow::total(this->station(4)));
    EXPECT_EQ(c4, MagneticWindow::shown(MagneticWindow::bodyAt(*this->m, *this->block, 30, 0)));
    EXPECT_EQ(this->cell(row4, calculated), this->f(c4));
}
