/*
 * Builds the main window and carries events from its controls to the instrument and measurement
 * logic. The constructor makes the menu and the title page, while buildWorkPage() makes the work
 * page at once or later. Clicks reach the handlers through ui::guard(), and the handlers pass the
 * logic the form's state together with WorkPageWidgets, through which it reads and writes the
 * controls. A change of the hundredths runs CSpinEdit1Change(), which has the view redrawn through
 * DrawCircle(). Handlers that touch the work page's controls need buildWorkPage() to have run.
 */
#include "ui/Mainmodule.h"

#include <QEvent>

#include "instrument/micrometer.h"
#include "measurement/clock_random.h"
#include "ui/Fonts.h"
#include "ui/Unit2.h"
#include "ui/desktop/LocaleSeparator.h"
#include "ui/desktop/UntitledWindow.h"
#include "ui/widgets/AccessibleRoles.h"
#include "ui/widgets/GroupBox.h"
#include "ui/widgets/PushButton.h"

// The work page's widgets, adapted to the controls that the measurement logic reads and writes.
class TForm1::WorkPageWidgets final : public measurement::WorkPageControls {
  public:
    // Only the reference is stored here, because the adapter is made in the form's initialiser
    // list, before any control exists. The methods below dereference the work page's pointers,
    // which are null until buildWorkPage() has run.
    explicit WorkPageWidgets(TForm1& form) : form_(form) {}

    std::string millimetreText() const override { return form_.Edit1->text().toStdString(); }
    void setMillimetreText(const std::string& text) override {
        form_.Edit1->setText(QString::fromStdString(text));
    }
    std::int32_t hundredths() override { return form_.CSpinEdit1->model().value(); }
    // Setting the value may run the model's onChange, and with it CSpinEdit1Change(), before this
    // call returns.
    void setHundredths(std::int32_t value) override { form_.CSpinEdit1->model().setValue(value); }

    std::string cell(int col, int row) const override {
        return form_.StringGrid1->cellText(col, row).toStdString();
    }
    void setCell(int col, int row, const std::string& text) override {
        form_.StringGrid1->setCellText(col, row, QString::fromStdString(text));
    }
    void setEnabled(Control control, bool enabled) override {
        switch (control) {
            case Control::RecordButton:
                form_.Button1->setEnabled(enabled);
                break;
            case Control::Hundredths:
                form_.CSpinEdit1->setEnabled(enabled);
                break;
            case Control::Millimetres:
                form_.Edit1->setEnabled(enabled);
                break;
        }
    }
    void clampHundredths() override { form_.CSpinEdit1->model().focusLost(); }
    std::string lensRadiusText() const override { return form_.LabeledEdit1->text().toStdString(); }
    void setResultText(const std::string& text) override {
        form_.LabeledEdit2->setText(QString::fromStdString(text));
    }

  private:
    TForm1& form_;
};

namespace {

// Returns the widget with its own type, so that one expression can create it, place it and assign
// it to a typed member. The coordinates are relative to the widget's parent.
template <typename Widget>
Widget* place(Widget* widget, const char* name, const QString& accessibleName, int x, int y,
              int width, int height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setAccessibleName(accessibleName);
    widget->setGeometry(x, y, width, height);
    return widget;
}

void setBackground(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    // A child widget does not fill its background by default, so the palette colour alone would
    // not show.
    widget->setAutoFillBackground(true);
}

QFrame* panel(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(1);
    return frame;
}

QLabel* staticText(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(ui::sansFont(13, true));
    return label;
}

}  // namespace

TForm1::TForm1(QWidget* parent, WorkPage workPage)
    // A dialog-style frame of fixed size with the window menu and its close box alone.
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      workPage_(std::make_unique<WorkPageWidgets>(*this)),
      documents_(std::make_unique<ui::DesktopDocumentOpener>()),
      random_(std::make_unique<measurement::ClockSeededRandom>()) {
    ui::installAccessibleRoles();
    readDecimalSeparator();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Лабораторная работа №26"));
    setAccessibleName(windowTitle());
    setFont(ui::sansFont(11));
    setBackground(this, palette().color(QPalette::Button));
    setGeometry(105, 46, 800, 600);
    setFixedSize(800, 600);

    // buildMenu() has to come before connectMenu(), which connects the labels it creates.
    buildMenu();
    buildTitlePage();
    connectMenu();
    // The activation observer reports changes only. A client that is active already would not
    // trigger it, so the page is built here in that case.
    if (workPage == WorkPage::Now || QAccessible::isActive()) {
        buildWorkPage();
    } else {
        // From here three events can lead to the page: the first paint, an accessibility client or
        // Label2Click(). Whichever comes first builds it, and the others find it built.
        workPageAfterFirstFrame_ = true;
        accessibilityWatch_ = std::make_unique<AccessibilityWatch>(*this);
        QAccessible::installActivationObserver(accessibilityWatch_.get());
    }
}

bool TForm1::event(QEvent* event) {
    // The window and its children are painted and flushed to the screen in one go; the page
    // is built by the next turn of the event loop, after that frame has gone out.
    if (event->type() == QEvent::Paint && workPageAfterFirstFrame_) {
        // Cleared before the call is queued, so that further paints do not queue it again. The
        // call is bound to the form and is dropped if the form is destroyed first.
        workPageAfterFirstFrame_ = false;
        QMetaObject::invokeMethod(
            this, [this] { buildWorkPage(); }, Qt::QueuedConnection);
    }
    return QWidget::event(event);
}

// QAccessible keeps a bare pointer to the observer, so it is withdrawn before accessibilityWatch_
// frees it. The pointer is null when the constructor built the page itself.
TForm1::~TForm1() {
    if (accessibilityWatch_ != nullptr) {
        QAccessible::removeActivationObserver(accessibilityWatch_.get());
    }
}

void TForm1::AccessibilityWatch::accessibilityActiveChanged(bool active) {
    // Deactivation needs nothing, as the page stays once built. The observer remains installed,
    // and a later activation returns early from buildWorkPage().
    if (active) {
        form_.buildWorkPage();
    }
}

void TForm1::buildMenu() {
    Image1 = place(new ui::Picture(QStringLiteral(":/pictures/emblem.jpg"), this), "Image1",
                   QStringLiteral("Эмблема института"), 8, 8, 73, 89);
    // Each row holds the address of the member to fill, so the loop both creates the label and
    // stores it. The visible text doubles as the accessible name.
    const struct {
        ui::MenuLabel** label;
        const char* name;
        QString text;
        int y;
        int width;
    } entries[] = {
        {&Label1, "Label1", QStringLiteral("Методические указания"), 112, 206},
        {&Label2, "Label2", QStringLiteral("Приступить к работе"), 144, 180},
        {&Label3, "Label3", QStringLiteral("Форма отчета"), 176, 124},
        {&Label4, "Label4", QStringLiteral("Выход"), 208, 55},
    };
    for (const auto& entry : entries) {
        *entry.label = place(new ui::MenuLabel(entry.text, this), entry.name, entry.text, 8,
                             entry.y, entry.width, 20);
        (*entry.label)->setFont(ui::sansFont(16, true));
    }
}

void TForm1::buildTitlePage() {
    // The work page takes this same rectangle, so only one of the two group boxes should be shown
    // at a time. It ends at 225 + 568 = 793 across and 8 + 585 = 593 down, inside the 800 by 600
    // window.
    GroupBox1 = place(new ui::GroupBox(this), "GroupBox1", QStringLiteral("Титульная страница"),
                      225, 8, 568, 585);
    setBackground(GroupBox1, Qt::white);
    Image2 = place(new ui::Picture(QStringLiteral(":/pictures/microscope.jpg"), GroupBox1),
                   "Image2", QStringLiteral("Измерительный микроскоп"), 64, 184, 473, 377);
    const struct {
        QLabel** label;
        const char* name;
        QString text;
        int x;
        int y;
        int width;
    } texts[] = {
        {&StaticText1, "StaticText1", QStringLiteral("ВЕЛОРСК"), 248, 32, 79},
        {&StaticText2, "StaticText2", QStringLiteral("Кафедра физики"), 224, 48, 130},
        {&StaticText3, "StaticText3", QStringLiteral("Лабораторная работа №26"), 184, 88, 203},
        {&StaticText4, "StaticText4", QStringLiteral("''Определение длины волны света"), 160, 120,
         260},
        {&StaticText5, "StaticText5", QStringLiteral("при помощи колец Ньютона''"), 184, 136, 216},
    };
    for (const auto& text : texts) {
        *text.label = place(staticText(GroupBox1, text.text), text.name, text.text, text.x, text.y,
                            text.width, 20);
    }
}

void TForm1::buildWorkPage() {
    // GroupBox2 is the first member set below and serves as the mark that the page is built. A
    // second build would replace the pointers and leave the first set of controls in the window.
    if (GroupBox2 != nullptr) {
        return;
    }
    GroupBox2 = place(new ui::GroupBox(this), "GroupBox2", QStringLiteral("Рабочая страница"), 225,
                      8, 568, 585);
    // Qt shows children together with their parent unless they were hidden explicitly. Without
    // this, a page built in the constructor would appear over the title page.
    GroupBox2->hide();

    Panel2 = place(panel(GroupBox2), "Panel2", QStringLiteral("Микрометр"), 8, 16, 355, 193);
    Image4 = place(new ui::Picture(QStringLiteral(":/pictures/main_scale.jpg"), Panel2), "Image4",
                   QStringLiteral("Основная шкала микрометра"), 8, 16, 209, 113);
    Image3 = place(new ui::Picture(QStringLiteral(":/pictures/drum.jpg"), Panel2), "Image3",
                   QStringLiteral("Барабан микрометра"), 234, 16, 113, 153);
    // The text goes in after the font: a line edit lays out its text at once, in the font it
    // has at the time.
    Edit1 =
        place(new ui::LineEdit(Panel2), "Edit1", QStringLiteral("Миллиметры"), 146, 101, 33, 28);
    Edit1->setFont(ui::sansFont(16, true));
    Edit1->setText(QStringLiteral("27"));
    Edit1->setEnabled(false);
    CSpinEdit1 = place(new ui::CSpinEdit(-1, 100, 15, Panel2), "CSpinEdit1",
                       QStringLiteral("Сотые доли миллиметра"), 298, 99, 49, 30);
    // The inner line edit is what the tab order below visits, so it carries the accessible name as
    // well.
    CSpinEdit1->lineEdit()->setAccessibleName(CSpinEdit1->accessibleName());
    CSpinEdit1->setFont(ui::sansFont(16, true));
    CSpinEdit1->setEnabled(false);
    // setErrorBox() can be called before this control exists and then skips it, so the box current
    // at this moment is handed over here.
    CSpinEdit1->setErrorBox(*errorBox_);

    Panel1 =
        place(panel(GroupBox2), "Panel1", QStringLiteral("Окуляр микроскопа"), 8, 216, 360, 360);
    PaintBox1 = place(new ui::PaintBox(Panel1), "PaintBox1",
                      QStringLiteral("Поле зрения микроскопа"), 5, 5, 350, 350);

    StringGrid1 = place(new ui::StringGrid(4, 11, {40, 50, 48, 45}, 15, GroupBox2), "StringGrid1",
                        QStringLiteral("Таблица измерений"), 368, 16, 193, 185);

    LabeledEdit1 = place(new ui::LabeledEdit(QStringLiteral("Радиус (R), мм"), GroupBox2),
                         "LabeledEdit1", QStringLiteral("Радиус линзы"), 376, 224, 177, 21);
    LabeledEdit1->setText(QStringLiteral("176"));
    LabeledEdit2 = place(new ui::LabeledEdit(QStringLiteral("λ"), GroupBox2), "LabeledEdit2",
                         QStringLiteral("Результат"), 376, 272, 177, 21);
    LabeledEdit2->setReadOnly(true);
    // The line carries no units: the wavelength is in nanometres, its error in micrometres.
    const QString resultUnits = QStringLiteral("длина волны, нм ± погрешность, мкм");
    LabeledEdit2->setToolTip(resultUnits);
    LabeledEdit2->setAccessibleDescription(resultUnits);
    // The label's font is set before placeLabel(), since the label's size hint depends on it.
    LabeledEdit2->EditLabel()->setFont(ui::greekFont(16));
    // The page is still hidden at this point, so the labels get their final place when they are
    // first shown.
    for (ui::LabeledEdit* edit : {LabeledEdit1, LabeledEdit2}) {
        edit->EditLabel()->setAccessibleName(edit->EditLabel()->text());
        edit->placeLabel();
    }

    Button1 = place(new ui::PushButton(QStringLiteral("Записать результат"), GroupBox2), "Button1",
                    QStringLiteral("Записать результат"), 376, 416, 177, 73);
    Button1->setEnabled(false);
    Button2 = place(new ui::PushButton(QStringLiteral("Начать работу"), GroupBox2), "Button2",
                    QStringLiteral("Начать работу"), 376, 504, 185, 73);

    // Each call puts its second widget directly after its first, so the pairs form a chain and
    // must stay in this order. The focus goes from Button1 to the table, Button2, the hundredths,
    // Edit1, the radius and the result, passing over disabled controls.
    QWidget::setTabOrder(Button1, StringGrid1);
    QWidget::setTabOrder(StringGrid1, Button2);
    QWidget::setTabOrder(Button2, CSpinEdit1->lineEdit());
    QWidget::setTabOrder(CSpinEdit1->lineEdit(), Edit1);
    QWidget::setTabOrder(Edit1, LabeledEdit1);
    QWidget::setTabOrder(LabeledEdit1, LabeledEdit2);
    // Connected last, so that the initial values set above run no handler while controls are still
    // missing: CSpinEdit1Change() may draw on PaintBox1.
    connectWorkPage();
}

namespace {

// A handler of `form` as Qt calls it, inside the error box's guard.
auto dispatcher(TForm1* form) {
    return [form](void (TForm1::*handler)()) {
        return [form, handler] {
            ui::guard(form->errorBox(), form, [form, handler] { (form->*handler)(); });
        };
    };
}

}  // namespace

void TForm1::connectMenu() {
    const auto dispatch = dispatcher(this);
    connect(Label1, &ui::MenuLabel::clicked, this, dispatch(&TForm1::Label1Click));
    connect(Label2, &ui::MenuLabel::clicked, this, dispatch(&TForm1::Label2Click));
    connect(Label3, &ui::MenuLabel::clicked, this, dispatch(&TForm1::Label3Click));
    connect(Label4, &ui::MenuLabel::clicked, this, dispatch(&TForm1::Label4Click));
}

void TForm1::connectWorkPage() {
    const auto dispatch = dispatcher(this);
    // This button does not use `dispatch`: recordAndNotify() sets its own guard around
    // Button1Click() alone, so that the notice can follow a failed reading.
    connect(Button1, &QPushButton::clicked, this, [this] { recordAndNotify(); });
    connect(Button2, &QPushButton::clicked, this, dispatch(&TForm1::Button2Click));
    // Runs inside whatever changed the hundredths: the spin widget's own guarded events, or a
    // handler here that set the value.
    CSpinEdit1->model().onChange = [this] { CSpinEdit1Change(); };
}

void TForm1::recordAndNotify() {
    // guard() returns normally after a failure, once the error box has been shown, so the check
    // below is reached either way and the notice comes after the box.
    ui::guard(*errorBox_, this, [this] { Button1Click(); });
    // The table is complete after the twentieth reading, also when its evaluation failed.
    if (measurement::tableComplete(recordingCursor) && notice_ != nullptr) {
        notice_->show();
    }
}

void TForm1::Label1Click() {
    documents_->open(QStringLiteral("data/metod.doc"));
}

void TForm1::Label2Click() {
    // Must come first, because the lines below use GroupBox2 and the table. It returns at once
    // when the page exists, so the entry can be clicked again; the headings are then written anew.
    buildWorkPage();
    GroupBox1->hide();
    GroupBox2->show();
    measurement::writeHeadings(*workPage_, recordingCursor);
}

void TForm1::Label3Click() {
    documents_->open(QStringLiteral("data/otchet.doc"));
}

void TForm1::Label4Click() {
    close();
}

void TForm1::Button1Click() {
    // The separator is passed at each reading, so a change of locale takes effect from the next
    // one.
    measurement::recordReading(*workPage_, recordingCursor, decimalSeparator_, evaluation);
}

void TForm1::Button2Click() {
    // The callback gives the logic the same redraw path that a change in the spin control takes.
    measurement::beginMeasurement(*workPage_, recordingCursor, RingShift, *random_,
                                  [this] { CSpinEdit1Change(); });
}

void TForm1::CSpinEdit1Change() {
    // The logic calls back with the coordinates to draw at, and DrawCircle() adds RingShift to
    // them as a further argument.
    instrument::hundredthsChanged(*workPage_, Position, [this](int x, int y) { DrawCircle(x, y); });
}

void TForm1::DrawCircle(int x, int y) {
    instrument::DrawCircle(PaintBox1->canvas(), x, y, RingShift);
    // Reported after the drawing, so that the paint box learns of a finished picture.
    PaintBox1->pictureChanged();
}

void TForm1::DrawCircleR(int x, int y, int r, int n) {
    instrument::DrawCircleR(PaintBox1->canvas(), x, y, r, n);
    PaintBox1->pictureChanged();
}

void TForm1::readDecimalSeparator() {
    decimalSeparator_ = ui::separatorFor(*this);
}

void TForm1::setDocumentOpener(std::unique_ptr<ui::DocumentOpener> opener) {
    // The previous opener is freed here. The new one must not be null, since the menu handlers
    // call it without a check.
    documents_ = std::move(opener);
}

void TForm1::setRandomSource(std::unique_ptr<measurement::RandomSource> random) {
    // The same holds for the generator: Button2Click() dereferences it without a check.
    random_ = std::move(random);
}

// The form keeps only a pointer and does not delete the window through it; null turns the notice
// off. The window gets the current error box here, so setErrorBox() may be called before or after.
void TForm1::setNoticeWindow(TForm2* notice) {
    notice_ = notice;
    if (notice_ != nullptr) {
        notice_->setErrorBox(*errorBox_);
    }
}

void TForm1::setErrorBox(ui::ErrorBox& box) {
    // Only the address is kept. The spin control and the notice hold their own setting and must be
    // told too; a spin control not yet built receives the box in buildWorkPage().
    errorBox_ = &box;
    if (CSpinEdit1 != nullptr) {
        CSpinEdit1->setErrorBox(box);
    }
    if (notice_ != nullptr) {
        notice_->setErrorBox(box);
    }
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        // Texts already in the controls are left as they are; only the separator for later
        // readings changes.
        readDecimalSeparator();
    }
    QWidget::changeEvent(event);
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Applied on every show, after the base class has handled the event.
    ui::setFrameHints(this, ui::CaptionButtons::CloseBox);
}
