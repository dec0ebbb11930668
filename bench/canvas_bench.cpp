// The canvas calls that one picture of the field of view makes, alone and together, on the
// 350 × 350 paint box.

#include <benchmark/benchmark.h>

#include "runtime/canvas.h"

namespace {

using runtime::BrushStyle;
using runtime::Canvas;
using runtime::Color;

constexpr int kSize = 350;

struct Ring {
    int radius;
    int count;
    Color pen;
};

// Base radius, thickness count and pen colour of rings 1 to 10: 28 outlines in all.
constexpr Ring kRings[] = {
    {66, 7, 0x202020},  {90, 6, 0x202020},  {109, 5, 0x202028}, {124, 4, 0x202030},
    {136, 4, 0x202038}, {148, 3, 0x202040}, {160, 3, 0x202048}, {171, 2, 0x202050},
    {180, 2, 0x202058}, {190, 2, 0x202060},
};

void rings(Canvas& c, int x, int y) {
    c.setBrushStyle(BrushStyle::Clear);
    for (const Ring& ring : kRings) {
        c.setPenColor(ring.pen);
        for (int i = 1; i < ring.count; ++i) {
            const int r = ring.radius + i;
            c.ellipse(x - r, y - r, x + r, y + r);
        }
    }
}

void disc(Canvas& c) {
    c.setBrushColor(runtime::clMaroon);
    c.setPenColor(runtime::clMaroon);
    c.ellipse(1, 1, kSize - 1, kSize - 1);
}

void rimAndOutside(Canvas& c) {
    c.setBrushStyle(BrushStyle::Clear);
    c.setPenColor(runtime::clMaroon);
    c.ellipse(1, 1, kSize - 1, kSize - 1);
    c.setBrushColor(runtime::clBtnFace);
    c.floodFill(0, 0, runtime::clMaroon);
}

void BM_FilledDisc(benchmark::State& state) {
    Canvas c(kSize, kSize);
    for (auto _ : state) {
        disc(c);
        benchmark::DoNotOptimize(c.pixels().data());
    }
}
BENCHMARK(BM_FilledDisc);

void BM_RingOutlines(benchmark::State& state) {
    Canvas c(kSize, kSize);
    const int x = static_cast<int>(state.range(0));
    for (auto _ : state) {
        rings(c, x, 200);
        benchmark::DoNotOptimize(c.pixels().data());
    }
}
BENCHMARK(BM_RingOutlines)->Arg(176)->Arg(-32);

void BM_FloodFillOutsideDisc(benchmark::State& state) {
    Canvas c(kSize, kSize);
    disc(c);
    for (auto _ : state) {
        rimAndOutside(c);
        benchmark::DoNotOptimize(c.pixels().data());
    }
}
BENCHMARK(BM_FloodFillOutsideDisc);

// The whole picture, in the order the field of view is drawn, for the pattern centred on the
// hair, at the start reading (far left) and at the far right.
void BM_WholePicture(benchmark::State& state) {
    Canvas c(kSize, kSize);
    const int x = static_cast<int>(state.range(0));
    const int y = 200;
    for (auto _ : state) {
        disc(c);
        c.setBrushColor(0x202020);
        c.setPenColor(0x202020);
        c.ellipse(x - 30, y - 30, x + 30, y + 30);
        rings(c, x, y);
        c.setPenColor(runtime::clBlack);
        c.moveTo(1, kSize / 2 - 1);
        c.lineTo(kSize + 1, kSize / 2 - 1);
        c.moveTo(kSize / 2 + 1, 1);
        c.lineTo(kSize / 2 + 1, kSize - 1);
        rimAndOutside(c);
        c.setPenColor(runtime::clBlack);
        c.setBrushStyle(BrushStyle::Clear);
        c.ellipse(1, 1, kSize - 1, kSize - 1);
        benchmark::DoNotOptimize(c.pixels().data());
    }
}
BENCHMARK(BM_WholePicture)->Arg(176)->Arg(-32)->Arg(5400);

}  // namespace
