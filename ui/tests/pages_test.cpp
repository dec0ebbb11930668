// The two pages of the main window as they are drawn, at the screen's density (the test runs
// at scale factors 1, 1.5 and 2): inside its etched frame the title page is exactly white and
// the work page exactly the button face the view shows, and each picture is drawn from the
// variant made for that density.
#include <QTest>
#include <cmath>

#include "ui/Mainmodule.h"
#include "ui/widgets/GroupBox.h"
#include "ui/widgets/StringGrid.h"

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
        const QRectF inside(3, ui::GroupBox::kFrameTop + 3, page->width() - 6,
                            page->height() - ui::GroupBox::kFrameTop - 6);
        const QString stray = firstStrayPixel(image, ratio, inside, childRects(page), expected);
        QVERIFY2(stray.isEmpty(), qPrintable(stray));
        // Above the frame too, the page's own background.
        const QString above =
            firstStrayPixel(image, ratio, QRectF(0, 0, page->width(), ui::GroupBox::kFrameTop),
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
        const int top = ui::GroupBox::kFrameTop;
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

    // Each picture as drawn for this density, shown device pixel for device pixel.
    void picturesDrawnForTheScreensDensity_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("emblem") << "Image1" << QSize(62, 75);
        QTest::newRow("microscope") << "Image2" << QSize(480, 370);
        QTest::newRow("main scale") << "Image4" << QSize(200, 85);
        QTest::newRow("drum") << "Image3" << QSize(100, 139);
    }
    void picturesDrawnForTheScreensDensity() {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        form_->Label2Click();
        form_->GroupBox1->show();  // both pages drawn, for the test
        auto* picture = form_->findChild<ui::Picture*>(name);
        QVERIFY(picture != nullptr);
        const qreal ratio = picture->devicePixelRatioF();
        const QImage& drawn = picture->image(ratio);
        // The picture drawn at this very density, as many device pixels as fit in its size.
        QCOMPARE(drawn.devicePixelRatio(), ratio);
        QCOMPARE(drawn.size(), QSize(int(size.width() * ratio), int(size.height() * ratio)));

        const QImage shown = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage expected = drawn.convertToFormat(QImage::Format_RGB32);
        const QSize visible = expected.size().boundedTo(shown.size());
        QVERIFY(visible.width() > 0 && visible.height() > 0);
        for (int y = 0; y < visible.height(); ++y) {
            for (int x = 0; x < visible.width(); ++x) {
                if (shown.pixel(x, y) != expected.pixel(x, y)) {
                    QFAIL(qPrintable(QStringLiteral("device pixel %1,%2 is %3, drawn %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(shown.pixel(x, y), 8, 16)
                                         .arg(expected.pixel(x, y), 8, 16)));
                }
            }
        }
    }

    // With the focus in the table its current cell wears a dotted rectangle whose dots and
    // gaps are the same whole number of device pixels along every side.
    void tableFocusDotsEvenAtAnyDensity() {
        form_->Label2Click();
        ui::StringGrid* grid = form_->StringGrid1;
        grid->setCurrentCell(5, 2, QItemSelectionModel::NoUpdate);
        grid->setFocus(Qt::TabFocusReason);
        QVERIFY(grid->hasFocus());
        const qreal ratio = grid->devicePixelRatioF();
        const int dot = std::max(1, int(ratio));
        const QImage image =
            grid->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect cell = grid->visualRect(grid->model()->index(5, 2));
        const QRgb ink = grid->palette().color(QPalette::Text).rgb();
        const int left = std::ceil(cell.left() * ratio);
        const int top = std::ceil(cell.top() * ratio);
        const int right = std::floor((cell.right() + 1) * ratio) - 1;
        const int bottom = std::floor((cell.bottom() + 1) * ratio) - 1;
        // Each side, device pixel by device pixel, as runs of ink and of no ink.
        const auto runs = [&](QPoint from, QPoint step, int count) {
            QList<int> lengths;
            bool inked = false;
            for (int i = 0; i < count; ++i) {
                const QPoint at = from + step * i;
                const bool now = image.pixel(at) == ink;
                if (lengths.isEmpty() || now != inked) {
                    lengths << 0;
                    inked = now;
                }
                ++lengths.back();
            }
            return lengths;
        };
        const struct {
            const char* side;
            QList<int> lengths;
        } sides[] = {
            {"top", runs({left, top}, {1, 0}, right - left + 1)},
            {"bottom", runs({left, bottom}, {1, 0}, right - left + 1)},
            {"left", runs({left, top}, {0, 1}, bottom - top + 1)},
            {"right", runs({right, top}, {0, 1}, bottom - top + 1)},
        };
        for (const auto& side : sides) {
            QVERIFY2(side.lengths.size() >= 8, side.side);
            // All but the two ends, where a side meets its neighbours, are one dot long.
            for (qsizetype i = 1; i + 1 < side.lengths.size(); ++i) {
                QVERIFY2(side.lengths[i] == dot,
                         qPrintable(QStringLiteral("%1 side, run %2: %3 device pixels, not %4")
                                        .arg(QLatin1String(side.side))
                                        .arg(i)
                                        .arg(side.lengths[i])
                                        .arg(dot)));
            }
        }
    }

  private:
    std::unique_ptr<TForm1> form_;
};

QTEST_MAIN(PagesTest)

#include "pages_test.moc"
