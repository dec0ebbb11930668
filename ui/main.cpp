#include <QApplication>

#include "ui/CommandLine.h"
#include "ui/ErrorBox.h"
#include "ui/StartUp.h"

int main(int argc, char* argv[]) {
    // Before the application object, which needs a display: --help and --version answer
    // without one, and a faulty command line ends here.
    ui::readCommandLine(argc, argv);
    QApplication application(argc, argv);
    ui::MessageErrorBox errorBox;
    return ui::runProgram(errorBox);
}
