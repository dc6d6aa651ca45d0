// The trap on the square a piece has stopped on: the first trap of another fighter there springs and
// is used up. A victim who carries a Trap Dodger loses it and escapes; otherwise the victim may see
// through the trap in a speed duel with its owner, or suffers one of three outcomes: paralysis, a
// crushing weight that takes a share of the maximum HP (with the death check after it), or a random
// status ailment. Leaves Game::TrapResult: the death check's answer after a crushing, else 0.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/rules/TrapRules.h"

#include <memory>

namespace GameWork {
class CoLoadEffectSets;
class Param;
class PlayerParam;
class TRAP;
} // namespace GameWork

namespace Game {

class CoCheckTrap : public QXFramework::Behaviour::Co {
public:
    static constexpr const char* kEffectFile = "EFFECT02_00.spranm";

    CoCheckTrap() = default;
    ~CoCheckTrap() override;
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The first trap record on the square of fighter's record that another fighter set; -1 when none.
    static int FindTrap(int fighter);

    // The frame counter of the paralysis animation (the hit chance word once the duel is decided).
    struct Paralysis;

private:
    bool Paralyse(QXFramework::Behaviour& self);
    bool Crush(QXFramework::Behaviour& self);
    bool Finish(QXFramework::Behaviour& self);
    void SetPieceScale(QXFramework::Behaviour& self, float dx, float dy);

    int m_victim = 0;
    int m_frame = 0;
    int m_step = 0;
    int m_trap = -1;
    int m_owner = 0;
    int m_roll = 0;
    TrapOutcome m_outcome = TrapOutcome::kParalysis;
    GameWork::Param* m_victimParam = nullptr;
    GameWork::PlayerParam* m_victimPlayer = nullptr;
    GameWork::Param* m_ownerParam = nullptr;
    std::shared_ptr<Paralysis> m_paralysis;
    std::shared_ptr<GameWork::CoLoadEffectSets> m_loader;
    std::weak_ptr<QXFramework::Behaviour> m_behaviour;
    int m_effect = -1;
};

} // namespace Game
