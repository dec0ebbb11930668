// The field of view as the desktop draws it, for the browser tests to compare the page's
// canvas with: the ring view for a micrometer reading and ring shifts, as the RGBA bytes of a
// picture of the given device size.
//
//   view_pixels <position> <shifts> <face> <width> <height>  > view.rgba
//
// <position> the reading in hundredths of a millimetre (2715 for 27,15); <shifts> ten digits
// 0 or 1, RingShift[1] to RingShift[10], or seed:N for the shifts that the page's test hook
// ?seed=N gives (a std::mt19937 seeded with N at each beginning, each shift the parity of one
// draw shifted right by one bit); <face> the button-face colour as RRGGBB in hex.
//
//   view_pixels shifts seed:N    prints those ten digits

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "instrument/micrometer.h"
#include "instrument/ring_view.h"
#include "runtime/canvas.h"
#include "runtime/device_picture.h"

namespace {

bool parseShifts(const std::string& text, instrument::RingShifts& ringShift) {
    if (text.rfind("seed:", 0) == 0) {
        std::mt19937 engine(
            static_cast<std::uint32_t>(std::strtoul(text.c_str() + 5, nullptr, 10)));
        for (int r = 1; r <= 10; ++r) {
            ringShift[r] = static_cast<std::int32_t>(engine() >> 1) % 2;
        }
        return true;
    }
    if (text.size() != 10 || text.find_first_not_of("01") != std::string::npos) {
        return false;
    }
    for (int r = 1; r <= 10; ++r) {
        ringShift[r] = text[r - 1] - '0';
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    instrument::RingShifts ringShift{};
    if (argc == 3 && std::string(argv[1]) == "shifts" && parseShifts(argv[2], ringShift)) {
        for (int r = 1; r <= 10; ++r) {
            std::putchar('0' + ringShift[r]);
        }
        std::putchar('\n');
        return 0;
    }
    if (argc != 6 || !parseShifts(argv[2], ringShift)) {
        std::fprintf(stderr,
                     "usage: view_pixels <position> <ten shifts 0/1 | seed:N> <RRGGBB> <width> "
                     "<height>\n       view_pixels shifts seed:N\n");
        return 2;
    }
    const auto position = static_cast<std::int32_t>(std::strtol(argv[1], nullptr, 10));
    const auto face = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 16));
    const int width = std::atoi(argv[4]);
    const int height = std::atoi(argv[5]);

    runtime::Canvas canvas(350, 350);
    instrument::DrawCircle(canvas, instrument::patternCentreX(position),
                           instrument::kPatternCentreY, ringShift);
    // 0xRRGGBB on the command line, 0x00BBGGRR as the canvas keeps colours.
    const runtime::Color faceColor =
        ((face >> 16) & 0xFF) | (face & 0xFF00) | ((face & 0xFF) << 16);
    std::vector<std::uint8_t> rgba;
    runtime::devicePicture(canvas, width, height, faceColor, rgba);
    return std::fwrite(rgba.data(), 1, rgba.size(), stdout) == rgba.size() ? 0 : 1;
}
