/*
 * Draws the student's next gesture at random from the state of the page. next() first gives an
 * open notice and a held arrow their chance, then picks one entry of a weight table that depends
 * on whether a measurement runs and on whether the fields still read as numbers. Helpers make up
 * the typed text and put a click in front of keys meant for a field without the focus. All draws
 * come from one engine, so the gestures depend on the seed and on the states the page went
 * through.
 */
#include "Generator.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QStringList>
#include <array>

#include "Rules.h"
#include "Session.h"
#include "runtime/numtext.h"
#include "ui/Mainmodule.h"

namespace soak {

namespace {

const QString kDigits = QStringLiteral("0123456789");
const QString kLatin = QStringLiteral("abcdefxyzAEFXZ");
const QString kSigns = QStringLiteral("+-");
const QString kPunctuation = QStringLiteral(",.;:!?$'\"()/*#%_=\\");
const QString kCyrillic = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВЁЖЯ");
// Texts that sit on the edges of the number grammar.
const QStringList kTokens = {
    QStringLiteral("0x1F"),       QStringLiteral("$ff"),         QStringLiteral("-$1A"),
    QStringLiteral("0X7"),        QStringLiteral("$"),           QStringLiteral("0x"),
    QStringLiteral("2147483647"), QStringLiteral("-2147483648"), QStringLiteral("99999999999"),
    QStringLiteral("1e3"),        QStringLiteral("1,5"),         QStringLiteral("176,5"),
    QStringLiteral("176.5"),      QStringLiteral("  12"),        QStringLiteral("12 "),
    QStringLiteral("-0"),         QStringLiteral("+26"),         QStringLiteral("-"),
    QStringLiteral("+"),          QStringLiteral("007"),         QStringLiteral("$7FFFFFFF"),
    QStringLiteral("-21474837"),  QStringLiteral("e"),           QStringLiteral(","),
};
const QStringList kLensRadii = {
    QStringLiteral("176"),   QStringLiteral("176,5"), QStringLiteral("176.5"),
    QStringLiteral("0"),     QStringLiteral("-1"),    QStringLiteral("1e3"),
    QStringLiteral("1E400"), QStringLiteral(""),      QStringLiteral(" 88"),
    QStringLiteral("abc"),   QStringLiteral(",5"),    QStringLiteral("1e-300"),
};

constexpr std::array kEditingKeys{
    Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Right,  Qt::Key_Home,
    Qt::Key_End,       Qt::Key_Up,     Qt::Key_Down, Qt::Key_Escape, Qt::Key_Return,
};

// A lens radius that reads as a number under the locale.
bool goodLens(const Session& session) {
    const QString point = QLocale::system().decimalPoint();
    const char separator = point == u"," ? ',' : '.';
    return runtime::TryStrToFloat(session.form().LabeledEdit1->text().toStdString(), separator)
        .has_value();
}

}  // namespace

// Multiplying by an odd number and adding a constant, modulo 2^64, keeps different seeds
// different, while neighbours such as 1 and 2 start the engine far apart. holdEvery must be at
// least 1, since next() draws from 1 to holdEvery.
Generator::Generator(std::uint64_t seed, int holdEvery)
    : engine_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull), holdEvery_(holdEvery) {}

// Both ends are included, so callers that index a list pass its size minus one; low must not
// exceed high.
int Generator::uniform(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(engine_);
}

bool Generator::chance(double p) {
    return std::bernoulli_distribution(p)(engine_);
}

// About one text in eight is a whole entry of kTokens; the others are one to three characters,
// each with its own draw of the kind, so a text can mix digits, signs and letters.
QString Generator::typed(Action::Target field) {
    if (chance(0.12)) {
        return kTokens[uniform(0, int(kTokens.size()) - 1)];
    }
    // Weights of digits, signs, blanks, Latin letters, punctuation and Cyrillic letters.
    std::array<double, 6> weights{60, 8, 6, 8, 10, 8};
    // Each set of weights adds up to 100, so they read as percentages. The hundredths get more
    // digits and signs, the lens radius twice the punctuation, where the decimal separators are.
    if (field == Action::Target::Spin) {
        weights = {70, 12, 4, 5, 5, 4};
    } else if (field == Action::Target::Lens) {
        weights = {60, 4, 4, 6, 20, 6};
    }
    std::discrete_distribution<int> kind(weights.begin(), weights.end());
    // Same order as the weights; the null entry stands for a blank, which has no alphabet to draw
    // from.
    const QString* alphabets[] = {&kDigits, &kSigns, nullptr, &kLatin, &kPunctuation, &kCyrillic};
    QString text;
    for (int n = uniform(1, 3); n > 0; --n) {
        const QString* alphabet = alphabets[kind(engine_)];
        text +=
            alphabet == nullptr ? QChar(u' ') : alphabet->at(uniform(0, int(alphabet->size()) - 1));
    }
    return text;
}

void Generator::focusThen(const Session& session, Action::Target field, std::vector<Action>& out) {
    // Mostly the student clicks into the field first; sometimes the keys go wherever the focus is.
    if (QApplication::focusWidget() != session.widget(field) && chance(0.9)) {
        out.push_back(Action::click(field));
    }
}

std::vector<Action> Generator::next(const Session& session) {
    using T = Action::Target;
    const Model& model = session.model();
    const bool on = model.measuring;
    // In seven calls out of ten an open notice is left alone, so work on the page goes on behind
    // it.
    if (model.noticeVisible && chance(0.3)) {
        return {Action::click(T::NoticeOk)};
    }
    // The arrows are enabled during a measurement only, hence the test of on. Holds of 450 to 700
    // ms outlast the 400 ms before the first repeat.
    if (on && uniform(1, holdEvery_) == 1) {
        return {Action::hold(chance(0.5) ? 1 : -1, uniform(450, 700))};
    }
    const bool badMillimetres = !integerText(session.form().Edit1->text()).has_value();
    enum Choice {
        Arrow,
        SpinKey,
        TypeSpin,
        TypeMillimetres,
        RepairMillimetres,
        EditingKey,
        TabKey,
        FocusClick,
        Record,
        Begin,
        Reopen,
        Document,
        TypeLens,
        RepairLens,
        CellClick,
        Copy,
        Space,
        ChoiceCount
    };
    // Indexed by Choice. With both fields readable the weights add up to 88.3 during a
    // measurement, so Record comes up in about 28 of 100 draws; otherwise they add up to 34.5, and
    // Begin has about 29 of 100.
    std::array<double, ChoiceCount> weights{};
    weights[Arrow] = on ? 24 : 2;
    weights[SpinKey] = on ? 10 : 1;
    weights[TypeSpin] = on ? 7 : 1;
    weights[TypeMillimetres] = on ? 2.5 : 0.5;
    // Until the millimetres are an integer again, a change of the hundredths ends in an error box,
    // so a bad text is given a way back.
    weights[RepairMillimetres] = on && badMillimetres ? 4 : 0;
    weights[EditingKey] = 7;
    weights[TabKey] = 3;
    weights[FocusClick] = 3;
    weights[Record] = on ? 25 : 1;
    weights[Begin] = on ? 0.8 : 10;
    weights[Reopen] = 0.35;
    weights[Document] = 0.15;
    weights[TypeLens] = 1;
    weights[RepairLens] = goodLens(session) ? 0 : 3;
    weights[CellClick] = 2;
    weights[Copy] = 1.5;
    weights[Space] = 1;
    std::discrete_distribution<int> choose(weights.begin(), weights.end());

    std::vector<Action> out;
    const int choice = choose(engine_);
    switch (choice) {
        case Arrow:
            out.push_back(Action::arrow(chance(0.5) ? 1 : -1));
            break;
        case SpinKey:
            focusThen(session, T::Spin, out);
            out.push_back(Action::keyPress(chance(0.5) ? Qt::Key_Up : Qt::Key_Down));
            break;
        case TypeSpin:
        case TypeMillimetres: {
            const T field = choice == TypeSpin ? T::Spin : T::Edit1;
            focusThen(session, field, out);
            if (chance(0.3)) {
                out.push_back(Action::keyPress(Qt::Key_A, Qt::ControlModifier));
            }
            out.push_back(Action::type(typed(field)));
            break;
        }
        case RepairMillimetres:
            focusThen(session, T::Edit1, out);
            out.push_back(Action::keyPress(Qt::Key_A, Qt::ControlModifier));
            // Whole values around the visible pattern: 26,00 mm puts the centre at x = 198, 24,00
            // and 29,00 mm at 598 and -402, outside the 350-pixel view.
            out.push_back(Action::type(QString::number(uniform(24, 29))));
            break;
        case EditingKey:
            if (chance(0.25)) {
                const Qt::Key chords[] = {Qt::Key_A, Qt::Key_Z, Qt::Key_V};
                out.push_back(Action::keyPress(chords[uniform(0, 2)], Qt::ControlModifier));
            } else {
                out.push_back(
                    Action::keyPress(kEditingKeys[uniform(0, int(kEditingKeys.size()) - 1)]));
            }
            break;
        case TabKey:
            out.push_back(Action::keyPress(chance(0.7) ? Qt::Key_Tab : Qt::Key_Backtab));
            break;
        case FocusClick: {
            const T targets[] = {T::Edit1,     T::Spin,   T::Lens,  T::Result,
                                 T::PaintBox1, T::Image3, T::Image4};
            out.push_back(Action::click(targets[uniform(0, 6)]));
            break;
        }
        case Record:
            out.push_back(Action::click(T::Button1));
            break;
        case Begin:
            out.push_back(Action::click(T::Button2));
            break;
        case Reopen:
            out.push_back(Action::click(T::Label2));
            break;
        case Document:
            out.push_back(Action::click(chance(0.5) ? T::Label1 : T::Label3));
            break;
        case TypeLens:
            focusThen(session, T::Lens, out);
            if (chance(0.4)) {
                out.push_back(Action::keyPress(Qt::Key_A, Qt::ControlModifier));
                out.push_back(Action::type(kLensRadii[uniform(0, int(kLensRadii.size()) - 1)]));
            } else {
                out.push_back(Action::type(typed(T::Lens)));
            }
            break;
        case RepairLens:
            focusThen(session, T::Lens, out);
            out.push_back(Action::keyPress(Qt::Key_A, Qt::ControlModifier));
            // Whole numbers need no decimal separator, so the radius reads the same whatever the
            // locale's separator is.
            out.push_back(Action::type(QString::number(uniform(150, 200))));
            break;
        case CellClick:
            out.push_back(Action::cell(uniform(0, 3), uniform(0, 10), chance(0.3)));
            break;
        case Copy:
            // Ctrl+C copies from the table only with the focus there, so a click on a cell comes
            // first when it is elsewhere; otherwise the present selection is mostly copied as it
            // stands.
            if (QApplication::focusWidget() != session.form().StringGrid1 || chance(0.3)) {
                out.push_back(Action::cell(uniform(0, 3), uniform(0, 10), chance(0.4)));
            }
            out.push_back(Action::keyPress(Qt::Key_C, Qt::ControlModifier));
            break;
        case Space:
            // A blank goes into a focused text field but presses a focused button.
            out.push_back(Action::type(QStringLiteral(" ")));
            break;
    }
    return out;
}

}  // namespace soak
