// The villain's turn on the board (GameWork::Magic::BossEvent), run by the boss turn check: Friday
// raids the bank instead, some story bosses do nothing, the whale may swim away; otherwise the
// villain's level (his turns per player) and a random column of his action table choose what he
// does: take money, steal an area's revenue, cast a spell, set traps, drop Block Rocks, downgrade
// villages or send monsters against them. When the pick cannot be carried out he darkens the world,
// moves to another village, revives every monster or lets the players off. Leaves
// Magic::bossEventResult: 0 done, 1 villages were handed to monsters, 2 he moved and his old village
// went to a monster.
#pragma once

#include "framework/script/Behaviour.h"
#include "gamework/rules/TrapCandidates.h"

#include <vector>

namespace GameWork {

class Param;

class CoBossEvent : public QXFramework::Behaviour::Co {
public:
    // Boss types that act on the board otherwise: Friday raids the bank, these do nothing.
    static constexpr unsigned kFriday = 168;
    static bool Idle(unsigned type);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int {
        kBegin = 0, kSprites, kShown, kWhale, kChoose,
        kMoney, kMoneyOpen, kMoneyEach,
        kRevenue, kRevenueOpen, kRevenueEach,
        kSpell, kSpellDone,
        kTraps, kTrapsSet,
        kRocks, kRocksStart, kRockFadeOut, kRockHost, kRockSprites, kRockPlace, kRockFallen, kRockFadeAfter,
        kRocksBack, kRocksBackSprites, kRocksSay, kRocksEnd,
        kDowngrade, kDowngradeEach, kDowngradeFlicker, kDowngradeLower, kDowngradeSay,
        kAssault, kAssaultStart, kAssaultDarkened, kAssaultEach, kAssaultTake, kAssaultBrightened,
        kFallback, kDarkness, kDarknessZoom, kMove, kMoveStretch, kMoveSound, kMoveRise, kMoveLand, kMoveOld,
        kRevive,
        kCloseWindow, kEnd, kWaiting,
    };
    bool Finish(int result);
    bool Wait(int frames, int next);
    bool Say(QXFramework::Behaviour::Ptr self, int text, int row, int next);
    // The kind's condition failed: the second choice follows.
    bool Fallback();
    // The magic draw hook goes, the board's stays.
    static void BoardHooksOnly(QXFramework::Behaviour& self);

    Param* m_boss = nullptr;
    int m_kind = 0;
    int m_amount = 0;
    int m_result = 0;
    int m_left = 0;
    int m_index = 0;
    int m_frame = 0;
    int m_phase = 0;
    int m_village = -1;
    int m_oldVillage = -1;
    int m_waitFrames = 0;
    int m_waitNext = 0;
    int m_host = -1;
    bool m_placed = false;
    std::vector<TrapSquare> m_candidates;
    std::vector<int> m_taken;
};

} // namespace GameWork
