/*
 * Registers the bundled typefaces once and builds the two fonts from lists of families. Both font
 * functions register first, so that the bundled family at the head of the list can be found; the
 * later names are fallbacks.
 */
#include "ui/Fonts.h"

#include <QFontDatabase>
#include <QResource>

namespace ui {

QStringList registerFonts() {
    // The initialiser of a function-local static runs once, even with several threads; later calls
    // return the stored list.
    static const QStringList kFamilies = [] {
        QStringList registered;
        for (const char* file : {"lab26-sans.ttf", "lab26-sans-bold.ttf", "lab26-serif.ttf"}) {
            // The resources are stored uncompressed, so the database reads them where they lie.
            const QResource resource(QStringLiteral(":/fonts/") + QLatin1String(file));
            const int id = QFontDatabase::addApplicationFontFromData(resource.uncompressedData());
            // value(0) gives an empty string for an empty list, so each file keeps its place in
            // the result.
            registered.append(id < 0 ? QString()
                                     : QFontDatabase::applicationFontFamilies(id).value(0));
        }
        return registered;
    }();
    return kFamilies;
}

QFont sansFont(int pixelSize, bool bold) {
    registerFonts();
    QFont font;
    font.setFamilies({QStringLiteral("Lab26 Sans"), QStringLiteral("PT Sans"),
                      QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont greekFont(int pixelSize) {
    registerFonts();
    QFont font;
    font.setFamilies({QStringLiteral("Lab26 Serif"), QStringLiteral("DejaVu Serif"),
                      QStringLiteral("Liberation Serif")});
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace ui
