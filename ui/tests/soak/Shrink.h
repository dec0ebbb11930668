#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace soak {

// How much replaying a shrink may spend.
struct ShrinkBudget {
    int maxTrials = 400;
    std::chrono::seconds maxTime{240};
    int trials = 0;
    bool exhausted = false;
};

// Delta debugging (ddmin): removes chunks of the list, halving the chunk size when no chunk can
// go, and keeps every removal after which `fails` still holds. Ends with a list from which no
// single element can be removed, unless the budget runs out first (then `budget.exhausted`).
template <typename T, typename Fails>
std::vector<T> shrink(std::vector<T> list, Fails&& fails, ShrinkBudget& budget) {
    const auto start = std::chrono::steady_clock::now();
    const auto spent = [&] {
        if (budget.trials >= budget.maxTrials ||
            std::chrono::steady_clock::now() - start >= budget.maxTime) {
            budget.exhausted = true;
        }
        return budget.exhausted;
    };
    std::size_t parts = 2;
    while (list.size() >= 2 && !spent()) {
        const std::size_t chunk = (list.size() + parts - 1) / parts;
        bool removed = false;
        for (std::size_t from = 0; from < list.size() && !spent(); from += chunk) {
            const std::size_t to = std::min(list.size(), from + chunk);
            std::vector<T> candidate(list.begin(), list.begin() + std::ptrdiff_t(from));
            candidate.insert(candidate.end(), list.begin() + std::ptrdiff_t(to), list.end());
            ++budget.trials;
            if (fails(candidate)) {
                list = std::move(candidate);
                parts = std::max<std::size_t>(parts - 1, 2);
                removed = true;
                break;
            }
        }
        if (!removed) {
            if (chunk == 1) {
                break;  // no single element can go
            }
            parts = std::min(list.size(), parts * 2);
        }
    }
    if (list.size() == 1 && !spent()) {
        ++budget.trials;
        if (fails(std::vector<T>{})) {
            list.clear();
        }
    }
    return list;
}

}  // namespace soak
