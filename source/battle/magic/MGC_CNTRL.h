// One running effect program of the effect player: the slot it plays for, its argument, its state
// (-1 when its visible part is over) and its three functions.
#pragma once

#include "framework/script/Behaviour.h"

#include <cstdint>
#include <memory>

namespace Battle {

struct MGC_CNTRL {
    using Function = void (*)(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*);

    std::uint8_t active = 0;
    std::int32_t side = 0;
    std::int32_t otherSide = 0;
    std::int32_t value = 0;
    std::int32_t state = 0;
    std::int32_t index = 0;
    Function update = nullptr;
    Function script = nullptr;
};

} // namespace Battle
