/*
 * Computes the reading at which the hair meets an edge of a ring, and words the practice texts
 * about it. The ring's radius and shift give the pattern centre that puts the edge on the hair,
 * and that centre gives the reading in whole hundredths. checkText parses the recorded text, takes
 * its distance from that reading and picks the wording; nextStepText goes from the recording
 * cursor to the edge that is due. No state is kept between calls.
 */
#include "practice/ring_edges.h"

#include "forms/Mainmodule.h"
#include "instrument/micrometer.h"
#include "practice/texts.h"
#include "runtime/numtext.h"

namespace practice {

namespace {

// The pattern centre is a straight function of the reading: x = kCentreAtZero − 2·Position.
constexpr std::int64_t kCentreAtZero = instrument::patternCentreX(0);
constexpr std::int64_t kPixelsPerHundredth =
    instrument::patternCentreX(0) - instrument::patternCentreX(1);
// exactReading relies on a step of exactly 2 pixels. The second condition tests this far from
// zero: 5398 − 2 · 2611 = 176, the hair's column in the 350-pixel view.
static_assert(kPixelsPerHundredth == 2 &&
              instrument::patternCentreX(2611) == kCentreAtZero - 2 * 2611);

// The smallest reading whose pattern centre lies at or left of `x`.
std::int64_t firstReadingWithCentreAtMost(std::int64_t x) {
    const std::int64_t distance = kCentreAtZero - x;  // ≥ 0 for every view of the program
    // Rounds up for either sign. Integer division truncates towards zero, so a positive distance
    // first gets the step less 1 added (5413 gives 5414 / 2 = 2707), while for a negative one
    // truncation already rounds up (−3 gives −1).
    return distance >= 0 ? (distance + kPixelsPerHundredth - 1) / kPixelsPerHundredth
                         : -(-distance / kPixelsPerHundredth);
}

std::string signedText(std::int64_t value) {
    std::string text;
    if (value > 0) {
        text += '+';
    }
    text += std::to_string(value);
    return text;
}

namespace texts = forms::Form1::texts;

// "сотая" after 1, 21, 31 …, "сотых" otherwise (2 сотых, 5 сотых, 11 сотых); in English
// "hundredth" after 1 alone.
std::string hundredthsWord(std::int64_t value, forms::Language language) {
    const std::int64_t n = value < 0 ? -value : value;
    const bool one = language == forms::Language::English ? n == 1 : n % 10 == 1 && n % 100 != 11;
    return layoutText(one ? texts::practiceHundredth : texts::practiceHundredths, language);
}

}  // namespace

std::int32_t exactReading(RingEdge edge, const instrument::RingShifts& ringShift, int viewWidth) {
    // With r = 191 and the hair at 176, the right-hand edge needs the centre at −15, so the
    // reading is 2707; the left-hand one needs it at 367, so the reading is 2516.
    const std::int64_t r = instrument::ringBaseRadius(edge.ring) + ringShift[edge.ring];
    const std::int64_t hair = hairColumn(viewWidth);
    // Right: x + r ≤ hair; left: x − r ≤ hair.
    const std::int64_t x = edge.side == Side::Right ? hair - r : hair + r;
    return static_cast<std::int32_t>(firstReadingWithCentreAtMost(x));
}

std::optional<RingEdge> edgeAt(const measurement::RecordingCursor& cursor) {
    // A complete table leaves the cursor on row 11 of column 1, which is turned away here.
    if (cursor.RecRow < 1 || cursor.RecRow > 10 || (cursor.RecCol != 1 && cursor.RecCol != 2)) {
        return std::nullopt;
    }
    return RingEdge{cursor.RecRow, cursor.RecCol == 2 ? Side::Right : Side::Left};
}

std::optional<std::int64_t> readingPosition(const std::string& readingText) {
    const std::size_t comma = readingText.rfind(',');
    // The npos test cannot be left out: npos + 3 wraps round to 2, so a two-character text without
    // a comma would pass the length test.
    if (comma == std::string::npos || readingText.size() != comma + 3) {
        return std::nullopt;
    }
    const char tens = readingText[comma + 1];
    const char units = readingText[comma + 2];
    if (tens < '0' || tens > '9' || units < '0' || units > '9') {
        return std::nullopt;
    }
    const std::optional<std::int32_t> mm = runtime::TryStrToInt(readingText.substr(0, comma));
    if (!mm) {
        return std::nullopt;
    }
    // Widened to 64 bits before the multiplication, so that a large millimetre value cannot
    // overflow.
    return std::int64_t{*mm} * 100 + (tens - '0') * 10 + (units - '0');
}

std::int64_t deviation(std::int64_t position, RingEdge edge,
                       const instrument::RingShifts& ringShift, int viewWidth) {
    return position - exactReading(edge, ringShift, viewWidth);
}

std::string nextStepText(const measurement::RecordingCursor& cursor, bool begun,
                         forms::Language language) {
    if (!begun) {
        return layoutText(texts::practiceBegin, language);
    }
    const std::optional<RingEdge> edge = edgeAt(cursor);
    if (!edge) {
        return layoutText(texts::practiceTableFull, language);
    }
    const std::string side = layoutText(
        edge->side == Side::Right ? texts::practiceRight : texts::practiceLeft, language);
    return layoutText(texts::practiceNext, language, {side, std::to_string(edge->ring)});
}

std::string checkText(RingEdge edge, const std::string& readingText,
                      const instrument::RingShifts& ringShift, int viewWidth,
                      forms::Language language) {
    const std::string ring = std::to_string(edge.ring);
    const std::optional<std::int64_t> position = readingPosition(readingText);
    if (!position) {
        return layoutText(texts::practiceNotChecked, language, {ring});
    }
    const std::int64_t off = deviation(*position, edge, ringShift, viewWidth);
    if (off == 0) {
        return layoutText(texts::practiceOnEdge, language, {ring});
    }
    return layoutText(texts::practiceOffEdge, language,
                      {ring, signedText(off), hundredthsWord(off, language)});
}

}  // namespace practice
