#include "runtime/device_picture.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace runtime {

namespace {

// A device pixel's share of a canvas pixel along one axis: canvas pixel `from` covers `weight`
// of it, the weights of one device pixel adding up to `total`.
struct Share {
    int from;
    std::int64_t weight;
};

// For each of `device` pixels, the canvas pixels (of `size`) it covers once each canvas pixel
// is widened to `whole` pixels.
std::vector<std::vector<Share>> shares(int size, int device, std::int64_t& total) {
    const int whole = std::max(1, (device + size - 1) / size);
    const std::int64_t widened = std::int64_t{size} * whole;
    // In units of 1 / device of a widened pixel: widened pixel w spans [w·device, (w+1)·device)
    // and device pixel d spans [d·widened, (d+1)·widened).
    total = widened;
    std::vector<std::vector<Share>> result(static_cast<std::size_t>(device));
    for (int d = 0; d < device; ++d) {
        const std::int64_t begin = d * widened;
        const std::int64_t end = begin + widened;
        for (std::int64_t w = begin / device; w * device < end; ++w) {
            const std::int64_t overlap =
                std::min(end, (w + 1) * device) - std::max(begin, w * device);
            const int from = static_cast<int>(w / whole);
            auto& list = result[static_cast<std::size_t>(d)];
            if (!list.empty() && list.back().from == from) {
                list.back().weight += overlap;
            } else {
                list.push_back({from, overlap});
            }
        }
    }
    return result;
}

std::array<std::uint32_t, 3> channels(Color color, Color face) {
    const Color c = color == clBtnFace ? face : color;
    return {c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF};
}

}  // namespace

void devicePicture(const Canvas& canvas, int width, int height, Color face,
                   std::vector<std::uint8_t>& rgba) {
    rgba.resize(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0) * 4);
    if (width <= 0 || height <= 0 || canvas.width() <= 0 || canvas.height() <= 0) {
        return;
    }
    std::uint8_t* out = rgba.data();
    if (width == canvas.width() && height == canvas.height()) {
        // Pixel for pixel: a colour is 0x00BBGGRR, so on a little-endian machine its bytes,
        // lowest first, are already red, green and blue.
        for (const Color pixel : canvas.pixels()) {
            const Color c = (pixel == clBtnFace ? face : pixel) & 0xFFFFFF;
            if constexpr (std::endian::native == std::endian::little) {
                const std::uint32_t rgba = c | 0xFF000000u;
                std::memcpy(out, &rgba, 4);
            } else {
                out[0] = static_cast<std::uint8_t>(c & 0xFF);
                out[1] = static_cast<std::uint8_t>((c >> 8) & 0xFF);
                out[2] = static_cast<std::uint8_t>(c >> 16);
                out[3] = 0xFF;
            }
            out += 4;
        }
        return;
    }
    // A whole ratio: each canvas pixel a square of device pixels.
    if (width % canvas.width() == 0 && height % canvas.height() == 0) {
        const int acrossEach = width / canvas.width();
        const int downEach = height / canvas.height();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const auto c = channels(canvas.pixel(x / acrossEach, y / downEach), face);
                *out++ = static_cast<std::uint8_t>(c[0]);
                *out++ = static_cast<std::uint8_t>(c[1]);
                *out++ = static_cast<std::uint8_t>(c[2]);
                *out++ = 0xFF;
            }
        }
        return;
    }
    std::int64_t totalX = 0;
    std::int64_t totalY = 0;
    const auto columns = shares(canvas.width(), width, totalX);
    const auto rows = shares(canvas.height(), height, totalY);
    // Each canvas row reduced across, then the rows reduced down.
    std::vector<std::int64_t> across(static_cast<std::size_t>(canvas.height()) * width * 3);
    for (int y = 0; y < canvas.height(); ++y) {
        std::int64_t* line = &across[static_cast<std::size_t>(y) * width * 3];
        for (int d = 0; d < width; ++d) {
            for (const Share& share : columns[static_cast<std::size_t>(d)]) {
                const auto c = channels(canvas.pixel(share.from, y), face);
                for (int k = 0; k < 3; ++k) {
                    line[d * 3 + k] += share.weight * c[static_cast<std::size_t>(k)];
                }
            }
        }
    }
    const std::int64_t total = totalX * totalY;
    for (int d = 0; d < height; ++d) {
        for (int x = 0; x < width; ++x) {
            std::array<std::int64_t, 3> sum{};
            for (const Share& share : rows[static_cast<std::size_t>(d)]) {
                const std::int64_t* cell =
                    &across[(static_cast<std::size_t>(share.from) * width + x) * 3];
                for (int k = 0; k < 3; ++k) {
                    sum[static_cast<std::size_t>(k)] += share.weight * cell[k];
                }
            }
            for (const std::int64_t s : sum) {
                *out++ = static_cast<std::uint8_t>((s + total / 2) / total);
            }
            *out++ = 0xFF;
        }
    }
}

}  // namespace runtime
