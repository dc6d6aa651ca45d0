// The opening of a battle on the board, through the real battle flow on the null presentation: the
// attacker's choice of an opponent (a human at the pad, a computer player by its rule and virtual
// presses), and the introduction's league check (partners who come, partners refused with a message
// and partners never called).
#include "game/BoardModeFixture.h"

#include "framework/window/VariousWindow.h"

#include "battle/choice/opponent/CoSelectEnmy.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleState.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/BattleMakers.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"
#include "game/mode/CpuKeys.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "support/MessageRecorder.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace OpeningChoiceTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;

GameWork::EnemyParam& Enemy(int record) { return GameWork::World().enemies[std::size_t(record)].m_param; }

// A monster in enemy record `record` (fighter 4 + record) too weak to beat anybody in one blow.
void PlaceMonster(int record, int rank, int hp, int def = 0) {
    const int at[2] = {5, 5};
    GameWork::EnemyParam::InitFromMonster(12, &Enemy(record), 0, at);
    Enemy(record).rank = rank;
    Enemy(record).p.hp = Enemy(record).p.max_hp = hp;
    Enemy(record).p.atk = Enemy(record).p.b_atk = 1;
    Enemy(record).p.mgc = Enemy(record).p.b_mgc = 1;
    Enemy(record).p.def = Enemy(record).p.b_def = def;
}

// What the battle looked like once the introduction had brought every fighter in.
struct Introduced {
    int chosen = -1;
    bool flag20 = false;
    std::array<int, 4> fighter{-1, -1, -1, -1};
    std::array<int, 4> inUse{};
    std::array<int, 2> partnerPresent{};
};

class BattleChoiceOpening : public BoardModeTest {
protected:
    void SetUp() override { Use(BoardRecord().Human(4).Computer().Computer().Computer()); }

    void Use(const BoardRecord& board) {
        UseRecord(board);
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        for (int p = 0; p < 4; ++p) {
            GameWork::PlayerParam& player = GameWork::GetPlayerParam(p);
            player.p.hp = player.p.max_hp = 999;
            player.union_p = -1;
        }
        for (int record = 0; record < 3; ++record)
            PlaceMonster(record, 0, 999);
    }

    // A battle among the fighters started by a board scene, run until the scene goes on.
    bool Fight(std::vector<std::int32_t> fighters) {
        introduced.clear();
        ended = false;
        questionOpened = false;
        mostDownsQueued = 0;
        const int count = int(fighters.size());
        auto scene = BoardScene::Steps({[this, fighters, count](BoardScene& s) {
            // As the turn loop does: a computer's turn reads the automatic presses.
            Game::UpdateCpuInputFlag(GameWork::World().currentPlayer);
            if (raiseFlag20) Game::GameFlags |= 0x20u;
            Battle::BtStartBattle(s, count, fighters.data());
        }});
        if (!Enter(scene)) return false;
        return TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 4500, "the battle");
    }

    // Window 1 holds the question while the opponent is chosen (a plain frame), and side 0's status
    // window afterwards.
    static bool QuestionOpen() {
        const auto window = QXFramework::Behaviour::GetVariousWindow(1);
        return window && window->GetStyle() == 0 && QXFramework::Behaviour::IsWindowOpen(1);
    }

    // Each frame, the human's pad (slot 4) gets the next of the presses once the question is open,
    // and decide (read every message) otherwise. Once the battle has ended, decide also goes through
    // the aftermath's menus, which open window 1 too.
    void PressWhileAsked(std::vector<std::uint32_t> presses) {
        GameHarness::beforeFrame = [this, presses, next = std::size_t(0)]() mutable {
            Gamepad::Words& words = GamepadInstance().Slot(4);
            std::uint32_t buttons = 0x10;
            if (!ended && QuestionOpen()) {
                questionOpened = true;
                int downs = 0;
                for (const Game::AutoKey& key : Game::AutoKeyQueue())
                    downs += key.button == 2 ? 1 : 0;
                mostDownsQueued = std::max(mostDownsQueued, downs);
                buttons = next < presses.size() ? presses[next++] : 0;
            }
            words.hold = words.trigger = words.repeat = buttons;
        };
    }

    std::vector<Introduced> introduced;
    // The battle reported its end.
    bool ended = false;
    // Set game-flag bit 0x20 when the battle starts.
    bool raiseFlag20 = false;
    bool questionOpened = false;
    // The most down presses the automatic input held at once while the question was open.
    int mostDownsQueued = 0;

private:
    using BattleMaker = Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int, const Battle::FighterList&)>;
    BattleMaker::Scope m_real{Battle::Makers::battle, &Battle::BattleBehaviour::MakeHost};
    Game::Maker<void(int, const Battle::PL_ODER&)>::Scope m_end{Battle::Makers::battleEnd,
                                                               [this](int, const Battle::PL_ODER&) { ended = true; }};
    Game::Maker<void(QXFramework::Behaviour&)>::Scope m_seen{
        Battle::Makers::introduction, [this](QXFramework::Behaviour&) {
            Introduced seen;
            seen.chosen = Battle::ChosenOpponent;
            seen.flag20 = (Game::GameFlags & 0x20u) != 0;
            for (int s = 0; s < 4; ++s) {
                seen.fighter[std::size_t(s)] = Battle::GetSlot(s)->inUse ? Battle::GetSlot(s)->fighter : -1;
                seen.inUse[std::size_t(s)] = Battle::GetSlot(s)->inUse;
            }
            seen.partnerPresent = {Battle::State().partnerPresent[0], Battle::State().partnerPresent[1]};
            introduced.push_back(seen);
        }};
    // The stand-in steps' own messages end at once.
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(std::string_view, int,
                                                            const std::vector<QXFramework::String_Arg>&, int)>::Scope
        m_messages{Game::Makers::messageWait,
                   [](std::string_view, int, const std::vector<QXFramework::String_Arg>&, int) {
                       return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
                   }};
};

TEST_F(BattleChoiceOpening, AHumanMovesTheCursorWithUpAndDownAndTakesTheCandidateWithDecide) {
    constexpr std::uint32_t kUp = 1, kDown = 2, kDecide = 0x10;
    struct Case {
        const char* what;
        std::vector<std::uint32_t> presses;
        int chosen; // position in the participant list
    } cases[] = {
        {"decide at once", {kDecide}, 1},
        {"down twice", {kDown, 0, kDown, 0, kDecide}, 3},
        {"down past the last stays on it", {kDown, 0, kDown, 0, kDown, 0, kUp, 0, kDecide}, 2},
        {"up at the first stays on it", {kUp, 0, kDown, 0, kDecide}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PressWhileAsked(c.presses);
        ASSERT_TRUE(Fight({0, 4, 5, 6}));
        EXPECT_TRUE(questionOpened);
        ASSERT_EQ(introduced.size(), 1u);
        EXPECT_EQ(introduced[0].chosen, c.chosen);
        EXPECT_EQ(introduced[0].fighter[1], 4 + c.chosen - 1) << "slot 1 holds the chosen candidate";
        EXPECT_FALSE(QXFramework::Behaviour::IsWindowOpen(1)) << "the question window is closed";
    }
}

TEST_F(BattleChoiceOpening, ASingleCandidateIsTakenWithoutAQuestion) {
    PressWhileAsked({});
    raiseFlag20 = true;
    ASSERT_TRUE(Fight({0, 4}));
    EXPECT_FALSE(questionOpened);
    ASSERT_EQ(introduced.size(), 1u);
    EXPECT_EQ(introduced[0].chosen, 1);
    EXPECT_EQ(introduced[0].fighter[1], 4);
    // The introduction clears game-flag bit 0x20 while it runs and restores it when it goes.
    EXPECT_FALSE(introduced[0].flag20);
    EXPECT_NE(Game::GameFlags & 0x20u, 0u);
    Game::GameFlags &= ~0x20u;
}

TEST_F(BattleChoiceOpening, AComputerAttackerPressesItsWayToTheCandidateItCanBeatInOneBlow) {
    Use(BoardRecord().Human(4).Computer().Computer().Computer().CurrentPlayer(1));
    // Attacker player 1 with atk 100: estimates 200 - def.
    GameWork::Param& attacker = GameWork::GetPlayerParam(1).p;
    struct Case {
        const char* what;
        std::array<std::array<int, 2>, 3> monsters; // hp, def
        int chosen;
    } cases[] = {
        {"the one it can beat with the best estimate", {{{999, 0}, {10, 50}, {10, 20}}}, 3},
        {"candidate 0 ends at once", {{{10, 0}, {999, 0}, {999, 0}}}, 1},
        {"none beaten: the best estimate", {{{999, 50}, {999, 10}, {999, 30}}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        attacker.atk = attacker.b_atk = 100;
        for (int m = 0; m < 3; ++m)
            PlaceMonster(m, 0, c.monsters[std::size_t(m)][0], c.monsters[std::size_t(m)][1]);
        // The human's pad is not read for a computer attacker.
        PressWhileAsked({0x10});
        ASSERT_TRUE(Fight({1, 4, 5, 6}));
        EXPECT_TRUE(questionOpened);
        ASSERT_EQ(introduced.size(), 1u);
        EXPECT_EQ(introduced[0].chosen, c.chosen);
        EXPECT_EQ(introduced[0].fighter[1], 3 + c.chosen);
        EXPECT_EQ(mostDownsQueued, c.chosen - 1) << "one down press per step to the pick";
        EXPECT_TRUE(Game::AutoKeyQueue().empty()) << "every queued press was used";
    }
}

TEST_F(BattleChoiceOpening, LeaguePartnersComeAreRefusedOrAreNotCalled) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> fighters;
        std::array<int, 2> unions; // union_p of players 0 and 1
        int asleep;                // a player put to sleep, -1 none
        int rank;                  // rank of the monster in record 0
        int stage;
        std::array<int, 2> partners; // slots 2 and 3, -1 empty
        bool refused;
    } cases[] = {
        {"no partner", {0, 4}, {-1, -1}, -1, 1, 0, {-1, -1}, false},
        {"a partner against a ranked monster", {0, 4}, {2, -1}, -1, 1, 0, {2, -1}, false},
        {"not against a monster of rank 0", {0, 4}, {2, -1}, -1, 0, 0, {-1, -1}, false},
        {"not against a monster of rank 5", {0, 4}, {2, -1}, -1, 5, 0, {-1, -1}, false},
        {"not on stage 10", {0, 4}, {2, -1}, -1, 1, 10, {-1, -1}, false},
        {"a participant does not come", {0, 1}, {1, -1}, -1, 1, 0, {-1, -1}, false},
        {"an asleep partner is refused", {0, 4}, {2, -1}, 2, 1, 0, {-1, -1}, true},
        {"both sides against a player", {0, 1}, {2, 3}, -1, 0, 0, {2, 3}, false},
        {"a monster of rank 0 attacks: nobody calls", {4, 1}, {-1, 3}, -1, 0, 0, {-1, -1}, false},
        {"a ranked monster attacks: the player's partner comes", {4, 1}, {-1, 3}, -1, 1, 0, {-1, 3}, false},
        {"side 1 alone", {0, 1}, {-1, 3}, -1, 0, 0, {-1, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int p = 0; p < 4; ++p)
            GameWork::GetPlayerParam(p).p.status[1] = p == c.asleep ? 1 : 0;
        GameWork::GetPlayerParam(0).union_p = c.unions[0];
        GameWork::GetPlayerParam(1).union_p = c.unions[1];
        // Something in player 1's pocket: when the human beats it, decide on the take menu's first
        // entry takes it and ends the aftermath (the stand-in questions answer no).
        GameWork::GetPlayerParam(1).item[0] = 5;
        GameWork::GetPlayerParam(1).n_item = 1;
        PlaceMonster(0, c.rank, 999);
        Game::Maker<int()>::Scope stage(Battle::Makers::battleStage, [&c] { return c.stage; });
        Battle::PreloadBattleScene(int(c.fighters.size()), c.fighters.data());
        PressWhileAsked({});
        TestSupport::MessageRecorder recorder;
        ASSERT_TRUE(Fight(c.fighters));
        ASSERT_EQ(introduced.size(), 1u);
        const Introduced& seen = introduced[0];
        EXPECT_EQ(seen.fighter[2], c.partners[0]);
        EXPECT_EQ(seen.fighter[3], c.partners[1]);
        EXPECT_EQ(seen.partnerPresent[0], c.partners[0] >= 0 ? 1 : 0);
        EXPECT_EQ(seen.partnerPresent[1], c.partners[1] >= 0 ? 1 : 0);
        std::vector<int> league;
        std::vector<std::string> names;
        for (const Game::ShownMessage& m : recorder.messages)
            if (m.textId == 537 || m.textId == 538) {
                league.push_back(m.textId);
                for (const auto& a : m.args)
                    names.push_back(a.value);
            }
        if (c.refused) {
            EXPECT_EQ(league, (std::vector<int>{537, 538}));
            EXPECT_EQ(names, std::vector<std::string>{GameWork::GetPlayerParam(c.asleep).p.name});
        } else {
            EXPECT_TRUE(league.empty());
        }
    }
}

} // namespace OpeningChoiceTestLocal
