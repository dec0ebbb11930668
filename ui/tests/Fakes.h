#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "ui/ErrorBox.h"
#include "ui/desktop/DocumentOpener.h"

class QWidget;

// Records the error boxes instead of showing them, and whether a watched window was visible
// at that moment. Given to the windows and controls under test with their `setErrorBox`.
class RecordingErrorBox final : public ui::ErrorBox {
  public:
    struct Box {
        QString caption;
        QString text;
        bool watchedVisible;
    };
    void show(QWidget*, const QString& caption, const QString& text) override;

    std::vector<Box> boxes;
    QWidget* watched = nullptr;
};

class RecordingOpener final : public ui::DocumentOpener {
  public:
    explicit RecordingOpener(QStringList& opened) : opened_(opened) {}
    void open(const QString& relativePath) override { opened_ << relativePath; }

  private:
    QStringList& opened_;
};
