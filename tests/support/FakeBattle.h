// A battle for tests of the board around it: it ends in its first step, every monster of the entry
// is beaten (hp 0, so the next battle-mark update clears it), the players are unchanged, and
// Battle::BossDefeatFlag is set when one of the beaten monsters has a `rank` other than 0 and 5.
// A Scope makes it the battle that Battle::BtStartBattle starts.
#pragma once

#include "battle/flow/BattleScene.h"

namespace TestSupport {

class FakeBattle : public QXFramework::Behaviour::Co {
public:
    FakeBattle(int count, const Battle::FighterList& fighters) : m_count(count), m_fighters(fighters) {}

    bool operator()(QXFramework::Behaviour::Ptr) override;

    // What the fake battle does to the records, for a scripted battle to build on.
    static void BeatMonsters(int count, const Battle::FighterList& fighters);

    // Binds the fake battle as Battle::Makers::battle for its lifetime.
    class Scope {
    public:
        Scope();

    private:
        Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int, const Battle::FighterList&)>::Scope m_scope;
    };

private:
    int m_count;
    Battle::FighterList m_fighters;
};

} // namespace TestSupport
