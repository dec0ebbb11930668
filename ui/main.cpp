/*
 * Creates the application object before anything else and returns runProgram's status as the exit
 * code.
 */
#include <QApplication>

#include "ui/ErrorBox.h"
#include "ui/StartUp.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    ui::MessageErrorBox errorBox;
    return ui::runProgram(errorBox);
}
