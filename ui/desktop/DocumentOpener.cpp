/*
 * Resolves the path against the current directory at each call and passes only an existing file to
 * the desktop.
 */
#include "ui/desktop/DocumentOpener.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace ui {

void DesktopDocumentOpener::open(const QString& relativePath) {
    const QString path = QDir::current().absoluteFilePath(relativePath);
    if (QFileInfo::exists(path)) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
}

}  // namespace ui
