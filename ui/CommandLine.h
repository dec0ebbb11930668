#pragma once

#include <QString>
#include <QStringList>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/CommandLineOptions.h"

namespace ui {

// What the command line asks for: to run (with the options given, ui/CommandLineOptions.h),
// the help, the version, or nothing, being faulty.
class CommandLine {
  public:
    enum class Action { Run, Help, Version, Fault };

    Action action() const { return action_; }
    // For a faulty command line, what is wrong: "Unknown option 'x'.", for one.
    const QString& fault() const { return fault_; }
    // Whether the option of that long name was given, and its value (the last one given).
    bool isSet(std::string_view longName) const;
    QString value(std::string_view longName) const;

  private:
    friend CommandLine parseCommandLine(const QStringList& arguments,
                                        std::span<const CommandLineOption> options);

    Action action_ = Action::Run;
    QString fault_;
    std::vector<std::pair<QString, QString>> given_;  // long name, value
};

// Reads the arguments, the program's name first. Qt's own options (-platform <name>,
// -style=<style>, ...; with one dash or two, as the toolkit takes them) are left to the
// toolkit; everything else must be one of the program's options: an unknown option, a
// missing or unaccepted value and any other argument make the command line faulty. A fault
// outweighs --help and --version, and --help outweighs --version. `options` are the program's
// own (tests give others).
CommandLine parseCommandLine(const QStringList& arguments,
                             std::span<const CommandLineOption> options = commandLineOptions);

// Start-up's first step, taken before the application object exists, so that it needs no
// display. Returns the command line when the program is to run. Otherwise ends the process:
// after the help or the version (status 0), or after saying what is wrong with the command line
// (status 1). The text goes to the standard output (help, version) or error stream; on Windows,
// where a window program has none, into a message box (an information box, an error box), as
// Qt's command-line parser shows its own.
CommandLine readCommandLine(int argc, char* argv[]);

}  // namespace ui
