#include "ui/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "ui/CommandLineOptions.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace ui {

namespace {

QString text(std::string_view view) {
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

// The options that Qt 6 takes out of the command line when the application object is made
// (QCoreApplication, QGuiApplication, QApplication and the X11 platform plugin): the name, and
// whether a value follows it as the next argument. Those marked `joined` are also taken as
// -name=value.
struct QtOption {
    const char* name;
    bool takesValue;
    bool joined;
};
constexpr QtOption qtOptions[] = {
    {"qmljsdebugger", true, true},
    {"platform", true, false},
    {"platformpluginpath", true, false},
    {"platformtheme", true, false},
    {"plugin", true, false},
    {"qwindowgeometry", true, false},
    {"qwindowicon", true, false},
    {"qwindowtitle", true, false},
    {"geometry", true, false},  // -geometry, -icon and -title: the X11 spellings
    {"icon", true, false},
    {"title", true, false},
    {"reverse", false, false},
    {"session", true, false},
    {"testability", false, false},
    {"style", true, true},
    {"stylesheet", true, true},
    {"widgetcount", false, false},
    {"display", true, false},
    {"name", true, false},
    {"visual", true, false},
    {"nograb", false, false},
    {"dograb", false, false},
};

// The option of Qt that an argument names, with one dash or two ("-platform", "--style=x"),
// and whether it carries its value joined to it.
const QtOption* qtOptionOf(const QString& argument, bool& withValue) {
    if (!argument.startsWith(u'-')) {
        return nullptr;
    }
    QStringView name = QStringView(argument).mid(argument.startsWith(u"--") ? 2 : 1);
    const qsizetype equals = name.indexOf(u'=');
    withValue = equals >= 0;
    if (withValue) {
        name = name.left(equals);
    }
    for (const QtOption& option : qtOptions) {
        if (name == QLatin1String(option.name) && (!withValue || option.joined)) {
            return &option;
        }
    }
    return nullptr;
}

void describeOptions(QCommandLineParser& parser, std::span<const CommandLineOption> options) {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral(NEWTON_SUMMARY "\n\nQt's own options, such as -platform <name> and "
                                      "-style <style>, are passed on to the toolkit."));
    for (const CommandLineOption& option : options) {
        QStringList names;
        if (!option.shortName.empty()) {
            names << text(option.shortName);
        }
        names << text(option.longName);
        parser.addOption(
            QCommandLineOption(names, text(option.description), text(option.valueName)));
    }
}

CommandLine::Action actionOf(const QCommandLineParser& parser) {
    if (parser.isSet(QStringLiteral("help"))) {
        return CommandLine::Action::Help;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        return CommandLine::Action::Version;
    }
    return CommandLine::Action::Run;
}

// A fault in the command line, where QCommandLineParser puts its own: on the standard error
// stream, or on Windows in an error box when the program has no console and no redirected
// streams (started from the desktop, that is).
void showFault(const QString& message) {
#ifdef Q_OS_WIN
    if (GetConsoleWindow() == nullptr) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        GetStartupInfoW(&startup);
        if ((startup.dwFlags & STARTF_USESTDHANDLES) == 0) {
            const QString caption = QCoreApplication::applicationName();
            MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(message.utf16()),
                        reinterpret_cast<const wchar_t*>(caption.utf16()),
                        MB_OK | MB_TOPMOST | MB_SETFOREGROUND | MB_ICONERROR);
            return;
        }
    }
#endif
    std::fputs(qPrintable(message), stderr);
}

}  // namespace

bool CommandLine::isSet(std::string_view longName) const {
    const QString name = text(longName);
    return std::any_of(given_.begin(), given_.end(),
                       [&](const auto& option) { return option.first == name; });
}

QString CommandLine::value(std::string_view longName) const {
    const QString name = text(longName);
    const auto found = std::find_if(given_.rbegin(), given_.rend(),
                                    [&](const auto& option) { return option.first == name; });
    return found == given_.rend() ? QString() : found->second;
}

CommandLine parseCommandLine(const QStringList& arguments,
                             std::span<const CommandLineOption> options) {
    CommandLine commandLine;
    auto faulty = [&](QString fault) {
        commandLine.action_ = CommandLine::Action::Fault;
        commandLine.fault_ = std::move(fault);
        return commandLine;
    };
    // Qt's options go to the toolkit; the parser sees the rest.
    QStringList ours;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        bool withValue = false;
        const QtOption* qt = i == 0 ? nullptr : qtOptionOf(arguments[i], withValue);
        if (qt == nullptr) {
            ours << arguments[i];
        } else if (qt->takesValue && !withValue && ++i == arguments.size()) {
            return faulty(QStringLiteral("Missing value after '%1'.").arg(arguments[i - 1]));
        }
    }
    QCommandLineParser parser;
    describeOptions(parser, options);
    if (!parser.parse(ours)) {
        return faulty(parser.errorText());
    }
    if (!parser.positionalArguments().isEmpty()) {
        return faulty(
            QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first()));
    }
    for (const CommandLineOption& option : options) {
        const QString name = text(option.longName);
        if (!parser.isSet(name)) {
            continue;
        }
        const QString value = option.valueName.empty() ? QString() : parser.value(name);
        const QStringList accepted = text(option.choices).split(u' ', Qt::SkipEmptyParts);
        if (!accepted.isEmpty() && !accepted.contains(value)) {
            return faulty(QStringLiteral("Invalid value '%1' for --%2: use one of %3.")
                              .arg(value, name, accepted.join(QStringLiteral(", "))));
        }
        commandLine.given_.emplace_back(name, value);
    }
    commandLine.action_ = actionOf(parser);
    return commandLine;
}

CommandLine readCommandLine(int argc, char* argv[]) {
    if (argc <= 1) {
        return {};  // the usual start, from the menu: nothing to read
    }
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    CommandLine commandLine = parseCommandLine(arguments);
    if (commandLine.action() == CommandLine::Action::Run) {
        return commandLine;
    }
    // The answer needs the program's name and version, and no display: a core application
    // object serves (the help names the program as it was started).
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("newton-rings"));
    QCoreApplication::setApplicationVersion(QStringLiteral(NEWTON_VERSION));
    QCommandLineParser parser;
    describeOptions(parser, commandLineOptions);
    switch (commandLine.action()) {
        case CommandLine::Action::Help:
            parser.showHelp(0);  // does not return
        case CommandLine::Action::Version:
            parser.showVersion();  // does not return
        default:
            showFault(
                QStringLiteral("newton-rings: %1\nRun 'newton-rings --help' for the options.\n")
                    .arg(commandLine.fault()));
            std::exit(EXIT_FAILURE);
    }
}

}  // namespace ui
