// The steps of the tour on the board: the new game's opening to the person's first command menu,
// and the screens the command menu and the walk open.
#pragma once

#include "game/tour/BoardPerson.h"

#include <vector>

namespace Tour {

inline std::vector<Step> BoardSteps(BoardPerson& person) {
    return {
        {.name = "the opening to the person's first turn",
         .open = {person.Until("the opening and the computers' turns", InCommandMenu, 60000)},
         .isOpen = InCommandMenu,
         .isGone = Ever(),
         .back = false},
    };
}

} // namespace Tour
