#include "ui/Mainmodule.h"

#include <QEvent>

#include "measurement/clock_random.h"
#include "ui/Fonts.h"
#include "ui/Unit2.h"
#include "ui/desktop/AppTitle.h"
#include "ui/desktop/LocaleSeparator.h"
#include "ui/desktop/UntitledWindow.h"
#include "ui/practice/PracticePage.h"
#include "ui/widgets/AccessibleRoles.h"
#include "ui/widgets/GroupBox.h"
#include "ui/widgets/PushButton.h"

// What the window model tells the window: each change is shown in its widget.
class TForm1::View final : public window::FrontEnd {
  public:
    explicit View(TForm1& form) : form_(form) {}

    void changed(window::Control control) override {
        const window::MainWindow& model = form_.model_;
        if (control == window::Control::Page) {
            if (model.shown() == window::Shown::WorkPage) {
                form_.buildWorkPage();
                form_.GroupBox1->hide();
                form_.GroupBox2->show();
            }
            return;
        }
        if (form_.GroupBox2 == nullptr) {
            return;  // the work page takes the model's values when it is built
        }
        switch (control) {
            case window::Control::Page:
                break;
            case window::Control::Millimetres:
                form_.Edit1->setText(QString::fromStdString(model.millimetres()));
                break;
            case window::Control::MillimetresEnabled:
                form_.Edit1->setEnabled(model.millimetresEnabled());
                break;
            case window::Control::HundredthsEnabled:
                form_.CSpinEdit1->setEnabled(model.hundredthsEnabled());
                break;
            case window::Control::RecordEnabled:
                form_.Button1->setEnabled(model.recordEnabled());
                break;
            case window::Control::Result:
                form_.LabeledEdit2->setText(QString::fromStdString(model.result()));
                break;
        }
    }
    void cellChanged(int col, int row) override {
        form_.StringGrid1->setCellText(col, row,
                                       QString::fromStdString(form_.model_.cell(col, row)));
    }
    runtime::Canvas& viewCanvas() override { return form_.PaintBox1->canvas(); }
    void viewDrawn() override { form_.PaintBox1->pictureChanged(); }
    void openDocument(const std::string& path) override {
        form_.documents_->open(QString::fromStdString(path));
    }
    void close() override { form_.close(); }
    void showNotice() override {
        if (form_.notice_ != nullptr) {
            form_.notice_->show();
        }
    }
    void showErrorBox(const std::string& text) override {
        // A held arrow would go on stepping while the modal box is open.
        if (form_.CSpinEdit1 != nullptr) {
            form_.CSpinEdit1->releaseArrows();
        }
        form_.errorBox_->show(&form_, ui::applicationTitle(), QString::fromStdString(text));
    }

  private:
    TForm1& form_;
};

namespace {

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
      view_(std::make_unique<View>(*this)),
      model_(*view_, std::make_unique<measurement::ClockSeededRandom>(), ".doc"),
      documents_(std::make_unique<ui::DesktopDocumentOpener>()) {
    ui::installAccessibleRoles();
    readDecimalSeparator();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Лабораторная работа №26"));
    setAccessibleName(windowTitle());
    setFont(ui::sansFont(11));
    setBackground(this, palette().color(QPalette::Button));
    setGeometry(105, 46, 800, 600);
    setFixedSize(800, 600);

    buildMenu();
    buildTitlePage();
    connectMenu();
    if (workPage == WorkPage::Now || QAccessible::isActive()) {
        buildWorkPage();
    } else {
        workPageAfterFirstFrame_ = true;
        accessibilityWatch_ = std::make_unique<AccessibilityWatch>(*this);
        QAccessible::installActivationObserver(accessibilityWatch_.get());
    }
}

bool TForm1::event(QEvent* event) {
    // The window and its children are painted and flushed to the screen in one go; the page
    // is built by the next turn of the event loop, after that frame has gone out.
    if (event->type() == QEvent::Paint && workPageAfterFirstFrame_) {
        workPageAfterFirstFrame_ = false;
        QMetaObject::invokeMethod(
            this, [this] { buildWorkPage(); }, Qt::QueuedConnection);
    }
    return QWidget::event(event);
}

TForm1::~TForm1() {
    if (accessibilityWatch_ != nullptr) {
        QAccessible::removeActivationObserver(accessibilityWatch_.get());
    }
    practicePage_.reset();
    // The work page's widgets go while the model they forward their events to is still there.
    delete GroupBox2;
}

void TForm1::AccessibilityWatch::accessibilityActiveChanged(bool active) {
    if (active) {
        form_.buildWorkPage();
    }
}

void TForm1::buildMenu() {
    Image1 = place(new ui::Picture(QStringLiteral(":/pictures/emblem.jpg"), this), "Image1",
                   QStringLiteral("Эмблема института"), 8, 8, 73, 89);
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
    if (GroupBox2 != nullptr) {
        return;
    }
    GroupBox2 = place(new ui::GroupBox(this), "GroupBox2", QStringLiteral("Рабочая страница"), 225,
                      8, 568, 585);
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
    Edit1->setText(QString::fromStdString(model_.millimetres()));
    Edit1->setEnabled(model_.millimetresEnabled());
    CSpinEdit1 =
        place(new ui::CSpinEdit(model_.hundredths(),
                                {[this](int delta) { model_.hundredthsStepped(delta); },
                                 [this](const std::string& text) { model_.hundredthsEdited(text); },
                                 [this] { model_.hundredthsLeft(); }},
                                Panel2),
              "CSpinEdit1", QStringLiteral("Сотые доли миллиметра"), 298, 99, 49, 30);
    CSpinEdit1->lineEdit()->setAccessibleName(CSpinEdit1->accessibleName());
    CSpinEdit1->setFont(ui::sansFont(16, true));
    CSpinEdit1->setEnabled(model_.hundredthsEnabled());

    Panel1 =
        place(panel(GroupBox2), "Panel1", QStringLiteral("Окуляр микроскопа"), 8, 216, 360, 360);
    PaintBox1 = place(new ui::PaintBox(Panel1), "PaintBox1",
                      QStringLiteral("Поле зрения микроскопа"), 5, 5, 350, 350);

    StringGrid1 = place(new ui::StringGrid(4, 11, {40, 50, 48, 45}, 15, GroupBox2), "StringGrid1",
                        QStringLiteral("Таблица измерений"), 368, 16, 193, 185);

    LabeledEdit1 = place(new ui::LabeledEdit(QStringLiteral("Радиус (R), мм"), GroupBox2),
                         "LabeledEdit1", QStringLiteral("Радиус линзы"), 376, 224, 177, 21);
    LabeledEdit1->setText(QString::fromStdString(model_.lensRadius()));
    LabeledEdit2 = place(new ui::LabeledEdit(QStringLiteral("λ"), GroupBox2), "LabeledEdit2",
                         QStringLiteral("Результат"), 376, 272, 177, 21);
    LabeledEdit2->setReadOnly(true);
    // The line carries no units: the wavelength is in nanometres, its error in micrometres.
    const QString resultUnits = QStringLiteral("длина волны, нм ± погрешность, мкм");
    LabeledEdit2->setToolTip(resultUnits);
    LabeledEdit2->setAccessibleDescription(resultUnits);
    LabeledEdit2->EditLabel()->setFont(ui::greekFont(16));
    for (ui::LabeledEdit* edit : {LabeledEdit1, LabeledEdit2}) {
        edit->EditLabel()->setAccessibleName(edit->EditLabel()->text());
        edit->placeLabel();
    }

    Button1 = place(new ui::PushButton(QStringLiteral("Записать результат"), GroupBox2), "Button1",
                    QStringLiteral("Записать результат"), 376, 416, 177, 73);
    Button1->setEnabled(model_.recordEnabled());
    Button2 = place(new ui::PushButton(QStringLiteral("Начать работу"), GroupBox2), "Button2",
                    QStringLiteral("Начать работу"), 376, 504, 185, 73);

    QWidget::setTabOrder(Button1, StringGrid1);
    QWidget::setTabOrder(StringGrid1, Button2);
    QWidget::setTabOrder(Button2, CSpinEdit1->lineEdit());
    QWidget::setTabOrder(CSpinEdit1->lineEdit(), Edit1);
    QWidget::setTabOrder(Edit1, LabeledEdit1);
    QWidget::setTabOrder(LabeledEdit1, LabeledEdit2);
    connectWorkPage();
}

void TForm1::startPractice() {
    if (practicePage_ != nullptr) {
        return;
    }
    buildWorkPage();
    practicePage_ = std::make_unique<ui::PracticePage>(
        *this, *GroupBox2, *StringGrid1, model_,
        ui::PracticePage::Services{errorBox_,
                                   [this](const QString& path) { documents_->open(path); }});
    QWidget::setTabOrder(LabeledEdit2, practicePage_->variantCode);
    setWindowTitle(QStringLiteral("Лабораторная работа №26 — тренировка"));
    setAccessibleName(windowTitle());
}

void TForm1::connectMenu() {
    int entry = 0;
    for (ui::MenuLabel* label : {Label1, Label2, Label3, Label4}) {
        connect(label, &ui::MenuLabel::clicked, this,
                [this, entry = ++entry] { model_.menuClicked(entry); });
    }
}

void TForm1::connectWorkPage() {
    connect(Button1, &QPushButton::clicked, this, [this] { model_.recordClicked(); });
    connect(Button2, &QPushButton::clicked, this, [this] { model_.beginClicked(); });
    // The student's typing, and an assistive tool's writes: the program's own writes have
    // made the widget's text the model's already.
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.toStdString() != model_.millimetres()) {
            model_.millimetresEdited(text.toStdString());
        }
    });
    connect(LabeledEdit1, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.toStdString() != model_.lensRadius()) {
            model_.lensRadiusEdited(text.toStdString());
        }
    });
}

void TForm1::Label1Click() {
    model_.Label1Click();
}

void TForm1::Label2Click() {
    model_.Label2Click();
}

void TForm1::Label3Click() {
    model_.Label3Click();
}

void TForm1::Label4Click() {
    model_.Label4Click();
}

void TForm1::Button1Click() {
    model_.Button1Click();
}

void TForm1::Button2Click() {
    model_.Button2Click();
}

void TForm1::CSpinEdit1Change() {
    model_.CSpinEdit1Change();
}

void TForm1::DrawCircle(int x, int y) {
    model_.DrawCircle(x, y);
}

void TForm1::DrawCircleR(int x, int y, int r, int n) {
    model_.DrawCircleR(x, y, r, n);
}

void TForm1::readDecimalSeparator() {
    model_.setDecimalSeparator(ui::separatorFor(*this));
}

void TForm1::setDocumentOpener(std::unique_ptr<ui::DocumentOpener> opener) {
    documents_ = std::move(opener);
}

void TForm1::setRandomSource(std::unique_ptr<measurement::RandomSource> random) {
    model_.setRandomSource(std::move(random));
}

void TForm1::setNoticeWindow(TForm2* notice) {
    notice_ = notice;
    if (notice_ != nullptr) {
        notice_->setErrorBox(*errorBox_);
    }
}

void TForm1::setErrorBox(ui::ErrorBox& box) {
    errorBox_ = &box;
    if (notice_ != nullptr) {
        notice_->setErrorBox(box);
    }
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        readDecimalSeparator();
    }
    QWidget::changeEvent(event);
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ui::setFrameHints(this, ui::CaptionButtons::CloseBox);
}
