#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <memory>

#include "ui/ErrorBox.h"
#include "ui/practice/PracticeWindows.h"
#include "ui/widgets/PaintBox.h"
#include "ui/widgets/StringGrid.h"
#include "window/main_window.h"
#include "window/practice_window.h"

namespace ui {

// Practice mode's controls on the main window, a view of window::Practice as the window is of
// window::MainWindow: the three lines under the result, the variant code, the buttons and the
// magnifier in the free column under the menu, shown with the work page, and the plot's window.
// Each control forwards its event to the model and shows what the model tells it.
class PracticePage final : public window::PracticeFrontEnd {
  public:
    struct Services {
        ErrorBox* errorBox;                            // where a file that fails goes
        std::function<void(const QString&)> openFile;  // the desktop's handler for the PDF
    };
    // Builds the controls into `form`, whose work page `workPage` (with its table `grid`) is
    // built already, and starts practice mode in `model`.
    PracticePage(QWidget& form, QWidget& workPage, StringGrid& grid, window::MainWindow& model,
                 Services services);
    PracticePage(const PracticePage&) = delete;
    PracticePage& operator=(const PracticePage&) = delete;
    ~PracticePage() override;

    void setSaveLocation(std::unique_ptr<SaveLocation> location) {
        saveLocation_ = std::move(location);
    }

    // On the work page, under the result.
    QLabel* nextStep;
    QLabel* check;
    QLabel* summary;
    // In the column under the menu, shown with the work page.
    QLabel* variantCodeLabel;
    QLineEdit* variantCode;
    QPushButton* takeBack;
    QPushButton* magnifierButton;
    QPushButton* plotButton;
    QPushButton* saveTable;
    QPushButton* printButton;
    PaintBox* magnifier;
    PlotWindow* plotWindow;

  private:
    void practiceChanged(window::PracticeControl control) override;
    runtime::Canvas& magnifierCanvas() override { return magnifier->canvas(); }
    void magnifierDrawn() override { magnifier->pictureChanged(); }
    runtime::Canvas& plotCanvas() override { return plotWindow->plot()->canvas(); }
    void showPlot() override;
    void saveFile(const std::string& suggestedName, const std::string& bytes) override;
    void printReport() override;

    void showLine(QLabel* label, const std::string& text);
    // The controls under the menu, and the magnifier when it is on, show with the work page.
    void followWorkPage();
    void failed(const QString& path);

    QList<QWidget*> underTheMenu_;
    QWidget& form_;
    QWidget& workPage_;
    StringGrid& grid_;
    window::MainWindow& model_;
    window::Practice& practice_;
    Services services_;
    std::unique_ptr<SaveLocation> saveLocation_ = std::make_unique<FileDialogSaveLocation>();
};

}  // namespace ui
