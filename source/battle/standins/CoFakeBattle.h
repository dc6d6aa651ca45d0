// The battle's stand-in: it ends in its first step. Every monster of the entry is beaten (hp 0, so
// the next battle-mark update clears it), the players are unchanged, and BossDefeatFlag is set when
// one of the beaten monsters has a `rank` other than 0 and 5.
#pragma once

#include "battle/standins/BattleScene.h"

namespace Battle {

class CoFakeBattle : public QXFramework::Behaviour::Co {
public:
    CoFakeBattle(int count, const FighterList& fighters) : m_count(count), m_fighters(fighters) {}

    bool operator()(QXFramework::Behaviour::Ptr) override;

    // What the fake battle does to the records, for a scripted battle to build on.
    static void BeatMonsters(int count, const FighterList& fighters);

private:
    int m_count;
    FighterList m_fighters;
};

} // namespace Battle
