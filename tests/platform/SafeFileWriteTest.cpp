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
