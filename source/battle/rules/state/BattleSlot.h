// One combatant of the battle. Slots 0 and 1 hold the two main fighters (side 0 and side 1); the
// partner of side s sits in slot s | 2. The presentation members stay empty on the null
// presentation.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace GameWork {
class Param;
}
namespace Kernel {
struct CMatrix;
}
namespace QXFramework {
class Object;
}

namespace Battle {

inline constexpr int kBattleSlots = 4;

// Who decides for the fighter of a slot.
enum ControllerKind : std::int32_t {
    kControlHuman = 0,     // the fighter's own human player
    kControlByFighter = 1, // a computer-controlled fighter that controls it
    kControlDrunk = 2,     // automatic: the fighter is drunk
    kControlCom = 3,       // a computer player or a monster
};

struct BattleSlot {
    // 1 once the fighter's scene objects have been built.
    std::uint8_t present = 0;
    // 1 a player (its Param lies in the player record); 0 an enemy record.
    std::uint8_t kind = 0;
    // 1 while the model travels to its target.
    std::uint8_t moving = 0;
    // 1 while the model is fixed to another slot's model.
    std::uint8_t following = 0;
    // 0-3: base animation 12, 20, 28, 155.
    std::int32_t animationSet = 0;
    // 1: the move is straight on all axes; 0: y falls under gravity.
    std::uint8_t straightMove = 0;
    std::uint8_t translucent = 0;
    // 1 after InitBattleSlot.
    std::uint8_t inUse = 0;
    // 1: the model jitters around its home place (visual only).
    std::uint8_t shaking = 0;
    // 1: a player-character model (players and monsters in a player's form).
    std::uint8_t playerModel = 0;
    // ControllerKind.
    std::int32_t controller = 0;
    // Target position of a move, or the offset from the followed model.
    std::array<float, 3> target{};
    std::shared_ptr<QXFramework::Object> model;
    // Not owned: points into the player or enemy record.
    GameWork::Param* param = nullptr;
    std::shared_ptr<QXFramework::Object> shadow;
    std::shared_ptr<Kernel::CMatrix> modelMatrix;
    std::int32_t lastX = 0;
    // 20.12 fixed point: the ground under the fighter.
    std::int32_t baseHeight = 0;
    std::int32_t animationVariant = 0;
    // -1 none.
    std::int32_t moveSound = 0;
    std::int32_t followedSlot = 0;
    std::int32_t baseAnimation = 0;
    std::int32_t animationStep = 0;
    // The fighter number (0-3 players, 4 and up the enemy table).
    std::int32_t fighter = 0;
};

} // namespace Battle
