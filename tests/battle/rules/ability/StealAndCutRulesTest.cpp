// The record rules of Steal, Magic Attract, Tickle, Exploit, Vital Strike and Rampage, worked out by
// hand, with the game generator's draws counted.
#include "battle/rules/ScriptedRandom.h"
#include "battle/rules/ability/CutRules.h"
#include "battle/rules/ability/StealRules.h"
#include "battle/rules/ability/TickleRule.h"
#include "foundation/records/GameState.h"
#include "foundation/records/GameStateScope.h"
#include "foundation/records/PlayerParam.h"
#include "gamework/rules/Goods.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace StealAndCutRulesTestLocal {

using BattleTest::Draw;
using BattleTest::DrawsSinceScript;
using BattleTest::Masked;
using BattleTest::Modulo;
using BattleTest::ScriptRandom;

// A game of two players of its own, with its own generator.
struct TwoPlayers {
    // Must stay declared before the scope: members are built in this order and destroyed in
    // reverse, so the scope refers to a live state for its whole life.
    std::unique_ptr<GameWork::GameState> state = std::make_unique<GameWork::GameState>();
    GameWork::GameStateScope scope{*state};

    // Players are added before any test asks for one, since Player(i) indexes the list and only 0
    // and 1 exist.
    TwoPlayers() {
        for (int i = 0; i < 2; ++i)
            state->players.emplace_back().m_param.p.name = "Player " + std::to_string(i);
        state->random = std::make_shared<CRandom>(0);
    }
    GameWork::PlayerParam& Player(int i) { return state->players[std::size_t(i)].m_param; }
};

// Fills the pocket and sorts it as the game keeps it.
void Fill(GameWork::PlayerParam& player, int p, const std::vector<unsigned>& items, const std::vector<unsigned>& magic) {
    // Zeros mark empty places. The lists go to the front, and the sort calls then bring the pocket
    // into order and its count up to date, which the steal relies on.
    player.item.fill(0);
    player.magic.fill(0);
    std::copy(items.begin(), items.end(), player.item.begin());
    std::copy(magic.begin(), magic.end(), player.magic.begin());
    GameWork::Goods::GetInstance().SortItems(p);
    GameWork::Goods::GetInstance().SortMagic(p);
}

// Copies the first n places and sorts the copy, so that two pockets compare equal whenever they
// hold the same things, in any order. n must not exceed the 16 places.
std::vector<unsigned> Held(const std::array<unsigned, 16>& pocket, unsigned n) {
    std::vector<unsigned> held(pocket.begin(), pocket.begin() + n);
    std::sort(held.begin(), held.end());
    return held;
}

TEST(AbilityRecordRules, TheStealOrderIsTheLowBitOfOneDraw) {
    TwoPlayers game;
    for (const unsigned bit : {0u, 1u}) {
        ScriptRandom({Masked(1u, bit)});
        // The drawn bit is the order itself: 1 tries the items first and 0 the field magic.
        EXPECT_EQ(Battle::DrawStealOrder(), int(bit));
        EXPECT_EQ(DrawsSinceScript(), 1);
    }
}

// Each order, each empty pocket and a monster: the pick is a draw modulo the pocket's count among
// its packed front entries; the taken entry is gone and the pocket is sorted and recounted.
TEST(AbilityRecordRules, StealTakesFromTheFirstPocketOfTheOrderThatHoldsSomething) {
    struct Case {
        const char* what;
        int order;
        std::vector<unsigned> items, magic;
        std::vector<Draw> draws;
        bool takesItem; // else field magic (when something is taken)
        // Counts from 0 in the pocket after sorting, which need not be the order in which the case
        // lists it.
        unsigned pick;  // index among the sorted pocket
        bool nothing;
    };
    // The modulus is the count of the pocket really used. With order 1 and no items, the magic {3,
    // 6} is drawn from modulo 2, and a remainder of 1 picks the second entry. The draw happens
    // only after a pocket with something in it is found, so two empty pockets cost none.
    const std::vector<Case> cases = {
        {"items first", 1, {5, 7, 9}, {2}, {Modulo(3, 1)}, true, 1, false},
        {"items first, the last one", 1, {5, 7, 9}, {2}, {Modulo(3, 2)}, true, 2, false},
        {"field magic first", 0, {5}, {3, 4}, {Modulo(2, 0)}, false, 0, false},
        {"items first without items takes field magic", 1, {}, {3, 6}, {Modulo(2, 1)}, false, 1, false},
        {"field magic first without any takes an item", 0, {8, 11}, {}, {Modulo(2, 1)}, true, 1, false},
        {"both pockets empty: nothing and no draw", 1, {}, {}, {}, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwoPlayers game;
        GameWork::PlayerParam& victim = game.Player(1);
        Fill(victim, 1, c.items, c.magic);
        // Copies taken after the sort, so that pick points at the right entry, and before the
        // steal, which changes the victim's pockets.
        const auto items = victim.item;
        const auto magic = victim.magic;
        const unsigned nItems = victim.n_item, nMagic = victim.n_magic;
        ScriptRandom(c.draws);
        const int code = Battle::StealGoods(&victim, 1, c.order);
        EXPECT_EQ(DrawsSinceScript(), int(c.draws.size()));
        // With nothing taken there is no picked entry to look up, and indexing by pick would
        // compare against an empty place.
        if (c.nothing) {
            EXPECT_EQ(code, 0);
            continue;
        }
        std::vector<unsigned> restItems = Held(items, nItems), restMagic = Held(magic, nMagic);
        if (c.takesItem) {
            EXPECT_EQ(code, int(items[c.pick]));
            // Erases a single entry through its iterator, so a second copy of the same item would
            // have to remain.
            restItems.erase(std::find(restItems.begin(), restItems.end(), items[c.pick]));
        } else {
            // Field magic is reported as 256 plus its number and an item as its plain number,
            // which lets one code tell them apart and keeps 0 for nothing taken.
            EXPECT_EQ(code, 256 + int(magic[c.pick]));
            restMagic.erase(std::find(restMagic.begin(), restMagic.end(), magic[c.pick]));
        }
        // The counts must shrink together with the contents; the pocket that was not chosen has to
        // keep both.
        EXPECT_EQ(victim.n_item, restItems.size());
        EXPECT_EQ(victim.n_magic, restMagic.size());
        EXPECT_EQ(Held(victim.item, victim.n_item), restItems);
        EXPECT_EQ(Held(victim.magic, victim.n_magic), restMagic);
    }
}

TEST(AbilityRecordRules, StealFromAMonsterTakesNothingAndDrawsNothing) {
    TwoPlayers game;
    ScriptRandom({});
    // A monster is passed as a null record with player number -1, and the steal must return before
    // it reads either.
    EXPECT_EQ(Battle::StealGoods(nullptr, -1, 1), 0);
    EXPECT_EQ(DrawsSinceScript(), 0);
}

TEST(AbilityRecordRules, MagicAttractTakesThreeUsesDownToZero) {
    TwoPlayers game;
    // Uses before and after: 5 - 3 = 2, while 2 - 3 would be negative and stops at 0.
    const std::vector<std::pair<int, int>> cases = {{5, 2}, {3, 0}, {2, 0}, {0, 0}};
    for (const auto& [before, after] : cases) {
        GameWork::Param p;
        p.m_atk_n = before;
        ScriptRandom({});
        // The result is the number of uses left, the same value as in the record, and not the
        // number taken away.
        EXPECT_EQ(Battle::MagicAttract(p), after) << before;
        EXPECT_EQ(p.m_atk_n, after);
        EXPECT_EQ(DrawsSinceScript(), 0);
    }
}

TEST(AbilityRecordRules, TickleDropsTheWeaponAndLeavesTheRestAlone) {
    GameWork::PlayerParam armed;
    armed.weapon = 12;
    armed.shield = 3;
    armed.armor = 4;
    // The number of the dropped weapon is returned while the record is set to 0, so this result is
    // the only place where the caller can still learn it.
    EXPECT_EQ(Battle::DropWeapon(&armed), 12u);
    EXPECT_EQ(armed.weapon, 0u);
    EXPECT_EQ(armed.shield, 3u);
    EXPECT_EQ(armed.armor, 4u);
    EXPECT_EQ(Battle::DropWeapon(&armed), 0u) << "nothing left to drop";
    EXPECT_EQ(armed.shield, 3u);
    EXPECT_EQ(Battle::DropWeapon(nullptr), 0u) << "a monster has no weapon record";
}

// Shares of the HP rounded towards zero: a fighter with 1 HP loses nothing; Vital Strike leaves a
// fighter with 8 HP at 1.
TEST(AbilityRecordRules, ExploitVitalStrikeAndRampageCutTheirShareRoundedDown) {
    struct Case {
        int hp, exploit, vital, rampage;
    };
    // The shares are three quarters, seven eighths and a half. 100 gives 75, 87 from 87.5 and 50;
    // 9999 gives 7499 from 7499.25, 8749 from 8749.125 and 4999 from 4999.5.
    const std::vector<Case> cases = {
        {1, 0, 0, 0}, {2, 1, 1, 1}, {8, 6, 7, 4}, {100, 75, 87, 50}, {9999, 7499, 8749, 4999},
    };
    for (const Case& c : cases) {
        GameWork::Param p;
        p.hp = p.max_hp = c.hp;
        // The three calls share one record and each still gives its share of the full value, so
        // they report a loss and leave it to the caller to apply it.
        EXPECT_EQ(Battle::ExploitCut(p), c.exploit) << c.hp;
        EXPECT_EQ(Battle::VitalStrikeCut(p), c.vital) << c.hp;
        EXPECT_EQ(Battle::RampageCut(p), c.rampage) << c.hp;
        EXPECT_GE(c.hp - Battle::VitalStrikeCut(p), 1) << "never down to 0";
    }
}

} // namespace StealAndCutRulesTestLocal
