// The start-up baseline: the least a Qt Widgets program does to show a window of the main
// window's client size, 800 x 600, with nothing in it. bench/startup/measure.sh compares the
// program's start-up time and peak memory with this one's.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(800, 600);
    window.setWindowTitle(QStringLiteral("Baseline"));
    window.show();
    return app.exec();
}
