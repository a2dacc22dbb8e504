// Entry point: starts the application and runs its event loop.
#include "app/Startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Veltrano");
    QApplication::setApplicationVersion(VELTRANO_VERSION);
    // Windows decide themselves when closing one quits the program.
    QApplication::setQuitOnLastWindowClosed(false);
    QStringList documents = QApplication::arguments().mid(1);
    veltrano::_Startup(documents);
    int code = QApplication::exec();
    veltrano::_Shutdown();
    return code;
}
