#include "ui/Mainmodule.h"

#include <QEvent>

#include "forms/Mainmodule.h"
#include "instrument/micrometer.h"
#include "measurement/clock_random.h"
#include "ui/FormLayout.h"
#include "ui/Unit2.h"
#include "ui/desktop/LocaleSeparator.h"
#include "ui/desktop/UntitledWindow.h"
#include "ui/widgets/AccessibleRoles.h"

// The work page's widgets, adapted to the controls that the measurement logic reads and writes.
class TForm1::WorkPageWidgets final : public measurement::WorkPageControls {
  public:
    explicit WorkPageWidgets(TForm1& form) : form_(form) {}

    std::string millimetreText() const override { return form_.Edit1->text().toStdString(); }
    void setMillimetreText(const std::string& text) override {
        form_.Edit1->setText(QString::fromStdString(text));
    }
    std::int32_t hundredths() override { return form_.CSpinEdit1->model().value(); }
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

namespace layout = forms::Form1;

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
    ui::setUpWindow(this, layout::kWindow);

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
}

void TForm1::AccessibilityWatch::accessibilityActiveChanged(bool active) {
    if (active) {
        form_.buildWorkPage();
    }
}

void TForm1::buildMenu() {
    Image1 = ui::picture(layout::Image1, this);
    Label1 = ui::menuLabel(layout::Label1, this);
    Label2 = ui::menuLabel(layout::Label2, this);
    Label3 = ui::menuLabel(layout::Label3, this);
    Label4 = ui::menuLabel(layout::Label4, this);
}

void TForm1::buildTitlePage() {
    GroupBox1 = ui::groupBox(layout::GroupBox1, this);
    Image2 = ui::picture(layout::Image2, GroupBox1);
    StaticText1 = ui::staticText(layout::StaticText1, GroupBox1);
    StaticText2 = ui::staticText(layout::StaticText2, GroupBox1);
    StaticText3 = ui::staticText(layout::StaticText3, GroupBox1);
    StaticText4 = ui::staticText(layout::StaticText4, GroupBox1);
    StaticText5 = ui::staticText(layout::StaticText5, GroupBox1);
}

void TForm1::buildWorkPage() {
    if (GroupBox2 != nullptr) {
        return;
    }
    GroupBox2 = ui::groupBox(layout::GroupBox2, this);
    Panel2 = ui::panel(layout::Panel2, GroupBox2);
    Image4 = ui::picture(layout::Image4, Panel2);
    Image3 = ui::picture(layout::Image3, Panel2);
    Edit1 = ui::lineEdit(layout::Edit1, Panel2);
    CSpinEdit1 = ui::spinEdit(layout::CSpinEdit1, Panel2);
    CSpinEdit1->setErrorBox(*errorBox_);
    Panel1 = ui::panel(layout::Panel1, GroupBox2);
    PaintBox1 = ui::paintBox(layout::PaintBox1, Panel1);
    StringGrid1 = ui::stringGrid(layout::StringGrid1, GroupBox2);
    LabeledEdit1 = ui::labeledEdit(layout::LabeledEdit1, GroupBox2);
    LabeledEdit2 = ui::labeledEdit(layout::LabeledEdit2, GroupBox2);
    Button1 = ui::pushButton(layout::Button1, GroupBox2);
    Button2 = ui::pushButton(layout::Button2, GroupBox2);
    ui::setTabOrder(GroupBox2, layout::kTabOrder);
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
    connect(Button1, &QPushButton::clicked, this, [this] { recordAndNotify(); });
    connect(Button2, &QPushButton::clicked, this, dispatch(&TForm1::Button2Click));
    // Runs inside whatever changed the hundredths: the spin widget's own guarded events, or a
    // handler here that set the value.
    CSpinEdit1->model().onChange = [this] { CSpinEdit1Change(); };
}

void TForm1::recordAndNotify() {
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
    measurement::recordReading(*workPage_, recordingCursor, decimalSeparator_, evaluation);
}

void TForm1::Button2Click() {
    measurement::beginMeasurement(*workPage_, recordingCursor, RingShift, *random_,
                                  [this] { CSpinEdit1Change(); });
}

void TForm1::CSpinEdit1Change() {
    instrument::hundredthsChanged(*workPage_, Position, [this](int x, int y) { DrawCircle(x, y); });
}

void TForm1::DrawCircle(int x, int y) {
    instrument::DrawCircle(PaintBox1->canvas(), x, y, RingShift);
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
    documents_ = std::move(opener);
}

void TForm1::setRandomSource(std::unique_ptr<measurement::RandomSource> random) {
    random_ = std::move(random);
}

void TForm1::setNoticeWindow(TForm2* notice) {
    notice_ = notice;
    if (notice_ != nullptr) {
        notice_->setErrorBox(*errorBox_);
    }
}

void TForm1::setErrorBox(ui::ErrorBox& box) {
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
        readDecimalSeparator();
    }
    QWidget::changeEvent(event);
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ui::setFrameHints(this, ui::CaptionButtons::CloseBox);
}
