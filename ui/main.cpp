#include <QApplication>

#include "ui/StartUp.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    return ui::runProgram();
}
