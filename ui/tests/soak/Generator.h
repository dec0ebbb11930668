#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "Actions.h"

namespace soak {

class Session;

// Chooses the student's next gesture, weighted by what the page offers at the moment: mostly
// turning the micrometer and recording while a measurement runs, now and then typing anything
// at all into the fields, moving the focus, beginning again, reopening the work page, copying
// from the table, and rarely holding an arrow down. Typing into a field that lacks the focus
// comes as two actions: the click into it, then the characters.
class Generator {
  public:
    // About one held arrow per `holdEvery` actions while a measurement runs.
    Generator(std::uint64_t seed, int holdEvery);

    std::vector<Action> next(const Session& session);

  private:
    int uniform(int low, int high);
    bool chance(double p);
    QString typed(Action::Target field);
    void focusThen(const Session& session, Action::Target field, std::vector<Action>& out);

    std::mt19937_64 engine_;
    int holdEvery_;
};

}  // namespace soak
