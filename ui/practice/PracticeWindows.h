#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

#include "practice/ring_fit.h"
#include "ui/widgets/PaintBox.h"
#include "window/practice_window.h"

class QLabel;
class QPainter;

namespace ui {

// Where the student wants a file written: the desktop's save dialog by default; tests answer
// themselves. An empty path means the student cancelled.
class SaveLocation {
  public:
    virtual ~SaveLocation() = default;
    virtual QString ask(QWidget* parent, const QString& caption, const QString& suggestedName,
                        const QString& filter) = 0;
};

// QFileDialog's save dialog, starting in the documents folder.
class FileDialogSaveLocation final : public SaveLocation {
  public:
    QString ask(QWidget* parent, const QString& caption, const QString& suggestedName,
                const QString& filter) override;
};

// The font the plot's labels are drawn in, and where a label's text lies, in the plot's
// pixels, as its alignment puts it: the one rule for the plot's window and the report.
QFont plotLabelFont();
QRect plotLabelRect(const practice::PlotLabel& label, const QFont& font);

// The plot's window «График D² от k»: the plot's canvas, its labels in the program's typeface
// where the plot says, and the fit's line under it. A window of its own, owned by the main
// window; showPlot() (re)fills it and brings it up.
class PlotWindow : public QWidget {
    Q_OBJECT
  public:
    explicit PlotWindow(QWidget* parent);

    PaintBox* plot() const { return plot_; }
    QLabel* fitLine() const { return fitLine_; }
    const std::vector<QLabel*>& labels() const { return labels_; }
    void showPlot(const std::vector<practice::PlotLabel>& labels, const QString& fitLine);

  private:
    PaintBox* plot_;
    QLabel* fitLine_;
    std::vector<QLabel*> labels_;
};

// Writes the report onto one A4 page as a PDF with Qt's own writer (no printing support is
// needed): the heading, the date and the variant, the table, the lens radius and the result,
// the summary, and the plot with its labels and the fit's line when it has one. False when the
// file cannot be written.
bool writeReportPdf(const QString& path, const window::PracticeReport& report, const QImage& plot,
                    const std::vector<practice::PlotLabel>& labels);

}  // namespace ui
