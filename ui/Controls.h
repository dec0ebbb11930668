#pragma once

#include <QImage>
#include <QLabel>
#include <QWidget>

#include "ui/LineEdit.h"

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

// A menu entry of the main window: a label worked by the mouse alone. It takes no focus and
// reports a click when the left button is released over it after being pressed on it.
class MenuLabel : public QLabel {
    Q_OBJECT
  public:
    MenuLabel(const QString& text, QWidget* parent);

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
};

// A one-line edit with its caption label kept 3 pixels above it, in the same parent.
class LabeledEdit : public LineEdit {
    Q_OBJECT
  public:
    LabeledEdit(const QString& caption, QWidget* parent);
    QLabel* EditLabel() const { return label_; }
    // Moves the label after a change of its font or text; a label not on screen is moved
    // when it is shown.
    void placeLabel();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QLabel* label_;
};

}  // namespace ui
