// The random-input soak of the real windows: a long seeded sequence of clicks, keys and typing
// at the work page of a real TForm1, with every rule of the page checked after each action
// against the soak's own model. A failure is shrunk to the shortest action list that still
// shows it, replayed each time on a fresh window, and printed with its seed.
//
//   NEWTON_SOAK_ACTIONS  how many actions (5000 unless set; 100000 for the long run)
//   NEWTON_SOAK_SEED     the seed of the actions and of the ring irregularities (1 unless set)
//   NEWTON_SOAK_REPLAY   a file with an action list as printed on failure: replays it instead
#include <unistd.h>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTest>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <map>
#include <thread>

#include "Generator.h"
#include "Session.h"
#include "Shrink.h"
#include "SoakApplication.h"
#include "testsupport/worked_exercise.h"
#include "ui/ErrorBox.h"
#include "ui/Mainmodule.h"
#include "ui/Unit2.h"

using namespace soak;

namespace {

constexpr long kDefaultActions = 5000;
constexpr std::uint64_t kDefaultSeed = 1;
constexpr int kHoldEvery = 700;

struct Settings {
    long actions = kDefaultActions;
    std::uint64_t seed = kDefaultSeed;
    QString replayFile;
};

Settings settingsFromEnvironment() {
    Settings settings;
    bool ok = false;
    const long actions = qEnvironmentVariable("NEWTON_SOAK_ACTIONS").toLong(&ok);
    if (ok && actions > 0) {
        settings.actions = actions;
    }
    const qulonglong seed = qEnvironmentVariable("NEWTON_SOAK_SEED").toULongLong(&ok);
    if (ok) {
        settings.seed = seed;
    }
    settings.replayFile = qEnvironmentVariable("NEWTON_SOAK_REPLAY");
    return settings;
}

// What is running now, for a crash or a hang, where nothing else can be printed.
char runningNote[1024] = "opening the window";
std::atomic<long> progress{0};

void noteAction(std::uint64_t seed, int index, const Action& action) {
    const QByteArray text = QStringLiteral("seed %1, action %2: %3")
                                .arg(seed)
                                .arg(index + 1)
                                .arg(describe(action))
                                .toUtf8();
    const std::size_t n = std::min<std::size_t>(std::size_t(text.size()), sizeof runningNote - 1);
    std::memcpy(runningNote, text.constData(), n);
    runningNote[n] = '\0';
    ++progress;
}

void writeNote(const char* what) {
    const auto put = [](const char* s) { (void)!write(STDERR_FILENO, s, std::strlen(s)); };
    put("\nsoak: ");
    put(what);
    put(" during ");
    put(runningNote);
    put("\nsoak: rerun with NEWTON_SOAK_SEED and NEWTON_SOAK_ACTIONS set to that action number\n");
}

constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};
struct sigaction previousActions[std::size(kFatalSignals)];

void onFatalSignal(int signal) {
    writeNote("stopped by a signal");
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) {
        sigaction(kFatalSignals[i], &previousActions[i], nullptr);
    }
    raise(signal);
}

QtMessageHandler previousHandler = nullptr;

// Keys and clicks that a control does not take (Up in a line edit, a click on a picture) are
// part of the soak; Qt Test's note about each one is not.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("not accepted by receiving widget"))) {
        return;
    }
    if (previousHandler != nullptr) {
        previousHandler(type, context, message);
    }
}

struct Run {
    std::optional<Failure> failure;
    std::vector<Action> actions;
    Stats stats;
};

// A run stops at its first failure; with `wanted` set it goes on past failures of other checks
// and stops at the first failure of that one, so that a planted fault is found whatever else
// fails on the way.
bool stops(const Failure& failure, const QString& wanted) {
    return wanted.isEmpty() || failure.check == wanted;
}

Run runGenerated(std::uint64_t seed, long count, const Sabotage* sabotage = nullptr,
                 const QString& wanted = QString()) {
    Run run;
    Session session(seed, sabotage);
    run.failure = session.open();
    if (run.failure && stops(*run.failure, wanted)) {
        return run;
    }
    run.failure.reset();
    Generator generator(seed, kHoldEvery);
    QElapsedTimer clock;
    clock.start();
    while (long(run.actions.size()) < count && !run.failure) {
        for (const Action& action : generator.next(session)) {
            if (long(run.actions.size()) >= count) {
                break;
            }
            run.actions.push_back(action);
            const int index = int(run.actions.size()) - 1;
            noteAction(seed, index, action);
            if (auto failure = session.perform(action, index); failure && stops(*failure, wanted)) {
                run.failure = failure;
                break;
            }
            if ((index + 1) % 10000 == 0) {
                qInfo("soak: %d actions, %.0f s", index + 1, clock.elapsed() / 1000.0);
            }
        }
    }
    run.stats = session.stats();
    return run;
}

std::optional<Failure> replay(std::uint64_t seed, const std::vector<Action>& actions,
                              const Sabotage* sabotage = nullptr,
                              const QString& wanted = QString()) {
    Session session(seed, sabotage);
    if (auto failure = session.open(); failure && stops(*failure, wanted)) {
        return failure;
    }
    for (std::size_t i = 0; i < actions.size(); ++i) {
        noteAction(seed, int(i), actions[i]);
        if (auto failure = session.perform(actions[i], int(i));
            failure && stops(*failure, wanted)) {
            return failure;
        }
    }
    return std::nullopt;
}

QString describeFailure(const Failure& failure) {
    return failure.index < 0 ? QStringLiteral("check «%1» failed while opening the work page: %2")
                                   .arg(failure.check, failure.message)
                             : QStringLiteral("check «%1» failed after action %2: %3")
                                   .arg(failure.check)
                                   .arg(failure.index + 1)
                                   .arg(failure.message);
}

struct Shrunk {
    std::vector<Action> actions;
    std::optional<Failure> failure;  // of the shrunk list, replayed once more
    ShrinkBudget budget;
};

// The list up to the failing action, shrunk while the same check keeps failing (after whatever
// else fails on the way): first to the
// actions from one of the last "Начать работу" on, then without whole kinds of action (all
// typing, all clicks into the table, ...), then by delta debugging.
Shrunk shrinkFailure(std::uint64_t seed, const std::vector<Action>& actions, const Failure& failure,
                     const Sabotage* sabotage = nullptr) {
    Shrunk shrunk;
    const auto fails = [&](const std::vector<Action>& candidate) {
        ++shrunk.budget.trials;
        return replay(seed, candidate, sabotage, failure.check).has_value();
    };
    std::vector<Action> list(actions.begin(), actions.begin() + (failure.index + 1));

    const Action begin = Action::click(Action::Target::Button2);
    int tries = 0;
    for (std::size_t i = list.size(); i-- > 1 && tries < 8;) {
        if (list[i] == begin) {
            ++tries;
            std::vector<Action> fromHere(list.begin() + std::ptrdiff_t(i), list.end());
            if (fails(fromHere)) {
                list = std::move(fromHere);
                break;
            }
        }
    }

    const auto kindOf = [](const Action& action) {
        const QString text = describe(action);
        return action.kind == Action::Kind::Click ? text : text.section(u' ', 0, 0);
    };
    std::map<QString, int> kinds;
    for (const Action& action : list) {
        ++kinds[kindOf(action)];
    }
    std::vector<std::pair<int, QString>> bySize;
    for (const auto& [kind, count] : kinds) {
        bySize.emplace_back(count, kind);
    }
    std::sort(bySize.rbegin(), bySize.rend());
    for (const auto& [count, kind] : bySize) {
        std::vector<Action> without;
        std::copy_if(list.begin(), list.end(), std::back_inserter(without),
                     [&](const Action& action) { return kindOf(action) != kind; });
        if (without.size() < list.size() && fails(without)) {
            list = std::move(without);
        }
    }

    // ddmin counts its own trials.
    const int before = shrunk.budget.trials;
    shrunk.budget.trials = 0;
    shrunk.budget.maxTrials -= before;
    shrunk.actions = shrink(
        std::move(list),
        [&](const std::vector<Action>& candidate) {
            return replay(seed, candidate, sabotage, failure.check).has_value();
        },
        shrunk.budget);
    shrunk.budget.trials += before;
    shrunk.failure = replay(seed, shrunk.actions, sabotage, failure.check);
    return shrunk;
}

QString report(std::uint64_t seed, const Failure& failure, const Shrunk& shrunk) {
    QString text = describeFailure(failure) + u'\n';
    text +=
        QStringLiteral(
            "Shortest list found: %1 actions after the work page is opened by "
            "Label2 (%2 replays%3):\n")
            .arg(shrunk.actions.size())
            .arg(shrunk.budget.trials)
            .arg(shrunk.budget.exhausted ? QStringLiteral(", stopped by the budget") : QString());
    text += describe(shrunk.actions) + u'\n';
    text += shrunk.failure ? QStringLiteral("It gives: %1\n").arg(describeFailure(*shrunk.failure))
                           : QStringLiteral("It did not fail again when replayed.\n");
    text += QStringLiteral(
                "Replay it: save the list to a file, then run\n"
                "  NEWTON_SOAK_SEED=%1 NEWTON_SOAK_REPLAY=<file> ui_soak soak\n")
                .arg(seed);
    return text;
}

// The failures of a soak, one per kind: the check and the start of its message, up to the
// first number or quoted text.
struct Finding {
    QString kind;
    Failure first;
    std::vector<Action> segment;  // the actions of its window up to the failure
    long atAction = 0;
    long count = 0;
};
constexpr std::size_t kMaxShrunkFindings = 6;

void record(std::vector<Finding>& findings, const Failure& failure, std::vector<Action> segment,
            long atAction) {
    static const QRegularExpression variablePart(QStringLiteral("[0-9«].*$"));
    const QString kind = failure.check + u':' + QString(failure.message).remove(variablePart);
    for (Finding& finding : findings) {
        if (finding.kind == kind) {
            ++finding.count;
            return;
        }
    }
    segment.resize(std::size_t(failure.index + 1));
    findings.push_back({kind, failure, std::move(segment), atAction, 1});
}

// Faults planted from outside, one per kind of check, with the length of the shortest list
// that shows each.
const std::vector<Sabotage>& plantedFaults() {
    static const std::vector<Sabotage> kFaults = {
        {QStringLiteral("cells"), [](const Session& s) { return s.stats().readings >= 3; },
         [](Session& s) { s.form().StringGrid1->setCellText(3, 7, QStringLiteral("0,5")); }},
        {QStringLiteral("position"), [](const Session& s) { return s.stats().notifications >= 1; },
         [](Session& s) { s.form().Position += 1; }},
        {QStringLiteral("micrometer"),
         [](const Session& s) {
             return s.model().measuring && s.lastAction().kind == Action::Kind::Arrow;
         },
         [](Session& s) { s.form().Edit1->setText(QStringLiteral("30")); }},
        {QStringLiteral("view"), [](const Session& s) { return s.stats().begins >= 1; },
         [](Session& s) { s.form().DrawCircle(0, 0); }},
        {QStringLiteral("enabled"), [](const Session& s) { return s.stats().readings >= 1; },
         [](Session& s) { s.form().Edit1->setEnabled(false); }},
        {QStringLiteral("boxes"), [](const Session& s) { return s.stats().begins >= 1; },
         [](Session& s) { ui::showError(s.form().errorBox(), &s.form(), "Planted failure"); }},
        {QStringLiteral("cursor"), [](const Session& s) { return s.stats().readings >= 2; },
         [](Session& s) { s.form().recordingCursor.RecRow = 3; }},
        {QStringLiteral("spin-text"), [](const Session& s) { return s.stats().notifications >= 1; },
         [](Session& s) {
             // with no change signal, which the control would take as an edit
             const QSignalBlocker quiet(s.form().CSpinEdit1->lineEdit());
             s.form().CSpinEdit1->lineEdit()->setText(QStringLiteral("42"));
         }},
        {QStringLiteral("result"), [](const Session& s) { return s.stats().completions >= 1; },
         [](Session& s) {
             s.form().LabeledEdit2->setText(QString::fromUtf8(testsupport::worked::kResult));
         }},
        {QStringLiteral("notice"), [](const Session& s) { return s.stats().completions >= 1; },
         [](Session& s) { s.notice().hide(); }},
        {QStringLiteral("clipboard"), [](const Session& s) { return s.stats().copies >= 1; },
         [](Session&) { QGuiApplication::clipboard()->setText(QStringLiteral("planted")); }},
    };
    return kFaults;
}

std::thread watchdog;
std::atomic<bool> stopWatching{false};

}  // namespace

class SoakTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        previousHandler = qInstallMessageHandler(quietHandler);
        struct sigaction action {};
        action.sa_handler = onFatalSignal;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) {
            sigaction(kFatalSignals[i], &action, &previousActions[i]);
        }
        // A hang shows as no action finishing for two minutes (a held arrow takes under one
        // second, a fresh window a fraction of one).
        watchdog = std::thread([] {
            long last = progress;
            auto since = std::chrono::steady_clock::now();
            while (!stopWatching) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                if (progress != last) {
                    last = progress;
                    since = std::chrono::steady_clock::now();
                } else if (std::chrono::steady_clock::now() - since > std::chrono::minutes(2)) {
                    writeNote("no action finished for two minutes");
                    std::abort();
                }
            }
        });
        qInfo("soak: locale %s, decimal separator '%s'", qPrintable(QLocale::system().name()),
              qPrintable(QLocale::system().decimalPoint()));
    }

    void cleanupTestCase() {
        stopWatching = true;
        watchdog.join();
        for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) {
            sigaction(kFatalSignals[i], &previousActions[i], nullptr);
        }
        qInstallMessageHandler(previousHandler);
    }

    // The shrinking on its own, with failures whose shortest lists are known.
    void shrinkingKeepsWhatTheFailureNeeds_data() {
        QTest::addColumn<QList<int>>("needed");
        QTest::addColumn<bool>("ordered");
        QTest::newRow("one element") << QList<int>{57} << false;
        QTest::newRow("two elements in order") << QList<int>{17, 42} << true;
        QTest::newRow("five scattered elements") << QList<int>{3, 29, 30, 64, 99} << false;
        QTest::newRow("first and last") << QList<int>{0, 99} << true;
    }
    void shrinkingKeepsWhatTheFailureNeeds() {
        QFETCH(QList<int>, needed);
        QFETCH(bool, ordered);
        std::vector<int> list(100);
        for (int i = 0; i < 100; ++i) {
            list[std::size_t(i)] = i;
        }
        const auto fails = [&](const std::vector<int>& candidate) {
            auto from = candidate.begin();
            for (const int n : needed) {
                const auto at = std::find(ordered ? from : candidate.begin(), candidate.end(), n);
                if (at == candidate.end()) {
                    return false;
                }
                from = at;
            }
            return true;
        };
        ShrinkBudget budget;
        const std::vector<int> shrunk = shrink(list, fails, budget);
        QCOMPARE(QList<int>(shrunk.begin(), shrunk.end()), needed);
        QVERIFY(!budget.exhausted);
    }

    // Each check sees a fault planted in the window, the failure shrinks to the few actions that
    // lead there, the printed list, read back, fails the same way, and the same list without
    // the planted fault passes that check.
    void plantedFaultsAreFoundAndShrunk_data() {
        QTest::addColumn<QString>("check");
        QTest::addColumn<int>("longest");
        QTest::newRow("a cell written from outside") << "cells" << 4;
        QTest::newRow("Position moved from outside") << "position" << 2;
        QTest::newRow("a stray drawing") << "view" << 1;
        QTest::newRow("the millimetres changed behind a step") << "micrometer" << 2;
        QTest::newRow("Edit1 disabled mid-measurement") << "enabled" << 2;
        QTest::newRow("a box that no event raised") << "boxes" << 1;
        QTest::newRow("the cursor moved") << "cursor" << 3;
        QTest::newRow("the spin box's text set behind its value") << "spin-text" << 2;
        QTest::newRow("a result without an evaluation") << "result" << 21;
        QTest::newRow("the notice hidden") << "notice" << 21;
        QTest::newRow("the clipboard overwritten") << "clipboard" << 2;
    }
    void plantedFaultsAreFoundAndShrunk() {
        QFETCH(QString, check);
        QFETCH(int, longest);
        const Sabotage* sabotage = nullptr;
        for (const Sabotage& fault : plantedFaults()) {
            if (fault.name == check) {
                sabotage = &fault;
            }
        }
        QVERIFY(sabotage != nullptr);
        constexpr std::uint64_t kSeed = 11;
        const Run run = runGenerated(kSeed, 2000, sabotage, check);
        QVERIFY2(run.failure.has_value(), "the planted fault went unnoticed");
        QCOMPARE(run.failure->check, check);
        const Shrunk shrunk = shrinkFailure(kSeed, run.actions, *run.failure, sabotage);
        QVERIFY2(int(shrunk.actions.size()) <= longest,
                 qPrintable(report(kSeed, *run.failure, shrunk)));
        QVERIFY(shrunk.failure.has_value());

        QString error;
        const auto readBack = parseActions(describe(shrunk.actions), &error);
        QVERIFY2(readBack.has_value(), qPrintable(error));
        QVERIFY(*readBack == shrunk.actions);
        QVERIFY(replay(kSeed, *readBack, sabotage, check).has_value());
        if (const auto unplanted = replay(kSeed, *readBack, nullptr, check)) {
            QFAIL(qPrintable(describeFailure(*unplanted)));
        }
    }

    // The soak itself. After a failure it goes on with a fresh window, so that one run reports
    // every kind of failure it meets; the first of each kind is shrunk.
    void soak() {
        const Settings settings = settingsFromEnvironment();
        if (!settings.replayFile.isEmpty()) {
            replayFile(settings);
            return;
        }
        QElapsedTimer clock;
        clock.start();
        Generator generator(settings.seed, kHoldEvery);
        Stats total;
        std::vector<Finding> findings;
        long done = 0;
        int windows = 0;
        while (done < settings.actions) {
            Session session(settings.seed);
            ++windows;
            std::vector<Action> segment;
            std::optional<Failure> failure = session.open();
            while (!failure && done < settings.actions) {
                for (const Action& action : generator.next(session)) {
                    if (done >= settings.actions) {
                        break;
                    }
                    segment.push_back(action);
                    const int index = int(segment.size()) - 1;
                    noteAction(settings.seed, index, action);
                    ++done;
                    failure = session.perform(action, index);
                    if (failure) {
                        break;
                    }
                    if (done % 10000 == 0) {
                        qInfo("soak: %ld actions, %.0f s", done, clock.elapsed() / 1000.0);
                    }
                }
            }
            total += session.stats();
            if (failure) {
                record(findings, *failure, std::move(segment), done);
                if (failure->index < 0) {
                    break;  // the work page does not even open
                }
            }
        }
        qInfo(
            "soak: seed %llu, %ld actions in %.1f s on %d windows: %ld changes of the "
            "hundredths, %ld integer error boxes, %ld measurements begun, %ld readings, %ld "
            "tables completed, %ld results, %ld completions failing with a box, %ld held "
            "arrows, %ld copies",
            static_cast<unsigned long long>(settings.seed), done, clock.elapsed() / 1000.0, windows,
            total.notifications, total.integerBoxes, total.begins, total.readings,
            total.completions, total.results, total.completionBoxes, total.holds, total.copies);
        if (!findings.empty()) {
            QString text = QStringLiteral("\nSoak seed %1, %2 actions: %3 kinds of failure\n")
                               .arg(settings.seed)
                               .arg(done)
                               .arg(findings.size());
            for (std::size_t i = 0; i < findings.size(); ++i) {
                Finding& finding = findings[i];
                text += QStringLiteral(
                            "\n[%1] %2 times, first %3 actions into its window, at "
                            "action %4 of the run\n")
                            .arg(i + 1)
                            .arg(finding.count)
                            .arg(finding.first.index + 1)
                            .arg(finding.atAction);
                if (i < kMaxShrunkFindings) {
                    const Shrunk shrunk =
                        shrinkFailure(settings.seed, finding.segment, finding.first);
                    text += report(settings.seed, finding.first, shrunk);
                } else {
                    text += describeFailure(finding.first) + QStringLiteral(" (not shrunk)\n");
                }
            }
            QFAIL(qPrintable(text));
        }
        // A soak that never reaches the interesting states would pass without testing them.
        if (settings.actions >= 2000) {
            QVERIFY2(total.results > 0, "no measurement reached a result");
            QVERIFY2(total.completionBoxes > 0, "no completion failed");
            QVERIFY2(total.integerBoxes > 0, "no change of the hundredths failed");
            QVERIFY2(total.holds > 0, "no arrow was held");
            QVERIFY2(total.copies > 0, "nothing was copied from the table");
        }
    }

  private:
    void replayFile(const Settings& settings) {
        QFile file(settings.replayFile);
        QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(settings.replayFile));
        QString error;
        const auto actions = parseActions(QString::fromUtf8(file.readAll()), &error);
        QVERIFY2(actions.has_value(), qPrintable(QStringLiteral("not an action: %1").arg(error)));
        const auto failure = replay(settings.seed, *actions);
        if (failure) {
            QFAIL(qPrintable(QStringLiteral("seed %1, %2 actions replayed: %3")
                                 .arg(settings.seed)
                                 .arg(actions->size())
                                 .arg(describeFailure(*failure))));
        }
        qInfo("soak: %zu actions replayed, every check held", actions->size());
    }
};

int main(int argc, char* argv[]) {
    // The long run takes many minutes in its one test function.
    if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT")) {
        qputenv("QTEST_FUNCTION_TIMEOUT", "86400000");
    }
    SoakApplication application(argc, argv);
    SoakTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "soak_test.moc"
