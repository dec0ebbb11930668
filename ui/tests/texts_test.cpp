// The small pure pieces of the windows: the application title, the error box's text and its
// clipboard copy, the guard, the locale's separator and the view's colours.
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QTest>
#include <stdexcept>

#include "Fakes.h"
#include "runtime/canvas.h"
#include "runtime/error.h"
#include "ui/ErrorBox.h"
#include "ui/desktop/AppTitle.h"
#include "ui/desktop/LocaleSeparator.h"
#include "ui/widgets/PaintBox.h"
#include "ui/widgets/StringGrid.h"

// Checks the small text, colour and error helpers of the windows, mostly from tables: a slot
// ending in _data fills named rows, and Qt Test runs the slot of the same name once for each. The
// two halves are tied by name, and each QFETCH must repeat a column's name and type. The message
// box tests build a real CopyableMessageBox, and those that press Ctrl+C read the result from the
// clipboard, which is the state they share. The guard test collects its failures in a
// RecordingErrorBox and compares what was recorded.
class TextsTest : public QObject {
    Q_OBJECT
  private slots:
    // The rows fix the order of the steps: the directory goes first, then everything from the
    // first dot of the file name, and what is left keeps its first letter and has the rest
    // lowered. "/opt/Lab.26.bin" becomes "Lab.26.bin" and then "Lab".
    void titleFromProgramPath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain name") << "newton-rings"
                                    << "newton-rings";
        QTest::newRow("directory and extension dropped, rest lower case") << "/usr/bin/Lab26.Exe"
                                                                          << "Lab26";
        QTest::newRow("capitals after the first lowered") << "NEWTON"
                                                          << "Newton";
        QTest::newRow("cut at the first dot") << "/opt/Lab.26.bin"
                                              << "Lab";
        // The dot in "./" belongs to the directory. Cutting at the first dot of the whole path
        // would leave an empty title here.
        QTest::newRow("first letter kept as it is") << "./newton"
                                                    << "newton";
        QTest::newRow("Cyrillic lowered too") << "/x/КОЛЬЦА"
                                              << "Кольца";
        QTest::newRow("dot first leaves nothing") << "/x/.hidden"
                                                  << "";
    }
    void titleFromProgramPath() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ui::titleFromProgramPath(path), title);
    }

    // The full stop depends on how the last character compares with '.' (0x2E), not on whether it
    // is punctuation: a greater one gets the stop, an equal or smaller one does not. So '?' (0x3F)
    // and '5' (0x35) get one, while ')' (0x29) and the quote (0x27) do not. An empty message has
    // no last character and stays empty.
    void errorBoxText_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("letter gets a full stop") << "Invalid floating point operation"
                                                 << "Invalid floating point operation.";
        QTest::newRow("question mark sorts after the dot") << "Done?"
                                                           << "Done?.";
        QTest::newRow("closing parenthesis sorts before it") << "x)"
                                                             << "x)";
        QTest::newRow("dot itself is not doubled") << "End."
                                                   << "End.";
        QTest::newRow("digit gets one") << "error 5"
                                        << "error 5.";
        QTest::newRow("quote sorts before the dot") << "'abc'"
                                                    << "'abc'";
        QTest::newRow("Cyrillic letter gets one") << "ошибка"
                                                  << "ошибка.";
        QTest::newRow("empty stays empty") << ""
                                           << "";
    }
    void errorBoxText() {
        QFETCH(QString, message);
        QFETCH(QString, text);
        QCOMPARE(ui::errorBoxText(message), text);
    }

    // The real box, shown without its event loop: Ctrl+C copies caption, text and button,
    // laid out as the desktop's own message boxes copy theirs.
    void ctrlCInTheBoxCopies() {
        // Cleared first, so that text left by an earlier test cannot pass for this box's copy.
        QGuiApplication::clipboard()->clear();
        ui::CopyableMessageBox box(nullptr, QStringLiteral("Lab26"),
                                   QStringLiteral("'x' is not a valid integer value."));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.icon(), QMessageBox::Critical);
        QCOMPARE(box.standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("---------------------------\n"
                                "Lab26\n"
                                "---------------------------\n"
                                "'x' is not a valid integer value.\n"
                                "---------------------------\n"
                                "OK   \n"
                                "---------------------------\n"));
        // Copying must not close the box.
        QVERIFY(box.isVisible());
    }

    // A long message wraps within the screen, its middle left out when even that is too
    // tall, while Ctrl+C copies the whole of it; a short one is shown as it is.
    void longMessageWrapsWithinTheScreen_data() {
        QTest::addColumn<int>("length");  // of the field's text in the message
        QTest::addColumn<bool>("whole");  // shown without leaving anything out
        // The field's text is a run of digits without a space, so ordinary word wrapping finds no
        // place to break it.
        QTest::newRow("short") << 3 << true;
        QTest::newRow("300 characters") << 300 << true;
        QTest::newRow("3000 characters") << 3000 << false;
        QTest::newRow("32767, the field's most") << 32767 << false;
    }
    void longMessageWrapsWithinTheScreen() {
        QFETCH(int, length);
        QFETCH(bool, whole);
        QString field;
        for (int i = 0; i < length; ++i) {
            field += QChar(u'0' + i % 10);
        }
        const QString text = QStringLiteral("'%1' is not a valid integer value.").arg(field);
        QGuiApplication::clipboard()->clear();
        ui::CopyableMessageBox box(nullptr, QStringLiteral("Lab26"), text);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));

        // The available geometry leaves out space the desktop reserves, such as panels, and the
        // frame geometry counts the title bar and borders, so the whole window has to fit.
        const QRect screen = box.screen()->availableGeometry();
        QVERIFY2(box.frameGeometry().width() <= screen.width() &&
                     box.frameGeometry().height() <= screen.height(),
                 qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                .arg(box.frameGeometry().width())
                                .arg(box.frameGeometry().height())
                                .arg(screen.width())
                                .arg(screen.height())));
        // QMessageBox gives its text label this object name internally. The lookup yields null if
        // the toolkit renames it, hence the check before use.
        auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label != nullptr);
        // Laid out as the label lays it out, the text stays within the label.
        const QRect laidOut = QFontMetrics(label->font())
                                  .boundingRect(QRect(0, 0, label->width(), 1 << 20),
                                                Qt::TextWordWrap, label->text());
        QVERIFY2(laidOut.width() <= label->width() && laidOut.height() <= label->height(),
                 qPrintable(QStringLiteral("%1x%2 text in a %3x%4 label")
                                .arg(laidOut.width())
                                .arg(laidOut.height())
                                .arg(label->width())
                                .arg(label->height())));
        QString shown = label->text();
        // Zero-width spaces in the label only offer places to break a line. They are taken out
        // before comparing, or they would make a whole text differ and add to the length of a
        // shortened one.
        shown.remove(QChar(0x200B));
        if (whole) {
            QCOMPARE(shown, text);
        } else {
            // Both ends survive the shortening: the opening quote with the first ten digits, and
            // the closing quote with the words that say what is wrong. The ellipsis (U+2026)
            // stands for the digits left out.
            QVERIFY(shown.size() < text.size());
            QVERIFY(shown.startsWith(QStringLiteral("'0123456789")));
            QVERIFY(shown.contains(QChar(0x2026)));
            QVERIFY(shown.endsWith(QStringLiteral("' is not a valid integer value.")));
        }
        // The expected copy is built from the full message, so neither the ellipsis nor the
        // zero-width spaces of the label may reach the clipboard.
        QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 ui::errorBoxClipboardText(QStringLiteral("Lab26"), text));
    }

    // Under Qt's automatic text format, "<b>1</b>" could be taken for rich text and lose its tags.
    // Plain text keeps what was typed visible.
    void markupInAMessageIsShownAsText() {
        ui::CopyableMessageBox box(nullptr, QStringLiteral("Lab26"),
                                   QStringLiteral("'<b>1</b>' is not a valid integer value."));
        QCOMPARE(box.textFormat(), Qt::PlainText);
    }

    // An empty list means no box at all, while a list holding one empty string means one box
    // without text. Only the run-time error's message is shown, with its full stop added; the
    // texts of other exceptions stay hidden.
    void guardShowsOneBoxPerFailure_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("no failure, no box") << 0 << QStringList{};
        QTest::newRow("run-time error with its message")
            << 1 << QStringList{"Floating point division by zero."};
        QTest::newRow("other exception with an empty message") << 2 << QStringList{""};
        QTest::newRow("something not an exception, empty too") << 3 << QStringList{""};
    }
    void guardShowsOneBoxPerFailure() {
        QFETCH(int, kind);
        QFETCH(QStringList, texts);
        RecordingErrorBox box;
        bool finished = false;
        ui::guard(box, nullptr, [&] {
            switch (kind) {
                case 1:
                    throw runtime::Error("Floating point division by zero");
                case 2:
                    throw std::runtime_error("not for the student's eyes");
                case 3:
                    // An int does not derive from std::exception, so a handler for that type alone
                    // would let it escape from the guard.
                    throw 42;
            }
            // Reached for kind 0 alone, since each case throws; this is why the switch needs no
            // break.
            finished = true;
        });
        QCOMPARE(finished, kind == 0);
        QStringList shown;
        for (const auto& b : box.boxes) {
            QCOMPARE(b.caption, ui::applicationTitle());
            shown << b.text;
        }
        QCOMPARE(shown, texts);
    }

    // The result is a single char, so a separator beyond ASCII, as in the Arabic row, cannot be
    // returned and the point takes its place.
    void separatorOfLocale_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<char>("separator");
        QTest::newRow("Russian comma") << QLocale(QLocale::Russian, QLocale::Russia) << ',';
        QTest::newRow("German comma") << QLocale(QLocale::German, QLocale::Germany) << ',';
        QTest::newRow("C point") << QLocale::c() << '.';
        QTest::newRow("English point") << QLocale(QLocale::English, QLocale::UnitedStates) << '.';
        QTest::newRow("Arabic separator outside ASCII falls back to the point")
            << QLocale(QLocale::Arabic, QLocale::Egypt) << '.';
    }
    void separatorOfLocale() {
        QFETCH(QLocale, locale);
        QFETCH(char, separator);
        QCOMPARE(ui::separatorOf(locale), separator);
    }

    // Canvas colours hold red in the low byte and blue in bits 16 to 23, the reverse of QRgb. So
    // 0x202060 splits into red 0x60, green 0x20 and blue 0x20. The button face has no fixed value
    // of its own and takes the colour passed as the second argument.
    void canvasColourToRgb_data() {
        QTest::addColumn<uint>("color");
        QTest::addColumn<uint>("rgb");
        // The same grey is passed to toRgb in the test below, so the two must change together.
        const QRgb face = qRgb(0xF0, 0xF0, 0xF0);
        QTest::newRow("maroon has red in the low byte") << uint(0x000080) << uint(qRgb(128, 0, 0));
        QTest::newRow("ring 10's red") << uint(0x202060) << uint(qRgb(0x60, 0x20, 0x20));
        QTest::newRow("blue in bits 16 to 23") << uint(0x123456) << uint(qRgb(0x56, 0x34, 0x12));
        QTest::newRow("black") << uint(runtime::clBlack) << uint(qRgb(0, 0, 0));
        QTest::newRow("button face from the palette") << uint(runtime::clBtnFace) << uint(face);
    }
    void canvasColourToRgb() {
        QFETCH(uint, color);
        QFETCH(uint, rgb);
        QCOMPARE(ui::toRgb(color, qRgb(0xF0, 0xF0, 0xF0)), QRgb(rgb));
    }
};

// The message boxes are widgets and need the QApplication this macro creates. The moc include
// after it is required because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TextsTest)

#include "texts_test.moc"
