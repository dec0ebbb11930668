/*
 * Builds a window and its controls from layout records, so that positions, fonts, texts and start
 * states come from data. Each factory creates a widget under the given parent, passes it through
 * place() for name, geometry, font and colour, and hands it to start() last. The language is one
 * variable shared by the text and picture lookups, read as each control is built. A window is to
 * be set up before its controls, since place() compares their fonts with the parent's, and
 * setTabOrder() comes after them, since it finds them by the object names place() gave.
 */
#include "ui/FormLayout.h"

#include <QFile>

#include "ui/Fonts.h"
#include "ui/widgets/GroupBox.h"
#include "ui/widgets/PushButton.h"

namespace ui {

namespace {

forms::Language shownLanguage = forms::Language::Russian;

}  // namespace

forms::Language language() {
    return shownLanguage;
}

// Controls already built keep their texts and pictures, which were looked up as they were made;
// the new language shows only in what is built afterwards.
void setLanguage(forms::Language language) {
    shownLanguage = language;
}

QString text(const forms::Text& text) {
    // The parameter hides this function's name here, so this calls the layout text's own call
    // operator and does not recurse.
    const std::string_view shown = text(shownLanguage);
    return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

// The bold flag counts for the sans face alone; the Greek one is asked for by size only.
QFont font(const forms::Font& font) {
    switch (font.face) {
        case forms::Face::Greek:
            return greekFont(font.size);
        case forms::Face::Sans:
            break;
    }
    return sansFont(font.size, font.bold);
}

namespace {

QString latin1(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

void setBackground(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    // A child widget does not paint its palette's Window colour by itself; without this the parent
    // would show through.
    widget->setAutoFillBackground(true);
}

// What every control takes from its layout; its font only where it has one of its own, so
// that it follows its parent's otherwise.
template <typename Widget>
Widget* place(Widget* widget, const forms::Control& layout) {
    widget->setObjectName(latin1(layout.name));
    widget->setAccessibleName(text(layout.accessibleName));
    if (!layout.description.empty()) {
        widget->setAccessibleDescription(text(layout.description));
    }
    if (!layout.toolTip.empty()) {
        widget->setToolTip(text(layout.toolTip));
    }
    widget->setGeometry(layout.at.x, layout.at.y, layout.at.width, layout.at.height);
    const QWidget* parent = widget->parentWidget();
    if (parent == nullptr || font(layout.font) != parent->font()) {
        widget->setFont(font(layout.font));
    }
    if (layout.color == forms::Color::White) {
        setBackground(widget, Qt::white);
    }
    return widget;
}

// The start state, once the control has its font and text.
template <typename Widget>
Widget* start(Widget* widget, const forms::Control& layout) {
    if (!layout.enabled) {
        widget->setEnabled(false);
    }
    // A child hidden explicitly stays hidden when its parent is shown; the others appear together
    // with the parent, so nothing is shown here.
    if (!layout.visible) {
        widget->hide();
    }
    return widget;
}

// A picture that carries words is drawn again for English, as <name>-en.jpg beside it.
QString picturePath(const forms::Control& layout) {
    const QString name = QStringLiteral(":/pictures/") + latin1(layout.picture);
    const QString english = name + QStringLiteral("-en.jpg");
    // With the picture "x", English gives ":/pictures/x-en.jpg" if that resource exists and
    // ":/pictures/x.jpg" if not; Russian takes the latter without looking.
    if (shownLanguage == forms::Language::English && QFile::exists(english)) {
        return english;
    }
    return name + QStringLiteral(".jpg");
}

}  // namespace

void setUpWindow(QWidget* window, const forms::Window& layout) {
    window->setObjectName(latin1(layout.name));
    window->setWindowTitle(text(layout.caption));
    window->setAccessibleName(text(layout.accessibleName));
    window->setFont(font(layout.font));
    setBackground(window, window->palette().color(QPalette::Button));
    window->setGeometry(layout.at.x, layout.at.y, layout.at.width, layout.at.height);
    // The controls stand at fixed pixel positions and would not follow a resize, so the size is
    // pinned.
    window->setFixedSize(layout.at.width, layout.at.height);
}

Picture* picture(const forms::Control& layout, QWidget* parent) {
    return start(place(new Picture(picturePath(layout), parent), layout), layout);
}

MenuLabel* menuLabel(const forms::Control& layout, QWidget* parent) {
    return start(place(new MenuLabel(text(layout.text), parent), layout), layout);
}

QGroupBox* groupBox(const forms::Control& layout, QWidget* parent) {
    return start(place(new GroupBox(parent), layout), layout);
}

QLabel* staticText(const forms::Control& layout, QWidget* parent) {
    auto* label = new QLabel(text(layout.text), parent);
    // Left to itself, a label guesses whether its text is markup; this shows the characters as
    // they are.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return start(place(label, layout), layout);
}

QFrame* panel(const forms::Control& layout, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(1);
    return start(place(frame, layout), layout);
}

PaintBox* paintBox(const forms::Control& layout, QWidget* parent) {
    return start(place(new PaintBox(parent), layout), layout);
}

StringGrid* stringGrid(const forms::Control& layout, QWidget* parent) {
    // The number of columns is the number of widths: three widths make a grid of three columns.
    const QList<int> widths(layout.columnWidths.begin(), layout.columnWidths.end());
    auto* grid = new StringGrid(static_cast<int>(widths.size()), layout.rows, widths,
                                layout.rowHeight, parent);
    return start(place(grid, layout), layout);
}

QPushButton* pushButton(const forms::Control& layout, QWidget* parent) {
    return start(place(new PushButton(text(layout.text), parent), layout), layout);
}

QPushButton* plainPushButton(const forms::Control& layout, QWidget* parent) {
    return start(place(new QPushButton(text(layout.text), parent), layout), layout);
}

CSpinEdit* spinEdit(const forms::Control& layout, runtime::SpinValue& value,
                    CSpinEdit::Events events, QWidget* parent) {
    auto* spin = place(new CSpinEdit(value, std::move(events), parent), layout);
    // The inner edit is what takes the keyboard focus, so it needs the name that place() has just
    // given the spin control.
    spin->lineEdit()->setAccessibleName(spin->accessibleName());
    spin->upButton()->setAccessibleName(text(layout.arrows[0]));
    spin->downButton()->setAccessibleName(text(layout.arrows[1]));
    return start(spin, layout);
}

LineEdit* lineEdit(const forms::Control& layout, QWidget* parent) {
    // The text goes in after the font: a line edit lays out its text at once, in the font it
    // has at the time.
    auto* edit = place(new LineEdit(parent), layout);
    edit->setText(text(layout.text));
    edit->setReadOnly(layout.readOnly);
    return start(edit, layout);
}

LabeledEdit* labeledEdit(const forms::Control& layout, QWidget* parent) {
    auto* edit = place(new LabeledEdit(text(layout.label.text), parent), layout);
    edit->setText(text(layout.text));
    edit->setReadOnly(layout.readOnly);
    QLabel* label = edit->EditLabel();
    // The caption is a widget of its own beside the edit, so place() has not set its font. This
    // must come before placeLabel(), which positions the caption by its font and text.
    if (font(layout.label.font) != label->font()) {
        label->setFont(font(layout.label.font));
    }
    label->setAccessibleName(label->text());
    edit->placeLabel();
    return start(edit, layout);
}

// Links each control to the last one accepted before it. Given A, B and C where B is not found or
// takes no Tab focus, the one link made is A to C.
void setTabOrder(QWidget* root, std::span<const forms::Control* const> order) {
    QWidget* previous = nullptr;
    for (const forms::Control* control : order) {
        auto* widget = root->findChild<QWidget*>(latin1(control->name));
        if (widget == nullptr) {
            continue;
        }
        if (auto* spin = qobject_cast<CSpinEdit*>(widget)) {
            widget = spin->lineEdit();
        }
        if ((widget->focusPolicy() & Qt::TabFocus) == 0) {
            continue;
        }
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, widget);
        }
        // Reached only by widgets that were accepted, so a skipped control leaves the chain
        // unbroken.
        previous = widget;
    }
}

}  // namespace ui
