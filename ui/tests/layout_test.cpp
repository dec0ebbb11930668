// Every caption inside its control, in the typeface chosen for it, on both windows.
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>

#include "testsupport/worked_exercise.h"
#include "ui/Fonts.h"
#include "ui/Mainmodule.h"
#include "ui/Unit2.h"
#include "ui/widgets/StringGrid.h"

namespace {

// The room a line edit leaves for its text: inside its frame, less the 2 pixels Qt keeps free
// on either side.
QRect lineEditTextRoom(const QLineEdit* edit) {
    // The option stands in for the one the edit would build when painting itself; the style works
    // out the text area from its rectangle and line width, so both have to match the real widget.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    // An edit without a frame gives up no room to one, so its line width is 0. With a frame of 2
    // pixels, an edit 100 wide leaves 96 inside the frame and 92 after the margins taken off
    // below.
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    return edit->style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
        .adjusted(2, 0, -2, 0);
}

// Returns the characters the font has no glyph for, in text order and with repeats, so an empty
// string means full coverage. Callers compare with an empty QString, and a failure then prints the
// very characters that are missing.
QString missingGlyphs(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    QString missing;
    for (const QChar c : text) {
        if (!metrics.inFont(c)) {
            missing += c;
        }
    }
    return missing;
}

// `text` in `font`, black on white, one line.
QImage drawn(const QFont& font, const QString& text) {
    // The image is sized from the font's own metrics, with 4 spare pixels on every side for
    // strokes that reach past the advance. Two faces with different advances or heights therefore
    // give images of different size, which compare unequal before any pixel is looked at.
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 8, metrics.height() + 8, QImage::Format_RGB32);
    // A new QImage holds uninitialised memory; without the fill, two drawings of the same text
    // could differ in the background.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // drawText takes the baseline, not the top of the text, hence the ascent added to the 4 pixel
    // margin.
    painter.drawText(4, 4 + metrics.ascent(), text);
    return image;
}

// A family list of one entry and a size in pixels, so that the result does not depend on the
// screen's dots per inch.
QFont face(const QString& family, int pixelSize, bool bold) {
    QFont font;
    font.setFamilies({family});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace

// Measures the real windows instead of computing a layout: both are built and shown once, and the
// tests share them. Qt Test runs initTestCase first and cleanupTestCase last, and calls each test
// once for every row of its _data function. The rows mostly carry pointers to live controls, so
// they are valid only while the two windows exist. A test that changed a control would change it
// for the tests after it too.
class LayoutTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        form_ = new TForm1;
        notice_ = new TForm2;
        form_->Label2Click();  // shows the work page and writes the headings
        form_->show();
        notice_->show();
        // Sizes, fonts and grabbed pixels are read from the windows as shown, so no test starts
        // until the window system has exposed both.
        QVERIFY(QTest::qWaitForWindowExposed(form_));
        QVERIFY(QTest::qWaitForWindowExposed(notice_));
    }
    void cleanupTestCase() {
        delete notice_;
        delete form_;
    }

    // The typefaces come from the program itself, not from the desktop (which on Windows has
    // neither): each compiled-in file is accepted by the font database under its family.
    void compiledInTypefacesRegister() {
        // One entry for each file, in the order of registration. The sans family is listed twice
        // because its regular and bold faces are separate files under one family name.
        const QStringList expected{QStringLiteral("Lab26 Sans"), QStringLiteral("Lab26 Sans"),
                                   QStringLiteral("Lab26 Serif")};
        QCOMPARE(ui::registerFonts(), expected);
    }

    // The compiled-in faces are cut down to the program's characters and renamed, and draw
    // every text of the windows, and what a student types, exactly as the faces they were
    // cut from, at every size and weight the windows use.
    void compiledInTypefacesDrawLikeTheirOriginals_data() {
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QStringList>("texts");
        QStringList texts;
        // The texts are gathered from the live windows, so a caption changed or added there is
        // covered without touching this list. findChildren searches all levels, including pages
        // that are hidden at the moment.
        for (const QLabel* label : form_->findChildren<QLabel*>()) {
            texts << label->text();
        }
        for (const QLabel* label : notice_->findChildren<QLabel*>()) {
            texts << label->text();
        }
        for (const QAbstractButton* button : form_->findChildren<QAbstractButton*>()) {
            texts << button->text();
        }
        texts << notice_->Button1->text() << form_->LabeledEdit2->toolTip()
              << QStringLiteral("27,15 -1 100 176,5 511,66±0,22 0,88");
        QString typed;
        // From the space to the tilde: the 95 printable ASCII characters, 0x7F being a control
        // character.
        for (char16_t c = 0x20; c < 0x7F; ++c) {
            typed += QChar(c);
        }
        // The range holds the 64 letters from А to я in code order. Ё and ё lie outside it in
        // Unicode, so they are appended by hand below.
        for (char16_t c = u'А'; c <= u'я'; ++c) {
            typed += QChar(c);
        }
        texts << typed + QStringLiteral("Ёё№«»–—…");
        // Removes only the entries that are exactly this letter. Its label is set in the serif
        // face, which gets a row of its own with this single text.
        texts.removeAll(QStringLiteral("λ"));
        const QString fonts = QStringLiteral("/usr/share/fonts/truetype/");
        QTest::newRow("sans") << fonts + QStringLiteral("paratype/PTS55F.ttf")
                              << QStringLiteral("Lab26 Sans") << texts;
        QTest::newRow("sans bold") << fonts + QStringLiteral("paratype/PTS75F.ttf")
                                   << QStringLiteral("Lab26 Sans") << texts;
        QTest::newRow("serif") << fonts + QStringLiteral("dejavu/DejaVuSerif.ttf")
                               << QStringLiteral("Lab26 Serif") << QStringList{QStringLiteral("λ")};
    }
    void compiledInTypefacesDrawLikeTheirOriginals() {
        QFETCH(QString, original);
        QFETCH(QString, family);
        QFETCH(QStringList, texts);
        // The comparison needs the uncut font file at its system path. Where that is absent the
        // row is skipped, not failed.
        if (!QFile::exists(original)) {
            QSKIP("the original typeface is not installed");
        }
        const int id = QFontDatabase::addApplicationFont(original);
        QVERIFY(id >= 0);
        const QString originalFamily = QFontDatabase::applicationFontFamilies(id).value(0);
        // The path decides which row is the bold one: the file with 75 in its name asks for bold,
        // provided its family has a Bold style, while the 55 file and the serif stay regular.
        const bool bold = QFontDatabase::bold(originalFamily, QStringLiteral("Bold")) &&
                          original.contains(QStringLiteral("75"));
        for (const int size : {11, 13, 16}) {
            const QFont cut = face(family, size, bold);
            const QFont whole = face(originalFamily, size, bold);
            // QFontInfo reports the font really matched, not the one requested. Without this check
            // a substituted font would be compared in place of the compiled-in one.
            QCOMPARE(QFontInfo(cut).family(), family);
            for (const QString& text : texts) {
                // Coverage is checked before the drawing, so a character left out of the cut face
                // is named in the failure instead of showing up as an unexplained difference in
                // pixels.
                QCOMPARE(missingGlyphs(cut, text), QString());
                QVERIFY2(drawn(cut, text) == drawn(whole, text),
                         qPrintable(QStringLiteral("%1 at %2 px").arg(text).arg(size)));
            }
        }
    }

    void captionsFitTheirControls_data() {
        QTest::addColumn<QWidget*>("window");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        const QString sans = QStringLiteral("Lab26 Sans");
        for (QLabel* label : form_->findChildren<QLabel*>()) {
            // This label is the only one of the main window set in the serif face, so it is left
            // out here and gets its own row after the loop.
            if (label == form_->LabeledEdit2->EditLabel()) {
                continue;
            }
            // The parent tells what a label is for: inside GroupBox1 it is a title of 13 pixels,
            // bold; directly on the window a menu entry of 16 pixels, bold; anywhere else a plain
            // caption of 11 pixels.
            const bool title = label->parentWidget() == form_->GroupBox1;
            const bool menu = label->parentWidget() == form_;
            QTest::newRow(qPrintable(label->text())) << static_cast<QWidget*>(label) << sans
                                                     << (title  ? 13
                                                         : menu ? 16
                                                                : 11)
                                                     << (title || menu);
        }
        QTest::newRow("λ") << static_cast<QWidget*>(form_->LabeledEdit2->EditLabel())
                           << QStringLiteral("Lab26 Serif") << 16 << false;
        for (QLabel* label : notice_->findChildren<QLabel*>()) {
            QTest::newRow(qPrintable(label->text()))
                << static_cast<QWidget*>(label) << sans << 16 << false;
        }
    }
    void captionsFitTheirControls() {
        QFETCH(QWidget*, window);
        QFETCH(QString, family);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        auto* label = qobject_cast<QLabel*>(window);
        const QFont font = label->font();
        QCOMPARE(QFontInfo(font).family(), family);
        QCOMPARE(font.pixelSize(), pixelSize);
        QCOMPARE(font.bold(), bold);
        QCOMPARE(missingGlyphs(font, label->text()), QString());
        const QFontMetrics metrics(font);
        // Equality is allowed: a caption exactly as wide as its label is still shown whole.
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(),
                 qPrintable(QStringLiteral("%1 px wide in %2")
                                .arg(metrics.horizontalAdvance(label->text()))
                                .arg(label->width())));
        QVERIFY2(
            metrics.height() <= label->height(),
            qPrintable(
                QStringLiteral("%1 px high in %2").arg(metrics.height()).arg(label->height())));
        // A label's geometry is in its parent's coordinates, so it is compared with the parent's
        // own rectangle. A caption that fits its label would still be cut off if the label reached
        // past its parent.
        QVERIFY(label->parentWidget()->rect().contains(label->geometry()));
    }

    void buttonCaptionsFit_data() {
        QTest::addColumn<QPushButton*>("button");
        QTest::newRow("Записать результат") << form_->Button1;
        QTest::newRow("Начать работу") << form_->Button2;
        QTest::newRow("OK") << notice_->Button1;
    }
    void buttonCaptionsFit() {
        QFETCH(QPushButton*, button);
        QStyleOptionButton option;
        option.initFrom(button);
        option.rect = button->rect();
        // The style gives the area inside the button's border, which is smaller than the button,
        // so a caption can fit the widget and still fail here.
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QFontMetrics metrics(button->font());
        QCOMPARE(QFontInfo(button->font()).family(), QStringLiteral("Lab26 Sans"));
        QCOMPARE(missingGlyphs(button->font(), button->text()), QString());
        QVERIFY(metrics.horizontalAdvance(button->text()) <= room.width());
        QVERIFY(metrics.height() <= room.height());
    }

    // The widest texts each field is made to show.
    void fieldTextsFit_data() {
        QTest::addColumn<QLineEdit*>("edit");
        QTest::addColumn<QString>("text");
        QTest::newRow("millimetres") << form_->Edit1 << "28";
        QTest::newRow("millimetres below zero") << form_->Edit1 << "-1";
        // 100 and -1 lie one past either end of the 0 to 99 that the hundredths wrap within; the
        // field has room for them as well.
        QTest::newRow("hundredths at the top")
            << static_cast<QLineEdit*>(form_->CSpinEdit1->lineEdit()) << "100";
        QTest::newRow("hundredths at the bottom")
            << static_cast<QLineEdit*>(form_->CSpinEdit1->lineEdit()) << "-1";
        QTest::newRow("lens radius") << static_cast<QLineEdit*>(form_->LabeledEdit1) << "176,5";
        QTest::newRow("result") << static_cast<QLineEdit*>(form_->LabeledEdit2)
                                << testsupport::worked::kResult;
    }
    void fieldTextsFit() {
        QFETCH(QLineEdit*, edit);
        QFETCH(QString, text);
        // Unlike a label, an edit loses room to its frame and margins, so the text is held against
        // the inner rectangle and not the widget's width.
        const QRect room = lineEditTextRoom(edit);
        const QFontMetrics metrics(edit->font());
        QCOMPARE(QFontInfo(edit->font()).family(), QStringLiteral("Lab26 Sans"));
        QCOMPARE(missingGlyphs(edit->font(), text), QString());
        QVERIFY2(metrics.horizontalAdvance(text) <= room.width(),
                 qPrintable(QStringLiteral("%1 px wide in %2")
                                .arg(metrics.horizontalAdvance(text))
                                .arg(room.width())));
        QVERIFY(metrics.height() <= room.height());
    }

    void tableTextsFitTheirCells() {
        ui::StringGrid* grid = form_->StringGrid1;
        const QFontMetrics metrics(grid->font());
        QCOMPARE(QFontInfo(grid->font()).family(), QStringLiteral("Lab26 Sans"));
        for (int row = 0; row < grid->rowCount(); ++row) {
            for (int col = 0; col < grid->columnCount(); ++col) {
                // The column comes first in cellText, although the loops go row by row. Row 0
                // holds the headings, which are there to be measured only because initTestCase
                // opened the work page.
                const QString text = grid->cellText(col, row);
                // The cell less its grid line; the text starts 2 pixels in.
                const int innerWidth = grid->columnWidth(col) - 1;
                const int innerHeight = grid->rowHeight(row) - 1;
                // With a column 51 wide the inner width is 50, and the 2 pixels before the text
                // leave 48 for the text itself.
                QVERIFY2(metrics.horizontalAdvance(text) + 2 <= innerWidth, qPrintable(text));
                QVERIFY(metrics.height() <= innerHeight);
            }
        }
        // The readings as recorded fit the reading columns.
        QVERIFY(metrics.horizontalAdvance(QStringLiteral("27,15")) + 2 <= grid->columnWidth(1) - 1);
        // All cells in view, with their grid lines.
        QVERIFY(grid->viewport()->width() >= 41 + 51 + 49 + 46);
        // Eleven rows of 16 pixels, the headings and ten rings, make 176. The four columns above
        // add up to 187 with their grid lines.
        QVERIFY(grid->viewport()->height() >= 11 * 16);
    }

    void labelsOfTheEditsSitAboveThem() {
        for (ui::LabeledEdit* edit : {form_->LabeledEdit1, form_->LabeledEdit2}) {
            // QRect::bottom() is the last row inside the rectangle, so 1 leads to the first row
            // below the label and 3 is the gap. A label at 10 with a height of 13 has its bottom
            // at 22, and its edit belongs at 26.
            QCOMPARE(edit->EditLabel()->geometry().bottom() + 1 + 3, edit->y());
            QCOMPARE(edit->EditLabel()->x(), edit->x());
        }
    }

    // Each picture at its own size from the control's top-left corner, clipped to the control.
    void picturesDrawnUnscaled_data() {
        QTest::addColumn<ui::Picture*>("picture");
        QTest::addColumn<QSize>("size");
        QTest::newRow("emblem") << form_->Image1 << QSize(62, 75);
        QTest::newRow("microscope, its right-hand columns cut off")
            << form_->Image2 << QSize(480, 370);
        QTest::newRow("main scale") << form_->Image4 << QSize(200, 85);
        QTest::newRow("drum") << form_->Image3 << QSize(100, 139);
    }
    void picturesDrawnUnscaled() {
        QFETCH(ui::Picture*, picture);
        QFETCH(QSize, size);
        QCOMPARE(picture->image().size(), size);
        // Both images are brought to one format so that only colours are compared. Pixels are
        // matched one to one, which holds on a screen with a device pixel ratio of 1.
        const QImage shown = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage image = picture->image().convertToFormat(QImage::Format_RGB32);
        // The smaller of picture and control in each direction, so columns or rows that the
        // control cuts off are not compared.
        const QSize visible = size.boundedTo(picture->size());
        for (int y = 0; y < visible.height(); ++y) {
            for (int x = 0; x < visible.width(); ++x) {
                if (shown.pixel(x, y) != image.pixel(x, y)) {
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
                }
            }
        }
    }

    // Between and beyond the densities drawn for, the next one up is shown, scaled down.
    void pictureScaleChosenForARatio_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<qreal>("scale");
        QTest::newRow("1") << 1.0 << 1.0;
        QTest::newRow("1.25") << 1.25 << 1.5;
        QTest::newRow("1.5") << 1.5 << 1.5;
        QTest::newRow("1.75") << 1.75 << 2.0;
        QTest::newRow("2") << 2.0 << 2.0;
        QTest::newRow("3, the largest") << 3.0 << 2.0;
    }
    void pictureScaleChosenForARatio() {
        QFETCH(qreal, ratio);
        QFETCH(qreal, scale);
        // A ratio of 1.25 takes the 1.5 picture, and 3 takes the 2.0 one because nothing larger
        // exists.
        QCOMPARE(ui::Picture::scaleFor(ratio), scale);
        const QImage& image = form_->Image3->image(ratio);
        QCOMPARE(image.devicePixelRatio(), scale);
        // The width counts the image's real pixels: the drum is 100 wide at scale 1, so a ratio of
        // 1.25 gives 150 and a ratio of 3 gives 200.
        QCOMPARE(image.width(), int(100 * scale));
    }

  private:
    // Null until initTestCase has run. The class owns both windows through plain pointers and
    // deletes them in cleanupTestCase.
    TForm1* form_ = nullptr;
    TForm2* notice_ = nullptr;
};

QTEST_MAIN(LayoutTest)

#include "layout_test.moc"
