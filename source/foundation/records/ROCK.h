/*
 * A saved record of one square on a map, with a turn value and four direction flags. Everything
 * starts at zero, and registration binds each field to its key.
 */
#pragma once

#include "foundation/save/Serializer.h"

#include <array>

namespace GameWork {

class ROCK : public Utility::Serializer {
public:
    unsigned int cx = 0;
    unsigned int cy = 0;
    unsigned int map = 0;
    unsigned int turn = 0;
    // Direction flags.
    std::array<unsigned int, 4> attr{};

protected:
    void Register() override {
        AddElement("cx", cx);
        AddElement("cy", cy);
        AddElement("map", map);
        AddElement("turn", turn);
        AddElement("attr", attr);
    }
};

} // namespace GameWork
