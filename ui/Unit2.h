#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "ui/ErrorBox.h"

// The notice window: tells the student that the results are in the table and where to go on.
// Created hidden at start-up, owned by the main window (its parent); shown when the twentieth
// reading has completed the table; "OK" hides it.
class TForm2 : public QWidget {
    Q_OBJECT
  public:
    explicit TForm2(QWidget* parent = nullptr);

    QLabel* StaticText1;
    QLabel* StaticText2;
    QLabel* StaticText3;
    QLabel* StaticText4;
    QPushButton* Button1;

    void Button1Click();

    // Where a failure of its events is shown: the modal message box, or what the main window
    // that owns it hands on. The caller keeps `box` alive.
    void setErrorBox(ui::ErrorBox& box) { errorBox_ = &box; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    ui::MessageErrorBox messageBox_;
    ui::ErrorBox* errorBox_ = &messageBox_;
};
