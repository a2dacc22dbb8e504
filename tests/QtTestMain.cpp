// Test entry point for suites that need a QApplication: offscreen, in a throw-away home,
// with the fonts of fonts-dejavu-core alone; a Qt warning, or a message box or question
// the test did not script and never looked at, fails the test.
#include "QtMessages.h"

#include "platform/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The tests measure and draw text: they see the same fonts on every machine. A font
// configuration of their own keeps the system's rules (aliases, hinting) but only the
// six faces of Debian's fonts-dejavu-core, so "Helvetica" is DejaVu Sans even where
// Ghostscript's or Noto's fonts are installed.
void useTheTestFonts(const QString& home)
{
    const QString fonts = home + "/fonts";
    QDir().mkpath(fonts);
    for (const char* face : {"DejaVuSans", "DejaVuSans-Bold", "DejaVuSansMono", "DejaVuSansMono-Bold",
             "DejaVuSerif", "DejaVuSerif-Bold"})
        QFile::link(QStringLiteral("/usr/share/fonts/truetype/dejavu/%1.ttf").arg(QLatin1String(face)),
            QStringLiteral("%1/%2.ttf").arg(fonts, QLatin1String(face)));
    QFile config(home + "/fonts.conf");
    if (!config.open(QIODevice::WriteOnly))
        return;
    config.write(QStringLiteral(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <reset-dirs/>
  <dir>%1</dir>
  <cachedir>%2</cachedir>
</fontconfig>
)")
                     .arg(fonts.toHtmlEscaped(), (home + "/fontcache").toHtmlEscaped())
                     .toUtf8());
    config.close();
    qputenv("FONTCONFIG_FILE", config.fileName().toUtf8());
}

// A warning or critical message from Qt (or from the program through qWarning) is a
// fault: it fails the test that caused it, and the run when no test is running. Only
// the offscreen platform's notices that it has no window manager to do what a window
// asks (raise, size hints) are let by, unprinted, and the messages a test expects
// (tests/QtMessages.h).
bool messageOutsideTests = false;

bool platformNotice(const QString& text)
{
    return text.startsWith(QLatin1String("This plugin does not support "));
}

void failOnQtWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg && platformNotice(text))
        return;
    const std::string message = qFormatLogMessage(type, context, text).toStdString();
    std::fprintf(stderr, "%s\n", message.c_str());
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    if (type == QtFatalMsg)
        std::abort();
    if (veltrano::testing::ExpectedQtMessage::take(text))
        return;
    if (::testing::UnitTest::GetInstance()->current_test_info())
        ADD_FAILURE() << message;
    else
        messageOutsideTests = true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and preferences go to a folder that is removed afterwards, never to a real home.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    QDir().mkpath(home.path() + "/runtime");
    QFile::setPermissions(home.path() + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", (home.path() + "/runtime").toUtf8());
    useTheTestFonts(home.path());
    QStandardPaths::setTestModeEnabled(true);
    qSetMessagePattern(QStringLiteral("Qt %{type}: %{if-category}%{category}: %{endif}%{message}"));
    qInstallMessageHandler(failOnQtWarnings);
    veltrano::ScriptedDialogs::setUnseenHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    const int result = RUN_ALL_TESTS();
    if (messageOutsideTests) {
        std::fprintf(stderr, "a Qt warning came outside the tests\n");
        return 1;
    }
    return result;
}
