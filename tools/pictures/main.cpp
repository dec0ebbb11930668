// Redraws the program's artwork into a source tree:
//   newton-pictures <repository root>
// writes ui/pictures/{emblem,microscope,main_scale,drum,main_scale-en,drum-en}{,@1.5x,@2x}.jpg
// and ui/pictures/microscope@1.2x.jpg (for the browser's phone arrangement),
// and renders packaging/icons/newton-rings.svg into
// packaging/icons/hicolor/<N>x<N>/apps/newton-rings.png.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QString>

#include <cstdio>

#include "artwork.h"

namespace {

// Progressive, the coding of the file that only the page loads: the same pixels in a sixth
// fewer bytes.
enum class Scan { baseline, progressive };

bool saveJpeg(const QImage& image, const QString& path, Scan scan = Scan::baseline) {
    QImageWriter writer(path, "jpg");
    writer.setQuality(92);
    writer.setProgressiveScanWrite(scan == Scan::progressive);
    if (!writer.write(image)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s  %dx%d\n", qPrintable(path), image.width(), image.height());
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Fonts come from fontconfig; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <repository root>\n", argv[0]);
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const QString pictures = root.filePath(QStringLiteral("ui/pictures"));
    QDir().mkpath(pictures);

    bool ok = true;
    // Each picture for ordinary screens and for 150 % and 200 % ones, named as the program
    // looks for them: drum.jpg, drum@1.5x.jpg, drum@2x.jpg.
    const struct {
        double scale;
        const char* suffix;
    } densities[] = {{1.0, ""}, {1.5, "@1.5x"}, {2.0, "@2x"}};
    for (const auto& density : densities) {
        const auto path = [&](const char* name) {
            return pictures + QStringLiteral("/%1%2.jpg")
                                  .arg(QLatin1String(name), QLatin1String(density.suffix));
        };
        ok &= saveJpeg(artwork::drawEmblem(density.scale), path("emblem"));
        ok &= saveJpeg(artwork::drawMicroscope(density.scale), path("microscope"));
        ok &= saveJpeg(artwork::drawMainScale(density.scale), path("main_scale"));
        ok &= saveJpeg(artwork::drawDrum(density.scale), path("drum"));
        // and with their units in English, for the program in English
        ok &= saveJpeg(artwork::drawMainScale(density.scale, true), path("main_scale-en"));
        ok &= saveJpeg(artwork::drawDrum(density.scale, true), path("drum-en"));
    }
    // The title page's photograph once more for the browser's phone arrangement, which shows
    // it 328 pixels wide: at 1.2 it is sharp there on a screen of 1.75 device pixels per pixel,
    // in under two thirds of the bytes of the 1.5 one.
    ok &= saveJpeg(artwork::drawMicroscope(1.2), pictures + QStringLiteral("/microscope@1.2x.jpg"),
                   Scan::progressive);

    const QString svg = root.filePath(QStringLiteral("packaging/icons/newton-rings.svg"));
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QString dir =
            root.filePath(QStringLiteral("packaging/icons/hicolor/%1x%1/apps").arg(size));
        QDir().mkpath(dir);
        const QImage icon = artwork::renderIcon(svg, size);
        const QString path = dir + QStringLiteral("/newton-rings.png");
        if (icon.isNull() || !icon.save(path, "PNG")) {
            std::fprintf(stderr, "cannot render %s into %s\n", qPrintable(svg), qPrintable(path));
            ok = false;
            continue;
        }
        std::printf("%s  %dx%d\n", qPrintable(path), size, size);
    }
    return ok ? 0 : 1;
}
