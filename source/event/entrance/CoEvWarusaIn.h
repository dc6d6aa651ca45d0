// The villain comes on stage in the demon world's lair: he is set up as fighter 58 (enemy record
// 54) with a drawn ability, shows himself in a flash of light and darkness and speaks before the
// battle. Game-flag bit 0x20 stays clear while the scene lives.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/script/GameBehaviour.h"

namespace Event {

class CoEvWarusaIn : public QXFramework::Behaviour::Co, private Game::ClearsFlag20 {
public:
    // Where the villain stands and what he holds: enemy record 54 reset and filled, the TURN boss
    // words cleared, and the saved `ability` drawn (one CRandom draw).
    static void SetUpVillain();
    // Readies him for the battle that follows: 30 of 30 HP, alive, and the fighters on the
    // square collected as the targets.
    static void ReadyVillain();

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_frame = 0;
    int m_step = 0;
};

} // namespace Event
