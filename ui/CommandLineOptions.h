#pragma once

#include <array>
#include <string_view>

namespace ui {

// One option of the program's command line. Start-up parses the command line with these and
// `--help` lists them (ui/CommandLine.cpp); the manual pages' OPTIONS sections are written from
// them (packaging/man). Free of the toolkit, so that the manual pages' generator builds
// without it.
struct CommandLineOption {
    // A one-letter name ("h" for -h), or empty.
    std::string_view shortName = {};
    // The long name: "help" for --help. The program asks for an option by this name
    // (CommandLine::isSet, CommandLine::value).
    std::string_view longName = {};
    // The name of the value that follows the option ("language" in --lang <language>); empty
    // for an option that takes none.
    std::string_view valueName = {};
    // The values accepted, separated by blanks ("en ru"); empty: any value.
    std::string_view choices = {};
    // What the option does, in English (`--help` is in English, as Qt's own texts are, and so
    // is the English manual page) and in Russian (the Russian manual page). Plain sentences: no
    // markup.
    std::string_view description = {};
    std::string_view descriptionRu = {};
};

// Every option of the program, in the order `--help` and the manual pages list them. Adding an
// option is adding its entry here. Qt's own options (-platform, -style, ...) are not listed:
// they pass through to the toolkit.
inline constexpr std::array commandLineOptions{
    CommandLineOption{
        .shortName = "h",
        .longName = "help",
        .description = "Displays this help and exits.",
        .descriptionRu = "Выводит справку о параметрах и завершает работу.",
    },
    CommandLineOption{
        .shortName = "v",
        .longName = "version",
        .description = "Displays the program's version and exits.",
        .descriptionRu = "Выводит номер версии программы и завершает работу.",
    },
    CommandLineOption{
        .longName = "lang",
        .valueName = "language",
        .choices = "en ru",
        .description = "Shows the windows in that language: ru, Russian, or en, English, in which "
                       "the menu opens the English documents (data/metod-en.doc, "
                       "data/otchet-en.doc). Without it the program is Russian, whatever the "
                       "system's language.",
        .descriptionRu = "Показывает окна на этом языке: ru — на русском, en — на английском; "
                         "тогда меню открывает документы на английском (data/metod-en.doc, "
                         "data/otchet-en.doc). Без него программа русская, каков бы ни был "
                         "язык системы.",
    },
    CommandLineOption{
        .longName = "practice",
        .description = "Practice mode, beside the laboratory exercise, which stays as it is: the "
                       "next reading to take, each reading checked against its ring's edge, a "
                       "reading taken back, a magnifier at the hair, the plot of D² against k, "
                       "the result against the one exact readings give, a variant code that "
                       "gives a class the same rings, and the table and a report to save. The "
                       "caption ends in \"— тренировка\".",
        .descriptionRu = "Режим тренировки рядом с лабораторной работой, которая остаётся "
                         "прежней: какой отсчёт снять следующим, проверка каждого отсчёта по "
                         "краю кольца, отмена отсчёта, лупа у нити, график D² от k, сравнение "
                         "результата с результатом точных отсчётов, код варианта, дающий "
                         "группе одни и те же кольца, сохранение таблицы и отчёта. Заголовок "
                         "окна кончается словами «— тренировка».",
    },
};

}  // namespace ui
