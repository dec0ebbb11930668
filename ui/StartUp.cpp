#include "ui/StartUp.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include "ui/ErrorBox.h"
#include "ui/Mainmodule.h"
#include "ui/Unit2.h"
#include "window/guard.h"

namespace ui {

namespace {

// The window icon: every size compiled into the resources under :/icons/<size>/apps, as BMP
// (ui/CMakeLists.txt). The images are read as BMP by name: a reader left to find out their
// format first asks every image plug-in, which loads them all, the SVG library with them.
QIcon windowIcon() {
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icons"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (sizes.hasNext()) {
        QImageReader reader(sizes.next() + QStringLiteral("/apps/newton-rings.bmp"), "bmp");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

}  // namespace

int runProgram(ErrorBox& box, ProgramOptions options) {
    QApplication::setWindowIcon(windowIcon());
    const auto failure = window::guard([&box, options] {
        TForm1 Form1(nullptr, TForm1::WorkPage::AfterFirstFrame);
        Form1.setErrorBox(box);
        if (options.practice) {
            Form1.startPractice();
        }
        // Owned by the main window, the notice stays above it and leaves with it; being no
        // primary window, it does not keep the loop running when the main window closes.
        auto* Form2 = new TForm2(&Form1);
        Form1.setNoticeWindow(Form2);
        Form1.show();
        QApplication::exec();
    });
    if (failure) {
        showError(box, nullptr, *failure);
        return 1;
    }
    return 0;
}

}  // namespace ui
