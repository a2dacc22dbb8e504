#include "platform/SafeFileWrite.h"

#include "TinyFileSystem.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

QByteArray lines(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += "X," + QByteArray::number(1000 + i) + ",Z," + QByteArray::number(-i) + '\n';
    return text;
}

// A file's permission bits: the owner's, group's and others' (Qt's "user" bits say what this
// process may do with it, which differs for root).
QFileDevice::Permissions modeOf(const QString& path)
{
    using P = QFileDevice::Permission;
    return QFile::permissions(path)
        & (P::ReadOwner | P::WriteOwner | P::ExeOwner | P::ReadGroup | P::WriteGroup | P::ExeGroup | P::ReadOther
            | P::WriteOther | P::ExeOther);
}

} // namespace

TEST(SafeFileWriteTest, WritesAndReplacesAWholeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("model.txt");
    ASSERT_TRUE(writeFileSafely(path, "first\n"));
    ASSERT_TRUE(writeFileSafely(path, lines(200)));
    EXPECT_EQ(contentOf(path), lines(200));
    QString reason;
    EXPECT_FALSE(writeFileSafely(dir.filePath("no such folder/model.txt"), "x", &reason));
    EXPECT_FALSE(reason.isEmpty());
}

// A full disk, a nearly full one and a read-only one: the old file stays whole, no temporary
// file is left behind, and the failure comes with the system's reason.
TEST(SafeFileWriteTest, AFullOrReadOnlyDiskLeavesTheOldFileWhole)
{
    struct Case {
        const char* name;
        qint64 leaveFree; // bytes left free; -1 for a read-only file system
    };
    for (const Case& c : {Case{"full", 0}, Case{"4 KB free", 4096}, Case{"read-only", -1}}) {
        SCOPED_TRACE(c.name);
        TinyFileSystem disk(64);
        if (!disk.mounted())
            GTEST_SKIP() << "mounting a small file system needs root";
        const QString path = disk.filePath("model.txt");
        const QByteArray old = lines(20);
        ASSERT_TRUE(writeFileSafely(path, old));
        if (c.leaveFree < 0)
            ASSERT_TRUE(disk.makeReadOnly());
        else
            disk.fill(c.leaveFree);
        QString reason;
        EXPECT_FALSE(writeFileSafely(path, lines(1000), &reason)); // about 20 KB
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_EQ(contentOf(path), old);
        EXPECT_EQ(disk.entries(), QStringList({"model.txt"}));
    }
}

// A file replaced keeps the permission bits the old one had, whichever writer replaces it and
// whatever the bits (a read-only preferences file included); a new file gets the usual ones.
TEST(SafeFileWriteTest, AReplacedFileKeepsItsPermissions)
{
    using P = QFileDevice::Permission;
    const QFileDevice::Permissions readOnly = P::ReadOwner | P::ReadGroup | P::ReadOther; // 0444
    const QFileDevice::Permissions shared = readOnly | P::WriteOwner;                     // 0644
    const QFileDevice::Permissions ownerOnly = P::ReadOwner | P::WriteOwner;              // 0600
    const QFileDevice::Permissions groupWrites = shared | P::WriteGroup;                  // 0664
    const QFileDevice::Permissions runnable = shared | P::ExeOwner | P::ExeGroup | P::ExeOther; // 0755
    struct Writer {
        const char* name;
        bool (*write)(const QString&, const QByteArray&, QString*);
    };
    for (const Writer& w : {Writer{"writeFileSafely", writeFileSafely}, Writer{"replaceFileSafely", replaceFileSafely}})
        for (const QFileDevice::Permissions mode : {shared, ownerOnly, groupWrites, runnable, readOnly}) {
            SCOPED_TRACE(::testing::Message() << w.name << " over mode " << std::hex << mode.toInt());
            if (mode == readOnly && w.write == writeFileSafely)
                continue; // a file the user may not write is not replaced by a save
            QTemporaryDir dir;
            const QString path = dir.filePath("Veltrano Prefs");
            ASSERT_TRUE(writeFileSafely(path, "old\n"));
            ASSERT_TRUE(QFile::setPermissions(path, mode));
            QString reason;
            ASSERT_TRUE(w.write(path, lines(3), &reason)) << reason.toStdString();
            EXPECT_EQ(contentOf(path), lines(3));
            EXPECT_EQ(modeOf(path), mode);
        }
    QTemporaryDir dir;
    const QString fresh = dir.filePath("new.txt");
    ASSERT_TRUE(replaceFileSafely(fresh, "new\n"));
    EXPECT_TRUE(modeOf(fresh).testFlags(P::ReadOwner | P::WriteOwner));
}
