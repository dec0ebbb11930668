#include <QApplication>
#include <QTest>
#include <cstring>

#include "TestRegistry.h"
#include "ui/Fonts.h"

std::vector<RegisteredTest>& registeredTests() {
    static std::vector<RegisteredTest> tests;
    return tests;
}

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // the program's own typefaces, as its start-up registers them
    ui::registerFonts();
    int failed = 0;
    // With a class name first, only that class runs, with the rest of the arguments.
    if (argc > 1) {
        for (const RegisteredTest& test : registeredTests()) {
            if (std::strcmp(argv[1], test.name) == 0) {
                std::vector<char*> args{argv[0]};
                args.insert(args.end(), argv + 2, argv + argc);
                const auto object = test.create();
                return QTest::qExec(object.get(), static_cast<int>(args.size()), args.data());
            }
        }
    }
    for (const RegisteredTest& test : registeredTests()) {
        const auto object = test.create();
        failed += QTest::qExec(object.get(), argc, argv) != 0 ? 1 : 0;
    }
    return failed;
}
