#include "ui/widgets/CSpinEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStyleOptionFrame>

#include "window/field_rules.h"

namespace ui {

void SpinLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        event->accept();
        emit stepRequested(event->key() == Qt::Key_Up ? 1 : -1);
        return;
    }
    LineEdit::keyPressEvent(event);
}

void SpinLineEdit::focusInEvent(QFocusEvent* event) {
    LineEdit::focusInEvent(event);
    emit focusChanged();
}

void SpinLineEdit::focusOutEvent(QFocusEvent* event) {
    LineEdit::focusOutEvent(event);
    emit focusChanged();
    // Only a move of the focus to another control counts; the window losing activation (to a
    // message box or another program) leaves the box focused within its window.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        emit focusLeft();
    }
}

CSpinEdit::CSpinEdit(std::int32_t minValue, std::int32_t maxValue, std::int32_t value,
                     QWidget* parent)
    : CSpinEdit(*new runtime::SpinValue(minValue, maxValue, value), {}, parent) {
    ownValue_.reset(value_);
    // A held arrow goes on repeating while the modal box is open, for its timer still runs:
    // a failed step lets go of the arrows first, so that one failure shows one box.
    events_.step = [this](int delta) {
        guard(
            *errorBox_, this, [this, delta] { value_->step(delta); }, [this] { releaseArrows(); });
    };
    events_.edit = [this](const std::string& text) {
        guard(*errorBox_, this, [this, &text] { value_->edit(text); });
    };
    events_.leave = [this] { guard(*errorBox_, this, [this] { value_->focusLost(); }); };
}

CSpinEdit::CSpinEdit(runtime::SpinValue& value, Events events, QWidget* parent)
    : QWidget(parent),
      value_(&value),
      events_(std::move(events)),
      edit_(new SpinLineEdit(this)),
      up_(new QToolButton(this)),
      down_(new QToolButton(this)) {
    // Built empty and given its text once it has this control's font: a line edit built with
    // a text lays it out in the application's default font first, which nothing here shows.
    edit_->setText(QString::fromStdString(value_->text()));
    edit_->setFrame(false);
    // Signs and digits only; the text is still free while typing (no range check, an empty
    // text or a lone sign allowed).
    edit_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QString::fromLatin1(window::kHundredthsPattern)), edit_));
    // The box takes the focus; the control around it is no tab stop of its own.
    setFocusPolicy(Qt::NoFocus);

    for (QToolButton* arrow : {up_, down_}) {
        arrow->setArrowType(arrow == up_ ? Qt::UpArrow : Qt::DownArrow);
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setAutoRepeat(true);
        arrow->setAutoRepeatDelay(window::kRepeatDelayMs);
        arrow->setAutoRepeatInterval(window::kRepeatIntervalMs);
        const int delta = arrow == up_ ? 1 : -1;
        connect(arrow, &QToolButton::pressed, this, [this] {
            if (!edit_->hasFocus()) {
                edit_->setFocus(Qt::MouseFocusReason);
            }
        });
        connect(arrow, &QToolButton::clicked, this, [this, delta] { step(delta); });
    }

    value_->onTextShown = [this](const std::string& text) {
        edit_->setText(QString::fromStdString(text));
    };
    connect(edit_, &QLineEdit::textEdited, this,
            [this](const QString& text) { events_.edit(text.toStdString()); });
    // A screen reader or another assistive tool writes the box's text without typing (it
    // comes as a change, not as an edit): that is the student's edit too, or the box would
    // show a reading other than the one recorded. Typing and the program's own writes have
    // already made the value's text equal to the box's by the time the change arrives; a
    // change that arrives after the box was rewritten again inside the edit is stale.
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        const std::string typed = text.toStdString();
        if (text == edit_->text() && typed != value_->text()) {
            events_.edit(typed);
        }
    });
    connect(edit_, &SpinLineEdit::stepRequested, this, [this](int delta) { step(delta); });
    connect(edit_, &SpinLineEdit::focusLeft, this, [this] { events_.leave(); });
    connect(edit_, &SpinLineEdit::focusChanged, this, [this] { update(); });
}

void CSpinEdit::step(int delta) {
    events_.step(delta);
}

void CSpinEdit::releaseArrows() {
    up_->setDown(false);
    down_->setDown(false);
}

int CSpinEdit::frameWidth() const {
    return style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
}

void CSpinEdit::place() {
    const int frame = frameWidth();
    const QRect inner = rect().adjusted(frame, frame, -frame, -frame);
    const int arrowsLeft = inner.right() + 1 - kArrowWidth;
    edit_->setGeometry(inner.left(), inner.top(), arrowsLeft - inner.left(), inner.height());
    const int upHeight = inner.height() / 2;
    up_->setGeometry(arrowsLeft, inner.top(), kArrowWidth, upHeight);
    down_->setGeometry(arrowsLeft, inner.top() + upHeight, kArrowWidth, inner.height() - upHeight);
}

void CSpinEdit::resizeEvent(QResizeEvent*) {
    place();
}

void CSpinEdit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange) {
        place();
    }
    QWidget::changeEvent(event);
}

void CSpinEdit::paintEvent(QPaintEvent*) {
    // The whole control wears one edit-box frame, with the arrows inside it.
    QStyleOptionFrame option;
    option.initFrom(this);
    option.lineWidth = frameWidth();
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (edit_->hasFocus()) {
        option.state |= QStyle::State_HasFocus;
    }
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
}

}  // namespace ui
