// The end of a battle through the real dispatch: a battle held on the board after its introduction
// gets the end sequence pushed with an end code and an action record, as the battle behaviour does
// after its last action, and runs it in the game loop. Watched: which aftermath ran, how the scene
// closed, the result byte, the winner's pose, the acting player during the aftermath and after it,
// and the story chapter's achievement.
#include "battle/aftermath/BattleAftermathFixture.h"

#include "battle/aftermath/AftermathMakers.h"
#include "battle/aftermath/BedTakeWork.h"
#include "battle/aftermath/CoBattleEnd.h"
#include "battle/aftermath/CoBedMain.h"
#include "battle/aftermath/CoBnxMain.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/present/ImageObjects.h"
#include "battle/present/SlotPresentation.h"
#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/state/InitBattleSlot.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/FlashObject.h"
#include "random/CRandom.h"
#include "framework/script/Main.h"
#include "framework/script/ScriptHost.h"
#include "framework/text/MessageInput.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "graphics/scene/NetIcon.h"
#include "support/HeldBattle.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BattleEndTestLocal {

using TestSupport::BoardRecord;

constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr int kHumanPad = 4;
constexpr std::uint32_t kDecide = 0x10;

GameWork::EnemyParam& Enemy(int record) { return GameWork::World().enemies[record].m_param; }

// A monster of row 12 in enemy record `record` (fighter 4 + record) with the rank.
void PlaceMonster(int record, int rank) {
    const int at[2] = {5, 5};
    GameWork::EnemyParam::InitFromMonster(12, &Enemy(record), 0, at);
    Enemy(record).rank = rank;
    Enemy(record).p.hp = Enemy(record).p.max_hp = 999;
}

// Board event 41's flag for the life of the scope (the event writes it; nothing resets it).
class SheepEvent {
public:
    explicit SheepEvent(bool on) : m_saved(std::exchange(Battle::EventSheepActive, on ? 1 : 0)) {}
    ~SheepEvent() { Battle::EventSheepActive = m_saved; }
    SheepEvent(const SheepEvent&) = delete;
    SheepEvent& operator=(const SheepEvent&) = delete;

private:
    std::int32_t m_saved;
};

// What one end sequence did.
struct EndRun {
    bool aftermath = false; // a CoBedMain was on the battle's stack
    bool forecast = false;  // a CoBnxMain was
    bool finished = false;  // the stack came back to the hold
    std::uint8_t result = 0xFF;
};

class BattleAftermathEnd : public BattleAftermath {
protected:
    void SetUp() override {
        UseRecord(BoardRecord().Human(4).Computer().Computer().Computer());
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        for (int p = 0; p < 4; ++p)
            GameWork::GetPlayerParam(p).p.hp = GameWork::GetPlayerParam(p).p.max_hp = 999;
        PlaceMonster(0, 1);
        PlaceMonster(1, 1);
    }

    // Pushes the end sequence on the held battle as the battle behaviour does (the loser is the
    // action's target slot) and runs it until the hold is on top again, watching the stack in every
    // pass of Main.
    EndRun RunEnd(TestSupport::HeldBattle& held, int endCode, int loser, int participantCount) {
        EndRun run;
        auto b = held.Behaviour();
        if (!b || !b->GetMain()) return run;
        Battle::PL_ODER& order = b->order;
        order.actingSide = loser ^ 1;
        order.otherSide = loser;
        order.attackerSlot = loser ^ 1;
        order.defenderSlot = loser;
        QXFramework::Main& main = *b->GetMain();
        const std::weak_ptr<QXFramework::Behaviour> battle = b;
        QXFramework::Main::Hooks watch(
            [&run, battle](QXFramework::Main&) {
                auto live = battle.lock();
                if (!live) return;
                const auto& stack = live->GetCoroutines();
                for (std::size_t i = 0; i < stack.Size(); ++i) {
                    run.aftermath = run.aftermath || dynamic_cast<Battle::CoBedMain*>(stack.At(i).get());
                    run.forecast = run.forecast || dynamic_cast<Battle::CoBnxMain*>(stack.At(i).get());
                }
            },
            0);
        main.GetExecHooks().Add(watch);
        // The human on the keyboard presses decide through whatever waits for its pad: the
        // forecast's key wait, its level-up distribution and its take menus.
        GameHarness::beforeFrame = [] {
            Gamepad::Words& words = GamepadInstance().Slot(kHumanPad);
            words.hold = words.trigger = words.repeat = kDecide;
        };
        b->GetCoroutines().Start(std::make_shared<Battle::CoBattleEnd>(endCode, &order, participantCount));
        run.finished = TestSupport::FrameWatchdog().RunUntil([&] { return held.BackToHold(); }, 3000, "the end");
        GameHarness::beforeFrame = nullptr;
        main.GetExecHooks().Remove(watch);
        run.result = Battle::BattleResult;
        return run;
    }
};

TEST_F(BattleAftermathEnd, EachEndCodeLeadsToItsAftermathCloseAndResult) {
    enum Close { kFade, kFlash };
    struct Case {
        const char* what;
        int code;
        int loser; // slot
        int stage;
        bool sheep;
        int count;
        int rank;
        bool aftermath;
        bool forecast;
        Close close;
        int result;
    } cases[] = {
        {"both stand: the forecast", 0, 1, 18, false, 2, 1, false, true, kFade, 0},
        {"an escape: the close alone", 3, 1, 18, false, 2, 1, false, false, kFade, 0},
        {"a ranked monster beaten", 1, 1, 18, false, 2, 1, true, false, kFade, 1},
        {"a monster of rank 6 surrenders", 2, 1, 18, false, 2, 6, true, false, kFade, 1},
        {"a monster of rank 0 beaten", 1, 1, 18, false, 2, 0, true, false, kFade, 0},
        {"a monster of rank 5 beaten", 1, 1, 18, false, 2, 5, true, false, kFade, 0},
        {"the player beaten", 1, 0, 18, false, 2, 1, true, false, kFade, 0},
        {"the player surrenders", 2, 0, 18, false, 2, 1, true, false, kFade, 0},
        {"stage 10: a defeat pays nothing", 1, 1, 10, false, 2, 1, true, false, kFade, 0},
        {"stage 10: a defeat among three flashes", 1, 1, 10, false, 3, 1, true, false, kFlash, 0},
        {"stage 10: both stand", 0, 1, 10, false, 2, 1, false, false, kFlash, 0},
        {"stage 10: an escape", 3, 1, 10, false, 2, 1, false, false, kFade, 0},
        {"event 41: a defeat between two", 1, 1, 18, true, 2, 1, false, false, kFade, 0},
        {"event 41: a defeat among three", 1, 1, 18, true, 3, 1, false, false, kFlash, 0},
        {"event 41: both stand", 0, 1, 18, true, 2, 1, false, false, kFlash, 0},
        {"event 41 on stage 10", 1, 1, 10, true, 2, 1, false, false, kFade, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceMonster(0, c.rank);
        TestSupport::HeldBattle held({0, 4});
        ASSERT_NE(held.Start([this](const auto& s) { return Enter(s); }), nullptr);
        SheepEvent sheep(c.sheep);
        Battle::State().stage = c.stage;
        QXFramework::GetScriptHost().StartFade(0, 0, 0);
        const auto flash = held.Behaviour()->GetMain()->GetFlashObject();
        flash->GetAddFade().SetColor(0);
        flash->GetAddFade().SetTarget(0, 0);
        Battle::TakeWork().cursor = 7;
        CRandom::State before{};
        CRandom::GetInstance()->GetState(before);

        const EndRun run = RunEnd(held, c.code, c.loser, c.count);

        EXPECT_TRUE(run.finished);
        EXPECT_EQ(run.aftermath, c.aftermath);
        EXPECT_EQ(run.forecast, c.forecast);
        EXPECT_EQ(int(run.result), c.result);
        // The aftermath starts on a fresh take state.
        EXPECT_EQ(Battle::TakeWork().cursor, c.aftermath ? 0 : 7);
        if (c.close == kFade) {
            EXPECT_EQ(QXFramework::GetScriptHost().GetFadeTarget(), kBlack);
        } else {
            EXPECT_NE(QXFramework::GetScriptHost().GetFadeTarget(), kBlack);
            EXPECT_EQ(flash->GetAddFade().GetTarget(), QXFramework::FlashObject::PackAdd(255, 255, 255));
        }
        // The winner takes its victory pose only before an aftermath: motion group 1 for a
        // player's model, 9 for a monster's.
        const int winner = c.loser ^ 1;
        const int group = !c.aftermath ? 0 : winner == 0 ? 1 : 9;
        EXPECT_EQ(Battle::GetSlotPresentation(winner).animationSet, group);
        if (!c.aftermath && !c.forecast) {
            CRandom::State after{};
            CRandom::GetInstance()->GetState(after);
            EXPECT_EQ(after.counter, before.counter) << "the close draws nothing";
        }
        LeaveBoard();
    }
}

// Who acts while the aftermath's choices run: the winning player, else the losing player, and the
// winner's partner for its own turn; afterwards the current player, its pad and the turn marks are
// those of before.
class BattleAftermathActing : public BattleAftermathEnd {
protected:
    struct Seen {
        int current;
        std::uint32_t bits;
        std::uint32_t marks;
        int pad;
        bool voiceCut;
    };
    std::vector<Seen> voices;

    Game::Maker<void(int, int, int)>::Scope m_voices{Battle::Makers::slotVoice, [this](int, int, int) {
        voices.push_back({GameWork::World().currentPlayer, Game::GameFlags & 0xFu, QX2D::NetIcon::TurnMask,
                          GamepadInstance().GetTargetPad(), String::VoiceCut});
    }};
};

TEST_F(BattleAftermathActing, TheWinnersPartnerChoosesInItsTurnAndTheTurnComesBack) {
    // Player 1 and its partner player 2 (computers) beat the monster; the human player 0 (pad 4)
    // was the current player.
    TestSupport::HeldBattle held({1, 4});
    ASSERT_NE(held.Start([this](const auto& s) { return Enter(s); }), nullptr);
    Battle::SetSlotControl(2, 2);
    Battle::InitBattleSlot(2, 2);
    Battle::GetSlot(2)->present = 1;
    Battle::State().partnerPresent[0] = 1;
    Battle::State().stage = 18;
    // The monster fought in another form.
    Enemy(0).p.bt_stat.transform = true;
    Enemy(0).p.bt_stat.orgType = 12;
    Enemy(0).p.type = 30;
    GameWork::World().currentPlayer = 0;
    Game::GameFlags = (Game::GameFlags & ~0xFu) | 0x1u;
    QX2D::NetIcon::ClearTurnMarks();
    QX2D::NetIcon::SetTurnMark(0, true);
    voices.clear();

    ASSERT_TRUE(RunEnd(held, 1, 1, 2).finished);

    // The winner's cheer comes before the switch; the partner's once it is the acting player.
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[0].current, 0);
    EXPECT_EQ(voices[1].current, 2);
    EXPECT_EQ(voices[1].bits, 0x4u);
    EXPECT_EQ(voices[1].marks, 0x4u) << "the winner's mark went, the partner's came";
    EXPECT_EQ(voices[1].pad, 5) << "the computer partner acts through the virtual pad";
    EXPECT_EQ(GameWork::World().currentPlayer, 0);
    EXPECT_EQ(Game::GameFlags & 0xFu, 0x1u);
    EXPECT_EQ(QX2D::NetIcon::TurnMask, 0x1u);
    EXPECT_EQ(GamepadInstance().GetTargetPad(), 4) << "the human's pad is back";
    // Messages did not cut the cheers; they do again afterwards. The loser faced it in its own form.
    EXPECT_FALSE(voices[0].voiceCut);
    EXPECT_TRUE(String::VoiceCut);
    EXPECT_EQ(Enemy(0).p.type, 12u);
}

TEST_F(BattleAftermathActing, AMonsterWinnerLeavesTheTurnAsItWas) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> fighters;
        int loser;
    } cases[] = {
        // The player acts for its own loss and gives the turn back; its monster partner takes no turn.
        {"a monster beats the player", {0, 4}, 0},
        {"a monster beats a monster", {4, 5}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseRecord(BoardRecord().Human(4).Computer().Computer().Computer().CurrentPlayer(3));
        for (int record = 0; record < 3; ++record)
            PlaceMonster(record, 1);
        TestSupport::HeldBattle held(c.fighters);
        ASSERT_NE(held.Start([this](const auto& s) { return Enter(s); }), nullptr);
        const int partner = (c.loser ^ 1) | 2;
        Battle::SetSlotControl(partner, 6);
        Battle::InitBattleSlot(partner, 6);
        Battle::GetSlot(partner)->present = 1;
        Battle::State().stage = 18;
        GameWork::World().currentPlayer = 3;
        Game::GameFlags = (Game::GameFlags & ~0xFu) | 0x8u;
        QX2D::NetIcon::ClearTurnMarks();
        QX2D::NetIcon::SetTurnMark(3, true);
        voices.clear();

        ASSERT_TRUE(RunEnd(held, 1, c.loser, 2).finished);

        EXPECT_TRUE(voices.empty()) << "monsters do not cheer";
        EXPECT_EQ(GameWork::World().currentPlayer, 3);
        EXPECT_EQ(Game::GameFlags & 0xFu, 0x8u);
        EXPECT_EQ(QX2D::NetIcon::TurnMask, 0x8u);
        LeaveBoard();
    }
}

// The story chapter's achievement after the defeat of a story monster: rank 3 always, rank 2 in
// chapters 1 and 4 while a story event runs; never after a surrender; the index is story + 1.
TEST_F(BattleAftermathEnd, AStoryMonsterBeatenUnlocksTheChaptersAchievement) {
    struct Case {
        int code;
        int rank;
        int story;
        int event;
        std::vector<int> unlocked;
    } cases[] = {
        {1, 3, 9, 0, {10}}, {1, 2, 1, 1, {2}}, {1, 2, 4, 1, {5}}, {2, 3, 9, 1, {}},
        {1, 1, 1, 1, {}},   {1, 2, 2, 1, {}},  {1, 2, 1, 0, {}},  {1, 2, 4, 0, {}},
    };
    std::vector<int> unlocked;
    Game::Maker<void(int)>::Scope achievements(Battle::Makers::storyAchievement,
                                               [&unlocked](int n) { unlocked.push_back(n); });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " rank " << c.rank << " story " << c.story
                                        << " event " << c.event);
        // The computer player 1 wins on its own turn, so that a scenario direction ends by itself.
        UseRecord(BoardRecord().Human(4).Computer().Computer().Computer().Story(c.story).CurrentPlayer(1));
        GameWork::World().turn.event = c.event;
        PlaceMonster(0, c.rank);
        unlocked.clear();
        TestSupport::HeldBattle battle({1, 4});
        ASSERT_NE(battle.Start([this](const auto& s) { return Enter(s); }), nullptr);
        Battle::State().stage = 18;
        ASSERT_TRUE(RunEnd(battle, c.code, 1, 2).finished);
        EXPECT_EQ(unlocked, c.unlocked);
        LeaveBoard();
    }
}

} // namespace BattleEndTestLocal
