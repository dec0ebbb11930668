/*
 * Appends each call to boxes in order; with no watched window, watchedVisible is false.
 */
#include "Fakes.h"

#include <QWidget>

void RecordingErrorBox::show(QWidget*, const QString& caption, const QString& text) {
    boxes.push_back({caption, text, watched != nullptr && watched->isVisible()});
}
