/*
 * Turns a variant code into a repeatable series of numbers. The code is normalised when it is set,
 * seedFromClock() hashes it into the generator's state, and next() advances that state, so the
 * order is set, seed, draw. ringShiftsForCode() runs that whole order on an object of its own.
 * Text of blanks alone normalises to empty and so leaves the draws to the clock source.
 */
#include "practice/variant_code.h"

namespace practice {

namespace {

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t hash = 0xCBF29CE484222325u;
    for (const char c : bytes) {
        // Where char is signed, a byte above 0x7F would otherwise sign-extend and change the
        // hash's upper bits, giving other shifts on that platform.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3u;
    }
    return hash;
}

// Two-byte UTF-8 sequences of Cyrillic letters: а..п are D0 B0..BF, р..я are D1 80..8F, ё is
// D1 91; their capitals А..П D0 90..9F, Р..Я D0 A0..AF, Е D0 95.
void appendCapital(std::string& out, unsigned char lead, unsigned char trail) {
    if (lead == 0xD0 && trail >= 0xB0 && trail <= 0xBF) {
        out += static_cast<char>(0xD0);
        out += static_cast<char>(trail - 0x20);
    } else if (lead == 0xD1 && trail >= 0x80 && trail <= 0x8F) {
        out += static_cast<char>(0xD0);
        // The capital moves to the other lead byte: р, D1 80, becomes Р, D0 A0.
        out += static_cast<char>(trail + 0x20);
    } else if ((lead == 0xD1 && trail == 0x91) || (lead == 0xD0 && trail == 0x81)) {
        out += static_cast<char>(0xD0);
        out += static_cast<char>(0x95);
    } else {
        out += static_cast<char>(lead);
        out += static_cast<char>(trail);
    }
}

}  // namespace

std::string normalisedVariantCode(std::string_view text) {
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 'a' && c <= 'z') {
            out += static_cast<char>(c - 'a' + 'A');
        } else if ((c == 0xD0 || c == 0xD1) && i + 1 < text.size()) {
            appendCapital(out, c, static_cast<unsigned char>(text[i + 1]));
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void VariantRandom::seedFromClock() {
    if (code_.empty()) {
        clock_.seedFromClock();
        return;
    }
    // Assigned, not mixed in, so seeding again replays the same series; setCode() alone leaves the
    // state as it was.
    state_ = fnv1a(code_);
}

std::int32_t VariantRandom::next() {
    if (code_.empty()) {
        return clock_.next();
    }
    // SplitMix64 (Steele, Lea and Flood), whose every step is defined on 64-bit integers.
    state_ += 0x9E3779B97F4A7C15u;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    z ^= z >> 31;
    // 31 bits remain, so the result is never negative and % 2 gives just 0 or 1.
    return static_cast<std::int32_t>(z >> 33);
}

instrument::RingShifts ringShiftsForCode(std::string_view code) {
    struct NoClock final : measurement::RandomSource {
        void seedFromClock() override {}
        // Reached when the code normalises to empty: all ten draws are then 0.
        std::int32_t next() override { return 0; }
    } noClock;
    VariantRandom random(noClock);
    random.setCode(code);
    random.seedFromClock();
    instrument::RingShifts shift{};
    for (int k = 1; k <= 10; ++k) {
        shift[k] = random.next() % 2;
    }
    return shift;
}

}  // namespace practice
