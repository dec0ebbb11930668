// Practice mode's pictures as the desktop draws them, for the browser tests to compare the
// page's with, and the exact readings they turn the micrometer to:
//
//   practice_pixels exact <shifts>                              the twenty exact readings
//   practice_pixels magnifier <position> <shifts> <face> <width> <height>  > magnifier.rgba
//   practice_pixels plot <diameters> <lens> <width> <height>    > plot.rgba
//
// <shifts> ten digits 0 or 1, RingShift[1] to RingShift[10]; <position> a reading in
// hundredths; <face> the button face as RRGGBB in hex; <diameters> the table's ten diameters
// with the comma, separated by ";"; <lens> the lens radius. Pictures as RGBA bytes of the given
// device size.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "instrument/micrometer.h"
#include "instrument/ring_view.h"
#include "practice/exact_result.h"
#include "practice/magnifier.h"
#include "practice/ring_fit.h"
#include "runtime/canvas.h"
#include "runtime/device_picture.h"

namespace {

bool parseShifts(const std::string& text, instrument::RingShifts& ringShift) {
    if (text.size() != 10 || text.find_first_not_of("01") != std::string::npos) {
        return false;
    }
    for (int r = 1; r <= 10; ++r) {
        ringShift[r] = text[r - 1] - '0';
    }
    return true;
}

runtime::Color canvasColour(std::uint32_t rgb) {
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

int write(const runtime::Canvas& canvas, int width, int height, std::uint32_t face) {
    std::vector<std::uint8_t> rgba;
    runtime::devicePicture(canvas, width, height, canvasColour(face), rgba);
    return std::fwrite(rgba.data(), 1, rgba.size(), stdout) == rgba.size() ? 0 : 1;
}

int usage() {
    std::fprintf(stderr,
                 "usage: practice_pixels exact <shifts>\n"
                 "       practice_pixels magnifier <position> <shifts> <RRGGBB> <width> <height>\n"
                 "       practice_pixels plot <d1;…;d10> <lens> <width> <height>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    instrument::RingShifts ringShift{};
    if (command == "exact" && argc == 3 && parseShifts(argv[2], ringShift)) {
        for (const std::int32_t reading : practice::exactReadings(ringShift)) {
            std::printf("%d\n", static_cast<int>(reading));
        }
        return 0;
    }
    if (command == "magnifier" && argc == 7 && parseShifts(argv[3], ringShift)) {
        const auto position = static_cast<std::int32_t>(std::strtol(argv[2], nullptr, 10));
        runtime::Canvas view(350, 350);
        instrument::DrawCircle(view, instrument::patternCentreX(position),
                               instrument::kPatternCentreY, ringShift);
        runtime::Canvas magnifier(practice::kMagnifierSize, practice::kMagnifierSize);
        practice::drawMagnifier(view, magnifier);
        return write(magnifier, std::atoi(argv[5]), std::atoi(argv[6]),
                     static_cast<std::uint32_t>(std::strtoul(argv[4], nullptr, 16)));
    }
    if (command == "plot" && argc == 6) {
        std::array<std::string, 10> diameters;
        std::string list = argv[2];
        for (std::string& d : diameters) {
            const std::size_t end = list.find(';');
            d = list.substr(0, end);
            list = end == std::string::npos ? std::string() : list.substr(end + 1);
        }
        try {
            const practice::RingFit fit = practice::fitRings(diameters, argv[3], ',');
            runtime::Canvas plot(practice::kPlotWidth, practice::kPlotHeight);
            practice::drawPlot(plot, fit, ',');
            return write(plot, std::atoi(argv[4]), std::atoi(argv[5]), 0xEFEFEF);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "practice_pixels: %s\n", e.what());
            return 1;
        }
    }
    return usage();
}
