#include "Rules.h"

#include "fuzz/reference.h"

namespace soak {

std::optional<std::int32_t> integerText(const QString& text) {
    return reference::integerValue(text.toStdString());
}

std::int32_t readingInHundredths(std::int32_t millimetres, std::int32_t hundredths) {
    return static_cast<std::int32_t>(std::int64_t{millimetres} * 100 + hundredths);
}

std::int32_t centreX(std::int32_t position) {
    return static_cast<std::int32_t>((std::int64_t{175} - (std::int64_t{position} - 2524)) * 2);
}

QString readingText(const QString& millimetres, std::int32_t hundredths) {
    return millimetres + u',' + QStringLiteral("%1").arg(hundredths, 2, 10, QChar(u'0'));
}

Cell recordingCell(int n) {
    static const std::array<Cell, kReadingsPerMeasurement> kOrder = [] {
        std::array<Cell, kReadingsPerMeasurement> cells{};
        for (int k = 0; k < 10; ++k) {
            cells[static_cast<std::size_t>(k)] = {2, 10 - k};      // right-hand edges, ring 10 to 1
            cells[static_cast<std::size_t>(10 + k)] = {1, 1 + k};  // left-hand edges, ring 1 to 10
        }
        return cells;
    }();
    return kOrder[static_cast<std::size_t>(n)];
}

namespace {

constexpr int kSize = 350;
constexpr runtime::Color kMaroon = 0x000080;
constexpr runtime::Color kBlack = 0x000000;
constexpr runtime::Color kSpot = 0x202020;
constexpr int kSpotRadius = 30;
// The crosshair: the horizontal hair in row H/2 - 1, the vertical one in column W/2 + 1.
constexpr int kHairRow = kSize / 2 - 1;
constexpr int kHairColumn = kSize / 2 + 1;
// Columns and rows at least this far inside the rim (a circle about (174½, 174½) of radius
// 173½, one pixel wide) lie within the field, whatever the rim's pixels are.
constexpr int kInside = 8;

struct Ring {
    int baseRadius;
    int thickness;  // outlines at radius r + 1 … r + thickness − 1
    runtime::Color pen;
};
constexpr Ring kRings[11] = {
    {},
    {66, 7, 0x202020},
    {90, 6, 0x202020},
    {109, 5, 0x202028},
    {124, 4, 0x202030},
    {136, 4, 0x202038},
    {148, 3, 0x202040},
    {160, 3, 0x202048},
    {171, 2, 0x202050},
    {180, 2, 0x202058},
    {190, 2, 0x202060},
};

// What column `col` of a middle row of the pattern shows, its outline radius ρ being
// x − col left of the centre and col − x + 1 right of it.
FixedPixel middleRowPixel(int col, int row, std::int64_t x, const instrument::RingShifts& shifts) {
    if (col == kHairColumn) {
        return {col, row, kBlack, "the vertical hair"};
    }
    const std::int64_t radius = col < x ? x - col : col - x + 1;
    if (radius <= kSpotRadius) {
        return {col, row, kSpot, "the central spot"};
    }
    static const char* const kNames[11] = {"",       "ring 1", "ring 2", "ring 3",
                                           "ring 4", "ring 5", "ring 6", "ring 7",
                                           "ring 8", "ring 9", "ring 10"};
    for (int k = 1; k <= 10; ++k) {
        const std::int64_t r = kRings[k].baseRadius + shifts[static_cast<std::size_t>(k)];
        if (radius > r && radius < r + kRings[k].thickness) {
            return {col, row, kRings[k].pen, kNames[k]};
        }
    }
    return {col, row, kMaroon, "the field"};
}

}  // namespace

std::vector<FixedPixel> fixedPixels(std::int64_t x, const instrument::RingShifts& shifts) {
    std::vector<FixedPixel> pixels;
    for (int i = kInside; i < kSize - kInside; ++i) {
        pixels.push_back({i, kHairRow, kBlack, "the horizontal hair"});
        pixels.push_back({kHairColumn, i, kBlack, "the vertical hair"});
    }
    // The rim touches the sides of its rectangle (1, 1)–(348, 348) in its middle rows and
    // columns; outside it, the button face.
    for (const int middle : {kSize / 2 - 1, kSize / 2}) {
        for (const auto& [col, row] : {std::pair{1, middle}, std::pair{kSize - 2, middle},
                                       std::pair{middle, 1}, std::pair{middle, kSize - 2}}) {
            pixels.push_back({col, row, kBlack, "the rim"});
        }
        for (const auto& [col, row] : {std::pair{0, middle}, std::pair{kSize - 1, middle},
                                       std::pair{middle, 0}, std::pair{middle, kSize - 1}}) {
            pixels.push_back({col, row, runtime::clBtnFace, "outside the rim"});
        }
    }
    for (const auto& [col, row] :
         {std::pair{0, 0}, std::pair{kSize - 1, 0}, std::pair{0, kSize - 1},
          std::pair{kSize - 1, kSize - 1}, std::pair{kInside, kInside}}) {
        pixels.push_back({col, row, runtime::clBtnFace, "outside the rim"});
    }
    // The pattern's two middle rows, 199 and 200.
    for (const int row : {kCentreY - 1, kCentreY}) {
        for (int col = kInside; col < kSize - kInside; ++col) {
            pixels.push_back(middleRowPixel(col, row, x, shifts));
        }
    }
    return pixels;
}

}  // namespace soak
