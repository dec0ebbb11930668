/*
 * Gets the title by passing the program's path as UTF-8 to the runtime function and converting its
 * answer back.
 */
#include "ui/desktop/AppTitle.h"

#include <QCoreApplication>

#include "runtime/shown_texts.h"

namespace ui {

QString titleFromProgramPath(const QString& path) {
    return QString::fromStdString(runtime::titleFromProgramPath(path.toStdString()));
}

QString applicationTitle() {
    return titleFromProgramPath(QCoreApplication::applicationFilePath());
}

}  // namespace ui
