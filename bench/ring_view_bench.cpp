#include <benchmark/benchmark.h>

#include "instrument/ring_view.h"

namespace {

// One full redraw of the 350 x 350 field of view, as every turn of the micrometer does it,
// onto the same canvas each time like the work page's paint box.
void redraw(benchmark::State& state, int x) {
    runtime::Canvas canvas(350, 350);
    instrument::RingShifts shift{};
    for (int k = 1; k <= 10; k += 3) {
        shift[k] = 1;
    }
    for (auto _ : state) {
        instrument::DrawCircle(canvas, x, 200, shift);
        benchmark::DoNotOptimize(canvas.pixels().data());
        benchmark::ClobberMemory();
    }
}

void BM_DrawCircle_StartReading(benchmark::State& state) {
    redraw(state, -32);
}
void BM_DrawCircle_Centred(benchmark::State& state) {
    redraw(state, 176);
}

BENCHMARK(BM_DrawCircle_StartReading)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawCircle_Centred)->Unit(benchmark::kMicrosecond);

}  // namespace
