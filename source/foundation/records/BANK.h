#pragma once

#include "foundation/save/Serializer.h"

#include <array>

namespace GameWork {

// The village totals of one board area, per player.
class BANK : public Utility::Serializer {
public:
    std::array<int, 4> total{};

protected:
    void Register() override { AddElement("total", total); }
};

} // namespace GameWork
