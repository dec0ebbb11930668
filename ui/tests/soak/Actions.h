#pragma once

#include <QString>
#include <Qt>
#include <optional>
#include <vector>

// One gesture of the student at the work page, concrete enough to be replayed on a fresh window:
// a click, a held arrow, a key, or a few typed characters. Keys and characters go to whatever
// control has the keyboard focus at that moment, as they do at a real keyboard.
struct Action {
    enum class Kind { Click, Cell, Arrow, Hold, Key, Type };
    // The controls a click can land on.
    enum class Target {
        Label1,
        Label2,
        Label3,
        Button1,
        Button2,
        Edit1,
        Spin,    // the edit box of CSpinEdit1
        Lens,    // LabeledEdit1
        Result,  // LabeledEdit2
        PaintBox1,
        Image3,
        Image4,
        NoticeOk,  // Form2's Button1
    };

    Kind kind = Kind::Click;
    Target target = Target::Button2;  // Click
    int col = 0, row = 0;             // Cell
    bool shift = false;               // Cell: extends the selection
    int delta = 0;                    // Arrow, Hold: +1 the up arrow, -1 the down arrow
    int ms = 0;                       // Hold: how long the arrow is held
    int key = 0;                      // Key
    Qt::KeyboardModifiers modifiers;  // Key
    QString text;                     // Type

    static Action click(Target target);
    static Action cell(int col, int row, bool shift);
    static Action arrow(int delta);
    static Action hold(int delta, int ms);
    static Action keyPress(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static Action type(const QString& text);

    bool operator==(const Action& other) const;
};

// One line per action, readable and read back by parseAction: `click Button2`, `cell 2,5 shift`,
// `arrow up`, `hold down 520ms`, `key Ctrl+A`, `type "аб,1"`.
QString describe(const Action& action);
std::optional<Action> parseAction(const QString& line);

// The numbered list, one action per line.
QString describe(const std::vector<Action>& actions);
// A list as describe() prints it; blank lines and lines starting with '#' are skipped, and a
// leading "12." numbering is ignored. Returns nullopt (and the bad line in `error`) on a line
// that is no action.
std::optional<std::vector<Action>> parseActions(const QString& text, QString* error = nullptr);
