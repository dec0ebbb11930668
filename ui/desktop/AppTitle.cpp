#include "ui/desktop/AppTitle.h"

#include <QCoreApplication>

namespace ui {

QString titleFromProgramPath(const QString& path) {
    QString name = path.mid(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0) {
        name.truncate(dot);
    }
    if (name.isEmpty()) {
        return name;
    }
    return name.left(1) + name.mid(1).toLower();
}

QString applicationTitle() {
    return titleFromProgramPath(QCoreApplication::applicationFilePath());
}

}  // namespace ui
