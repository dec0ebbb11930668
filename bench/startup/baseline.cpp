// The start-up baseline: the least a Qt Widgets program does to show a window of the main
// window's client size, 800 x 600, with nothing in it. bench/startup/measure.sh compares the
// program's start-up time and peak memory with this one's.
//
// Built twice more to show where a real window's extra start-up goes: with one line of
// Cyrillic text (BASELINE_TEXT: the font database and a typeface), and with the title page's
// photograph as well (BASELINE_PICTURE: the JPEG plugin and the decoding).
#include <QApplication>
#include <QWidget>
#if defined(BASELINE_TEXT) || defined(BASELINE_PICTURE)
#include <QLabel>
#include <QPixmap>
#endif

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(800, 600);
    window.setWindowTitle(QStringLiteral("Baseline"));
#if defined(BASELINE_TEXT) || defined(BASELINE_PICTURE)
    QLabel text(QStringLiteral("Лабораторная работа №26"), &window);
    text.move(8, 8);
#endif
#ifdef BASELINE_PICTURE
    QLabel picture(&window);
    picture.setPixmap(QPixmap(QStringLiteral(BASELINE_PICTURE)));
    picture.move(64, 184);
#endif
    window.show();
    return app.exec();
}
