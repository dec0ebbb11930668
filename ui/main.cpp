#include <QApplication>

#include "ui/CommandLine.h"
#include "ui/ErrorBox.h"
#include "ui/FormLayout.h"
#include "ui/StartUp.h"

int main(int argc, char* argv[]) {
    // Before the application object, which needs a display: --help and --version answer
    // without one, and a faulty command line ends here.
    const ui::CommandLine commandLine = ui::readCommandLine(argc, argv);
    if (commandLine.value("lang") == QLatin1String("en")) {
        ui::setLanguage(forms::Language::English);
    }
    QApplication application(argc, argv);
    ui::MessageErrorBox errorBox;
    return ui::runProgram(errorBox, {.practice = commandLine.isSet("practice")});
}
