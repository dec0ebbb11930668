#include <QApplication>

#include "ui/Fonts.h"
#include "ui/StartUp.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    ui::registerFonts();
    return ui::runProgram();
}
