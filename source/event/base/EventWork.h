// The event system's one block of shared state: what the last run left for its caller, the request
// words the manager sets for the events, and the village counts the choosers make.
#pragma once

#include <array>
#include <cstdint>

namespace Event {

struct EventWork {
    // The follow-up the last run ended with (0: no event was chosen); read by the run's caller.
    std::int32_t lastFollowUp = 0;
    // The follow-up of the village-freed event: 6 when it stands in for a request of event 6.
    std::int32_t nextEventNo = -1;
    // Set by an event that wants a short black flash after it has been removed.
    std::int32_t endFlash = 0;
    // Whether the run was not asked for event 29 / event 39 by number.
    std::int32_t notRequest29 = 1;
    std::int32_t notRequest39 = 1;
    // Event 32's music roll: 1 when it chose its rarer music.
    std::int32_t bgmRoll = 0;
    // The choosers' village counts: the continent counted (-1 all) and the counts by level 0-2.
    std::int32_t continentSel = -1;
    std::array<std::int32_t, 3> ownedVillages{};
    std::array<std::int32_t, 3> allVillages{};
};

extern EventWork Work;

} // namespace Event
