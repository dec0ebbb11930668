/*
 * Puts practice mode's controls on the main window and keeps them in step with the practice model.
 * Clicks and edits go to the model; the model answers through practiceChanged(), which names what
 * changed, and the page then reads the new value back from the model and shows it. The three text
 * lines are children of the work page, while the column under the menu belongs to the form and is
 * shown and hidden after the work page by an event filter. Saving the table and making the report
 * ask for a path first, stop quietly when it is empty, and report a failed write in the error box.
 */
#include "ui/practice/PracticePage.h"

#include <QAccessible>
#include <QDate>
#include <QEvent>
#include <QFile>
#include <QSaveFile>

#include "forms/Mainmodule.h"
#include "practice/magnifier.h"
#include "ui/Fonts.h"
#include "ui/FormLayout.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/PushButton.h"

namespace ui {

namespace layout = forms::Form1;

namespace {

// Tells whenever the work page is shown or hidden.
class ShownWith final : public QObject {
  public:
    // The page is both the watched object and the parent, so the filter goes when the page goes
    // and nobody has to keep a pointer to it.
    ShownWith(QWidget* page, std::function<void()> changed)
        : QObject(page), changed_(std::move(changed)) {
        page->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            changed_();
        }
        // False lets the event go on to the page, which still has to handle its own showing and
        // hiding.
        return false;
    }

  private:
    std::function<void()> changed_;
};

QLabel* line(const forms::Control& control, QWidget* parent) {
    QLabel* label = staticText(control, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// The comma expression starts practice mode before it dereferences model.practice(), so the
// reference is taken only once startPractice() has run. No widget exists at that moment, which is
// why the state is fetched at the end of the constructor.
PracticePage::PracticePage(QWidget& form, QWidget& workPage, StringGrid& grid,
                           window::MainWindow& model, Services services)
    : form_(form),
      workPage_(workPage),
      grid_(grid),
      model_(model),
      practice_((model.startPractice(*this), *model.practice())),
      services_(std::move(services)) {
    nextStep = line(layout::NextStep, &workPage);
    check = line(layout::Check, &workPage);
    summary = line(layout::Summary, &workPage);

    variantCodeLabel = staticText(layout::VariantCodeLabel, &form);
    variantCode = lineEdit(layout::VariantCode, &form);
    variantCodeLabel->setBuddy(variantCode);
    takeBack = pushButton(layout::TakeBack, &form);
    magnifierButton = pushButton(layout::MagnifierButton, &form);
    magnifierButton->setCheckable(true);
    plotButton = pushButton(layout::PlotButton, &form);
    saveTable = pushButton(layout::SaveTable, &form);
    printButton = pushButton(layout::PrintReport, &form);
    magnifier = paintBox(layout::Magnifier, &form);
    underTheMenu_ = {variantCodeLabel, variantCode, takeBack,   magnifierButton,
                     plotButton,       saveTable,   printButton};
    // The controls under the menu are children of the form, so Qt does not hide them along with
    // the work page; this filter does it for them.
    new ShownWith(&workPage, [this] { followWorkPage(); });
    plotWindow = new PlotWindow(&form);

    // Each button runs the click handler its layout names, through the model.
    for (const auto& [button, control] :
         {std::pair{takeBack, &layout::TakeBack},
          std::pair{magnifierButton, &layout::MagnifierButton},
          std::pair{plotButton, &layout::PlotButton}, std::pair{saveTable, &layout::SaveTable},
          std::pair{printButton, &layout::PrintReport}}) {
        // The handler is copied into the lambda, because the loop's variables are gone by the time
        // a click arrives.
        QObject::connect(button, &QPushButton::clicked, &form,
                         [this, handler = control->onClick] { model_.clicked(handler); });
    }
    QObject::connect(variantCode, &QLineEdit::textChanged, &form, [this](const QString& text) {
        practice_.variantCodeEdited(text.toStdString());
    });
    setTabOrder(&form, layout::kTabOrder);

    // Each state is shown once by hand, as the widgets are new and have been told nothing yet.
    // This has to come after all of them are built: MagnifierShown runs followWorkPage(), which
    // touches the whole column, and PlotEnabled may hide the plot's window.
    for (const auto control :
         {window::PracticeControl::NextStep, window::PracticeControl::MarkedCell,
          window::PracticeControl::Check, window::PracticeControl::Summary,
          window::PracticeControl::TakeBackEnabled, window::PracticeControl::MagnifierShown,
          window::PracticeControl::PlotEnabled}) {
        practiceChanged(control);
    }
}

PracticePage::~PracticePage() {
    // Its widgets in the main window and the plot's window go with it: they forward to it.
    qDeleteAll(underTheMenu_);
    // Deleting a child also takes it off its parent's list, so the form does not delete it a
    // second time. The three lines under the result are left to the work page, their parent.
    delete magnifier;
    delete plotWindow;
}

void PracticePage::followWorkPage() {
    // This asks whether the page would be visible if the form were, so the answer is right even
    // while the form itself is not shown yet, as during construction.
    const bool shown = workPage_.isVisibleTo(&form_);
    for (QWidget* control : underTheMenu_) {
        control->setVisible(shown);
    }
    magnifier->setVisible(shown && practice_.magnifierShown());
}

void PracticePage::showLine(QLabel* label, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    label->setText(shown);
    // The text goes into the accessible description as well, and the event announces the change,
    // so that a screen reader can follow lines that never take the focus.
    label->setAccessibleDescription(shown);
    QAccessibleEvent event(label, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

// The argument says only which value changed; the value itself is read from the model here. A
// repeated call therefore just shows the same state again.
void PracticePage::practiceChanged(window::PracticeControl control) {
    switch (control) {
        case window::PracticeControl::NextStep:
            showLine(nextStep, practice_.nextStep());
            break;
        case window::PracticeControl::MarkedCell: {
            const auto cell = practice_.markedCell();
            // Without a marked cell the grid gets 0, 0, so a mark on that very cell could not be
            // told from no mark.
            grid_.setMarkedCell(cell ? (*cell)[0] : 0, cell ? (*cell)[1] : 0);
            break;
        }
        case window::PracticeControl::Check:
            showLine(check, practice_.check());
            break;
        case window::PracticeControl::Summary:
            showLine(summary, practice_.summary());
            break;
        case window::PracticeControl::TakeBackEnabled:
            takeBack->setEnabled(practice_.takeBackEnabled());
            break;
        case window::PracticeControl::MagnifierShown:
            // A checkable button flips itself when clicked; this sets it to what the model
            // decided. setChecked() does not emit clicked(), so the handler is not run again.
            magnifierButton->setChecked(practice_.magnifierShown());
            followWorkPage();
            break;
        case window::PracticeControl::PlotEnabled:
            plotButton->setEnabled(practice_.plotEnabled());
            // An open plot window is closed once the plot is no longer available. The opposite
            // change only enables the button and opens nothing.
            if (!practice_.plotEnabled()) {
                plotWindow->hide();
            }
            break;
    }
}

void PracticePage::showPlot() {
    plotWindow->showPlot(practice_.plotLabels(), QString::fromStdString(practice_.fitLine()));
}

void PracticePage::failed(const QString& path) {
    showError(*services_.errorBox, &form_, "Не удалось записать файл " + path.toStdString());
}

void PracticePage::saveFile(const std::string& suggestedName, const std::string& bytes) {
    const QString path = saveLocation_->ask(&form_, text(layout::texts::saveTableCaption),
                                            QString::fromStdString(suggestedName),
                                            text(layout::texts::saveTableFilter));
    if (path.isEmpty()) {
        return;
    }
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a failed write
    // leaves an earlier file of that name as it was.
    QSaveFile file(path);
    // The order matters: commit() is reached only when every byte was accepted, and without it the
    // temporary file is discarded. The file is opened without the Text flag, so line ends are
    // written just as the model gave them.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !file.commit()) {
        failed(path);
    }
}

void PracticePage::printReport() {
    const QString path =
        saveLocation_->ask(&form_, text(layout::texts::reportCaption),
                           text(layout::texts::reportFile), text(layout::texts::reportFilter));
    if (path.isEmpty()) {
        return;
    }
    const QDate today = QDate::currentDate();
    const window::PracticeReport report =
        practice_.report(today.year(), today.month(), today.day());
    // The box is told of its picture before picture() is read below, as showPlot() does for the
    // window; the report can be made without that window ever being opened.
    if (report.plot) {
        plotWindow->plot()->pictureChanged();
    }
    if (!writeReportPdf(path, report, plotWindow->plot()->picture(), practice_.plotLabels())) {
        failed(path);
        return;
    }
    // Reached only after the PDF was written in full, so the desktop is not asked to open a file
    // that failed.
    services_.openFile(path);
}

}  // namespace ui
