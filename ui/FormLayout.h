#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <span>

#include "forms/form.h"
#include "ui/widgets/CSpinEdit.h"
#include "ui/widgets/LabeledEdit.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/MenuLabel.h"
#include "ui/widgets/PaintBox.h"
#include "ui/widgets/Picture.h"
#include "ui/widgets/StringGrid.h"

// The windows' widgets, made from their stored layouts (forms/*.json, as forms/Mainmodule.h
// and forms/Unit2.h): each function makes the control of its kind with its name, place, font,
// texts, accessible name and start state, as a child of `parent`.
namespace ui {

// The language the windows show: Russian, unless start-up chose another before making them.
forms::Language language();
void setLanguage(forms::Language language);

// A text of the layout in the language the windows show.
QString text(const forms::Text& text);
QFont font(const forms::Font& font);

// The window's own: its name, caption, accessible name, font, background and client area
// (fixed in size).
void setUpWindow(QWidget* window, const forms::Window& layout);

Picture* picture(const forms::Control& layout, QWidget* parent);
MenuLabel* menuLabel(const forms::Control& layout, QWidget* parent);
QGroupBox* groupBox(const forms::Control& layout, QWidget* parent);
QLabel* staticText(const forms::Control& layout, QWidget* parent);
QFrame* panel(const forms::Control& layout, QWidget* parent);
PaintBox* paintBox(const forms::Control& layout, QWidget* parent);
StringGrid* stringGrid(const forms::Control& layout, QWidget* parent);
// A button that Return and Enter press while it has the focus (ui::PushButton).
QPushButton* pushButton(const forms::Control& layout, QWidget* parent);
// The toolkit's own button, which only Space presses.
QPushButton* plainPushButton(const forms::Control& layout, QWidget* parent);
// A view of `value`, which its owner keeps, handing the student's events to `events`.
CSpinEdit* spinEdit(const forms::Control& layout, runtime::SpinValue& value,
                    CSpinEdit::Events events, QWidget* parent);
LineEdit* lineEdit(const forms::Control& layout, QWidget* parent);
LabeledEdit* labeledEdit(const forms::Control& layout, QWidget* parent);

// Chains the tab order of `root`'s descendants as the layout's `order` lists them, skipping
// the controls that take no focus; a spin edit takes it in its edit box.
void setTabOrder(QWidget* root, std::span<const forms::Control* const> order);

}  // namespace ui
