// A model window with an opened gravity data window, scripted dialogs and a recording section window.
#pragma once

#include "data/StationWindowFixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace veltrano::testing {

class DataWindowFixture : public StationWindowFixture<GravityWindow> {
protected:
    // Opens the window as Window > Gravity Data does and makes it the active window.
    DataWindow& openData() { return openWindow(); }
    // A fixture under tests/data.
    static QString fixture(const char* name) { return QStringLiteral(VELTRANO_TEST_DATA "/") + QLatin1String(name); }
    // Writes a file of this text into a folder of the test's own.
    QString write(const char* name, const QByteArray& text)
    {
        const QString path = files.filePath(QLatin1String(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }

    QTemporaryDir files;
};

} // namespace veltrano::testing
