// A model file read as it comes: refused at the line whose bodies pass the memory allowed, and
// cancelled while its lines are still being read, before the file's end.
#include "modelwindow/DocumentFixture.h"
#include "modelwindow/ModelReadSupport.h"

#include "common/StationWork.h"
#include "platform/EditableList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <optional>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

class ModelReadAsItComes : public DocumentFixture {
protected:
    // What the model window shows of its model: the bodies (by identity), the rows, the bounds
    // and the title.
    QStringList shown() const
    {
        QStringList s;
        for (const BodyRef& b : m->document().bodies())
            s << QString::number(reinterpret_cast<quintptr>(b.get()));
        EditableList& rows = *m->ListBox1();
        for (int r = 0; r < rows.ListCount(); ++r)
            s << rows.Cell(r, 1);
        const SectionEdges& e = m->document().edges();
        s << QString::number(e.leftEdge) << QString::number(e.rightEdge) << QString::number(e.bottom) << m->titleText();
        return s;
    }
};

// How far this process has read the file at `path` through a descriptor it holds open on it (the
// descriptor's offset, as the system keeps it); none when no descriptor of the process is open
// on the file.
std::optional<qint64> offsetReadIn(const QString& path)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFile::symLinkTarget(descriptors.filePath(fd)) != file)
            continue;
        QFile info(QStringLiteral("/proc/self/fdinfo/") + fd);
        if (!info.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : info.readAll().split('\n'))
            if (line.startsWith("pos:"))
                return line.mid(4).trimmed().toLongLong();
    }
    return std::nullopt;
}

} // namespace

// A file whose bodies pass the memory allowed part way through is refused at the line where they
// pass it, with the bodies and vertices read up to there; what follows is not read: a tail of
// bodies that cannot be read (no number where one must be) says nothing of them, and the model
// stays as it was.
TEST_F(ModelReadAsItComes, AFileIsRefusedAtTheLineWhereItsBodiesPassTheMemoryAllowed)
{
    ASSERT_TRUE(m->OpenModel(testData("block_and_dike_model.txt")));
    const QStringList before = shown();
    // Ten bodies of four vertices fit; the eleventh body's line, line 3 + 10 * 6 + 1, passes.
    StationLoad fits;
    fits.bodies = 10;
    fits.vertices = 40;
    StationLoad passes = fits;
    passes.bodies = 11;
    const uint64_t allowedBytes = bodyBytes(fits) + calculatedValueBytes(fits);
    ASSERT_GT(bodyBytes(passes) + calculatedValueBytes(passes), allowedBytes);
    const MemoryAllowed allowed(allowedBytes);
    QByteArray text = manyBodies(20);
    for (int k = 0; k < 3000; ++k)
        text += "Body,Unreadable,dense,0.001,4,0,0,0\nX,1,Z,-1\nX,2,Z,-1\nX,2,Z,none\nX,1,Z,-2\nLeftEdge,far\n";
    const QString path = writeFile(QStringLiteral("head-and-tail.txt"), text);

    bool stopped = false;
    EXPECT_FALSE(m->OpenModel(path, &stopped));
    EXPECT_TRUE(stopped);
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join('\n').toStdString();
    const QString refusal = dialogs.messages()[0];
    EXPECT_TRUE(refusal.startsWith("Reading the model \"" + QDir::toNativeSeparators(path)
        + "\" was refused: 11 bodies of 40 vertices at 0 gravity and 0 magnetic stations would take "))
        << refusal.toStdString();
    EXPECT_TRUE(refusal.endsWith(" The read stopped at line 64 of the file.")) << refusal.toStdString();
    EXPECT_EQ(shown(), before);
}

// Cancel pressed at the first advance of a long read stops it where it is: the file is then open
// and read only part way (its lines are read as they come, within the operation, not read whole
// before it), nothing more is read after the press, and the model stays as it was.
TEST_F(ModelReadAsItComes, CancelAtTheFirstAdvanceStopsTheReadBeforeTheFilesEnd)
{
    ASSERT_TRUE(m->OpenModel(testData("block_and_dike_model.txt")));
    const QStringList before = shown();
    const QString path = writeFile(QStringLiteral("long.txt"), manyBodies(40000));
    const qint64 size = QFileInfo(path).size();
    ASSERT_GT(size, qint64(3) << 20);

    const OperationDelays delays({std::chrono::milliseconds(0), std::chrono::milliseconds(0)});
    int advances = 0;
    std::optional<qint64> readAtCancel;
    dialogs.progressAnswers.push_back([&](int64_t, int64_t) {
        if (++advances == 1)
            readAtCancel = offsetReadIn(path);
        return false;
    });
    bool stopped = false;
    EXPECT_FALSE(m->OpenModel(path, &stopped));
    EXPECT_TRUE(stopped);
    EXPECT_EQ(advances, 1) << "the read went on after Cancel";
    ASSERT_TRUE(readAtCancel) << "the file was read to its end and closed before Cancel was first looked at";
    EXPECT_LT(*readAtCancel, size / 2) << "of " << size << " bytes";
    EXPECT_FALSE(offsetReadIn(path)) << "the file is left open";
    EXPECT_EQ(shown(), before);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
}
