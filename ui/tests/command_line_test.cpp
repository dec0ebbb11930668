// The command line as start-up reads it: the program's options, Qt's own options passed by,
// and every kind of faulty command line refused, whatever else it asks for.
#include <QTest>
#include <array>

#include "ui/CommandLine.h"

namespace {

using Action = ui::CommandLine::Action;

// Options of the kinds the program's table may hold: a switch, one with a value from a fixed
// set, one with any value.
constexpr std::array testOptions{
    ui::CommandLineOption{.shortName = "h", .longName = "help", .description = "Help."},
    ui::CommandLineOption{.longName = "version", .description = "Version."},
    ui::CommandLineOption{.longName = "practice", .description = "A switch."},
    ui::CommandLineOption{
        .longName = "lang", .valueName = "language", .choices = "en ru", .description = "Set."},
    ui::CommandLineOption{.longName = "seed", .valueName = "number", .description = "Any."},
};

}  // namespace

// The data table stores its cells as meta types, so Action has to be declared as one. The macro
// must stand outside every namespace and before the first use of the type.
Q_DECLARE_METATYPE(Action)

class CommandLineTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test finds this slot by its name and runs it before actions(), which is then called once
    // per row. The cells of a row are streamed in the order of the columns.
    void actions_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("fault");
        // The program's name is put in front, since the parser takes the whole argument list. The
        // fault defaults to empty, so only the Fault rows name a text, and the others check that
        // there is none.
        auto row = [](const char* name, QStringList arguments, Action action, QString fault = {}) {
            QTest::newRow(name) << (QStringList{QStringLiteral("newton-rings")} + arguments)
                                << action << fault;
        };
        row("nothing", {}, Action::Run);
        row("--help", {"--help"}, Action::Help);
        row("-h", {"-h"}, Action::Help);
        row("-help, one dash as Qt's options", {"-help"}, Action::Help);
        row("--version", {"--version"}, Action::Version);
        // Version comes first here and still loses, so the order of the arguments does not decide.
        row("help outweighs version", {"--version", "--help"}, Action::Help);
        row("a switch", {"--practice"}, Action::Run);
        // The words after Qt's options must be taken as their values; read by themselves they
        // would be positional arguments, which are refused.
        row("Qt's options with their values", {"-platform", "offscreen", "--style", "fusion"},
            Action::Run);
        row("Qt's joined and value-less options",
            {"-style=fusion", "--stylesheet=a.qss", "-reverse", "-qwindowtitle", "x y"},
            Action::Run);
        // The value is skipped unread: the same word standing alone is an unknown option in a row
        // below.
        row("a Qt option's value that looks like an option", {"-qwindowtitle", "--bogus"},
            Action::Run);
        row("Qt's options beside ours", {"-platform", "offscreen", "--help"}, Action::Help);
        row("unknown option", {"--bogus"}, Action::Fault, "Unknown option 'bogus'.");
        row("unknown one-dash option", {"-x"}, Action::Fault, "Unknown option 'x'.");
        // Although -h exists, the letters are not split into separate switches. The same rule lets
        // -help above mean --help.
        row("letters run together are one name", {"-hv"}, Action::Fault, "Unknown option 'hv'.");
        row("unknown option outweighs --help", {"--help", "--bogus"}, Action::Fault,
            "Unknown option 'bogus'.");
        row("a positional argument", {"metod.doc"}, Action::Fault,
            "Unexpected argument 'metod.doc'.");
        row("a positional argument outweighs --version", {"--version", "x"}, Action::Fault,
            "Unexpected argument 'x'.");
        // After the bare -- even the name of a known option is a plain argument, so no help is
        // given.
        row("an argument after --", {"--", "--help"}, Action::Fault,
            "Unexpected argument '--help'.");
        // The first option takes its value properly; the last one has nothing after it to take.
        row("a Qt option without its value", {"-style", "fusion", "-platform"}, Action::Fault,
            "Missing value after '-platform'.");
        // The joined form is accepted for -style above but not here, and the message gives the
        // name without its dash and value.
        row("a Qt option that Qt does not take joined", {"-platform=offscreen"}, Action::Fault,
            "Unknown option 'platform'.");
        row("a value for a switch", {"--practice=yes"}, Action::Fault,
            "Unexpected value after '--practice'.");
        row("an option without its value", {"--lang"}, Action::Fault,
            "Missing value after '--lang'.");
        // The table holds the choices as "en ru"; the message lists them with commas.
        row("a value not among the choices", {"--lang", "de"}, Action::Fault,
            "Invalid value 'de' for --lang: use one of en, ru.");
        row("a value among the choices", {"--lang", "en"}, Action::Run);
    }
    void actions() {
        QFETCH(QStringList, arguments);
        QFETCH(Action, action);
        QFETCH(QString, fault);
        const ui::CommandLine commandLine = ui::parseCommandLine(arguments, testOptions);
        // QCOMPARE leaves the slot at the first mismatch, so with the fault compared first a
        // failing row shows the parser's own message and not just a differing action.
        QCOMPARE(commandLine.fault(), fault);
        QCOMPARE(commandLine.action(), action);
    }

    // Covers three ways to give a value: as the next argument, joined with =, and joined after a
    // single dash. Of the two values for lang the later wins, though it is spelt differently.
    void valuesOfTheOptionsGiven() {
        const ui::CommandLine commandLine = ui::parseCommandLine(
            {"newton-rings", "--lang", "ru", "-platform", "offscreen", "--seed=7", "-lang=en"},
            testOptions);
        QCOMPARE(commandLine.action(), Action::Run);
        QVERIFY(commandLine.isSet("lang"));
        QCOMPARE(commandLine.value("lang"), QStringLiteral("en"));  // the last one given
        QCOMPARE(commandLine.value("seed"), QStringLiteral("7"));
        QVERIFY(!commandLine.isSet("practice"));
        // Asking for an option that was not given yields an empty string, and no fault.
        QCOMPARE(commandLine.value("practice"), QString());
        QVERIFY(!commandLine.isSet("platform"));  // Qt's, not ours
    }

    // The program's own table: the names are unique, and every option parses.
    void theProgramsOptions() {
        QStringList names;
        for (const ui::CommandLineOption& option : ui::commandLineOptions) {
            // Both description texts are required, so an option added in one language only fails
            // here.
            QVERIFY(!option.description.empty() && !option.descriptionRu.empty());
            // The long name comes second on purpose: names.last() below then is the long name of
            // this option. An empty name is skipped, as an option may have no short one.
            for (std::string_view name : {option.shortName, option.longName}) {
                if (!name.empty()) {
                    const QString text = QString::fromUtf8(name.data(), qsizetype(name.size()));
                    QVERIFY2(!names.contains(text), qPrintable(text));
                    names << text;
                }
            }
            QStringList arguments{"newton-rings", "--" + names.last()};
            // An option with a value needs one that the parser accepts. From "en ru" the text up
            // to the blank is taken, "en"; a single choice has no blank, and substr() then returns
            // all of it. With no choices any word will do.
            if (!option.valueName.empty()) {
                // the first of the choices
                const std::string_view value =
                    option.choices.empty() ? "x"
                                           : option.choices.substr(0, option.choices.find(' '));
                arguments << QString::fromUtf8(value.data(), qsizetype(value.size()));
            }
            const ui::CommandLine commandLine = ui::parseCommandLine(arguments);
            // Only a fault counts as failure, since --help and --version rightly give actions
            // other than Run.
            QVERIFY2(commandLine.action() != Action::Fault, qPrintable(commandLine.fault()));
        }
        QVERIFY(names.contains("help") && names.contains("version"));
    }
};

// The guiless main creates no GUI application, so the test runs without a display; names such as
// "offscreen" are mere strings to the parser here.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
