#pragma once

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "instrument/ring_view.h"
#include "measurement/evaluation.h"
#include "measurement/protocol.h"
#include "ui/ErrorBox.h"
#include "ui/desktop/DocumentOpener.h"
#include "ui/desktop/LocaleSeparator.h"
#include "ui/widgets/CSpinEdit.h"
#include "ui/widgets/LabeledEdit.h"
#include "ui/widgets/MenuLabel.h"
#include "ui/widgets/PaintBox.h"
#include "ui/widgets/Picture.h"
#include "ui/widgets/StringGrid.h"
#include "window/main_window.h"

class TForm2;
namespace ui {
class PracticePage;
}

// The main window: the menu on the left, and on the right the title page or the work page. It
// is a view of the window's behaviour (window::MainWindow): it forwards its widgets' events to
// it and shows what it changes; the handlers and the exercise's state below are the model's.
class TForm1 : public QWidget {
    Q_OBJECT
    // What the window model tells this view.
    class View;
    std::unique_ptr<View> view_;
    window::MainWindow model_;

  public:
    // When the work page is built: with the window; or once the window's first frame is
    // painted, which is how the program starts (all controls are made at start-up, but the title
    // page is on the screen a third sooner) — earlier still if it is needed before then: by the
    // first Label2Click, or as soon as an accessibility client is active (it sees every control
    // of the window, shown or not). Once built, the page is the same either way.
    enum class WorkPage { Now, AfterFirstFrame };

    explicit TForm1(QWidget* parent = nullptr, WorkPage workPage = WorkPage::Now);
    ~TForm1() override;

    // The menu.
    ui::Picture* Image1;
    ui::MenuLabel* Label1;
    ui::MenuLabel* Label2;
    ui::MenuLabel* Label3;
    ui::MenuLabel* Label4;
    // The title page.
    QGroupBox* GroupBox1;
    ui::Picture* Image2;
    QLabel* StaticText1;
    QLabel* StaticText2;
    QLabel* StaticText3;
    QLabel* StaticText4;
    QLabel* StaticText5;
    // The work page (null until it is built).
    QGroupBox* GroupBox2 = nullptr;
    QFrame* Panel2 = nullptr;
    ui::Picture* Image4 = nullptr;
    ui::Picture* Image3 = nullptr;
    QLineEdit* Edit1 = nullptr;
    ui::CSpinEdit* CSpinEdit1 = nullptr;
    QFrame* Panel1 = nullptr;
    ui::PaintBox* PaintBox1 = nullptr;
    ui::StringGrid* StringGrid1 = nullptr;
    ui::LabeledEdit* LabeledEdit1 = nullptr;
    ui::LabeledEdit* LabeledEdit2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    // Builds the work page, hidden, unless it is built already.
    void buildWorkPage();

    // Practice mode (newton-rings --practice): its controls beside the exercise's, which stay
    // as they are, and « — тренировка» after the caption. Builds the work page first.
    void startPractice();
    ui::PracticePage* practicePage() const { return practicePage_.get(); }

    // Handlers, the window model's; each runs inside its guard when Qt dispatches it.
    void Label1Click();
    void Label2Click();
    void Label3Click();
    void Label4Click();
    void Button1Click();
    void Button2Click();
    void CSpinEdit1Change();
    void DrawCircle(int x, int y);
    void DrawCircleR(int x, int y, int r, int n);

    // The state of the exercise, the window model's.
    instrument::RingShifts& RingShift = model_.RingShift;
    std::int32_t& Position = model_.Position;
    measurement::RecordingCursor& recordingCursor = model_.recordingCursor;  // RecCol, RecRow
    measurement::Evaluation& evaluation = model_.evaluation;                 // D1 … LambdaErr

    // The decimal separator that the diameters, the lens radius and the result are read and
    // written with: the one of the window's locale, which follows the regional settings.
    // Read at start-up and again whenever the locale changes, or Windows announces changed
    // regional settings.
    char decimalSeparator() const { return model_.decimalSeparator(); }
    void readDecimalSeparator();

    // What the window uses from outside; the defaults are the desktop, the clock-seeded
    // generator, no notice window and the modal message box. The notice is a window owned by
    // this one (made with it as its parent), shown after the twentieth reading. The error box
    // shows the failures of every event dispatched to this window, its spin control and its
    // notice; the caller keeps it alive as long as the window.
    void setDocumentOpener(std::unique_ptr<ui::DocumentOpener> opener);
    void setRandomSource(std::unique_ptr<measurement::RandomSource> random);
    void setNoticeWindow(TForm2* notice);
    void setErrorBox(ui::ErrorBox& box);
    ui::ErrorBox& errorBox() const { return *errorBox_; }

  protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // Builds the work page when an accessibility client becomes active.
    class AccessibilityWatch final : public QAccessible::ActivationObserver {
      public:
        explicit AccessibilityWatch(TForm1& form) : form_(form) {}
        void accessibilityActiveChanged(bool active) override;

      private:
        TForm1& form_;
    };

    void buildMenu();
    void buildTitlePage();
    void connectClicks(QWidget* root);
    void connectWorkPage();
    std::unique_ptr<ui::DocumentOpener> documents_;
    // Windows' announcements of changed regional settings, as locale change events.
    ui::RegionalSettingsWatcher regionalSettings_{this};
    TForm2* notice_ = nullptr;
    ui::MessageErrorBox messageBox_;
    ui::ErrorBox* errorBox_ = &messageBox_;
    std::unique_ptr<AccessibilityWatch> accessibilityWatch_;
    // The work page is still to be built once the first frame is painted.
    bool workPageAfterFirstFrame_ = false;
    std::unique_ptr<ui::PracticePage> practicePage_;
};
