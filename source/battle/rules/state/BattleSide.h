// One side of the exchange: its command, its defending flag and its command plates.
#pragma once

#include "battle/rules/state/BT_C.h"

#include <array>
#include <cstdint>
#include <memory>

namespace QXFramework {
class Object;
}

namespace Battle {

struct BattleSide {
    static constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;

    // 1 when a weapon effect has set this side's command to surrender (it then always succeeds).
    std::uint8_t forcedSurrender = 0;
    std::uint8_t platesVisible = 0;
    // 0 this side acts in the current exchange, 1 it defends.
    std::uint8_t defending = 0;
    // Bit n set: command n cannot be chosen this turn.
    std::int32_t disabledCommands = 0;
    BT_C command = BT_C_MAGIC;
    std::shared_ptr<QXFramework::Object> rootPlate;
    std::array<std::uint32_t, 4> plateColours{kOpaqueWhite, kOpaqueWhite, kOpaqueWhite, kOpaqueWhite};
    // A label part and a glyph part per command.
    std::array<std::shared_ptr<QXFramework::Object>, 8> plateParts{};
    std::array<std::shared_ptr<QXFramework::Object>, 4> plateTexts{};
};

} // namespace Battle
