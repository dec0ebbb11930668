#pragma once

#include <QString>

namespace ui {

// Opens a companion document with the desktop's handler. The path is relative to the current
// directory, as the menu gives it ("data/metod.doc").
class DocumentOpener {
  public:
    virtual ~DocumentOpener() = default;
    virtual void open(const QString& relativePath) = 0;
};

// Asks the desktop to open the file when it exists; says nothing when the file or a handler
// for it is missing.
class DesktopDocumentOpener final : public DocumentOpener {
  public:
    void open(const QString& relativePath) override;
};

}  // namespace ui
