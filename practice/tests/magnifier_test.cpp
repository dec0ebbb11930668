#include "practice/magnifier.h"

#include <gtest/gtest.h>

#include "instrument/micrometer.h"
#include "instrument/ring_view.h"
#include "practice/ring_edges.h"

namespace practice {
namespace {

// Every pixel of the magnifier is the view's pixel under it, kMagnifierFactor times larger:
// the square in the middle is the hair's column in the pattern centre's row.
TEST(Magnifier, TheRegionAroundTheHairMagnified) {
    runtime::Canvas view(kViewWidth, kViewWidth);
    instrument::DrawCircle(view, instrument::patternCentreX(2666), instrument::kPatternCentreY,
                           {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0});
    runtime::Canvas magnifier(kMagnifierSize, kMagnifierSize, 0x123456);
    drawMagnifier(view, magnifier);
    const int left = hairColumn(kViewWidth) - kMagnifierSpan / 2;
    const int top = instrument::kPatternCentreY - kMagnifierSpan / 2;
    int differing = 0;
    for (int y = 0; y < kMagnifierSize; ++y) {
        for (int x = 0; x < kMagnifierSize; ++x) {
            const runtime::Color expected =
                view.pixel(left + x / kMagnifierFactor, top + y / kMagnifierFactor);
            differing += magnifier.pixel(x, y) != expected;
        }
    }
    EXPECT_EQ(differing, 0);
    // The hair runs down the middle square column. Ring 3, of radius 110 here, has its
    // right-hand edge at this reading: its interior ends left of the hair, its band runs on
    // right of it.
    const int middle = kMagnifierSize / 2;
    EXPECT_EQ(magnifier.pixel(middle, 0), runtime::clBlack);
    EXPECT_EQ(magnifier.pixel(middle, kMagnifierSize - 1), runtime::clBlack);
    EXPECT_EQ(magnifier.pixel(middle - kMagnifierFactor, middle), runtime::clMaroon);
    EXPECT_EQ(magnifier.pixel(middle + kMagnifierFactor, middle), 0x202028u);
}

// A view smaller than the region: what lies beyond its edge is button face.
TEST(Magnifier, BeyondASmallView) {
    runtime::Canvas view(20, 210, 0x0000FF);
    runtime::Canvas magnifier(kMagnifierSize, kMagnifierSize, 0x123456);
    drawMagnifier(view, magnifier);
    EXPECT_EQ(magnifier.pixel(0, 0), runtime::clBtnFace);  // column −2 of the view
    EXPECT_EQ(magnifier.pixel(kMagnifierSize - 1, 0), runtime::clBtnFace);
    EXPECT_EQ(magnifier.pixel(kMagnifierSize / 2, 0), 0x0000FFu);
    EXPECT_EQ(magnifier.pixel(kMagnifierSize / 2, kMagnifierSize - 1), runtime::clBtnFace);
}

}  // namespace
}  // namespace practice
