// The floor of the start-up benchmark: the least a Qt Widgets program does to
// put one window on the screen, an empty one of the launcher's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(370, 274);
    window.show();
    return app.exec();
}
