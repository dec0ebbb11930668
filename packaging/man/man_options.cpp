// Writes a manual page's source with its OPTIONS section made from the program's options
// (ui/CommandLineOptions.h):
//     man_options <en|ru> <template.scd> <page.scd>
// The template's line %OPTIONS% becomes one definition per option, in scdoc's markup: the
// names in bold, the value's name underlined, the description in the page's language.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "ui/CommandLineOptions.h"

namespace {

// scdoc's markup characters taken literally.
std::string literal(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\' || c == '*' || c == '_') {
            out += '\\';
        }
        out += c;
    }
    return out;
}

std::string optionsSection(bool russian) {
    std::string out;
    for (const ui::CommandLineOption& option : ui::commandLineOptions) {
        if (!out.empty()) {
            out += '\n';
        }
        if (!option.shortName.empty()) {
            out += "*-" + literal(option.shortName) + "*, ";
        }
        out += "*--" + literal(option.longName) + "*";
        if (!option.valueName.empty()) {
            out += " _" + literal(option.valueName) + "_";
        }
        out += "\n\t" + literal(russian ? option.descriptionRu : option.description) + "\n";
    }
    return out;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string_view language = argc == 4 ? argv[1] : "";
    if (language != "en" && language != "ru") {
        std::cerr << "usage: man_options <en|ru> <template.scd> <page.scd>\n";
        return 2;
    }
    std::ifstream in(argv[2]);
    if (!in) {
        std::cerr << argv[2] << ": cannot read\n";
        return 1;
    }
    std::ostringstream page;
    int markers = 0;
    for (std::string line; std::getline(in, line);) {
        if (line == "%OPTIONS%") {
            page << optionsSection(language == "ru");
            ++markers;
        } else {
            page << line << '\n';
        }
    }
    if (markers != 1) {
        std::cerr << argv[2] << ": expected one line %OPTIONS%\n";
        return 1;
    }
    std::ofstream out(argv[3]);
    out << page.str();
    out.close();
    if (!out) {
        std::cerr << argv[3] << ": cannot write\n";
        return 1;
    }
    return 0;
}
