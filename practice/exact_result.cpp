/*
 * Replays the twenty exact ring readings through the program's recording protocol, then words and
 * scores how far a student's wavelength lies from the one they give. Each reading is put on a
 * private in-memory table and recorded from there, which fills the caller's evaluation and the
 * result line. The summary takes its wavelength from that evaluation, so the replay must finish
 * first; a runtime::Error on the way becomes part of the text. Scoring needs the percentage alone.
 */
#include "practice/exact_result.h"

#include <utility>

#include "forms/Mainmodule.h"
#include "measurement/protocol.h"
#include "practice/texts.h"
#include "runtime/checked.h"
#include "runtime/error.h"
#include "runtime/numtext.h"

namespace practice {

namespace {

// The recording order: the edge each of the twenty readings is taken at.
RingEdge edgeOfReading(int i) {
    // The ring number turns round at the centre: i = 9 gives ring 1 on the right, i = 10 ring 1 on
    // the left, i = 19 ring 10 on the left.
    return i < 10 ? RingEdge{10 - i, Side::Right} : RingEdge{i - 9, Side::Left};
}

// A table of our own for the exact readings: the micrometer shows the reading set last, and the
// rest of the page keeps its texts.
class ExactTable final : public measurement::WorkPageControls {
  public:
    explicit ExactTable(std::string lens) : lens_(std::move(lens)) {}

    // Takes the position in hundredths of a millimetre: 2715 becomes the text "27" and the number
    // 15.
    void show(std::int32_t position) {
        millimetres_ = runtime::IntToStr(position / 100);
        hundredths_ = position % 100;
    }
    const std::string& result() const { return result_; }

    std::string millimetreText() const override { return millimetres_; }
    void setMillimetreText(const std::string& text) override { millimetres_ = text; }
    std::int32_t hundredths() override { return hundredths_; }
    void setHundredths(std::int32_t value) override { hundredths_ = value; }
    std::string cell(int col, int row) const override { return cells_[col][row]; }
    void setCell(int col, int row, const std::string& text) override { cells_[col][row] = text; }
    void setEnabled(Control, bool) override {}
    // Nothing to clamp here, since show() stores a remainder below 100.
    void clampHundredths() override {}
    std::string lensRadiusText() const override { return lens_; }
    void setResultText(const std::string& text) override { result_ = text; }

  private:
    // Column first, then row: col runs 0 to 3 and row 0 to 10, with no range check on access.
    std::array<std::array<std::string, 11>, 4> cells_;
    std::string millimetres_ = "27";
    std::int32_t hundredths_ = 15;
    std::string lens_;
    std::string result_;
};

}  // namespace

std::array<std::int32_t, 20> exactReadings(const instrument::RingShifts& ringShift, int viewWidth) {
    std::array<std::int32_t, 20> readings{};
    for (int i = 0; i < 20; ++i) {
        readings[i] = exactReading(edgeOfReading(i), ringShift, viewWidth);
    }
    return readings;
}

std::string exactResult(const instrument::RingShifts& ringShift, const std::string& lensText,
                        char separator, measurement::Evaluation& quantities, int viewWidth) {
    ExactTable table(lensText);
    // One cursor and one table serve all twenty readings; fresh ones in each pass would lose the
    // progress of the recording.
    measurement::RecordingCursor cursor;
    for (const std::int32_t reading : exactReadings(ringShift, viewWidth)) {
        // Must come before recordReading, which is handed the table and not the reading itself.
        table.show(reading);
        measurement::recordReading(table, cursor, separator, quantities);
    }
    return table.result();
}

Summary summarise(const instrument::RingShifts& ringShift, const std::string& lensText,
                  char separator, std::optional<double> studentLambda, int viewWidth,
                  forms::Language language) {
    namespace texts = forms::Form1::texts;
    measurement::Evaluation exact;
    try {
        // The returned line is dropped; only the quantities left in exact are used below.
        exactResult(ringShift, lensText, separator, exact, viewWidth);
    } catch (const runtime::Error& error) {
        return {layoutText(texts::practiceExactFailed, language, {error.message()}), std::nullopt};
    }
    std::string text = layoutText(texts::practiceExactWould, language,
                                  {runtime::FloatToStr(exact.Lambda, separator)});
    if (!studentLambda) {
        return {text + layoutText(texts::practiceNotComputed, language), std::nullopt};
    }
    try {
        const runtime::Extended relative =
            runtime::divide(runtime::subtract(*studentLambda, exact.Lambda), exact.Lambda);
        // The sign goes before rounding, so 490 and 510 against an exact 500 both state 2 %. The
        // rounded figure is also the one returned, which keeps the score in step with the text.
        const double percent = measurement::roundToHundredths(
            runtime::storeDouble(runtime::multiply(relative.abs(), 100.0)));
        return {text + layoutText(texts::practiceDiffers, language,
                                  {runtime::FloatToStr(percent, separator)}),
                percent};
    } catch (const runtime::Error&) {
        // An exact wavelength of 0 (a lens radius of infinite size) leaves nothing to compare.
        return {text + layoutText(texts::practiceIncomparable, language), std::nullopt};
    }
}

std::string summaryText(const instrument::RingShifts& ringShift, const std::string& lensText,
                        char separator, std::optional<double> studentLambda, int viewWidth,
                        forms::Language language) {
    return summarise(ringShift, lensText, separator, studentLambda, viewWidth, language).text;
}

int practiceScore(double percent) {
    // Negated so that NaN enters this branch too; it then fails percent >= 0 and scores 0, as a
    // negative value does.
    if (!(percent > kFullScoreWithin)) {
        return percent >= 0 ? 100 : 0;
    }
    if (percent >= kNoScoreFrom) {
        return 0;
    }
    // 100 · (5 − d) / 4, to the nearest whole number, ties to even.
    const runtime::Extended score =
        runtime::divide(runtime::multiply(100.0, runtime::subtract(kNoScoreFrom, percent)),
                        kNoScoreFrom - kFullScoreWithin);
    // Here percent lies strictly between 1 and 5, so the score stays within 0 to 100: 3 gives 50,
    // while the ties 1.5 (87.5) and 4.5 (12.5) give 88 and 12.
    return static_cast<int>(runtime::roundHalfEven(score).toDouble());
}

}  // namespace practice
