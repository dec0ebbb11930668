/*
 * Turns test actions into lines of text and back, so that a run can be written out, read and
 * replayed from its text. describe() writes one action as a verb and its arguments, and
 * parseAction() reads that same form, so a change to the wording of one needs the matching change
 * in the other. The list versions put one numbered action on each line and hand the single lines
 * to these two. Text that doesn't fit the form comes back as nullopt instead of a guessed action.
 */
#include "Actions.h"

#include <QKeySequence>
#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <utility>

namespace {

// Read in both directions: describe() looks up the name by target, parseAction() the target by
// name. A target without a row is described as "click ?", which parseAction() refuses, so a new
// one needs a row here and a larger array size.
const std::array<std::pair<Action::Target, const char*>, 13> kTargetNames{{
    {Action::Target::Label1, "Label1"},
    {Action::Target::Label2, "Label2"},
    {Action::Target::Label3, "Label3"},
    {Action::Target::Button1, "Button1"},
    {Action::Target::Button2, "Button2"},
    {Action::Target::Edit1, "Edit1"},
    {Action::Target::Spin, "CSpinEdit1"},
    {Action::Target::Lens, "LabeledEdit1"},
    {Action::Target::Result, "LabeledEdit2"},
    {Action::Target::PaintBox1, "PaintBox1"},
    {Action::Target::Image3, "Image3"},
    {Action::Target::Image4, "Image4"},
    {Action::Target::NoticeOk, "Form2.Button1"},
}};

// Escapes a newline because parseActions() splits its text at newlines before it looks at any
// quotes; a raw one would cut the action in two. The quotes themselves keep leading and trailing
// spaces from being trimmed away on reading.
QString quoted(const QString& text) {
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (c == u'\t') {
            out += QStringLiteral("\\t");
        } else if (c == u'\n') {
            out += QStringLiteral("\\n");
        } else {
            out += c;
        }
    }
    return out + u'"';
}

// Undoes quoted(). The length check comes first because a lone quote mark would otherwise count as
// both the opening and the closing one.
std::optional<QString> unquoted(const QString& text) {
    if (text.size() < 2 || text.front() != u'"' || text.back() != u'"') {
        return std::nullopt;
    }
    QString out;
    for (qsizetype i = 1; i + 1 < text.size(); ++i) {
        QChar c = text[i];
        if (c == u'\\') {
            // A backslash just before the last quote escapes that quote, so the text has no end.
            // In "a\" (four characters) the backslash is at index 2, and 2 + 2 >= 4 refuses it.
            if (i + 2 >= text.size()) {
                return std::nullopt;
            }
            c = text[++i];
            // Any other escaped character stands for itself, which covers the quote and the
            // backslash.
            c = c == u't' ? QChar(u'\t') : c == u'n' ? QChar(u'\n') : c;
        }
        out += c;
    }
    return out;
}

}  // namespace

// This and the builders below set the kind and just those fields that describe() writes for it.
Action Action::click(Target target) {
    Action a;
    a.kind = Kind::Click;
    a.target = target;
    return a;
}

Action Action::cell(int col, int row, bool shift) {
    Action a;
    a.kind = Kind::Cell;
    a.col = col;
    a.row = row;
    a.shift = shift;
    return a;
}

Action Action::arrow(int delta) {
    Action a;
    a.kind = Kind::Arrow;
    a.delta = delta;
    return a;
}

Action Action::hold(int delta, int ms) {
    Action a;
    a.kind = Kind::Hold;
    a.delta = delta;
    a.ms = ms;
    return a;
}

Action Action::keyPress(int key, Qt::KeyboardModifiers modifiers) {
    Action a;
    a.kind = Kind::Key;
    a.key = key;
    a.modifiers = modifiers;
    return a;
}

Action Action::type(const QString& text) {
    Action a;
    a.kind = Kind::Type;
    a.text = text;
    return a;
}

// Equal means the same text, so fields the kind doesn't use are ignored, and so is the size of a
// delta: arrow(1) equals arrow(3), both being "arrow up".
bool Action::operator==(const Action& other) const {
    return describe(*this) == describe(other);
}

QString describe(const Action& action) {
    switch (action.kind) {
        case Action::Kind::Click:
            for (const auto& [target, name] : kTargetNames) {
                if (target == action.target) {
                    return QStringLiteral("click %1").arg(QLatin1String(name));
                }
            }
            return QStringLiteral("click ?");
        case Action::Kind::Cell:
            return QStringLiteral("cell %1,%2%3")
                .arg(action.col)
                .arg(action.row)
                .arg(action.shift ? QStringLiteral(" shift") : QString());
        case Action::Kind::Arrow:
            // Only the sign is kept, and zero reads as down. Parsing gives back 1 or -1.
            return action.delta > 0 ? QStringLiteral("arrow up") : QStringLiteral("arrow down");
        case Action::Kind::Hold:
            return QStringLiteral("hold %1 %2ms")
                .arg(action.delta > 0 ? QStringLiteral("up") : QStringLiteral("down"))
                .arg(action.ms);
        case Action::Kind::Key:
            return QStringLiteral("key %1").arg(
                QKeySequence(QKeyCombination(action.modifiers, Qt::Key(action.key)))
                    .toString(QKeySequence::PortableText));
        case Action::Kind::Type:
            return QStringLiteral("type %1").arg(quoted(action.text));
    }
    return QString();
}

// Splits at the first space into verb and rest; a verb alone is refused, since each kind takes an
// argument.
std::optional<Action> parseAction(const QString& line) {
    const QString text = line.trimmed();
    const qsizetype space = text.indexOf(u' ');
    if (space < 0) {
        return std::nullopt;
    }
    const QString verb = text.left(space);
    const QString rest = text.mid(space + 1).trimmed();
    if (verb == u"click") {
        for (const auto& [target, name] : kTargetNames) {
            if (rest == QLatin1String(name)) {
                return Action::click(target);
            }
        }
        return std::nullopt;
    }
    if (verb == u"cell") {
        // The pattern has no minus sign, so a cell with a negative column or row can be described
        // but not read back.
        static const QRegularExpression cellPattern(QStringLiteral("^(\\d+),(\\d+)( shift)?$"));
        const auto match = cellPattern.match(rest);
        if (!match.hasMatch()) {
            return std::nullopt;
        }
        return Action::cell(match.captured(1).toInt(), match.captured(2).toInt(),
                            match.hasCaptured(3));
    }
    if (verb == u"arrow") {
        if (rest == u"up" || rest == u"down") {
            return Action::arrow(rest == u"up" ? 1 : -1);
        }
        return std::nullopt;
    }
    if (verb == u"hold") {
        // "hold up 600ms" gives a delta of 1 and 600 ms.
        static const QRegularExpression holdPattern(QStringLiteral("^(up|down) (\\d+)ms$"));
        const auto match = holdPattern.match(rest);
        if (!match.hasMatch()) {
            return std::nullopt;
        }
        return Action::hold(match.captured(1) == u"up" ? 1 : -1, match.captured(2).toInt());
    }
    if (verb == u"key") {
        const QKeySequence sequence = QKeySequence::fromString(rest, QKeySequence::PortableText);
        // A key sequence can hold several chords or none, while an action is exactly one key press
        // with its modifiers.
        if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) {
            return std::nullopt;
        }
        return Action::keyPress(sequence[0].key(), sequence[0].keyboardModifiers());
    }
    if (verb == u"type") {
        if (const auto typed = unquoted(rest)) {
            return Action::type(*typed);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

QString describe(const std::vector<Action>& actions) {
    QStringList lines;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        // The action's text goes in last, so a "%1" within typed text isn't taken for a place
        // marker.
        lines << QStringLiteral("%1. %2").arg(i + 1).arg(describe(actions[i]));
    }
    return lines.join(u'\n');
}

// Reads all or nothing: the first bad line drops the actions already read. Text with no actions in
// it gives an empty list, not nullopt.
std::optional<std::vector<Action>> parseActions(const QString& text, QString* error) {
    static const QRegularExpression numbering(QStringLiteral("^\\s*\\d+\\.\\s+"));
    std::vector<Action> actions;
    for (QString line : text.split(u'\n')) {
        // Numbers are optional and their values aren't checked, so lines can be deleted or
        // reordered by hand. As the number goes first, "3. # note" is skipped as a comment too.
        line.remove(numbering);
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(u'#')) {
            continue;
        }
        const auto action = parseAction(line);
        if (!action) {
            // The caller may pass null. Otherwise it gets the refused line without its number, and
            // on success its string is left untouched.
            if (error != nullptr) {
                *error = line;
            }
            return std::nullopt;
        }
        actions.push_back(*action);
    }
    return actions;
}
