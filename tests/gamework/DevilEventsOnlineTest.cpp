// The devil's Debilitate and Rough Up online: player 0, the devil, picks the event from its menu on
// its own machine, and the other machine plays the same menu from player 0's pad syncs. Both
// plays end with the same game state and generator, though the machines' C rand() seeds differ.
#include "gamework/magic/FieldMagicOnline.h"

#include "game/menu/MenuSteps.h"
#include "gamework/rules/DevilRules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <vector>

namespace DevilEventsOnlineTestLocal {

using namespace FieldMagicOnlineSupport;

// Player 0 is the devil with the points of event k; players 1 and 2 share its square, asleep so
// that every success roll lands, with hp to spare.
void DevilReady(int k) {
    GameWork::World().currentPlayer = 0;
    GameWork::DevilRules::EnterDevilForm(0, 1);
    GameWork::PlayerParam& devil = GameWork::GetPlayerParam(0);
    devil.p.type = GameWork::DevilRules::kDevilType;
    devil.biri_cnt = 10 * (k + 1);
    for (int p = 1; p <= 2; ++p) {
        GameWork::PlayerParam& other = GameWork::GetPlayerParam(p);
        other.p.status[1] = 1;
        other.p.max_hp = 900;
        other.p.hp = 900;
    }
}

Play PlayEvent(Machines& machines, bool decidingHere, const std::vector<Batch>& send, int k) {
    std::srand(decidingHere ? 1u : 977u);
    std::deque<std::uint32_t> keys(std::size_t(k), FieldItemSupport::kDown);
    keys.push_back(FieldItemSupport::kDecide);
    return machines.PlayOnline(
        decidingHere, send, [] { return Game::MenuSteps::devilEvent(); }, std::move(keys),
        [k] { DevilReady(k); });
}

TEST(VillainDevilOnline, DebilitateAndRoughUpEndAlikeOnBothMachines) {
    GameRunning game;
    ASSERT_TRUE(game.started);
    Machines machines;
    for (const int k : {1, 2}) {
        SCOPED_TRACE(k);
        const Play here = PlayEvent(machines, true, {}, k);
        EXPECT_EQ(GameWork::GetPlayerParam(0).biri_cnt, 0) << "the event was paid for";
        EXPECT_GT(here.random.counter, kStart.counter) << "the event drew";
        // The other machine sees the menu's presses: k Downs and the decide.
        std::vector<std::uint32_t> menu(std::size_t(k), FieldItemSupport::kDown);
        menu.push_back(FieldItemSupport::kDecide);
        ASSERT_FALSE(PressLists(here.batches).empty());
        EXPECT_EQ(PressLists(here.batches).front(), menu);
        const std::vector<long long> records = here.records;

        const Play there = PlayEvent(machines, false, here.batches, k);
        EXPECT_EQ(GameWork::GetPlayerParam(0).biri_cnt, 0);
        EXPECT_TRUE(Presses(there.batches).empty()) << "the other machine sends no pad";
        ExpectSamePlay(there, here);
        EXPECT_EQ(there.records, records);
    }
    machines.End();
}

} // namespace DevilEventsOnlineTestLocal
