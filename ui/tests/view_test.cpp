// The field of view on screen, at the screen's density (the test runs at scale factors 1, 1.5
// and 2): the box shows the canvas it owns in the palette's colours, and a ring outline carries
// the same weight wherever it falls on the device pixels.
#include <QTest>
#include <cmath>

#include "ui/Mainmodule.h"

namespace {

// How much of `ring` a device pixel holds over the background `field`: 0 for the field, 1 for
// the ring's colour, in between where they are blended.
double share(QRgb pixel, QRgb ring, QRgb field) {
    const double dr = qRed(ring) - qRed(field);
    const double dg = qGreen(ring) - qGreen(field);
    const double db = qBlue(ring) - qBlue(field);
    const double along = (qRed(pixel) - qRed(field)) * dr + (qGreen(pixel) - qGreen(field)) * dg +
                         (qBlue(pixel) - qBlue(field)) * db;
    return along / (dr * dr + dg * dg + db * db);
}

}  // namespace

class ViewTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        form_ = std::make_unique<TForm1>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        form_->Label2Click();
    }
    void cleanup() { form_.reset(); }

    // The box converts the button face of the canvas with its palette, again when that changes.
    void paletteChangeRecoloursThePicture() {
        form_->Button2Click();
        ui::PaintBox* box = form_->PaintBox1;
        QCOMPARE(box->canvas().pixel(0, 0), runtime::clBtnFace);
        QCOMPARE(box->canvas().pixel(175, 100), runtime::clMaroon);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Button, QColor(30, 160, 90));
        box->setPalette(palette);
        const QImage shown = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = box->devicePixelRatioF();
        QCOMPARE(shown.pixel(0, 0), qRgb(30, 160, 90));
        const QPoint inside(static_cast<int>(175.5 * ratio), static_cast<int>(100.5 * ratio));
        QCOMPARE(shown.pixel(inside), qRgb(128, 0, 0));
    }

    // Along the row and the column through the pattern's centre, for centres at successive view
    // pixels: each run of ring pixels on the canvas weighs its length in view pixels times the
    // device pixel ratio on screen. Widening each view pixel to whole device pixels at 150 %
    // gives a one-pixel outline 1 or 2 device pixels, by where it falls.
    void ringOutlinesWeighTheSameAllRound() {
        ui::PaintBox* box = form_->PaintBox1;
        const QRgb field = qRgb(128, 0, 0);
        int runs = 0;
        for (int centre = 140; centre < 144; ++centre) {
            form_->DrawCircle(centre, 200);
            const runtime::Canvas& canvas = box->canvas();
            const QImage shown = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const qreal ratio = box->devicePixelRatioF();
            QCOMPARE(shown.width(), std::lround(canvas.width() * ratio));
            for (const bool across : {true, false}) {
                // From outside the central spot out to the rim: right along the row y = 200,
                // up along the column x = centre.
                const auto viewPixel = [&](int step) {
                    return across ? QPoint(centre + step, 200) : QPoint(centre, 200 - step);
                };
                int step = 40;
                for (;;) {
                    const QPoint at = viewPixel(step);
                    const runtime::Color colour = canvas.pixel(at.x(), at.y());
                    if (colour == runtime::clBlack || colour == runtime::clBtnFace) {
                        break;  // the rim
                    }
                    if (colour == runtime::clMaroon) {
                        ++step;
                        continue;
                    }
                    int length = 0;
                    while (canvas.pixel(viewPixel(step + length).x(),
                                        viewPixel(step + length).y()) == colour) {
                        ++length;
                    }
                    // The run and one view pixel of the field on either side of it.
                    const QRgb ring = ui::toRgb(colour, 0);
                    const QPoint first = viewPixel(step - 1);
                    const QPoint last = viewPixel(step + length);
                    const int from =
                        static_cast<int>(std::floor((across ? first.x() : last.y()) * ratio));
                    const int to =
                        static_cast<int>(std::ceil(((across ? last.x() : first.y()) + 1) * ratio));
                    double weight = 0;
                    for (int d = from; d < to; ++d) {
                        const int device = across ? std::lround((200 + 0.5) * ratio - 0.5)
                                                  : std::lround((centre + 0.5) * ratio - 0.5);
                        weight += share(across ? shown.pixel(d, device) : shown.pixel(device, d),
                                        ring, field);
                    }
                    QVERIFY2(std::abs(weight - length * ratio) < 0.25,
                             qPrintable(QStringLiteral("centre %1, %2 %3: %4 view pixels weigh "
                                                       "%5 device pixels")
                                            .arg(centre)
                                            .arg(across ? "x" : "y")
                                            .arg(across ? at.x() : at.y())
                                            .arg(length)
                                            .arg(weight)));
                    ++runs;
                    step += length;
                }
            }
        }
        QVERIFY(runs >= 4 * 2 * 8);
    }

  private:
    std::unique_ptr<TForm1> form_;
};

QTEST_MAIN(ViewTest)

#include "view_test.moc"
