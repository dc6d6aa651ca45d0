// What one ranking worked out before it shows anything; rebuilt at the start of every ranking and
// read by its pages, its draw hook and its window callbacks.
#pragma once

#include "event/ranking/RankingRules.h"

namespace Event {

struct RankingWork {
    int completedWeeks = 0;
    int count = 0;
    Ranking::Orders orders;
    Ranking::GraphScale scale;
    std::array<Ranking::Colour, Ranking::kSlots> placeColour{};
    bool finalRanking = false;
};

extern RankingWork RankWork;

} // namespace Event
