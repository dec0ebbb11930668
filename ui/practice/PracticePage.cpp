#include "ui/practice/PracticePage.h"

#include <QAccessible>
#include <QDate>
#include <QEvent>
#include <QFile>
#include <QSaveFile>

#include "practice/magnifier.h"
#include "ui/Fonts.h"
#include "ui/widgets/LineEdit.h"
#include "ui/widgets/PushButton.h"

namespace ui {

namespace {

template <typename Widget>
Widget* place(Widget* widget, const char* name, const QString& accessibleName, int x, int y,
              int width, int height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setAccessibleName(accessibleName);
    widget->setGeometry(x, y, width, height);
    return widget;
}

QLabel* line(QWidget* parent, const char* name, const QString& accessibleName, int y, int height) {
    auto* label = place(new QLabel(parent), name, accessibleName, 376, y, 185, height);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// Shows the panel under the menu whenever the work page is shown.
class ShownWith final : public QObject {
  public:
    ShownWith(QWidget* page, QWidget* follower) : QObject(page), follower_(follower) {
        page->installEventFilter(this);
        follower_->setVisible(page->isVisible());
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            follower_->setVisible(event->type() == QEvent::Show);
        }
        return false;
    }

  private:
    QWidget* follower_;
};

}  // namespace

PracticePage::PracticePage(QWidget& form, QWidget& workPage, StringGrid& grid,
                           window::MainWindow& model, Services services)
    : form_(form),
      grid_(grid),
      model_(model),
      practice_((model.startPractice(*this), *model.practice())),
      services_(std::move(services)) {
    nextStep = line(&workPage, "NextStep", QStringLiteral("Следующий отсчёт"), 300, 30);
    check = line(&workPage, "Check", QStringLiteral("Проверка отсчёта"), 332, 30);
    summary = line(&workPage, "Summary", QStringLiteral("Итог"), 364, 48);
    for (QLabel* label : {nextStep, check, summary}) {
        label->show();
    }

    panel =
        place(new QWidget(&form), "PracticePanel", QStringLiteral("Тренировка"), 8, 236, 210, 340);
    variantCodeLabel = place(new QLabel(QStringLiteral("Код варианта"), panel), "VariantCodeLabel",
                             QStringLiteral("Код варианта"), 0, 0, 206, 15);
    variantCode =
        place(new LineEdit(panel), "VariantCode", QStringLiteral("Код варианта"), 0, 16, 206, 21);
    variantCodeLabel->setBuddy(variantCode);
    takeBack = place(new PushButton(QStringLiteral("Отменить отсчёт"), panel), "TakeBack",
                     QStringLiteral("Отменить отсчёт"), 0, 46, 206, 25);
    magnifierButton = place(new PushButton(QStringLiteral("Лупа"), panel), "MagnifierButton",
                            QStringLiteral("Лупа"), 0, 76, 100, 25);
    magnifierButton->setCheckable(true);
    plotButton = place(new PushButton(QStringLiteral("График"), panel), "PlotButton",
                       QStringLiteral("График"), 106, 76, 100, 25);
    saveTable = place(new PushButton(QStringLiteral("Сохранить таблицу"), panel), "SaveTable",
                      QStringLiteral("Сохранить таблицу"), 0, 106, 206, 25);
    printButton = place(new PushButton(QStringLiteral("Печать отчёта"), panel), "PrintReport",
                        QStringLiteral("Печать отчёта"), 0, 136, 206, 25);
    magnifier = place(new PaintBox(panel), "Magnifier", QStringLiteral("Увеличение у нити"), 22,
                      172, practice::kMagnifierSize, practice::kMagnifierSize);
    magnifier->hide();
    plotWindow = new PlotWindow(&form);
    new ShownWith(&workPage, panel);

    QObject::connect(takeBack, &QPushButton::clicked, &form,
                     [this] { practice_.takeBackClicked(); });
    QObject::connect(magnifierButton, &QPushButton::clicked, &form,
                     [this] { practice_.magnifierToggled(); });
    QObject::connect(plotButton, &QPushButton::clicked, &form, [this] { practice_.plotClicked(); });
    QObject::connect(saveTable, &QPushButton::clicked, &form,
                     [this] { practice_.saveTableClicked(); });
    QObject::connect(printButton, &QPushButton::clicked, &form,
                     [this] { practice_.printReportClicked(); });
    QObject::connect(variantCode, &QLineEdit::textChanged, &form, [this](const QString& text) {
        practice_.variantCodeEdited(text.toStdString());
    });

    QWidget::setTabOrder(variantCode, takeBack);
    QWidget::setTabOrder(takeBack, magnifierButton);
    QWidget::setTabOrder(magnifierButton, plotButton);
    QWidget::setTabOrder(plotButton, saveTable);
    QWidget::setTabOrder(saveTable, printButton);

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
    delete panel;
    delete plotWindow;
}

void PracticePage::showLine(QLabel* label, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    label->setText(shown);
    label->setAccessibleDescription(shown);
    QAccessibleEvent event(label, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void PracticePage::practiceChanged(window::PracticeControl control) {
    switch (control) {
        case window::PracticeControl::NextStep:
            showLine(nextStep, practice_.nextStep());
            break;
        case window::PracticeControl::MarkedCell: {
            const auto cell = practice_.markedCell();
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
            magnifierButton->setChecked(practice_.magnifierShown());
            magnifier->setVisible(practice_.magnifierShown());
            break;
        case window::PracticeControl::PlotEnabled:
            plotButton->setEnabled(practice_.plotEnabled());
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
    const QString path =
        saveLocation_->ask(&form_, QStringLiteral("Сохранить таблицу"),
                           QString::fromStdString(suggestedName), QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty()) {
        return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !file.commit()) {
        failed(path);
    }
}

void PracticePage::printReport() {
    const QString path = saveLocation_->ask(&form_, QStringLiteral("Печать отчёта"),
                                            QStringLiteral("Лабораторная работа 26 — отчёт.pdf"),
                                            QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) {
        return;
    }
    const QDate today = QDate::currentDate();
    const window::PracticeReport report =
        practice_.report(today.year(), today.month(), today.day());
    if (report.plot) {
        plotWindow->plot()->pictureChanged();
    }
    if (!writeReportPdf(path, report, plotWindow->plot()->picture(), practice_.plotLabels())) {
        failed(path);
        return;
    }
    services_.openFile(path);
}

}  // namespace ui
