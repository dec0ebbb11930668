#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

#include "instrument/micrometer.h"
#include "instrument/ring_view.h"
#include "measurement/evaluation.h"
#include "measurement/protocol.h"
#include "runtime/canvas.h"
#include "runtime/numtext.h"
#include "runtime/spin_value.h"
#include "testsupport/fixed_random.h"
#include "testsupport/turn.h"

namespace {

using measurement::WorkPageControls;

// The work page without a window: the cells and fields as plain values, the hundredths as the
// spin control's value model, and the view drawn onto a real 350 × 350 canvas.
class WindowlessPage : public WorkPageControls {
  public:
    WindowlessPage() {
        spin.onChange = [this] { hundredthsChanged(); };
    }

    void hundredthsChanged() {
        instrument::hundredthsChanged(*this, position, [this](int x, int y) {
            instrument::DrawCircle(canvas, x, y, ringShift);
            ++draws;
        });
    }

    std::string cell(int col, int row) const override { return cells[col][row]; }
    void setCell(int col, int row, const std::string& text) override { cells[col][row] = text; }
    void setEnabled(Control, bool) override {}
    std::string millimetreText() const override { return millimetres; }
    void setMillimetreText(const std::string& text) override { millimetres = text; }
    std::int32_t hundredths() override { return spin.value(); }
    void setHundredths(std::int32_t value) override { spin.setValue(value); }
    void clampHundredths() override { spin.focusLost(); }
    std::string lensRadiusText() const override { return "176"; }
    void setResultText(const std::string& text) override { result = text; }

    // One arrow step at a time, as the student turns the drum.
    void turnTo(std::int32_t target) { testsupport::turnTo(*this, spin, target); }

    std::array<std::array<std::string, 11>, 4> cells;
    std::string millimetres = "27";
    runtime::SpinValue spin{-1, 100, 15};
    std::int32_t position = 0;
    instrument::RingShifts ringShift{};
    runtime::Canvas canvas{350, 350};
    std::string result;
    long draws = 0;
};

// The right-hand edges of rings 10 to 1, then the left-hand edges of rings 1 to 10, about the
// pattern centred on the vertical hair at 26,11 mm.
constexpr std::int32_t edges[20] = {2706, 2701, 2697, 2691, 2685, 2679, 2673, 2666, 2656, 2644,
                                    2578, 2566, 2557, 2549, 2543, 2537, 2531, 2526, 2521, 2516};

// Begin, twenty readings with the micrometer turned between them, completion and evaluation.
void BM_WholeExercise(benchmark::State& state) {
    WindowlessPage page;
    measurement::RecordingCursor cursor;
    measurement::Evaluation evaluation;
    testsupport::FixedRandom random({7, 2, 3, 8, 5, 4, 1, 6, 9, 0});
    const auto exercise = [&] {
        measurement::beginMeasurement(page, cursor, page.ringShift, random,
                                      [&page] { page.hundredthsChanged(); });
        for (std::int32_t edge : edges) {
            page.turnTo(edge);
            measurement::recordReading(page, cursor, ',', evaluation);
        }
    };
    measurement::writeHeadings(page, cursor);
    // One exercise beforehand, so that every timed one begins from the last reading 25,16.
    exercise();
    page.draws = 0;
    for (auto _ : state) {
        exercise();
        benchmark::DoNotOptimize(page.result.data());
        benchmark::ClobberMemory();
    }
    if (page.result !=
        "511,66\u00B1"
        "0,22") {
        state.SkipWithError(("unexpected result " + page.result).c_str());
    }
    state.counters["views_drawn"] =
        benchmark::Counter(static_cast<double>(page.draws), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeExercise)->Unit(benchmark::kMillisecond);

void BM_EvaluateWavelength(benchmark::State& state) {
    const std::array<std::string, 4> diameters = {"0,66", "0,9", "1,09", "1,24"};
    measurement::Evaluation q;
    for (auto _ : state) {
        std::string line = measurement::evaluateWavelength(diameters, "176", ',', q);
        benchmark::DoNotOptimize(line.data());
    }
}
BENCHMARK(BM_EvaluateWavelength);

}  // namespace
