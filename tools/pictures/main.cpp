// Redraws the program's artwork into a source tree:
//   newton-pictures <repository root>
// writes ui/pictures/{emblem,microscope,main_scale,drum}.jpg and renders
// packaging/icons/newton-rings.svg into packaging/icons/hicolor/<N>x<N>/apps/newton-rings.png.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <cstdio>

#include "artwork.h"

namespace {

bool saveJpeg(const QImage& image, const QString& path) {
    if (!image.save(path, "JPG", 92)) {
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
    ok &= saveJpeg(artwork::drawEmblem(), pictures + QStringLiteral("/emblem.jpg"));
    ok &= saveJpeg(artwork::drawMicroscope(), pictures + QStringLiteral("/microscope.jpg"));
    ok &= saveJpeg(artwork::drawMainScale(), pictures + QStringLiteral("/main_scale.jpg"));
    ok &= saveJpeg(artwork::drawDrum(), pictures + QStringLiteral("/drum.jpg"));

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
