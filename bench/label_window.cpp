// A second floor for start-up and memory: the empty maximised window of bare_window with one
// line of text in it, so that the table can tell what Qt's font system costs a program before
// its first paint (an empty window never loads a font).

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    auto* label = new QLabel(QStringLiteral("Zifrano 1"), &window);
    label->move(16, 16);
    window.showMaximized();
    return QApplication::exec();
}
