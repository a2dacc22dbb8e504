// A small real file system for tests of writing onto a full or read-only disk: a tmpfs mounted
// on a temporary folder (or on a given folder) for the life of the object. Mounting needs root;
// `mounted()` says whether it worked, so a test can skip otherwise.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace veltrano::testing {

class TinyFileSystem {
public:
    // Mounts `kilobytes` of tmpfs on `folder` (a fresh temporary folder when empty).
    explicit TinyFileSystem(int kilobytes = 64, const QString& folder = QString())
        : path_(folder.isEmpty() ? own_.path() : folder), size_("size=" + std::to_string(kilobytes) + "k")
    {
        QDir().mkpath(path_);
        if (::geteuid() == 0)
            mounted_ = ::mount("tmpfs", path_.toLocal8Bit().constData(), "tmpfs", 0, size_.c_str()) == 0;
    }
    ~TinyFileSystem()
    {
        if (mounted_)
            ::umount2(path_.toLocal8Bit().constData(), MNT_DETACH);
    }
    TinyFileSystem(const TinyFileSystem&) = delete;
    TinyFileSystem& operator=(const TinyFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return path_; }
    QString filePath(const QString& name) const { return QDir(path_).filePath(name); }

    // Fills the file system with a filler file until at most `leaveBytes` stay free.
    void fill(qint64 leaveBytes = 0)
    {
        QFile filler(filePath(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray page(4096, 'x');
        for (;;) {
            if (leaveBytes > 0 && free() - page.size() < leaveBytes)
                break;
            if (filler.write(page) != page.size())
                break;
        }
    }
    qint64 free() const
    {
        struct statvfs s {};
        if (::statvfs(path_.toLocal8Bit().constData(), &s) != 0)
            return 0;
        return static_cast<qint64>(s.f_bavail) * static_cast<qint64>(s.f_frsize);
    }
    // Makes the file system read-only from now on.
    bool makeReadOnly()
    {
        return mounted_
            && ::mount("tmpfs", path_.toLocal8Bit().constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, size_.c_str())
            == 0;
    }
    // Names of the entries in the folder, hidden ones included, other than the filler.
    QStringList entries() const
    {
        QStringList names = QDir(path_).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral(".filler"));
        return names;
    }

private:
    QTemporaryDir own_;
    QString path_;
    std::string size_;
    bool mounted_ = false;
};

} // namespace veltrano::testing
