// The floor for start-up and memory: the least a Qt Widgets program does to show a window,
// an empty QWidget, opened maximised as Zifrano's window is.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.showMaximized();
    return QApplication::exec();
}
