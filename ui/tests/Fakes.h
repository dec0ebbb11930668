#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "measurement/protocol.h"
#include "ui/DocumentOpener.h"
#include "ui/ErrorBox.h"

class QWidget;

// Records the error boxes instead of showing them, and whether a watched window was visible
// at that moment.
class RecordingErrorBox final : public ui::ErrorBox {
  public:
    struct Box {
        QString caption;
        QString text;
        bool watchedVisible;
    };
    RecordingErrorBox() { ui::setErrorBox(this); }
    ~RecordingErrorBox() override { ui::setErrorBox(nullptr); }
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

// A repeatable sequence instead of the clock-seeded generator.
class FixedRandom final : public measurement::RandomSource {
  public:
    explicit FixedRandom(std::vector<std::int32_t> values) : values_(std::move(values)) {}
    void seedFromClock() override { next_ = 0; }
    std::int32_t next() override { return values_[next_++ % values_.size()]; }

  private:
    std::vector<std::int32_t> values_;
    std::size_t next_ = 0;
};
