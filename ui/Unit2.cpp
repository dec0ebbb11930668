#include "ui/Unit2.h"

#include "forms/Unit2.h"
#include "ui/FormLayout.h"
#include "ui/desktop/UntitledWindow.h"
#include "ui/widgets/AccessibleRoles.h"

namespace layout = forms::Form2;

TForm2::TForm2(QWidget* parent)
    // A fixed frame with an (empty) caption and no window menu, hence no caption buttons.
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint) {
    ui::installAccessibleRoles();
    ui::setUpWindow(this, layout::kWindow);
    StaticText1 = ui::staticText(layout::StaticText1, this);
    StaticText2 = ui::staticText(layout::StaticText2, this);
    StaticText3 = ui::staticText(layout::StaticText3, this);
    StaticText4 = ui::staticText(layout::StaticText4, this);
    Button1 = ui::plainPushButton(layout::Button1, this);
    connect(Button1, &QPushButton::clicked, this,
            [this] { ui::guard(*errorBox_, this, [this] { Button1Click(); }); });
}

void TForm2::Button1Click() {
    hide();
}

void TForm2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The caption stays empty; the toolkit alone would show the program's name there.
    ui::clearWindowManagerTitle(this);
    ui::setFrameHints(this, ui::CaptionButtons::None);
}
