/*
 * Draws small pictures on a Canvas, lets devicePicture scale them to a device size and checks the
 * bytes that come back. The output has four bytes per device pixel, red, green, blue and alpha,
 * row after row. The cases run from equal size through whole and fractional enlargement to an
 * empty size.
 */
#include "runtime/device_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace runtime {
namespace {

constexpr Color kWhite = 0xFFFFFF;
constexpr Color kFace = 0xF0F0F0;

// The red channel of kDevice pixel (x, y).
int red(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
    return rgba[(static_cast<std::size_t>(y) * width + x) * 4];
}

TEST(DevicePictureTest, AtOnePixelPerPixelTheColoursAreCopiedWithTheButtonFaceMapped) {
    Canvas canvas(3, 1, clBtnFace);
    // A Color keeps red in its lowest byte, so 0x332211 must come out as 0x11, 0x22, 0x33.
    canvas.setPenColor(0x332211);
    canvas.moveTo(0, 0);
    canvas.lineTo(1, 0);  // only pixel 0
    std::vector<std::uint8_t> rgba;
    devicePicture(canvas, 3, 1, kFace, rgba);
    const std::vector<std::uint8_t> expected = {0x11, 0x22, 0x33, 0xFF, 0xF0, 0xF0,
                                                0xF0, 0xFF, 0xF0, 0xF0, 0xF0, 0xFF};
    EXPECT_EQ(rgba, expected);
}

TEST(DevicePictureTest, AtAWholeRatioEachPixelBecomesASquare) {
    Canvas canvas(2, 2, kWhite);
    canvas.setPenColor(clBlack);
    canvas.moveTo(1, 0);
    canvas.lineTo(2, 0);  // pixel (1, 0) black
    std::vector<std::uint8_t> rgba;
    devicePicture(canvas, 4, 4, kFace, rgba);
    ASSERT_EQ(rgba.size(), 4u * 4 * 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(red(rgba, 4, x, y), x >= 2 && y < 2 ? 0 : 255) << x << "," << y;
            EXPECT_EQ(rgba[(static_cast<std::size_t>(y) * 4 + x) * 4 + 3], 0xFF);
        }
    }
}

// At 150 % a one-pixel line weighs 1.5 kDevice pixels wherever it falls, never 2 or 1.
TEST(DevicePictureTest, AtOneAndAHalfALinePixelWeighsTheSameEverywhere) {
    // Eight pixels on twelve make the ratio 1.5: pixel 1 covers 1.5 to 3.0, half of device pixel 1
    // and all of device pixel 2.
    constexpr int kSize = 8;
    constexpr int kDevice = 12;
    for (int at = 0; at < kSize; ++at) {
        Canvas canvas(kSize, 1, kWhite);
        canvas.setPenColor(clBlack);
        canvas.moveTo(at, 0);
        canvas.lineTo(at + 1, 0);
        std::vector<std::uint8_t> rgba;
        devicePicture(canvas, kDevice, 1, kFace, rgba);
        int darkness = 0;
        int touched = 0;
        for (int x = 0; x < kDevice; ++x) {
            darkness += 255 - red(rgba, kDevice, x, 0);
            touched += red(rgba, kDevice, x, 0) != 255 ? 1 : 0;
        }
        // One full and one half pixel add up to 255 + 127.5 = 382.5; the tolerance leaves room for
        // rounding the half to a whole byte.
        EXPECT_NEAR(darkness, 1.5 * 255, 1) << "pixel " << at;
        EXPECT_EQ(touched, 2) << "pixel " << at;  // one full and one half kDevice pixel
    }
}

TEST(DevicePictureTest, AnEmptyDeviceSizeGivesNoBytes) {
    Canvas canvas(2, 2, kWhite);
    // Starting with five bytes shows that an empty size clears the vector instead of leaving it as
    // it was.
    std::vector<std::uint8_t> rgba(5);
    devicePicture(canvas, 0, 3, kFace, rgba);
    EXPECT_TRUE(rgba.empty());
}

}  // namespace
}  // namespace runtime
