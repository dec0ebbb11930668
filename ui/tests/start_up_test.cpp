// The program's own start-up and end: the event loop ends when the main window closes, also
// while the notice window is open.
#include <QApplication>
#include <QDirIterator>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "Fakes.h"
#include "ui/Mainmodule.h"
#include "ui/StartUp.h"
#include "ui/Unit2.h"

namespace {

// Returns the first top-level widget of the given type, hidden ones included, or null when there
// is none. The tests use it both to reach windows they did not create and, after the run, to see
// that these are gone.
template <typename Window>
Window* topLevel() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Window*>(widget)) {
            return window;
        }
    }
    return nullptr;
}

}  // namespace

class StartUpTest : public QObject {
    Q_OBJECT
  private slots:
    void endsWhenTheMainWindowCloses_data() {
        QTest::addColumn<bool>("noticeShown");
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("exit in the menu") << false << true;
        QTest::newRow("close box") << false << false;
        QTest::newRow("exit in the menu with the notice open") << true << true;
        QTest::newRow("close box with the notice open") << true << false;
    }
    void endsWhenTheMainWindowCloses() {
        QFETCH(bool, noticeShown);
        QFETCH(bool, byMenu);
        RecordingErrorBox box;
        bool sawWindows = false;
        // Queued before runProgram, which blocks until the program ends, so this runs from inside
        // the program's own event loop. The locals it captures by reference outlive that call.
        QTimer::singleShot(0, [&] {
            TForm1* form = topLevel<TForm1>();
            TForm2* notice = topLevel<TForm2>();
            // The notice must already exist but be hidden. Any other state ends the loop with code
            // 2, which fails the comparison with 0 below.
            sawWindows =
                form != nullptr && notice != nullptr && form->isVisible() && !notice->isVisible();
            if (!sawWindows) {
                QCoreApplication::exit(2);
                return;
            }
            if (noticeShown) {
                notice->show();
            }
            if (byMenu) {
                QTest::mouseClick(form->Label4, Qt::LeftButton);
            } else {
                form->close();  // what the close box asks for
            }
        });
        // Fails the test rather than hanging when something keeps the loop alive.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(3); });
        watchdog.start(5000);
        QCOMPARE(ui::runProgram(box), 0);
        // A single-shot timer is inactive once it has fired, so this shows that the loop ended by
        // itself within the 5 seconds.
        QVERIFY(watchdog.isActive());
        // Without this, a run that ended with 0 before the queued step ran would pass unchecked.
        QVERIFY(sawWindows);
        QVERIFY(box.boxes.empty());
        // Closing alone would only hide the windows; they must be destroyed by the time runProgram
        // returns.
        QCOMPARE(topLevel<TForm1>(), nullptr);
        QCOMPARE(topLevel<TForm2>(), nullptr);

        // The window icon holds every icon image compiled in, each at its own size and with
        // the very pixels of the desktop menu's icon of that size.
        QList<QSize> compiled;
        QDirIterator files(QStringLiteral(":/icons"), {QStringLiteral("*.bmp")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QImage image(files.next());
            QVERIFY(!image.isNull());
            // The path follows from the image's own size: a 48 by 48 bitmap is compared with
            // 48x48/apps/newton-rings.png.
            const QString png = QStringLiteral(NEWTON_ICON_DIR "/%1x%2/apps/newton-rings.png")
                                    .arg(image.width())
                                    .arg(image.height());
            // Both sides are brought to one pixel format, since images stored in different formats
            // could differ in that alone. A PNG that fails to load gives a null image and fails
            // here.
            QCOMPARE(image.convertToFormat(QImage::Format_ARGB32),
                     QImage(png).convertToFormat(QImage::Format_ARGB32));
            compiled << image.size();
        }
        QList<QSize> shown = QApplication::windowIcon().availableSizes();
        const auto byWidth = [](const QSize& a, const QSize& b) { return a.width() < b.width(); };
        // The directory iterator promises no order, so both lists are sorted before they are
        // compared.
        std::sort(compiled.begin(), compiled.end(), byWidth);
        std::sort(shown.begin(), shown.end(), byWidth);
        // Two empty lists would compare equal, so a minimum is required first.
        QVERIFY(compiled.size() >= 4);
        QCOMPARE(shown, compiled);
    }

    // --practice: the main window in practice mode, its caption saying so.
    void practiceMode() {
        RecordingErrorBox box;
        QString caption;
        bool practice = false;
        // Caption and page are read while the window is still open. If no main window is found,
        // nothing closes it and the watchdog ends the loop with 3.
        QTimer::singleShot(0, [&] {
            if (TForm1* form = topLevel<TForm1>()) {
                caption = form->windowTitle();
                practice = form->practicePage() != nullptr;
                form->close();
            }
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(3); });
        watchdog.start(5000);
        QCOMPARE(ui::runProgram(box, {.practice = true}), 0);
        QVERIFY(practice);
        QCOMPARE(caption, QStringLiteral("Лабораторная работа №26 — тренировка"));
        QVERIFY(box.boxes.empty());
    }
};

QTEST_MAIN(StartUpTest)

#include "start_up_test.moc"
