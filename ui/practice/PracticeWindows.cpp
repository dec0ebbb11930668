/*
 * Asks where to save, shows the plot in its own window and writes the report as a PDF. The window
 * and the report place the plot's labels through the same plotLabelFont() and plotLabelRect(), so
 * a change to either function moves the labels in both. The report is laid out from top to bottom
 * with one running y, which each part moves on by its own height.
 */
#include "ui/practice/PracticeWindows.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>

#include "forms/Mainmodule.h"
#include "ui/Fonts.h"
#include "ui/FormLayout.h"

namespace ui {

QString FileDialogSaveLocation::ask(QWidget* parent, const QString& caption,
                                    const QString& suggestedName, const QString& filter) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The dialog itself asks before an existing file is chosen, so callers write without asking
    // again.
    return QFileDialog::getSaveFileName(parent, caption, folder + QLatin1Char('/') + suggestedName,
                                        filter);
}

QFont plotLabelFont() {
    return sansFont(11);
}

QRect plotLabelRect(const practice::PlotLabel& label, const QFont& font) {
    const QFontMetrics metrics(font);
    const QString text = QString::fromStdString(label.text);
    const int width = metrics.horizontalAdvance(text);
    const int height = metrics.height();
    using Align = practice::PlotLabel::Align;
    // The label's point is the text's left edge, middle or right edge. With x = 100 and a text 31
    // wide, Start gives 100, Centre 85 (31 / 2 is 15) and the remaining case 69.
    const int x = label.horizontal == Align::Start    ? label.x
                  : label.horizontal == Align::Centre ? label.x - width / 2
                                                      : label.x - width;
    const int y = label.vertical == Align::Start    ? label.y
                  : label.vertical == Align::Centre ? label.y - height / 2
                                                    : label.y - height;
    return {x, y, width, height};
}

namespace {

// The gap around the plot and between the plot and the line under it.
constexpr int kMargin = 8;

}  // namespace

// CustomizeWindowHint drops the default frame, so only the parts listed here are asked for: a
// title, a system menu and a close button, but no minimise or maximise button.
PlotWindow::PlotWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("PlotWindow"));
    setWindowTitle(text(forms::Form1::texts::plotCaption));
    setAccessibleName(windowTitle());
    setFont(sansFont(11));
    plot_ = new PaintBox(this);
    plot_->setObjectName(QStringLiteral("Plot"));
    plot_->setAccessibleName(text(forms::Form1::texts::plotImage));
    plot_->setGeometry(kMargin, kMargin, practice::kPlotWidth, practice::kPlotHeight);
    fitLine_ = new QLabel(this);
    fitLine_->setObjectName(QStringLiteral("FitLine"));
    fitLine_->setTextFormat(Qt::PlainText);
    fitLine_->setGeometry(kMargin, kMargin * 2 + practice::kPlotHeight, practice::kPlotWidth, 18);
    // Three margins lie above the plot, between plot and line, and under the line. The line starts
    // at the plot's height + 16, ends at + 34, and the window's height is + 42, which leaves the
    // last 8. The 18 is the line's height and must match the geometry above.
    setFixedSize(practice::kPlotWidth + 2 * kMargin, practice::kPlotHeight + 3 * kMargin + 18);
}

void PlotWindow::showPlot(const std::vector<practice::PlotLabel>& labels, const QString& fitLine) {
    plot_->pictureChanged();
    for (QLabel* label : labels_) {
        delete label;
    }
    // The pointers are dead after the loop and must go before new labels are added, or the next
    // call would delete them again.
    labels_.clear();
    const QFont font = plotLabelFont();
    for (const practice::PlotLabel& label : labels) {
        auto* text = new QLabel(QString::fromStdString(label.text), plot_);
        text->setTextFormat(Qt::PlainText);
        text->setFont(font);
        text->setAttribute(Qt::WA_TranslucentBackground);
        text->setContentsMargins(0, 0, 0, 0);
        // The labels are children of the plot, so plot pixels serve directly as their coordinates.
        text->setGeometry(plotLabelRect(label, font));
        // A child added to a parent that is already visible stays hidden until it is shown, which
        // is the case when the window is refilled while open.
        text->show();
        labels_.push_back(text);
    }
    fitLine_->setText(fitLine);
    fitLine_->setAccessibleName(fitLine);
    show();
    // show() alone does nothing for a window that is already open behind another one.
    raise();
    activateWindow();
}

namespace {

// The report's page in CSS pixels of 1/96 inch: A4 is 794 × 1123 of them.
constexpr int kReportResolution = 96;
constexpr int kPageMargin = 56;

// Draws one wrapped paragraph and returns the y for the next. The height of 10000 only gives the
// measuring room to wrap. bottom() is the last row inside the rectangle: a text 16 high at y = 56
// ends at 71, and the next one starts at 77.
int textLine(QPainter& painter, int y, int width, const QString& text) {
    const QRect bounds = painter.boundingRect(QRect(kPageMargin, y, width, 10000),
                                              Qt::TextWordWrap | Qt::AlignLeft, text);
    painter.drawText(bounds, Qt::TextWordWrap | Qt::AlignLeft, text);
    return bounds.bottom() + 6;
}

}  // namespace

bool writeReportPdf(const QString& path, const window::PracticeReport& report, const QImage& plot,
                    const std::vector<practice::PlotLabel>& labels) {
    QPdfWriter writer(path);
    writer.setResolution(kReportResolution);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(QString::fromStdString(report.heading));
    writer.setCreator(QStringLiteral("Лабораторная работа №26"));
    QPainter painter;
    // Fails when the writer cannot open the file; nothing has been drawn by then.
    if (!painter.begin(&writer)) {
        return false;
    }
    // The writer's own margins are zero, so its width is the full page: 794 - 2 * 56 leaves 682
    // for text.
    const int width = writer.width() - 2 * kPageMargin;
    int y = kPageMargin;
    painter.setFont(sansFont(20, true));
    y = textLine(painter, y, width, QString::fromStdString(report.heading)) + 4;
    painter.setFont(sansFont(13));
    for (const std::string& line : {report.date, report.variant}) {
        y = textLine(painter, y, width, QString::fromStdString(line));
    }
    y += 8;

    // The table as the work page shows it, each cell framed.
    const int columns[4] = {48, 120, 120, 120};
    const int rowHeight = 22;
    // Row 0 is the heading and is set in bold. The cells are indexed by column first, although the
    // loops go row by row as the drawing does.
    for (int row = 0; row < 11; ++row) {
        int x = kPageMargin;
        painter.setFont(sansFont(13, row == 0));
        for (int col = 0; col < 4; ++col) {
            const QRect cell(x, y, columns[col], rowHeight);
            painter.drawRect(cell);
            painter.drawText(cell.adjusted(6, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             QString::fromStdString(report.cells[col][row]));
            // The next cell starts on the right edge of this one (56 + 48 = 104), so neighbours
            // share one frame line.
            x += columns[col];
        }
        y += rowHeight;
    }
    y += 14;
    painter.setFont(sansFont(13));
    for (const std::string& line : {report.lens, report.result, report.summary}) {
        y = textLine(painter, y, width, QString::fromStdString(line));
    }

    // The fit's line belongs to the plot and is left out together with it.
    if (report.plot && !plot.isNull()) {
        y += 10;
        const QPoint origin(kPageMargin, y);
        painter.drawImage(origin, plot);
        const QFont font = plotLabelFont();
        painter.setFont(font);
        for (const practice::PlotLabel& label : labels) {
            // The rectangle is in plot pixels; moving it by the image's origin puts the label over
            // the same spot as in the window.
            painter.drawText(plotLabelRect(label, font).translated(origin),
                             Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(label.text));
        }
        y += plot.height() + 8;
        painter.setFont(sansFont(13));
        y = textLine(painter, y, width, QString::fromStdString(report.fit));
    }
    // end() completes the PDF, so it has to run before the caller hands the file to the desktop.
    return painter.end();
}

}  // namespace ui
