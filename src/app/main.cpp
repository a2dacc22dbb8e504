// Entry point: starts the application and runs its event loop.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Veltrano");
    QMainWindow window;
    window.setWindowTitle("Untitled");
    window.resize(640, 480);
    window.show();
    return app.exec();
}
