/*
 * Connects the main window's widgets to a window model that holds the exercise's state. A click or
 * an edit goes from a widget to model_, and what the model changes comes back through View, which
 * copies the model's current value into the matching widget. The menu and title page are made in
 * the constructor, while the work page may come later, and a non-null GroupBox2 marks it as built.
 * Code that touches a work-page widget therefore depends on buildWorkPage having run. The
 * destructor takes things down in a fixed order, because the widgets' callbacks use the model.
 */
#include "ui/Mainmodule.h"

#include <QAbstractButton>
#include <QEvent>

#include "forms/Mainmodule.h"
#include "measurement/clock_random.h"
#include "ui/FormLayout.h"
#include "ui/Unit2.h"
#include "ui/desktop/AppTitle.h"
#include "ui/desktop/LocaleSeparator.h"
#include "ui/desktop/UntitledWindow.h"
#include "ui/practice/PracticePage.h"
#include "ui/widgets/AccessibleRoles.h"

// What the window model tells the window: each change is shown in its widget.
class TForm1::View final : public window::FrontEnd {
  public:
    // The view is made before model_, whose constructor takes it, so this may do no more than keep
    // the reference: form_.model_ does not exist yet.
    explicit View(TForm1& form) : form_(form) {}

    // The model passes no value, just which control changed; the new value is read back from the
    // model here.
    void changed(window::Control control) override {
        const window::MainWindow& model = form_.model_;
        if (control == window::Control::Page) {
            if (model.shown() == window::Shown::WorkPage) {
                // The switch to the work page can come before the deferred build has run, so the
                // page is built here on demand; if it exists already, the call returns at once.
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
                // When this changes the text, textChanged fires, and the handler in
                // connectWorkPage finds it equal to the model's and stops, so the write does not
                // come back as an edit.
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
    // This and the two canvas functions below use work-page widgets directly, so the page must be
    // built before the model calls them.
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

namespace layout = forms::Form1;

TForm1::TForm1(QWidget* parent, WorkPage workPage)
    // A dialog-style frame of fixed size with the window menu and its close box alone.
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      view_(std::make_unique<View>(*this)),
      model_(*view_, std::make_unique<measurement::ClockSeededRandom>(), ".doc"),
      documents_(std::make_unique<ui::DesktopDocumentOpener>()) {
    ui::installAccessibleRoles();
    // Done before any control is made, so that number texts taken from the model later follow the
    // window's locale.
    readDecimalSeparator();
    model_.setLanguage(ui::language());
    ui::setUpWindow(this, layout::kWindow);

    buildMenu();
    buildTitlePage();
    // The work page does not exist yet, so its controls are not found and are passed over;
    // buildWorkPage connects them later, searching under GroupBox2 alone. No control is connected
    // twice.
    connectClicks(this);
    // An accessibility client that is already active needs the whole page now, as the observer
    // below hears just of later changes.
    if (workPage == WorkPage::Now || QAccessible::isActive()) {
        buildWorkPage();
    } else {
        workPageAfterFirstFrame_ = true;
        accessibilityWatch_ = std::make_unique<AccessibilityWatch>(*this);
        // Qt keeps a plain pointer to the observer and does not own it, so the destructor must
        // remove it before it is freed.
        QAccessible::installActivationObserver(accessibilityWatch_.get());
    }
}

bool TForm1::event(QEvent* event) {
    // The window and its children are painted and flushed to the screen in one go; the page
    // is built by the next turn of the event loop, after that frame has gone out.
    if (event->type() == QEvent::Paint && workPageAfterFirstFrame_) {
        // Cleared before the call is queued, so that later paints do not queue another build.
        workPageAfterFirstFrame_ = false;
        // With `this` as the context object, Qt drops the queued call if the window is destroyed
        // first. If something else has built the page meanwhile, the call does nothing.
        QMetaObject::invokeMethod(
            this, [this] { buildWorkPage(); }, Qt::QueuedConnection);
    }
    return QWidget::event(event);
}

TForm1::~TForm1() {
    // Null when the page was built in the constructor, as no observer was installed then.
    if (accessibilityWatch_ != nullptr) {
        QAccessible::removeActivationObserver(accessibilityWatch_.get());
    }
    // Practice mode ends before its controls go, so that no event while the window is taken
    // apart reaches them.
    model_.stopPractice();
    // The practice page was given references to GroupBox2 and StringGrid1, so it goes before them.
    // Left to QWidget's destructor, GroupBox2 would be deleted after the members, model_ included.
    practicePage_.reset();
    // The work page's widgets go while the model they forward their events to is still there.
    delete GroupBox2;
}

void TForm1::AccessibilityWatch::accessibilityActiveChanged(bool active) {
    // Deactivation is ignored: once built, the page stays.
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

// The controls as the layout makes them, showing the model's values.
void TForm1::buildWorkPage() {
    // Several paths lead here (the constructor, the queued call, the accessibility observer, a
    // page change, practice mode); the first builds and the rest return.
    if (GroupBox2 != nullptr) {
        return;
    }
    GroupBox2 = ui::groupBox(layout::GroupBox2, this);
    Panel2 = ui::panel(layout::Panel2, GroupBox2);
    Image4 = ui::picture(layout::Image4, Panel2);
    Image3 = ui::picture(layout::Image3, Panel2);
    Edit1 = ui::lineEdit(layout::Edit1, Panel2);
    // Start values are written before connectWorkPage runs at the end, so these writes reach no
    // edit handler.
    Edit1->setText(QString::fromStdString(model_.millimetres()));
    Edit1->setEnabled(model_.millimetresEnabled());
    // The spin edit works on the model's own value object; the three callbacks report, in order, a
    // step, typed text and leaving the control.
    CSpinEdit1 = ui::spinEdit(layout::CSpinEdit1, model_.hundredths(),
                              {[this](int delta) { model_.hundredthsStepped(delta); },
                               [this](const std::string& text) { model_.hundredthsEdited(text); },
                               [this] { model_.hundredthsLeft(); }},
                              Panel2);
    CSpinEdit1->setEnabled(model_.hundredthsEnabled());
    Panel1 = ui::panel(layout::Panel1, GroupBox2);
    PaintBox1 = ui::paintBox(layout::PaintBox1, Panel1);
    StringGrid1 = ui::stringGrid(layout::StringGrid1, GroupBox2);
    LabeledEdit1 = ui::labeledEdit(layout::LabeledEdit1, GroupBox2);
    LabeledEdit1->setText(QString::fromStdString(model_.lensRadius()));
    LabeledEdit2 = ui::labeledEdit(layout::LabeledEdit2, GroupBox2);
    Button1 = ui::pushButton(layout::Button1, GroupBox2);
    Button1->setEnabled(model_.recordEnabled());
    Button2 = ui::pushButton(layout::Button2, GroupBox2);
    // Needs every control of the page to exist, so it follows the last of them.
    ui::setTabOrder(GroupBox2, layout::kTabOrder);
    connectWorkPage();
}

void TForm1::startPractice() {
    if (practicePage_ != nullptr) {
        return;
    }
    // Must come first: GroupBox2 and StringGrid1 are dereferenced just below and are null until
    // the page is built.
    buildWorkPage();
    // The opener is reached through a lambda that reads documents_ at each call, so one set later
    // by setDocumentOpener is used too.
    practicePage_ = std::make_unique<ui::PracticePage>(
        *this, *GroupBox2, *StringGrid1, model_,
        ui::PracticePage::Services{errorBox_,
                                   [this](const QString& path) { documents_->open(path); }});
    setWindowTitle(ui::text(layout::texts::practiceCaption));
    setAccessibleName(windowTitle());
}

// Every control under `root` whose layout names a click handler runs it through the model.
void TForm1::connectClicks(QWidget* root) {
    for (const forms::Control* control : layout::kControls) {
        if (control->onClick.empty()) {
            continue;
        }
        // The name is passed with its length, so it need not end in a null character. The result
        // is null for a control not under `root`; both casts below then give null and nothing is
        // connected.
        QWidget* widget = root->findChild<QWidget*>(
            QString::fromUtf8(control->name.data(), static_cast<qsizetype>(control->name.size())));
        // The handler is captured by value and handed to model_.clicked, so these clicks do not
        // pass through Label1Click and the other forwarders below.
        const auto run = [this, handler = control->onClick] { model_.clicked(handler); };
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            connect(button, &QAbstractButton::clicked, this, run);
        } else if (auto* label = qobject_cast<ui::MenuLabel*>(widget)) {
            connect(label, &ui::MenuLabel::clicked, this, run);
        }
    }
}

void TForm1::connectWorkPage() {
    connectClicks(GroupBox2);
    // The student's typing, and an assistive tool's writes: the program's own writes have
    // made the widget's text the model's already.
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& text) {
        // For example, when View writes "12" the model already holds "12" and nothing happens;
        // when the student types "3" after it, "123" differs and goes to the model.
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
    // The window keeps a plain pointer and does not delete through it; null turns showNotice into
    // a no-op. The notice gets the current error box here, and setErrorBox passes on later ones,
    // so the two setters may be called in either order.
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
    // The new separator is read before the base class handles the event, which it still receives
    // in every case.
    if (event->type() == QEvent::LocaleChange) {
        readDecimalSeparator();
    }
    QWidget::changeEvent(event);
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Applied again on each show, after the base class has handled the event.
    ui::setFrameHints(this, ui::CaptionButtons::CloseBox);
}
