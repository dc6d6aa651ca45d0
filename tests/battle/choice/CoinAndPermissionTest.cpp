// The plea for mercy and the coin toss in battles on the board: the real battle behaviour runs on
// the null presentation through the board's entry; a human picks on its pad, a computer player
// through virtual presses; the draws that decide are scripted where the phases begin.
#include "game/BoardModeFixture.h"

#include "battle/rules/ScriptedRandom.h"
#include "battle/rules/choice/CoinRules.h"
#include "battle/rules/choice/CoinToss.h"
#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleState.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/BattleMakers.h"
#include "battle/flow/BattleBehaviour.h"
#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Behaviour.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "gamework/rules/Goods.h"
#include "support/MessageRecorder.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace CoinAndPermissionTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;
using Commands = std::array<std::int32_t, 2>;

constexpr int kHumanPad = 4;

GameWork::EnemyParam& Enemy(int record) { return GameWork::World().enemies[record].m_param; }

class ChoiceBattle : public BoardModeTest {
protected:
    void SetUp() override {
        UseRecord(BoardRecord().Human(kHumanPad).Computer(3).Computer().Computer());
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        // The battle help was seen before: the battle goes straight to its choices.
        GameWork::EstInstance().SetBattleHelp(true);
        // Physique 100 (a maximum of 1000 hp) keeps the 999 hp when the battle's status check
        // recomputes the fighters.
        for (int p = 0; p < 4; ++p) {
            GameWork::GetPlayerParam(p).b_phy = 100;
            GameWork::GetPlayerParam(p).p.hp = GameWork::GetPlayerParam(p).p.max_hp = 999;
        }
        const int at[2] = {5, 5};
        GameWork::EnemyParam::InitFromMonster(12, &Enemy(0), 0, at);
        Enemy(0).rank = 0;
        Enemy(0).p.hp = Enemy(0).p.max_hp = 999;
        Enemy(0).p.atk = Enemy(0).p.b_atk = 1;
        Enemy(0).p.mgc = Enemy(0).p.b_mgc = 1;
    }

    // A battle of the fighters started by a board scene, run until the scene goes on.
    void Fight(std::vector<std::int32_t> fighters) {
        auto scene = BoardScene::Steps({[fighters](BoardScene& s) {
            Battle::BtStartBattle(s, int(fighters.size()), fighters.data());
        }});
        ASSERT_NE(Enter(scene), nullptr);
        // Once the battle has ended, the human presses decide for the forecast's wait.
        const auto before = GameHarness::beforeFrame;
        const std::size_t endsBefore = endCodes.size();
        GameHarness::beforeFrame = [this, before, endsBefore] {
            if (before) before();
            if (endCodes.size() == endsBefore) return;
            Gamepad::Words& words = GamepadInstance().Slot(kHumanPad);
            words.hold = words.trigger = 0x10;
        };
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 4500, "the battle");
        GameHarness::beforeFrame = before;
    }

    // Presses each button of `presses` on the human's pad, one every 30 frames of the pick, and
    // watches the pick: whether the faces showed and the Reveal hint was open while picking.
    void PressDuringPick(std::vector<std::uint32_t> presses) {
        GameHarness::beforeFrame = [this, presses] {
            Gamepad::Words& words = GamepadInstance().Slot(kHumanPad);
            words = Gamepad::Words{};
            if (!Battle::Coins().cursor) return;
            ++pickFrames;
            facesSeenWhilePicking = facesSeenWhilePicking || Battle::CoinFacesVisible();
            hintOpen = hintOpen || QXFramework::Behaviour::IsWindowOpen(3);
            const int at = pickFrames - 5;
            if (at >= 0 && at % 30 == 0 && std::size_t(at / 30) < presses.size())
                words.hold = words.trigger = presses[std::size_t(at / 30)];
        };
    }

    std::vector<int> selections;
    std::vector<std::array<int, 2>> defendingFlags;
    std::vector<int> endCodes;
    std::vector<std::string> questions;  // the texts asked with a yes/no choice
    std::vector<std::string> texts;      // every other message
    int answer = 1;                      // the yes/no answer: 0 yes
    int pickFrames = 0;
    bool facesSeenWhilePicking = false;
    bool hintOpen = false;
    std::vector<BattleTest::Draw> coinDraws;       // scripted where the coin toss begins
    std::vector<BattleTest::Draw> permissionDraws; // scripted where the plea begins
    TestSupport::MessageRecorder recorder;

private:
    using BattleMaker = Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int, const Battle::FighterList&)>;
    BattleMaker::Scope m_real{Battle::Makers::battle, &Battle::BattleBehaviour::MakeHost};
    // Every selection takes attack and defend (whatever "not scripted" looks like in the maker's type).
    using CommandsMaker = std::remove_reference_t<decltype(Battle::Makers::commands)>;
    CommandsMaker::Scope m_commands{Battle::Makers::commands, [this](int acting) {
        selections.push_back(acting);
        defendingFlags.push_back({Battle::GetSide(0).defending, Battle::GetSide(1).defending});
        return Commands{2, 2};
    }};
    Game::Maker<int()>::Scope m_coin{Battle::Makers::firstMove, [this] {
        if (!coinDraws.empty()) BattleTest::ScriptRandom(coinDraws);
        return -1;
    }};
    Game::Maker<std::uint8_t()>::Scope m_plea{Battle::Makers::skipFight, [this] {
        if (!permissionDraws.empty()) BattleTest::ScriptRandom(permissionDraws);
        return Battle::Makers::kNotScripted;
    }};
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(std::string_view, int,
                                                            const std::vector<QXFramework::String_Arg>&, int)>::Scope
        m_messages{Game::Makers::messageWait,
                   [this](std::string_view text, int flags, const std::vector<QXFramework::String_Arg>& args, int) {
                       std::string shown(text);
                       for (const auto& a : args)
                           shown += "|" + a.value;
                       if (flags & 0x40) {
                           questions.push_back(shown);
                           Game::YesNoResult = answer;
                       } else {
                           texts.push_back(shown);
                       }
                       return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
                   }};
    Game::Maker<void(int, const Battle::PL_ODER&)>::Scope m_end{
        Battle::Makers::battleEnd, [this](int code, const Battle::PL_ODER&) { endCodes.push_back(code); }};
};

// ---- The coin toss ----

using BattleChoiceCoinToss = ChoiceBattle;

TEST_F(BattleChoiceCoinToss, TheHumanTurnsThePairAndTheCoinInFrontDecidesWhoActsFirst) {
    struct Case {
        const char* what;
        int coin0Face;
        std::vector<std::uint32_t> presses;
        float angle;
        int actingFirst;
    } cases[] = {
        {"coin 0, the attack coin", 0, {0x10}, 0.0f, 0},
        {"one turn to coin 1, the defend coin", 0, {4, 0x10}, 180.0f, 1},
        {"two turns back to coin 0, the defend coin", 1, {8, 8, 0x10}, 0.0f, 1},
        {"one turn the other way to coin 1, the attack coin", 1, {8, 0x10}, 180.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        selections.clear();
        defendingFlags.clear();
        pickFrames = 0;
        coinDraws = {BattleTest::Masked(1, std::uint32_t(c.coin0Face))};
        PressDuringPick(c.presses);
        Fight({0, 4});
        EXPECT_EQ(Battle::Coins().coins[0].face, c.coin0Face);
        EXPECT_EQ(Battle::Coins().coins[1].face, c.coin0Face ^ 1);
        EXPECT_EQ(Battle::Coins().pairAngle, c.angle);
        EXPECT_FALSE(facesSeenWhilePicking);
        // The faces show after the pick; the coins have gone.
        EXPECT_TRUE(Battle::CoinFacesVisible());
        EXPECT_FALSE(Battle::Coins().coins[0].present || Battle::Coins().coins[1].present);
        ASSERT_EQ(selections.size(), 2u);
        EXPECT_EQ(selections[0], c.actingFirst);
        // The two sides always get different roles.
        EXPECT_EQ(defendingFlags[0], (std::array<int, 2>{c.actingFirst, c.actingFirst ^ 1}));
        EXPECT_EQ(endCodes.back(), 0);
    }
}

TEST_F(BattleChoiceCoinToss, RevealShowsTheFacesAndIsUsedUpUnlessTheMonsterIsRow175) {
    struct Case {
        int monsterRow;
        bool offered;
    } cases[] = {{12, true}, {175, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "monster row " << c.monsterRow);
        const int at[2] = {5, 5};
        GameWork::EnemyParam::InitFromMonster(c.monsterRow, &Enemy(0), 0, at);
        Enemy(0).rank = 0;
        Enemy(0).p.hp = Enemy(0).p.max_hp = 999;
        Enemy(0).p.atk = Enemy(0).p.b_atk = 1;
        GameWork::PlayerParam& human = GameWork::GetPlayerParam(0);
        human.item = {};
        human.item[0] = 36;
        human.n_item = 1;
        pickFrames = 0;
        facesSeenWhilePicking = hintOpen = false;
        coinDraws = {BattleTest::Masked(1, 0)};
        PressDuringPick({0x8000, 0x10});
        Fight({0, 4});
        EXPECT_EQ(hintOpen, c.offered);
        EXPECT_EQ(facesSeenWhilePicking, c.offered);
        EXPECT_EQ(GameWork::Goods::GetInstance().FindGoods(0, 0, 36, 0), c.offered ? 0 : 1);
        EXPECT_FALSE(QXFramework::Behaviour::IsWindowOpen(3));
    }
}

TEST_F(BattleChoiceCoinToss, InsightSpecsShowTheFacesWithOneDrawInEight) {
    struct Case {
        std::uint32_t low3;
        bool seen;
    } cases[] = {{0, true}, {1, false}, {4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "low bits " << c.low3);
        GameWork::GetPlayerParam(0).trs[72] = 1;
        pickFrames = 0;
        facesSeenWhilePicking = false;
        texts.clear();
        coinDraws = {BattleTest::Masked(1, 0), BattleTest::Masked(7, c.low3)};
        PressDuringPick({0x10});
        Fight({0, 4});
        EXPECT_EQ(facesSeenWhilePicking, c.seen);
        const std::string seen = std::string(GetText(513)) + "|" + GetText(4406);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), seen), c.seen ? 1 : 0);
    }
}

// A computer player picks through virtual presses only: the human's pad stays untouched.
TEST_F(BattleChoiceCoinToss, AComputerPlayerPicksThroughVirtualPresses) {
    struct Case {
        const char* what;
        int coin0Face;
        std::vector<BattleTest::Draw> draws; // after the faces: its level's chance and the turn
        int actingFirst;
    } cases[] = {
        // Level 3, 15 %: it knows the faces and turns to the attack coin.
        {"knows, turns", 1, {BattleTest::Byte(38)}, 0},
        {"knows, keeps", 0, {BattleTest::Byte(0)}, 0},
        // It does not know: a turn with a byte of at most 63.
        {"guesses, turns", 0, {BattleTest::Byte(39), BattleTest::ByteAtMost(63)}, 1},
        {"guesses, keeps", 1, {BattleTest::Byte(200), BattleTest::ByteAbove(63)}, 1},
    };
    record.reset();
    UseRecord(BoardRecord().Human(kHumanPad).Computer(3).Computer().Computer().CurrentPlayer(1));
    for (int p = 0; p < 4; ++p)
        GameWork::GetPlayerParam(p).p.hp = GameWork::GetPlayerParam(p).p.max_hp = 999;
    // The computer winner confirms its level-up distribution.
    answer = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        selections.clear();
        coinDraws = {BattleTest::Masked(1, std::uint32_t(c.coin0Face))};
        coinDraws.insert(coinDraws.end(), c.draws.begin(), c.draws.end());
        pickFrames = 0;
        PressDuringPick({});
        Fight({1, 4});
        ASSERT_FALSE(selections.empty());
        EXPECT_EQ(selections[0], c.actingFirst);
        // 60 frames before the first press at the battle speed.
        EXPECT_GE(pickFrames, 60);
    }
}

// ---- The plea for mercy ----

class BattleChoicePermission : public ChoiceBattle {
protected:
    void SetUp() override {
        ChoiceBattle::SetUp();
        // Player 0 is far stronger than monster row 12, which has no attack magic.
        GameWork::Param& a = GameWork::GetPlayerParam(0).p;
        a.lv = 50;
        a.atk = a.b_atk = 200;
        a.def = a.b_def = 10;
        GameWork::Param& m = Enemy(0).p;
        m.lv = 1;
        m.atk = m.b_atk = 30;
        m.def = m.b_def = 0;
        m.hp = m.max_hp = 5;
        m.m_atk = 0;
        m.m_atk_n = 0;
        // The human decides every message and the coin.
        PressDuringPick({0x10});
    }
    const std::string plea() { return std::string(GetText(523)) + "|" + Enemy(0).p.name; }
    std::vector<std::int32_t> Shown() const {
        std::vector<std::int32_t> ids;
        for (const auto& m : recorder.messages)
            ids.push_back(m.textId);
        return ids;
    }
};

TEST_F(BattleChoicePermission, ASparedMonsterVanishesWithAGiftOrFleesAndTheFightIsSkipped) {
    struct Case {
        std::vector<BattleTest::Draw> draws; // chance, gift chance, gift
        TextID text;
        int gift;
        const char* name;
    } cases[] = {
        {{BattleTest::Byte(51), BattleTest::Byte(204), BattleTest::Byte(0)}, 525, 3, "Revival"},
        {{BattleTest::Byte(0), BattleTest::Byte(0), BattleTest::Byte(255)}, 525, 1803, "Speedy Kicks"},
        {{BattleTest::Byte(0), BattleTest::Byte(205)}, 524, -1, ""},
    };
    answer = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "text " << c.text);
        Enemy(0).p.hp = 5;
        questions.clear();
        endCodes.clear();
        selections.clear();
        recorder.messages.clear();
        permissionDraws = c.draws;
        pickFrames = 0;
        Fight({0, 4});
        EXPECT_EQ(questions, std::vector<std::string>{plea()});
        EXPECT_EQ(endCodes, std::vector<int>{3});
        EXPECT_TRUE(selections.empty());
        EXPECT_EQ(pickFrames, 0) << "no coin toss";
        EXPECT_EQ(Enemy(0).p.hp, 0);
        EXPECT_EQ(BattleTest::DrawsSinceScript(), int(c.draws.size()));
        ASSERT_FALSE(recorder.messages.empty());
        const Game::ShownMessage& last = recorder.messages.back();
        EXPECT_EQ(last.textId, c.text);
        ASSERT_EQ(last.args.size(), c.gift < 0 ? 1u : 2u);
        EXPECT_EQ(last.args[0].value, Enemy(0).p.name);
        if (c.gift >= 0) {
            EXPECT_EQ(last.args[1].value, GameWork::Goods::GetInstance().GetGoodsName(c.gift & 0xFF00, c.gift & 0xFF));
            EXPECT_NE(last.args[1].value.find(c.name), std::string::npos);
        }
    }
}

// A human's first battle with the help on: the battle's help is shown in its window before the
// coin toss, the human reads it on, and the battle goes on.
TEST_F(BattleChoiceCoinToss, AHumansFirstBattleShowsTheBattleHelpBeforeTheCoinToss) {
    GameWork::EstInstance().SetHelp(GameWork::Est::On);
    GameWork::EstInstance().SetBattleHelp(false);
    coinDraws = {BattleTest::Masked(1, 0)};
    bool helpOpenBeforeToss = false;
    int frames = 0;
    GameHarness::beforeFrame = [&] {
        Gamepad::Words& words = GamepadInstance().Slot(kHumanPad);
        words = Gamepad::Words{};
        if (Battle::Coins().cursor) {
            // The pick: the coin in front.
            if (++pickFrames == 5) words.hold = words.trigger = 0x10;
            return;
        }
        if (!Battle::State().participantCount) return;
        if (QXFramework::Behaviour::IsWindowOpen(0) && Battle::State().helpMessage == 1) helpOpenBeforeToss = true;
        // Reads each page on.
        if (++frames % 10 == 0) words.hold = words.trigger = 0x10;
    };
    Fight({0, 4});
    GameHarness::beforeFrame = nullptr;
    EXPECT_TRUE(helpOpenBeforeToss) << "the help was shown in the message window";
    ASSERT_EQ(endCodes.size(), 1u) << "the battle went on to its end";
}

TEST_F(BattleChoicePermission, AMonsterNotSparedOrNotBeggingIsFought) {
    struct Case {
        const char* what;
        std::function<void()> change;
        int chanceByte;
        bool asked;
    } cases[] = {
        {"not spared", [] {}, 0, true},
        {"the chance failed", [] {}, 52, false},
        {"a level lead of exactly 10", [] { Enemy(0).p.lv = 40; }, 0, false},
        {"a ranked monster", [] { Enemy(0).rank = 1; }, 0, false},
        {"a sleeping attacker", [] { GameWork::GetPlayerParam(0).p.status[1] = 1; }, 0, false},
    };
    answer = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        answer = 1;
        c.change();
        questions.clear();
        endCodes.clear();
        selections.clear();
        pickFrames = 0;
        permissionDraws = {BattleTest::Byte(c.chanceByte)};
        // Coin 0 is the attack coin: the human strikes first.
        coinDraws = {BattleTest::Masked(1, 0)};
        Fight({0, 4});
        EXPECT_EQ(questions.size(), c.asked ? 1u : 0u);
        EXPECT_EQ(Battle::SkipFlag, 0);
        EXPECT_GT(pickFrames, 0) << "the coin toss ran";
        EXPECT_FALSE(selections.empty());
        ASSERT_EQ(endCodes.size(), 1u);
        EXPECT_NE(endCodes[0], 3);
    }
}

} // namespace CoinAndPermissionTestLocal
