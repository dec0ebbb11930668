#include "ui/widgets/LabeledEdit.h"

#include <QEvent>

namespace ui {

LabeledEdit::LabeledEdit(const QString& caption, QWidget* parent)
    : LineEdit(parent), label_(new QLabel(caption, parent)) {
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setBuddy(this);
    label_->installEventFilter(this);
}

void LabeledEdit::placeLabel() {
    // The label's size comes from its font's metrics, which load the typeface: a label not
    // on screen is placed when it is shown.
    if (!label_->isVisible()) {
        return;
    }
    const QSize size = label_->sizeHint();
    label_->setGeometry(x(), y() - 3 - size.height(), size.width(), size.height());
}

bool LabeledEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == label_ && event->type() == QEvent::Show) {
        placeLabel();
    }
    return QLineEdit::eventFilter(watched, event);
}

void LabeledEdit::moveEvent(QMoveEvent* event) {
    QLineEdit::moveEvent(event);
    placeLabel();
}

void LabeledEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    placeLabel();
}

}  // namespace ui
