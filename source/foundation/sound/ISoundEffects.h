// The sound effects that layers below the sound player ask for (the pad layer's cursor, decide and
// cancel sounds). The start-up binds the sound player; the default is silent.
#pragma once

#include <cstdint>

class ISoundEffects {
public:
    virtual ~ISoundEffects() = default;
    virtual void PlaySE(std::uint32_t effect) {}
};
