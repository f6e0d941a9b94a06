// The yardstick for the program's start: an empty Qt window of the main window's size, painted
// by Qt alone.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.resize(1127, 740);
    window.show();
    return app.exec();
}
