// Whole battles through the board's entry, the real Main, the coroutine stacks and the battle
// behaviour, on the null presentation, with the choices scripted through the stand-ins' makers; and
// the music agreement of an online battle between the game and an in-process peer.
#include "game/BoardModeFixture.h"
#include "game/BoardOnlineFixture.h"

#include "battle/flow/BattleBehaviour.h"
#include "battle/flow/MusicAgreement.h"
#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/BattleMakers.h"
#include "battle/state/InitBattleSlot.h"
#include "foundation/records/Est.h"
#include "foundation/records/GameState.h"
#include "random/CRandom.h"
#include "foundation/records/WorldRecord.h"
#include "game/mode/BattleState.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "net/QXMatching.h"
#include "net/steam/Matching.h"

#include <array>
#include <cstdlib>
#include <utility>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BattleFlowTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;
using Commands = std::array<std::int32_t, 2>;

constexpr int kSkill = 3, kAttack = 2, kDefend = 2, kFinisher = 1, kCounter = 1, kMagic = 0, kSurrender = 3;

GameWork::EnemyParam& Enemy(int record) { return GameWork::World().enemies[record].m_param; }

// A monster in enemy record `record` (fighter 4 + record) with the rank and hp.
void PlaceMonster(int record, int rank, int hp) {
    const int at[2] = {5, 5};
    GameWork::EnemyParam::InitFromMonster(12, &Enemy(record), 0, at);
    Enemy(record).rank = rank;
    Enemy(record).p.hp = Enemy(record).p.max_hp = hp;
    // Too weak to beat anybody in one blow.
    Enemy(record).p.atk = Enemy(record).p.b_atk = 1;
    Enemy(record).p.mgc = Enemy(record).p.b_mgc = 1;
}

// A coroutine that never ends: holds a battle in the middle of its flow.
class Forever : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr) override { return true; }
};

bool AtDefaults() {
    const Battle::BattleState& state = Battle::State();
    bool slotsFree = true;
    for (const Battle::BattleSlot& slot : state.slots)
        slotsFree = slotsFree && slot.inUse == 0 && slot.param == nullptr;
    return state.participantCount == 0 && slotsFree && state.partnerPresent[0] == 0 &&
           state.partnerPresent[1] == 0 && state.stage == 0 && state.helpMessage == 0;
}

class BattleFlow : public BoardModeTest {
protected:
    void SetUp() override {
        UseRecord(BoardRecord().Human(4).Computer().Computer().Computer());
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        for (int p = 0; p < 4; ++p)
            GameWork::GetPlayerParam(p).p.hp = GameWork::GetPlayerParam(p).p.max_hp = 999;
        PlaceMonster(0, 0, 999);
        Battle::BossDefeatFlag = 7;
        // The human reads every message.
        Hold({{4, 0x10}});
    }

    // A battle among the fighters started by a board scene, run until the scene goes on.
    void Fight(std::vector<std::int32_t> fighters, int count = -1) {
        if (count < 0) count = int(fighters.size());
        auto scene = BoardScene::Steps({[fighters, count](BoardScene& s) {
            Battle::BtStartBattle(s, count, fighters.data());
        }});
        ASSERT_NE(Enter(scene), nullptr);
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 3500, "the battle");
    }

    // What the stand-ins saw.
    std::vector<int> selections;                     // the acting side of each command selection
    std::vector<std::array<int, 2>> defendingFlags;  // both sides' defending flags at each selection
    std::vector<std::array<int, 4>> blows;           // selection, attacker slot, defender slot, damage
    std::vector<int> endCodes;
    int coinTosses = 0;
    int runningDuringBattle = -1;
    std::vector<Commands> script;                    // the commands of each selection ({2, 2} after)

private:
    using BattleMaker = Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int, const Battle::FighterList&)>;
    BattleMaker::Scope m_real{Battle::Makers::battle, &Battle::BattleBehaviour::MakeHost};
    Game::Maker<std::optional<Commands>(int)>::Scope m_commands{
        Battle::Makers::commands, [this](int acting) -> std::optional<Commands> {
            selections.push_back(acting);
            defendingFlags.push_back({Battle::GetSide(0).defending, Battle::GetSide(1).defending});
            runningDuringBattle = Game::BattleActive;
            return selections.size() <= script.size() ? script[selections.size() - 1]
                                                      : Commands{kAttack, kDefend};
        }};
    Game::Maker<int()>::Scope m_coin{Battle::Makers::firstMove, [this] {
        ++coinTosses;
        return 0;
    }};
    Game::Maker<void(const Battle::PL_ODER&, int)>::Scope m_blow{
        Battle::Makers::blow,
        [this](const Battle::PL_ODER& a, int damage) {
            blows.push_back({int(selections.size()), a.attackerSlot, a.defenderSlot, damage});
        }};
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(std::string_view, int,
                                                            const std::vector<QXFramework::String_Arg>&, int)>::Scope
        m_messages{Game::Makers::messageWait,
                   [](std::string_view, int, const std::vector<QXFramework::String_Arg>&, int) {
                       return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
                   }};
    Game::Maker<void(int, const Battle::PL_ODER&)>::Scope m_end{
        Battle::Makers::battleEnd, [this](int code, const Battle::PL_ODER&) { endCodes.push_back(code); }};
};

TEST_F(BattleFlow, TheSkipFlagEndsWithCode3WithoutCoinTossOrCommands) {
    Game::Maker<std::uint8_t()>::Scope skip(Battle::Makers::skipFight, [] { return std::uint8_t(1); });
    Fight({0, 4});
    EXPECT_EQ(endCodes, std::vector<int>{3});
    EXPECT_EQ(coinTosses, 0);
    EXPECT_TRUE(selections.empty());
    EXPECT_TRUE(blows.empty());
    EXPECT_EQ(Battle::BossDefeatFlag, 0);
    EXPECT_EQ(Enemy(0).p.hp, 999);
}

TEST_F(BattleFlow, AnActionThatEndsTheBattleGivesItsCodeWithoutASecondSelection) {
    struct Case {
        const char* what;
        Commands commands;
        int monsterHp;
        int code;
    } cases[] = {
        {"defeat", {kAttack, kDefend}, 1, 1},
        {"surrender", {kAttack, kSurrender}, 999, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceMonster(0, 0, c.monsterHp);
        Enemy(0).p.def = Enemy(0).p.b_def = 0;
        selections.clear();
        endCodes.clear();
        script = {c.commands};
        Fight({0, 4});
        EXPECT_EQ(selections.size(), 1u);
        EXPECT_EQ(endCodes, std::vector<int>{c.code});
    }
}

TEST_F(BattleFlow, TwoActionsThatLeaveZeroRunTheEndSequenceAfterTheSwap) {
    Fight({0, 4});
    EXPECT_EQ(endCodes, std::vector<int>{0});
    EXPECT_EQ(coinTosses, 1);
    // Side 0 acts first; after the swap side 1 acts and both defending flags are inverted.
    EXPECT_EQ(selections, (std::vector<int>{0, 1}));
    EXPECT_EQ(defendingFlags, (std::vector<std::array<int, 2>>{{0, 1}, {1, 0}}));
    ASSERT_EQ(blows.size(), 2u);
    EXPECT_EQ(blows[0], (std::array<int, 4>{1, 0, 1, blows[0][3]}));
    EXPECT_EQ(blows[1], (std::array<int, 4>{2, 1, 0, blows[1][3]}));
    EXPECT_EQ(runningDuringBattle, 1);
    EXPECT_EQ(Game::BattleActive, 0);
    EXPECT_EQ(Battle::BossDefeatFlag, 0);
}

// One seed and one script of commands give one battle: the same records and generator state after
// it, whatever the C library's generator (visual scatter only) was seeded with.
TEST_F(BattleFlow, OneSeedAndOneScriptGiveTheSameBattle) {
    CRandom::State start{};
    CRandom::GetInstance()->GetState(start);
    const auto once = [&](unsigned visualSeed) {
        SetUp();
        Enemy(0).p.atk = Enemy(0).p.b_atk = 60;
        CRandom::GetInstance()->SetState(start);
        std::srand(visualSeed);
        selections.clear();
        blows.clear();
        endCodes.clear();
        script = {{kFinisher, kCounter}, {kAttack, kDefend}};
        Fight({0, 4});
        return GameWork::StateDigest(GameWork::CurrentState());
    };
    const auto first = once(1);
    const std::vector<std::array<int, 4>> firstBlows = blows;
    const std::vector<int> firstEndCodes = endCodes;
    CRandom::State firstEnd{};
    CRandom::GetInstance()->GetState(firstEnd);
    const auto second = once(987654);
    CRandom::State secondEnd{};
    CRandom::GetInstance()->GetState(secondEnd);
    ASSERT_FALSE(firstBlows.empty());
    EXPECT_EQ(blows, firstBlows);
    EXPECT_EQ(endCodes, firstEndCodes);
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::make_pair(firstEnd.state, firstEnd.counter), std::make_pair(secondEnd.state, secondEnd.counter));
    EXPECT_GT(firstEnd.counter, start.counter) << "the battle drew from the generator";
}

// The monster of row 175 slips away with its special skill: the battle ends with code 3 after the
// first selection, and the player is left as it was.
TEST_F(BattleFlow, AMonsterThatSlipsAwayEndsTheBattleWithCode3) {
    const int at[2] = {5, 5};
    GameWork::EnemyParam::InitFromMonster(175, &Enemy(0), 0, at);
    Enemy(0).p.hp = Enemy(0).p.max_hp = 999;
    Game::Maker<int()>::Scope monsterFirst(Battle::Makers::firstMove, [] { return 1; });
    script = {{kSkill, kDefend}};
    Fight({0, 4});
    EXPECT_EQ(selections, std::vector<int>{1});
    EXPECT_EQ(endCodes, std::vector<int>{3});
    // Untouched: still at its maximum (which the introduction's status check recomputes).
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.hp, GameWork::GetPlayerParam(0).p.max_hp);
    EXPECT_EQ(Battle::BossDefeatFlag, 0);
}

TEST_F(BattleFlow, APartnerStrikesAfterAFinisherOrAnAttackOnly) {
    // Player 1 fights beside player 0.
    Game::Maker<void(QXFramework::Behaviour&)>::Scope partner(Battle::Makers::introduction, [](QXFramework::Behaviour&) {
        Battle::SetSlotControl(2, 1);
        Battle::InitBattleSlot(2, 1);
        Battle::State().partnerPresent[0] = 1;
    });
    constexpr unsigned kBounce = 15;
    struct Case {
        Commands commands;
        unsigned monsterDefenceMagic;
        std::vector<std::array<int, 2>> firstAction; // attacker and defender slot of each blow
    } cases[] = {
        {{kAttack, kDefend}, 0, {{0, 1}, {2, 1}}},
        {{kFinisher, kDefend}, 0, {{0, 1}, {2, 1}}},
        {{kFinisher, kCounter}, 0, {{1, 0}}},
        {{kMagic, kDefend}, 0, {{0, 1}}},
        // The monster's Bounce sends the spell back at its caster: the partner does not follow it.
        {{kMagic, kMagic}, kBounce, {{1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "commands " << c.commands[0] << "/" << c.commands[1]);
        PlaceMonster(0, 0, 999);
        Enemy(0).p.m_def = c.monsterDefenceMagic;
        blows.clear();
        selections.clear();
        script = {c.commands, {kAttack, kDefend}};
        Fight({0, 4});
        std::vector<std::array<int, 2>> first;
        for (const auto& b : blows)
            if (b[0] == 1) first.push_back({b[1], b[2]});
        EXPECT_EQ(first, c.firstAction);
        EXPECT_EQ(selections.size(), 2u) << "the monster's action follows";
    }
}

TEST_F(BattleFlow, TheBoardReadsTheResultByteOfABeatenRankedMonster) {
    struct Case {
        int rank;
        int stage;
        int result;
    } cases[] = {{0, 18, 0}, {1, 18, 1}, {5, 18, 0}, {6, 18, 1}, {1, 10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rank " << c.rank << " stage " << c.stage);
        PlaceMonster(0, c.rank, 1);
        Enemy(0).p.def = Enemy(0).p.b_def = 0;
        Game::Maker<int()>::Scope stage(Battle::Makers::battleStage, [&c] { return c.stage; });
        Battle::BossDefeatFlag = 7;
        const std::int32_t fighters[] = {0, 4};
        Battle::PreloadBattleScene(2, fighters);
        EXPECT_EQ(Battle::State().stage, c.stage);
        Fight({0, 4});
        EXPECT_EQ(Enemy(0).p.hp, 0);
        EXPECT_EQ(Battle::BossDefeatFlag, c.result);
        EXPECT_TRUE(AtDefaults());
    }
}

TEST_F(BattleFlow, ABattleDestroyedInTheMiddleOfItsFlowLeavesTheStateAtItsDefaults) {
    std::weak_ptr<QXFramework::Behaviour> battle;
    Game::Maker<void(QXFramework::Behaviour&)>::Scope seen(
        Battle::Makers::introduction, [&battle](QXFramework::Behaviour& b) { battle = b.shared_from_this(); });
    // Once the introduction has run, the battle is held there.
    bool held = false;
    GameHarness::beforeFrame = [&] {
        auto b = battle.lock();
        if (held || !b) return;
        b->GetCoroutines().Start(std::make_shared<Forever>());
        held = true;
    };
    const std::int32_t fighters[] = {0, 4};
    auto scene = BoardScene::Steps({[&fighters](BoardScene& s) { Battle::BtStartBattle(s, 2, fighters); }});
    ASSERT_NE(Enter(scene), nullptr);
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil([&] { return held; }, 400, "the introduction"));
    GameHarness::Frame();
    EXPECT_EQ(Battle::State().participantCount, 2);
    EXPECT_EQ(Battle::GetSlot(1)->inUse, 1);
    EXPECT_EQ(Game::BattleActive, 1);
    // The board drops its host: the battle goes with it.
    scene->GetCoroutines().Clear();
    GameHarness::Frame();
    EXPECT_TRUE(battle.expired());
    EXPECT_TRUE(AtDefaults());
    EXPECT_EQ(Game::BattleActive, 0);
    EXPECT_TRUE(selections.empty());
}

TEST_F(BattleFlow, ABadRequestIsRefusedWithAnErrorLineAndResult0) {
    struct Case {
        std::vector<std::int32_t> fighters;
        int count;
        const char* line;
    } cases[] = {
        {{0}, 1, "a battle of 1 fighters is refused"},
        {{0, 4}, 0, "a battle of 0 fighters is refused"},
        {{0, 63}, 2, "fighter 63 (entry 1) has no record"},
        {{0, 4, -1}, 3, "fighter -1 (entry 2) has no record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Battle::BossDefeatFlag = 7;
        testing::internal::CaptureStderr();
        Fight(c.fighters, c.count);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(c.line), std::string::npos) << log;
        EXPECT_EQ(Battle::BossDefeatFlag, 0);
        EXPECT_TRUE(selections.empty());
        EXPECT_EQ(runningDuringBattle, -1);
    }
    // Six fighters are taken as the first five.
    PlaceMonster(1, 0, 999);
    const std::vector<std::int32_t> six = {0, 4, 5, 4, 5, 4};
    Fight(six, 6);
    EXPECT_EQ(endCodes, std::vector<int>{0});
}

// ---- The music agreement, between the game and a peer ----

TEST_F(BattleFlow, TheOwnersMusicArrivesAndAPadlessPlayerKeepsOnlyItsNumbers) {
    BoardTest::OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    online.Pump();
    auto run = [&online](Battle::MusicAgreement::Owner owner, std::int32_t gameMusic, std::int32_t peerMusic) {
        auto game = std::make_shared<Battle::MusicAgreement>(net::QXMatchingInstance(), online.script, owner, gameMusic);
        auto peer = std::make_shared<Battle::MusicAgreement>(*online.peer.qx, online.peer.script, owner, peerMusic);
        online.script->Start(game);
        online.peer.script->Start(peer);
        online.Settle(100);
        EXPECT_TRUE(online.script->Empty() && online.peer.script->Empty()) << "both steps ended";
        EXPECT_FALSE(game->Lost() || peer->Lost());
        return std::array<std::int32_t, 2>{gameMusic, peerMusic};
    };
    // The peer owns the current player: its number reaches the game; and the other way round.
    EXPECT_EQ(run({6, online.peer.Id()}, 27, 41), (std::array<std::int32_t, 2>{41, 41}));
    EXPECT_EQ(run({4, online.SelfId()}, 44, 27), (std::array<std::int32_t, 2>{44, 44}));
    // No pad: 28, 30 and 37 stay, anything else is 27, with no message.
    for (const std::int32_t music : {41, 28, 30, 37, 45}) {
        const std::int32_t expected = music == 41 || music == 45 ? 27 : music;
        EXPECT_EQ(run({-1, online.peer.Id()}, music, music), (std::array<std::int32_t, 2>{expected, expected}));
    }
    EXPECT_EQ(net::QXMatchingInstance().TakeReceivedData(Battle::MusicAgreement::kMessageKind), nullptr);
    EXPECT_EQ(online.peer.qx->TakeReceivedData(Battle::MusicAgreement::kMessageKind), nullptr);
}

TEST_F(BattleFlow, ALostConnectionEndsTheOnlineBattleWithResult0) {
    BoardTest::OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    BoardRecord record = online.Record();
    record.CurrentPlayer(1); // the peer's player: the game waits for its music
    UseRecord(record);
    BoardTest::FactoryScope title(ModeFactories::title, BoardTest::ProbeFactory());
    // The reason of the abandoned game is recorded, not shown.
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(std::int32_t, int)>::Scope message(
        Game::Makers::messageWaitById,
        [](std::int32_t, int) { return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>(); });
    online.Pump();
    const std::int32_t fighters[] = {1, 0};
    auto scene = BoardScene::Steps({[&fighters](BoardScene& s) { Battle::BtStartBattle(s, 2, fighters); }});
    ASSERT_NE(Enter(scene), nullptr);
    for (int i = 0; i < 5; ++i)
        GameHarness::Frame();
    EXPECT_EQ(Game::BattleActive, 1) << "the battle waits for the music";
    EXPECT_EQ(Battle::State().participantCount, 2);
    // The game's own machine drops off the lobby.
    online.hub.Sever(static_cast<net::STEAM::Matching&>(net::STEAM::Matching::GetInstance()).GetService());
    TestSupport::FrameWatchdog().RunUntil([] { return BoardTest::InMode(typeid(BoardTest::ProbeMode)); }, 300,
                                          "the title after the lost connection");
    EXPECT_EQ(Game::BattleActive, 0);
    EXPECT_EQ(Battle::BossDefeatFlag, 0);
    EXPECT_TRUE(selections.empty());
    EXPECT_TRUE(AtDefaults());
}

} // namespace BattleFlowTestLocal
