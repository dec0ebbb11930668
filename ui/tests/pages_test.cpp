// The two pages of the main window as they are drawn, at the screen's density (the test runs
// at scale factors 1, 1.5 and 2): inside its etched frame the title page is exactly white and
// the work page exactly the button face the view shows, and each picture is drawn from the
// variant made for that density.
#include <QTest>
#include <cmath>

#include "ui/GroupBox.h"
#include "ui/Mainmodule.h"

namespace {

// The first device pixel of `image` inside `area` (logical pixels of the grabbed widget) whose
// colour is not `expected`, skipping the widgets in `skip` and one logical pixel around them
// (their edges blend with the page when a logical pixel is not a whole number of device
// pixels). An empty text when there is none.
QString firstStrayPixel(const QImage& image, qreal ratio, const QRectF& area,
                        const QList<QRectF>& skip, QRgb expected) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QPointF logical((x + 0.5) / ratio, (y + 0.5) / ratio);
            if (!area.contains(logical)) {
                continue;
            }
            bool skipped = false;
            for (const QRectF& rect : skip) {
                skipped = skipped || rect.adjusted(-1, -1, 1, 1).contains(logical);
            }
            if (!skipped && image.pixel(x, y) != expected) {
                return QStringLiteral("device pixel %1,%2 is %3, not %4")
                    .arg(x)
                    .arg(y)
                    .arg(image.pixel(x, y), 8, 16)
                    .arg(expected, 8, 16);
            }
        }
    }
    return {};
}

QList<QRectF> childRects(const QWidget* page) {
    QList<QRectF> rects;
    for (const QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisibleTo(page)) {
            rects << QRectF(child->geometry());
        }
    }
    return rects;
}

}  // namespace

class PagesTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        form_ = std::make_unique<TForm1>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    void cleanup() { form_.reset(); }

    void pagesInsideTheirFrames_data() {
        QTest::addColumn<bool>("workPage");
        QTest::newRow("title page, white") << false;
        QTest::newRow("work page, the view's button face") << true;
    }
    void pagesInsideTheirFrames() {
        QFETCH(bool, workPage);
        if (workPage) {
            form_->Label2Click();
        }
        QWidget* page = workPage ? form_->GroupBox2 : form_->GroupBox1;
        QVERIFY(page->isVisible());
        const QRgb expected = workPage ? form_->PaintBox1->palette().color(QPalette::Button).rgb()
                                       : qRgb(255, 255, 255);
        const QImage image = page->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = page->devicePixelRatioF();
        QCOMPARE(image.width(), std::lround(page->width() * ratio));

        // Everything inside the frame's two lines that no control covers, less one pixel along
        // the lines (at 150 % a line may take two device pixels).
        const QRectF inside(3, ui::GroupBox::frameTop + 3, page->width() - 6,
                            page->height() - ui::GroupBox::frameTop - 6);
        const QString stray = firstStrayPixel(image, ratio, inside, childRects(page), expected);
        QVERIFY2(stray.isEmpty(), qPrintable(stray));
        // Above the frame too, the page's own background.
        const QString above =
            firstStrayPixel(image, ratio, QRectF(0, 0, page->width(), ui::GroupBox::frameTop),
                            childRects(page), expected);
        QVERIFY2(above.isEmpty(), qPrintable(above));
        if (workPage) {
            // The gap between the eyepiece panel's edge and the view is the page showing.
            QFrame* panel = form_->Panel1;
            const QImage gap = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QString inGap = firstStrayPixel(gap, ratio, QRectF(2, 2, 356, 356),
                                                  {QRectF(form_->PaintBox1->geometry())}, expected);
            QVERIFY2(inGap.isEmpty(), qPrintable(inGap));
        }
    }

    // The etched line: shadow, then highlight below it and to its right, one pixel each.
    void frameIsOneEtchedLine() {
        ui::GroupBox* page = static_cast<ui::GroupBox*>(form_->GroupBox1);
        const qreal ratio = page->devicePixelRatioF();
        if (ratio != 1.0) {
            QSKIP("the lines' device pixels are checked at scale 1");
        }
        const QImage image = page->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb shadow = page->palette().color(QPalette::Dark).rgb();
        const QRgb light = page->palette().color(QPalette::Light).rgb();
        QVERIFY(shadow != light);
        const int w = page->width();
        const int h = page->height();
        const int top = ui::GroupBox::frameTop;
        const struct {
            QPoint at;
            QRgb colour;
        } lines[] = {
            {{w / 2, top}, shadow},   {{w / 2, top + 1}, light},
            {{0, h / 2}, shadow},     {{1, h / 2}, light},
            {{w - 2, h / 2}, shadow}, {{w - 1, h / 2}, light},
            {{w / 2, h - 2}, shadow}, {{w / 2, h - 1}, light},
            {{0, top}, shadow},       {{w - 2, top + 1}, shadow},
            {{w - 1, h - 1}, light},  {{w / 2, top - 1}, qRgb(255, 255, 255)},
        };
        for (const auto& line : lines) {
            QVERIFY2(image.pixel(line.at) == line.colour,
                     qPrintable(QStringLiteral("%1,%2: %3")
                                    .arg(line.at.x())
                                    .arg(line.at.y())
                                    .arg(image.pixel(line.at), 8, 16)));
        }
    }

  private:
    std::unique_ptr<TForm1> form_;
};

QTEST_MAIN(PagesTest)

#include "pages_test.moc"
