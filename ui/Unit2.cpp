/*
 * Builds a fixed 360 by 145 notice of four text lines and an OK button. The click only hides the
 * window, so the same object can be shown again. Positions are absolute pixels, and the caption
 * and frame are adjusted at each show event, when the native window exists.
 */
#include "ui/Unit2.h"

#include "ui/Fonts.h"
#include "ui/desktop/UntitledWindow.h"
#include "ui/widgets/AccessibleRoles.h"

namespace {

QLabel* staticText(QWidget* parent, const char* name, const QString& text, int x, int y,
                   int width) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text keeps QLabel from inspecting the string and treating it as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(ui::sansFont(16));
    label->setGeometry(x, y, width, 24);
    label->setAccessibleName(text);
    return label;
}

}  // namespace

TForm2::TForm2(QWidget* parent)
    // A fixed frame with an (empty) caption and no window menu, hence no caption buttons.
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint) {
    ui::installAccessibleRoles();
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QString());
    setAccessibleName(QStringLiteral("Сообщение"));
    setFont(ui::sansFont(11));
    setAutoFillBackground(true);
    // The automatic background fill uses the Window role, so the button colour is copied into that
    // role.
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setGeometry(202, 126, 360, 145);
    setFixedSize(360, 145);

    // The lines step by 24 pixels, the label height set in staticText: tops at 8, 32, 56 and 80.
    // The last one ends at 104, exactly where the button begins.
    StaticText1 = staticText(this, "StaticText1",
                             QStringLiteral("Результаты измерений занесены в таблицу."), 8, 8, 340);
    StaticText2 =
        staticText(this, "StaticText2", QStringLiteral("Для проведения всех последующих расчетов"),
                   8, 32, 351);
    StaticText3 =
        staticText(this, "StaticText3", QStringLiteral("используйте прилагаемые к работе описание"),
                   8, 56, 351);
    StaticText4 = staticText(this, "StaticText4", QStringLiteral("и форму отчета."), 8, 80, 130);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAccessibleName(QStringLiteral("OK"));
    Button1->setGeometry(104, 104, 137, 33);
    // errorBox_ is dereferenced at the click and not here, so a box given later through
    // setErrorBox is the one used.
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
