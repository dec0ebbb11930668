#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Actions.h"
#include "instrument/ring_view.h"
#include "runtime/canvas.h"

class QWidget;
class TForm1;
class TForm2;

namespace soak {

// A broken rule: which check, after which action (index into the list; -1 while opening the
// work page), and what was seen.
struct Failure {
    int index = -1;
    QString check;
    QString message;
};

// What the soak expects the work page to hold, kept up to date from the events the student
// causes, never read back from the program's own state.
struct Model {
    bool measuring = false;  // Button1, CSpinEdit1 and Edit1 enabled
    int readings = 0;        // readings since the cursor was last reset: the next cell
    std::array<std::array<QString, 11>, 4> cells{};  // [col][row]
    QString result;
    bool noticeVisible = false;
    std::int32_t position = 0;  // at the end of the last change of the hundredths
    bool drawn = false;         // the view has been drawn at least once
    instrument::RingShifts ringShift{};
};

// Counts that show what a run went through.
struct Stats {
    long actions = 0;
    long notifications = 0;
    long integerBoxes = 0;
    long begins = 0;
    long readings = 0;
    long completions = 0;
    long results = 0;
    long completionBoxes = 0;
    long holds = 0;
    long copies = 0;

    Stats& operator+=(const Stats& o) {
        actions += o.actions;
        notifications += o.notifications;
        integerBoxes += o.integerBoxes;
        begins += o.begins;
        readings += o.readings;
        completions += o.completions;
        results += o.results;
        completionBoxes += o.completionBoxes;
        holds += o.holds;
        copies += o.copies;
        return *this;
    }
};

class Session;

// A fault planted in the window from outside, to show that the checks see it: `act` runs once,
// after the first action at whose end `when` holds.
struct Sabotage {
    QString name;
    std::function<bool(const Session&)> when;
    std::function<void(Session&)> act;
};

// One real main window with its notice window, the error box replaced by a recorder, the
// documents by a list and the ring irregularities by a generator seeded from `seed`. Each
// performed action is followed by every check.
class Session {
  public:
    explicit Session(std::uint64_t seed, const Sabotage* sabotage = nullptr);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Shows the window and opens the work page by its menu label.
    std::optional<Failure> open();
    std::optional<Failure> perform(const Action& action, int index);

    TForm1& form() const { return *form_; }
    TForm2& notice() const { return *notice_; }
    QWidget* widget(Action::Target target) const;
    const Model& model() const { return model_; }
    const Stats& stats() const { return stats_; }
    // The action being performed or last performed.
    const Action& lastAction() const { return lastAction_; }

  private:
    class RecordingBox;
    class SeededShifts;
    struct ExpectedBox {
        std::uint64_t event;
        QString text;
        bool operator<(const ExpectedBox& o) const {
            return event != o.event ? event < o.event : text < o.text;
        }
        bool operator==(const ExpectedBox&) const = default;
    };

    void expectMicrometer(const Action& action);
    std::optional<QString> checkMicrometer() const;
    void execute(const Action& action);
    void ensureActive(QWidget* window);
    void typeCharacter(QChar c);
    void expectCopy();

    // Observers of the program, run after its own handlers.
    void hundredthsChanged(const std::function<void()>& program);
    void recorded();
    void begun();
    void headingsWritten();
    void noticeClosed();
    void documentAsked(const QString& document);
    void complete(const QString& lens);
    void expectBox(const QString& text);
    void mismatch(const QString& check, const QString& message);

    std::optional<Failure> check(int index);
    std::optional<QString> checkBoxes();
    std::optional<QString> checkEnabled() const;
    std::optional<QString> checkSpinText() const;
    std::optional<QString> checkView();
    std::optional<QString> checkCells() const;

    std::unique_ptr<RecordingBox> box_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<TForm2> notice_;
    QStringList opened_;
    qsizetype documentsAsked_ = 0;
    SeededShifts* shifts_ = nullptr;
    const Sabotage* sabotage_ = nullptr;
    bool sabotaged_ = false;

    Model model_;
    Stats stats_;

    // Per action.
    std::vector<ExpectedBox> expectedBoxes_;
    std::size_t boxesBefore_ = 0;
    std::optional<Failure> mismatch_;
    std::optional<QString> expectedClipboard_;
    Action lastAction_;
    // The millimetre and hundredths texts that a step of the micrometer, or leaving its box
    // with a value outside the range, must leave; any one of them for a held arrow.
    std::vector<std::pair<QString, QString>> expectedFields_;
    bool fieldsOnLeaving_ = false;
    bool begunInAction_ = false;
    int changeDepth_ = 0;

    long viewChecks_ = 0;
};

}  // namespace soak
