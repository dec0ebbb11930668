#include "ui/StartUp.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include "platform/error.h"
#include "ui/ErrorBox.h"
#include "ui/Mainmodule.h"
#include "ui/Unit2.h"

namespace ui {

namespace {

// The window icon's images are read as PNG by name: a reader left to find out their format
// first asks every image plug-in, which loads them all, the SVG library with them.
QIcon windowIcon() {
    QIcon icon;
    for (const char* size : {"16x16", "32x32", "48x48", "64x64"}) {
        QImageReader reader(
            QStringLiteral(":/icons/%1/apps/newton-rings.png").arg(QLatin1String(size)), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

}  // namespace

int runProgram() {
    QApplication::setWindowIcon(windowIcon());
    try {
        TForm1 Form1;
        TForm2 Form2;
        Form1.setNoticeWindow(&Form2);
        // Closing the main window ends the program at once, whatever else is open.
        QObject::connect(&Form1, &TForm1::closed, qApp, &QCoreApplication::quit);
        Form1.show();
        QApplication::exec();
        return 0;
    } catch (const platform::Error& error) {
        showError(nullptr, error.message());
    } catch (...) {
        showError(nullptr, std::string());
    }
    return 1;
}

}  // namespace ui
