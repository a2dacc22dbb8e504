// Entry point: starts the application and runs its event loop.
#include "app/Startup.h"
#include "platform/GiveBackWhenIdle.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Veltrano");
    QApplication::setApplicationVersion(VELTRANO_VERSION);
    // Windows decide themselves when closing one quits the program.
    QApplication::setQuitOnLastWindowClosed(false);
    // What the program holds free goes back to the system once it has been idle for a moment.
    const veltrano::GiveBackWhenIdle giveBack;
    QStringList documents = QApplication::arguments().mid(1);
    veltrano::_Startup(documents);
    int code = QApplication::exec();
    veltrano::_Shutdown();
    return code;
}
