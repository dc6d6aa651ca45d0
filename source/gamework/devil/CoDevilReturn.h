// A player leaves the devil form: its own equipment, values and type come back (money, items and
// magic do not). Quiet, that is all; otherwise four orbs rise from the piece over the darkened
// board with the aura particles of the devil's screen effect, from the effect set
// "EFFECT27_00.spranm" (a missing or damaged file is reported with its path). The orbs' targets are
// CRandom draws, one per orb.
#pragma once

#include "framework/script/Behaviour.h"
#include "gamework/item/EffectSetLoad.h"

#include <array>

namespace GameWork {

class CoDevilReturn : public QXFramework::Behaviour::Co {
public:
    static constexpr int kOrbs = 4;

    CoDevilReturn(int player, int quiet) : player(player), quiet(quiet) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int player;
    int quiet;
    // The orbs' targets (x, y), drawn as each orb appears.
    std::array<std::array<int, 2>, kOrbs> targets{};
    int orbs = 0;

private:
    bool Wait(int frames, int next);
    bool Finish(QXFramework::Behaviour& self);
    int Set() const;
    // One step of every orb toward its target; true when all of them have arrived.
    bool MoveOrbs(QXFramework::Behaviour& self);

    EffectSetLoad m_load{EffectSetLoad::Missing::kKeepPlace};
    int m_frames = 0;
    int m_next = 0;
    int m_count = 0;
};

} // namespace GameWork
