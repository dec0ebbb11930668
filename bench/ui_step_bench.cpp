// One micrometer step as the student makes it: the Up or Down key in the hundredths field,
// through the change notification and the redraw, until the new picture is painted on the
// view. Runs under the offscreen platform unless another is chosen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

#include "ui/Mainmodule.h"

namespace {

void BM_MicrometerStepKeyToPicture(benchmark::State& state) {
    TForm1 form;
    form.show();
    form.Label2Click();
    form.Button2Click();
    QWidget* field = form.CSpinEdit1->lineEdit();
    field->setFocus();
    QApplication::processEvents();

    // Up and Down in turn keep the reading at 27,15 / 27,16, away from carry and borrow.
    Qt::Key key = Qt::Key_Up;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(field, &press);
        form.PaintBox1->repaint();
        key = key == Qt::Key_Up ? Qt::Key_Down : Qt::Key_Up;
    }
    state.counters["position"] = form.Position;
}
BENCHMARK(BM_MicrometerStepKeyToPicture)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
