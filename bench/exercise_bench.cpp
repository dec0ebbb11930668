#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

#include "instrument/micrometer.h"
#include "instrument/ring_view.h"
#include "measurement/evaluation.h"
#include "measurement/protocol.h"
#include "runtime/canvas.h"
#include "testsupport/fake_work_page.h"
#include "testsupport/fixed_random.h"
#include "testsupport/worked_exercise.h"

namespace {

namespace worked = testsupport::worked;

// Begin, twenty readings with the micrometer turned between them, completion and evaluation.
void BM_WholeExercise(benchmark::State& state) {
    // The work page without a window, its view drawn onto a real 350 × 350 canvas; nothing is
    // recorded, so that every iteration does the same work.
    testsupport::FakeWorkPage page;
    page.recording = false;
    instrument::RingShifts ringShift{};
    runtime::Canvas canvas{350, 350};
    long draws = 0;
    page.onDraw = [&](int x, int y) {
        instrument::DrawCircle(canvas, x, y, ringShift);
        ++draws;
    };
    measurement::RecordingCursor cursor;
    measurement::Evaluation evaluation;
    testsupport::FixedRandom random({7, 2, 3, 8, 5, 4, 1, 6, 9, 0});
    const auto exercise = [&] {
        measurement::beginMeasurement(page, cursor, ringShift, random,
                                      [&page] { page.hundredthsChanged(); });
        for (const worked::Edge& edge : worked::kEdges) {
            page.turnTo(edge.position);
            measurement::recordReading(page, cursor, ',', evaluation);
        }
    };
    measurement::writeHeadings(page, cursor);
    // One exercise beforehand, so that every timed one begins from the last reading 25,16.
    exercise();
    draws = 0;
    for (auto _ : state) {
        exercise();
        benchmark::DoNotOptimize(page.result.data());
        benchmark::ClobberMemory();
    }
    if (page.result != worked::kResult) {
        state.SkipWithError(("unexpected result " + page.result).c_str());
    }
    state.counters["views_drawn"] =
        benchmark::Counter(static_cast<double>(draws), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeExercise)->Unit(benchmark::kMillisecond);

void BM_EvaluateWavelength(benchmark::State& state) {
    const std::array<std::string, 4> diameters = {worked::kDiameters[0], worked::kDiameters[1],
                                                  worked::kDiameters[2], worked::kDiameters[3]};
    measurement::Evaluation q;
    for (auto _ : state) {
        std::string line = measurement::evaluateWavelength(diameters, worked::kLensRadius, ',', q);
        benchmark::DoNotOptimize(line.data());
    }
}
BENCHMARK(BM_EvaluateWavelength);

}  // namespace
