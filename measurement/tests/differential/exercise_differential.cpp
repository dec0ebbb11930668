// Random exercises through the three layers, with every text they produce printed: the table,
// the result line, each error message and a digest of the field of view. The same program is
// built natively and for WebAssembly, and the two outputs must be identical byte for byte
// (compare.cmake).
//
//   exercise_differential <seed> <count>
//
// Of every four items, three are whole exercises and one is an evaluation alone.
//
// Each exercise is a student's session on a page of plain values: "Начать работу", twenty
// readings reached by arrow steps or by typing, and the completion with its evaluation. Some
// exercises go wrong the ways a student can make them go wrong: letters, blanks, a point or an
// out-of-range number in the millimetre field, odd texts typed into the hundredths, a lens
// radius that is empty, zero, tiny or not a number, a micrometer never moved, rings all of one
// size, readings so large that their squares overflow, a page whose locale writes a point.
// The program ends with a count of the outcomes and fails if one kind of them never occurred:
// the run would no longer exercise that path.

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "instrument/micrometer.h"
#include "instrument/ring_view.h"
#include "measurement/evaluation.h"
#include "measurement/protocol.h"
#include "measurement/work_page.h"
#include "runtime/canvas.h"
#include "runtime/error.h"
#include "runtime/numtext.h"
#include "runtime/spin_value.h"
#include "testsupport/fake_work_page.h"

namespace {

// splitmix64: the same sequence on every platform, unlike the standard distributions.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // 0 .. n-1
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool percent(int p) { return below(100) < p; }
    template <typename T, std::size_t N>
    const T& pick(const T (&items)[N]) {
        return items[below(static_cast<int>(N))];
    }

  private:
    std::uint64_t state_;
};

class Shifts final : public measurement::RandomSource {
  public:
    explicit Shifts(Random& random) : random_(random) {}
    void seedFromClock() override {}
    std::int32_t next() override { return static_cast<std::int32_t>(random_.next() >> 33); }

  private:
    Random& random_;
};

// The work page over plain values (the hundredths the real spin value model, whose change
// notification runs the micrometer), recording nothing but the number of views drawn and the
// last centre.
class Page final : public testsupport::FakeWorkPage {
  public:
    Page() {
        recording = false;
        onDraw = [this](int x, int y) {
            ++draws;
            centreX = x;
            centreY = y;
        };
    }

    long draws = 0;
    int centreX = 0;
    int centreY = 0;
};

// What went wrong, by message; and how many exercises ended with a result line.
std::map<std::string, long> outcomes;

std::string kindOf(const std::string& message) {
    if (message.find("is not a valid integer value") != std::string::npos) {
        return "integer text";
    }
    if (message.find("is not a valid floating point value") != std::string::npos) {
        return "decimal text";
    }
    return message;
}

// One event as the page dispatches it: a failure ends it and is shown once.
void dispatch(const char* event, int index, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const runtime::Error& e) {
        std::printf("  %s %d: %s\n", event, index, e.message().c_str());
        ++outcomes[kindOf(e.message())];
    }
}

// FNV-1a over the pixels in four interleaved lanes (independent chains run four times as
// fast), folded at the end.
std::uint64_t digest(const runtime::Canvas& canvas) {
    constexpr std::uint64_t kPrime = 0x100000001B3u;
    std::uint64_t a = 0xCBF29CE484222325u, b = a + 1, c = a + 2, d = a + 3;
    const std::vector<runtime::Color>& p = canvas.pixels();
    std::size_t i = 0;
    for (; i + 4 <= p.size(); i += 4) {
        a = (a ^ p[i]) * kPrime;
        b = (b ^ p[i + 1]) * kPrime;
        c = (c ^ p[i + 2]) * kPrime;
        d = (d ^ p[i + 3]) * kPrime;
    }
    for (; i < p.size(); ++i) {
        a = (a ^ p[i]) * kPrime;
    }
    return ((a * kPrime ^ b) * kPrime ^ c) * kPrime ^ d;
}

const char* const kBadMillimetres[] = {"abc", "",           "2 7", "27.5", "27,",      " ",
                                       "-",   "2147483648", "1E2", "27a",  "\xD0\xB6", "++27"};
// Accepted by the integer grammar, though not what a student means.
const char* const kOddMillimetres[] = {" 27",  "+27",        "-0",          "0027", "$1B",
                                       "0x1b", "2147483647", "-2147483648", "0"};
const char* const kOddHundredths[] = {"",   "-",   "+",   "abc", "150",         "-7", "100",
                                      "-1", "007", "1e2", " 5",  "99999999999", "$10"};
const char* const kBadLenses[] = {"0",     "0,0",     "-0",      "",       "abc",
                                  "176.5", "1E-4940", "1E-4000", "1E5000", "1,5E-320",
                                  "-176",  " 176 ",   "176,",    ",5",     "1E"};

// The student's way to one reading: arrow steps, or typing the hundredths (and perhaps the
// millimetres) outright, keystroke by keystroke over a selected text.
void moveTo(Page& page, Random& random, std::int32_t target, int& event) {
    if (random.percent(60)) {
        for (int guard = 0; guard < 2000; ++guard) {
            const auto mm = runtime::TryStrToInt(page.millimetres);
            const auto hundredths = runtime::TryStrToInt(page.spin.text());
            if (!mm || !hundredths) {
                // A broken field: a few steps, which fail or mend it.
                for (int i = random.between(1, 3); i > 0; --i) {
                    dispatch("step", event++, [&] { page.spin.step(random.percent(50) ? 1 : -1); });
                }
                return;
            }
            const std::int64_t now = std::int64_t{*mm} * 100 + *hundredths;
            if (now == target) {
                return;
            }
            dispatch("step", event++, [&] { page.spin.step(now < target ? 1 : -1); });
        }
        return;
    }
    const std::int32_t mm = target >= 0 ? target / 100 : -((-target + 99) / 100);
    const std::int32_t hundredths = target - mm * 100;
    if (random.percent(50)) {
        page.millimetres = runtime::IntToStr(mm);
    }
    const std::string typed = runtime::IntToStr(hundredths);
    for (std::size_t n = 1; n <= typed.size(); ++n) {
        dispatch("type", event++, [&] { page.spin.edit(typed.substr(0, n)); });
    }
}

void runExercise(long number, Random& random) {
    Page page;
    measurement::RecordingCursor cursor;
    instrument::RingShifts ringShift{};
    measurement::Evaluation evaluation;
    Shifts shifts(random);
    const char separator = random.percent(85) ? ',' : '.';

    // A lens and a wavelength that the readings are made from, as a student would take them.
    const double lensR = random.between(100, 300) + (random.percent(30) ? 0.5 : 0.0);
    page.lens = runtime::FloatToStr(runtime::Extended(lensR), separator);
    const double lambdaMm = random.between(380, 780) * 1e-6;
    // Near 26,11 mm, where the rings are under the crosshair.
    const int centre = random.between(2590, 2632);

    const int mishap = random.below(14);
    std::printf("exercise %ld %c mishap %d\n", number, separator, mishap);

    int event = 0;
    measurement::writeHeadings(page, cursor);
    dispatch("begin", event++, [&] {
        measurement::beginMeasurement(page, cursor, ringShift, shifts,
                                      [&] { page.hundredthsChanged(); });
    });
    if (mishap == 1) {
        page.lens = random.pick(kBadLenses);
    }
    const int mishapAt = random.below(20);
    for (int press = 0; press < 20; ++press) {
        // Presses 0..9: right-hand edges of rings 10..1; 10..19: left-hand edges of 1..10.
        const int ring = press < 10 ? 10 - press : press - 9;
        const bool right = press < 10;
        const double radius = std::sqrt(ring * lambdaMm * lensR) * 100;
        std::int32_t target =
            static_cast<std::int32_t>(centre + (right ? radius : -radius) + random.between(-2, 2));
        if (mishap == 3) {
            // All rings of one size: every diameter the same.
            target = centre + (right ? 40 : -40);
        }
        if (mishap == 4 && press == mishapAt) {
            page.millimetres = random.pick(kBadMillimetres);
        }
        if (mishap == 5 && press == mishapAt) {
            page.millimetres = random.pick(kOddMillimetres);
        }
        if (mishap == 6 && press == mishapAt) {
            // Readings so large that the squares in the evaluation overflow.
            page.millimetres =
                "1" + std::string(static_cast<std::size_t>(random.between(155, 400)), '0');
        }
        if (mishap != 2 && !(mishap == 6 && press > mishapAt)) {
            moveTo(page, random, target, event);
        }
        if (mishap == 7 && press == mishapAt) {
            const std::string typed = random.pick(kOddHundredths);
            dispatch("type", event++, [&] { page.spin.edit(typed); });
        }
        if (mishap == 8 && press == mishapAt) {
            // Readings below zero millimetres.
            const std::int32_t below = target - 2800;
            page.millimetres = runtime::IntToStr(below >= 0 ? below / 100 : -((-below + 99) / 100));
            moveTo(page, random, below, event);
        }
        dispatch("record", event++,
                 [&] { measurement::recordReading(page, cursor, separator, evaluation); });
    }

    for (int col = 1; col <= 3; ++col) {
        std::printf("  col %d:", col);
        for (int row = 1; row <= 10; ++row) {
            std::printf(" %s", page.cell(col, row).c_str());
        }
        std::printf("\n");
    }
    std::printf("  result %s\n", page.result.c_str());
    std::printf("  micrometer %s %s position %d draws %ld\n", page.millimetres.c_str(),
                page.spin.text().c_str(), page.position, page.draws);
    if (!page.result.empty()) {
        ++outcomes["result"];
    }
    if (tableComplete(cursor)) {
        ++outcomes["complete"];
    }

    // The field of view where the micrometer stands, and somewhere random.
    runtime::Canvas canvas(350, 350);
    instrument::DrawCircle(canvas, page.centreX, page.centreY, ringShift);
    const std::uint64_t here = digest(canvas);
    const int x = random.between(-60, 410);
    const int y = random.between(-60, 410);
    instrument::DrawCircle(canvas, x, y, ringShift);
    std::printf("  view %d %d %016llx; %d %d %016llx\n", page.centreX, page.centreY,
                static_cast<unsigned long long>(here), x, y,
                static_cast<unsigned long long>(digest(canvas)));
}

// The evaluation alone, on diameter texts and lens radii of every kind.
void runEvaluation(long number, Random& random) {
    static const char* const kDiameterTexts[] = {
        "0",      "0,66", "1,24", "1E200", "-1E200", "1E-4000", "1,24",  "abc",    "1.24",
        "1E4932", ",",    "1,E3", "-0",    "0,9",    "1,09",    "3E153", "1E-160", "  2,5 "};
    const char separator = random.percent(85) ? ',' : '.';
    std::array<std::string, 4> diameters;
    for (std::string& d : diameters) {
        if (random.percent(70)) {
            const int hundredths = random.between(0, 300);
            d = runtime::FloatToStr(runtime::Extended(hundredths / 100.0), separator);
        } else {
            d = random.pick(kDiameterTexts);
        }
    }
    const std::string lens = random.percent(60) ? runtime::IntToStr(random.between(1, 2000))
                                                : std::string(random.pick(kBadLenses));
    std::printf("evaluation %ld %c [%s] [%s] [%s] [%s] R [%s]\n", number, separator,
                diameters[0].c_str(), diameters[1].c_str(), diameters[2].c_str(),
                diameters[3].c_str(), lens.c_str());
    dispatch("evaluate", 0, [&] {
        measurement::Evaluation q;
        const std::string line = measurement::evaluateWavelength(diameters, lens, separator, q);
        std::printf("  result %s\n", line.c_str());
        ++outcomes["result"];
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: exercise_differential <seed> <count>\n");
        return 2;
    }
    const std::uint64_t seed = std::strtoull(argv[1], nullptr, 10);
    const long count = std::strtol(argv[2], nullptr, 10);
    for (long i = 0; i < count; ++i) {
        Random random(seed * 0x100000001B3u + static_cast<std::uint64_t>(i));
        if (i % 4 == 3) {
            runEvaluation(i, random);
        } else {
            runExercise(i, random);
        }
    }
    std::printf("outcomes:");
    for (const auto& [kind, n] : outcomes) {
        std::printf(" [%s] %ld", kind.c_str(), n);
    }
    std::printf("\n");
    // A run that no longer reaches one of these paths tests less than it claims.
    static const char* const kExpected[] = {"result",
                                            "complete",
                                            "integer text",
                                            "decimal text",
                                            "Invalid floating point operation",
                                            "Floating point division by zero",
                                            "Floating point overflow"};
    int missing = 0;
    for (const char* kind : kExpected) {
        if (outcomes[kind] == 0) {
            std::fprintf(stderr, "no exercise ended in: %s\n", kind);
            ++missing;
        }
    }
    return missing == 0 ? 0 : 1;
}
