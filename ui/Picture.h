#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace ui {

// A picture drawn at its own size from the top-left corner of the control, clipped to it.
class Picture : public QWidget {
    Q_OBJECT
  public:
    // `resource` is a JPEG compiled into the program; a missing one leaves the control empty.
    // It is decoded when first needed: on the control's first paint, or by image().
    Picture(const QString& resource, QWidget* parent);
    const QImage& image() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString resource_;
    mutable QImage image_;
    mutable bool decoded_ = false;
};

}  // namespace ui
