// Using items and field magic in the running game: a computer player uses its Potion from the real
// command menu with the real item rule, the Contract runs its board event and may make the user
// the devil, and a field magic's result becomes the outcome the turn acts on.
#include "gamework/FieldItemFixture.h"

#include "gamework/magic/Magic.h"

#include "foundation/records/WorldRecord.h"
#include "game/menu/CoPlPlay.h"
#include "game/menu/MenuSteps.h"
#include "game/menu/MenuWords.h"
#include "game/RollsZero.h"
#include "game/standins/CoMenuStep.h"
#include "game/turn/CoInitTurn.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "gamework/cpu/Cpu.h"
#include "gamework/goods/CoUseItem.h"
#include "gamework/goods/CoUseMagic.h"
#include "gamework/goods/UseSteps.h"
#include "gamework/item/Item.h"
#include "gamework/rules/Goods.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace FieldItemTestLocal {

using FieldItemSupport::Ends;
using TestSupport::BoardRecord;
namespace Use = GameWork::UseSteps;

TEST_F(FieldItemTest, AWoundedComputerPlayerUsesItsPotionFromTheCommandMenu) {
    GameWork::PlayerParam& cpu = WoundedComputerWithAPotion();
    const std::shared_ptr<Game::CoPlPlay> menu = PlayTurnMenu(cpu);
    EXPECT_EQ(cpu.p.hp, std::min(cpu.p.max_hp, 10 + cpu.p.max_hp / 2)) << "the Potion heals half the maximum";
    EXPECT_EQ(cpu.n_item, 1u) << "and leaves the pocket";
    EXPECT_EQ(cpu.item[0], 29u);
    EXPECT_EQ(GameWork::Item::GetResultWord(), 1);
    EXPECT_EQ(GameWork::Goods::GetInstance().GetUseState(), 1);
    EXPECT_EQ(Game::TurnOutcome, 0);
    EXPECT_EQ(menu->Points().item, 0) << "the item use spent the item points";
    EXPECT_EQ(Game::ItemUsedThisTurn, 1);
}

// A computer player's use that comes to nothing (the item's rule does not use it) does not bring
// the same choice back at the menu for ever: the computer uses no more items this turn and moves.
TEST_F(FieldItemTest, AComputersUseThatCameToNothingIsNotChosenAgainThisTurn) {
    GameWork::PlayerParam& cpu = WoundedComputerWithAPotion();
    int tries = 0;
    Game::Maker<Use::CoPtr(int, int*)>::Scope effect(Use::effectItem, [&](int, int*) {
        ++tries;
        return Ends([] { GameWork::Item::GetInstance().resultWord = 0; });
    });
    const std::shared_ptr<Game::CoPlPlay> menu = PlayTurnMenu(cpu);
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(GameWork::Goods::GetInstance().GetUseState(), 0);
    EXPECT_EQ(Game::TurnOutcome, 0) << "the computer moved";
    EXPECT_EQ(menu->Points().item, 0) << "no more items this turn";
    EXPECT_EQ(Game::ItemUsedThisTurn, 0);
}

// The Contract: after its rule, board event 29 runs and the piece fades in; a signed contract (the
// event's follow-up -4) makes the user the devil and keeps the rule's outcome, else the outcome is 1.
TEST_F(FieldItemTest, TheContractRunsItsEventAndASignedOneMakesTheDevil) {
    struct Case {
        int followUp;
        int devilCalls;
        int outcome;
    };
    for (const Case& c : {Case{-4, 1, 2}, Case{0, 0, 1}, Case{-3, 0, 1}}) {
        SCOPED_TRACE(c.followUp);
        UseRecord(BoardRecord().Human(4).Computer());
        std::vector<int> events, devil, items;
        Game::Maker<Use::CoPtr(int, int*)>::Scope effect(Use::effectItem, [&](int item, int*) {
            items.push_back(item);
            return Ends([] { GameWork::Item::GetInstance().resultWord = 2; });
        });
        Game::Maker<Game::Makers::CoPtr(int)>::Scope event(Game::Makers::boardEvent, [&](int n) {
            events.push_back(n);
            return Ends();
        });
        Game::Maker<int()>::Scope followUp(Use::eventFollowUp, [&c] { return c.followUp; });
        Game::Maker<Use::CoPtr(int)>::Scope devilSet(Use::devilSetParameter, [&](int mode) {
            devil.push_back(mode);
            return Ends();
        });
        Run(Game::GameBehaviour::MakeCo<GameWork::CoUseItem>(GameWork::CoUseItem::kContract, nullptr));
        EXPECT_EQ(items, std::vector<int>{44});
        EXPECT_EQ(events, std::vector<int>{29});
        EXPECT_EQ(devil, std::vector<int>(std::size_t(c.devilCalls), 0));
        EXPECT_EQ(GameWork::Goods::GetInstance().GetUseState(), c.outcome);
        EXPECT_EQ(Game::GoodsUseState, c.outcome);
        if (HasFatalFailure()) return;
    }
}

// Other items run no event: the Gold Bug's rule uses it up, and that is the outcome.
TEST_F(FieldItemTest, OtherItemsRunNoEventAndTheirRuleGivesTheOutcome) {
    UseRecord(BoardRecord().Human(4).Computer());
    GameWork::PlayerParam& pp = record->State().players[0].m_param;
    pp.item = {};
    pp.item[0] = 14;
    pp.n_item = 1;
    std::vector<int> events;
    Game::Maker<Game::Makers::CoPtr(int)>::Scope event(Game::Makers::boardEvent, [&](int n) {
        events.push_back(n);
        return Ends();
    });
    FieldItemSupport::Keyboard keyboard;
    GameHarness::beforeFrame = [&keyboard] { keyboard.Frame(); };
    Game::GoodsUseState = 9;
    Run(Game::GameBehaviour::MakeCo<GameWork::CoUseItem>(14, nullptr));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Game::GoodsUseState, 1);
    EXPECT_EQ(pp.n_item, 0u) << "the Gold Bug was used up";
}

// The Rugged Rock's scene is cast like a field magic; once a rock is placed (its rockItemResult 1),
// the first Rugged Rock leaves the pocket, and a scene that placed none keeps it.
TEST_F(FieldItemTest, TheRuggedRockLeavesThePocketOnlyWhenItsCurseIsCast) {
    for (const int cast : {1, 0}) {
        SCOPED_TRACE(cast);
        UseRecord(BoardRecord().Human(4).Computer());
        GameWork::PlayerParam& pp = record->State().players[0].m_param;
        pp.item = {};
        pp.item[0] = 57;
        pp.item[1] = 57;
        pp.n_item = 2;
        int curses = 0, rules = 0;
        Game::Maker<Use::CoPtr()>::Scope rock(Use::ruggedRock, [&] {
            ++curses;
            // The effect result of a field magic plays no part.
            return Ends([cast] {
                GameWork::Magic::GetInstance().rockItemResult = cast;
                Use::MagicEffectResult = 1 - cast;
            });
        });
        Game::Maker<Use::CoPtr(int, int*)>::Scope effect(Use::effectItem, [&](int, int*) {
            ++rules;
            return Ends();
        });
        Run(Game::GameBehaviour::MakeCo<GameWork::CoUseItem>(GameWork::CoUseItem::kRuggedRock, nullptr));
        EXPECT_EQ(curses, 1);
        EXPECT_EQ(rules, 0);
        EXPECT_EQ(Game::GoodsUseState, cast);
        EXPECT_EQ(pp.n_item, cast == 1 ? 1u : 2u);
        if (HasFatalFailure()) return;
    }
}

// A field magic's result is the outcome: cancelled (0) and battle (3) as they come, C'mere! and
// Telekinesis end the turn when the caster is then in battle, any other spell is used (1).
TEST_F(FieldItemTest, FieldMagicOutcomesFollowTheEffectsResult) {
    struct Case {
        int magic, result;
        bool inBattle;
        int outcome;
    };
    for (const Case& c : {Case{1, 0, false, 0}, Case{1, 3, false, 3}, Case{1, 2, false, 1}, Case{23, 1, false, 1},
                          Case{23, 1, true, 3}, Case{24, 1, true, 3}, Case{30, 1, true, 1}, Case{24, 0, true, 0}}) {
        SCOPED_TRACE(c.magic * 10 + c.result);
        UseRecord(BoardRecord().Human(4).Computer());
        std::vector<int> marks;
        Game::Maker<void(int)>::Scope battleMarks(Game::MenuSteps::updateBattleMarks, [&](int player) {
            marks.push_back(player);
            if (player == -1) GameWork::GetPlayerParam(0).battle = c.inBattle ? 1 : 0;
        });
        Game::Maker<Use::CoPtr(int)>::Scope effect(Use::effectMagic,
                                                   [&c](int) { return Ends([&c] { Use::MagicEffectResult = c.result; }); });
        Run(Game::GameBehaviour::MakeCo<GameWork::CoUseMagic>(c.magic));
        EXPECT_EQ(GameWork::Goods::GetInstance().GetMagicUseState(), c.outcome);
        EXPECT_EQ(Game::GoodsUseState, c.outcome);
        const bool marked = (c.magic == 23 || c.magic == 24) && c.result != 0;
        EXPECT_EQ(marks, marked ? (std::vector<int>{-1, 0}) : std::vector<int>{});
        if (HasFatalFailure()) return;
    }
}

// The computer player's choice of a special item reads its own pocket through the real use checks:
// a Blackmail it can pay for comes first, an earlier choice this turn stops the choice, and off the
// board (no survey squares) a Town Warp is taken.
TEST_F(FieldItemTest, TheComputerPlayerChoosesItsSpecialItemFromItsPocket) {
    UseRecord(BoardRecord().Computer().Human(4));
    GameWork::PlayerParam& cpu = record->State().players[0].m_param;
    GameWork::World().currentPlayer = 0;
    GameWork::Cpu& brain = GameWork::Cpu::GetInstance();
    struct Case {
        std::vector<unsigned> items;
        int money, chosenGoods;
        int chosen;
    };
    for (const Case& c : {Case{{15, 53}, 2, 0, 53}, Case{{15, 53}, 1, 0, 15}, Case{{53}, 1, 0, 0},
                          Case{{15, 53}, 500, 7, 0}}) {
        cpu.item = {};
        for (std::size_t i = 0; i < c.items.size(); ++i) cpu.item[i] = c.items[i];
        cpu.n_item = unsigned(c.items.size());
        cpu.p.money = c.money;
        brain.chosenGoods = c.chosenGoods;
        EXPECT_FALSE(brain.CpUseItem(nullptr));
        EXPECT_EQ(brain.itemUseResult, c.chosen) << c.money << " " << c.chosenGoods;
    }
    brain.chosenGoods = 0;
}

} // namespace FieldItemTestLocal
