#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "forms/form.h"
#include "instrument/ring_view.h"
#include "measurement/evaluation.h"
#include "practice/ring_edges.h"

namespace practice {

// The twenty exact readings of rings with these shifts (exactReading), in the order they are
// recorded: the right-hand edges of rings 10 to 1, then the left-hand edges of rings 1 to 10.
std::array<std::int32_t, 20> exactReadings(const instrument::RingShifts& ringShift,
                                           int viewWidth = kViewWidth);

// The result line that the exact readings give with this lens radius: the twenty readings
// recorded by the program's own protocol into a table of their own, completed and evaluated
// as a student's are. Throws runtime::Error as the evaluation does (a lens radius that is no
// number, or zero).
std::string exactResult(const instrument::RingShifts& ringShift, const std::string& lensText,
                        char separator, measurement::Evaluation& quantities,
                        int viewWidth = kViewWidth);

// The summary after the twentieth reading: "Точные отсчёты дали бы 511,66 нм; ваш результат
// отличается на 0,35 %", the exact wavelength and the student's difference from it relative to
// it, both rounded to hundredths in the program's number format. `studentLambda` is the
// student's wavelength in nm, none when the evaluation failed. When the exact readings give no
// result either (the lens radius), the summary says so with the error's message.
std::string summaryText(const instrument::RingShifts& ringShift, const std::string& lensText,
                        char separator, std::optional<double> studentLambda,
                        int viewWidth = kViewWidth,
                        forms::Language language = forms::Language::Russian);

// The summary and the difference it states, in per cent (none when it states none).
struct Summary {
    std::string text;
    std::optional<double> percent;
};
Summary summarise(const instrument::RingShifts& ringShift, const std::string& lensText,
                  char separator, std::optional<double> studentLambda, int viewWidth = kViewWidth,
                  forms::Language language = forms::Language::Russian);

// The score practice mode reports to a course site, from the summary's difference d in per
// cent: 100 up to 1 %, none from 5 % on, and 100 · (5 − d) / 4 between, rounded to a whole
// number (ties to even). A missing result scores 0.
constexpr double kFullScoreWithin = 1;
constexpr double kNoScoreFrom = 5;
int practiceScore(double percent);

}  // namespace practice
