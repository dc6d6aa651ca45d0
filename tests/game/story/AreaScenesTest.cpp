// The areas' entrance scenes on the real board, started through their installed makers and played
// with computer players only: area 2's bank money, the closing darkness of area 7, Hell's Door and
// the breaking of the alliances, and a watchdog over every scene.
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "random/CRandom.h"
#include "framework/script/Main.h"
#include "framework/script/ScriptHost.h"
#include "game/BoardModeFixture.h"
#include "game/map/BoardMap.h"
#include "game/mode/FieldResources.h"
#include "game/mode/CpuKeys.h"
#include "game/rules/FinalBoss.h"
#include "game/standins/EndsAtFirstStep.h"
#include "game/story/CoBossIn.h"
#include "game/story/AreaScenes.h"
#include "game/story/CoDarkIn.h"
#include "game/story/CoHellIn.h"
#include "game/story/CoUnionOut.h"
#include "game/turn/CoInitTurn.h"
#include "game/turn/TurnSteps.h"
#include "support/MessageRecorder.h"
#include "game/story/StorySceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace AreaScenesTestLocal {

using namespace StorySceneTesting;

class AreaScenesTest : public StorySceneTest {};

// ---- Area 2: the bank money ----

TEST_F(AreaScenesTest, JsonInTakesTheBankMoneyOfTheFirstTwoContinentsClampedAfterEachAddition) {
    struct Case {
        std::string what;
        int money;
        std::array<int, 2> first;  // continent 0, players 0 and 1
        std::array<int, 2> second; // continent 1
        int expected;
    };
    const std::vector<Case> cases = {
        {"a plain sum; continent 2 stays out", 1000, {100, 200}, {300, 400}, 2000},
        {"clamped at the top", 999999000, {600, 600}, {0, 0}, 999999999},
        {"four full banks do not wrap around", 999999999, {999999999, 999999999}, {999999999, 999999999}, 999999999},
        // A negative total shows that the clamp comes after each addition, not at the end.
        {"clamped before the next addition", 999999990, {20, -30}, {0, 0}, 999999969},
        {"a debt clamped at the bottom", -999999999, {-5, 10}, {0, 0}, -999999989},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseBoard(Computers(2).Story(2));
        GameWork::WorldRecord& world = GameWork::World();
        Boss().money = c.money;
        for (int p = 0; p < 2; ++p) {
            world.banks[0].total[std::size_t(p)] = c.first[std::size_t(p)];
            world.banks[1].total[std::size_t(p)] = c.second[std::size_t(p)];
            world.banks[2].total[std::size_t(p)] = 5000;
        }
        // Villages with totals: afterwards every total is 0, and so are the banks summed from them.
        for (int v = 0; v < 6; ++v) {
            world.villages[v].owner = unsigned(v % 2);
            world.villages[v].total = 1234;
        }
        ASSERT_TRUE(Play([] { return Game::Makers::jsonIn(&Boss()); }));
        EXPECT_EQ(Boss().money, c.expected);
        for (const GameWork::VILLAGE& village : world.villages)
            EXPECT_EQ(village.total, 0);
        for (const GameWork::BANK& bank : world.banks)
            EXPECT_EQ(bank.total, (std::array<int, 4>{}));
        EXPECT_EQ(QXFramework::GetScriptHost().GetFadeColor(), 0xFF000000u) << "ends faded out";
        LeaveBoard();
    }
}

// ---- Hell's Door: the alliances ----

class UnionOutTest : public AreaScenesTest {
protected:
    static void Ally(int a, int b, unsigned array) {
        for (auto [i, p] : {std::pair{a, b}, std::pair{b, a}}) {
            GameWork::PlayerParam& player = GameWork::GetPlayerParam(i);
            player.union_p = p;
            player.union_t = array;
            player.union_d = 7;
            player.flg = CoUnionOutFlags | 0x4u;
        }
    }
    static constexpr unsigned CoUnionOutFlags = Game::CoUnionOut::kAllianceFlags;
};

TEST_F(UnionOutTest, WithoutAnAllianceNothingHappensAtAll) {
    UseBoard(Computers(3));
    ASSERT_TRUE(Play([]() -> Game::Makers::SceneCo { return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>(); }));
    const int atOnce = frames;
    LeaveBoard();

    UseBoard(Computers(3));
    ASSERT_TRUE(Play([] { return Game::Makers::unionOut(); }, 20));
    EXPECT_TRUE(Same(before, after)) << "no draw";
    EXPECT_EQ(Shown(4272), 0) << "no message";
    EXPECT_EQ(frames, atOnce) << "no flash, no wait";
}

// An empty shared array: the 200 draws are all the scene takes, and the pair is still separated.
TEST_F(UnionOutTest, AnEmptyAllianceMakesItsTwoHundredDrawsAndIsSeparated) {
    UseBoard(Computers(2).Seed(77));
    Ally(0, 1, 0);
    ASSERT_TRUE(Play([] { return Game::Makers::unionOut(); }));
    EXPECT_TRUE(Same(after, Advanced(before, Game::CoUnionOut::kDraws)));
    EXPECT_EQ(Shown(4272), 1);
    for (int i = 0; i < 2; ++i) {
        const GameWork::PlayerParam& player = GameWork::GetPlayerParam(i);
        EXPECT_EQ(player.union_p, -1) << i;
        EXPECT_EQ(player.union_d, 0u) << i;
        EXPECT_EQ(player.flg, 0x4u) << "only the alliance bits go, player " << i;
        EXPECT_EQ(player.trs, (std::array<unsigned, 100>{})) << i;
    }
}

// Two pairs, each on its own array: every shared treasure goes to one partner with the new-treasure
// bit, dealt alternately from the lower-numbered partner, and both arrays end empty.
TEST_F(UnionOutTest, TheSharedTreasuresAreDealtAlternatelyAndThePairsSeparated) {
    UseBoard(Computers(4).Seed(5));
    GameWork::WorldRecord& world = GameWork::World();
    Ally(0, 2, 1);
    Ally(3, 1, 0);
    // Pair 0-2: five treasures (one entry carries the new-treasure bit); pair 1-3: two.
    world.unionTreasures[1][3] = 2 | 0x80;
    world.unionTreasures[1][50] = 1;
    world.unionTreasures[1][99] = 2;
    world.unionTreasures[0][10] = 2;
    GameWork::GetPlayerParam(2).trs[50] = 4;
    ASSERT_TRUE(Play([] { return Game::Makers::unionOut(); }));

    auto count = [](int player, int kind) { return GameWork::GetPlayerParam(player).trs[std::size_t(kind)] & 0x7Fu; };
    auto received = [&](int player) {
        int n = 0;
        for (int k = 0; k < 100; ++k)
            n += int(count(player, k)) - (player == 2 && k == 50 ? 4 : 0);
        return n;
    };
    EXPECT_EQ(received(0), 3) << "the lower-numbered partner first, so one more of an odd number";
    EXPECT_EQ(received(2), 2);
    EXPECT_EQ(received(1), 1);
    EXPECT_EQ(received(3), 1);
    EXPECT_EQ(count(0, 3) + count(2, 3), 2u);
    EXPECT_EQ(count(0, 50) + count(2, 50), 1u + 4u);
    EXPECT_EQ(count(0, 99) + count(2, 99), 2u);
    EXPECT_EQ(count(1, 10) + count(3, 10), 2u);
    for (int player = 0; player < 4; ++player)
        for (int k = 0; k < 100; ++k) {
            const unsigned entry = GameWork::GetPlayerParam(player).trs[std::size_t(k)];
            if ((entry & 0x7Fu) != 0 && !(player == 2 && k == 50 && entry == 4)) {
                EXPECT_NE(entry & 0x80u, 0u) << "player " << player << " kind " << k;
            }
        }
    for (int a = 0; a < 2; ++a)
        for (int k = 0; k < 100; ++k)
            EXPECT_EQ(world.unionTreasures[a][k], 0u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(GameWork::GetPlayerParam(i).union_p, -1) << i;
        EXPECT_EQ(GameWork::GetPlayerParam(i).flg, 0x4u) << i;
    }
    EXPECT_EQ(Shown(4272), 1);
}

// Each treasure is picked by a walk over the shared array: R starts at the treasures left, and for
// k = 0, 1, ... one draw r is taken; r mod R below A[k] picks k, else R -= A[k]. The receivers take
// turns from the lower-numbered partner. Worked through on the draws that follow the 200 flashes.
TEST_F(UnionOutTest, EachTreasureIsPickedByItsWalkOverTheSharedArray) {
    UseBoard(Computers(2).Seed(31));
    GameWork::WorldRecord& world = GameWork::World();
    Ally(1, 0, 1);
    // Ten kinds of one each, then two of kind 40 and three of kind 99 (one entry flagged): 15.
    std::array<unsigned, 100> shared{};
    for (int k = 0; k < 10; ++k)
        shared[std::size_t(k * 3)] = 1;
    shared[40] = 2;
    shared[99] = 3;
    std::copy(shared.begin(), shared.end(), std::begin(world.unionTreasures[1]));
    world.unionTreasures[1][40] |= 0x80;
    ASSERT_TRUE(Play([] { return Game::Makers::unionOut(); }));

    std::array<std::array<unsigned, 100>, 2> expected{};
    CRandom walk(0);
    walk.SetState(Advanced(before, Game::CoUnionOut::kDraws));
    int receiver = 0;
    for (unsigned left = 15; left > 0; --left) {
        unsigned range = left;
        int k = 0;
        for (; k < 100; ++k) {
            const std::uint32_t r = (walk.Step() % 0xFFFFFFFEu) >> 1;
            if (r % range < shared[std::size_t(k)]) break;
            range -= shared[std::size_t(k)];
        }
        ASSERT_LT(k, 100);
        expected[std::size_t(receiver)][std::size_t(k)] = (expected[std::size_t(receiver)][std::size_t(k)] + 1) | 0x80u;
        --shared[std::size_t(k)];
        receiver = 1 - receiver;
    }
    CRandom::State end{};
    walk.GetState(end);
    EXPECT_TRUE(Same(after, end)) << "one draw for every entry the walks passed";
    EXPECT_EQ(GameWork::GetPlayerParam(0).trs, expected[0]);
    EXPECT_EQ(GameWork::GetPlayerParam(1).trs, expected[1]);
}

// ---- Area 7: the closing darkness ----

TEST_F(AreaScenesTest, DarkInClosesOverCountedPassesEvenWhenItsObjectsAreMissing) {
    // The frames of the closing: the darkness has fallen and the fade-out has not begun.
    int closing = 0;
    GameHarness::beforeFrame = [&closing] {
        if (GameWork::World().turn.dark == 100 && QXFramework::GetScriptHost().GetFadeTarget() == 0) ++closing;
    };
    Game::BossInBgmNo = 29;
    UseBoard(Computers(2).Story(7));
    ASSERT_TRUE(Play([] { return Game::Makers::darkIn(); }));
    EXPECT_EQ(closing, Game::CoDarkIn::kPasses);
    EXPECT_EQ(GameWork::World().turn.dark, 100);
    EXPECT_EQ(Game::BossInBgmNo, 12);
    EXPECT_EQ(Shown(265), 1);
    // The layers shown last at exactly 1.0, the side layers moved 129 + 64 pixels.
    for (int id : {42, 43}) {
        ASSERT_NE(Sprite(id), nullptr) << id;
        EXPECT_EQ(Sprite(id)->GetScaleX(), 1.0f) << id;
        EXPECT_EQ(Sprite(id)->GetScaleY(), 1.0f) << id;
    }
    ASSERT_NE(Place(44), nullptr);
    ASSERT_NE(Place(45), nullptr);
    EXPECT_EQ(Place(44)->GetX(), -353 + 193);
    EXPECT_EQ(Place(45)->GetX(), 353 - 193);
    LeaveBoard();

    // Without the darkness's sprites there is no zoom to read back: the closing takes as many frames.
    closing = 0;
    Game::BossInBgmNo = 29;
    UseBoard(Computers(2).Story(7));
    ASSERT_TRUE(Play([] { return Game::Makers::darkIn(); }, 3000,
                     [](TestSupport::BoardScene& s) { s.SetSpriteAnime(4, nullptr); }));
    EXPECT_EQ(Sprite(42), nullptr);
    EXPECT_EQ(closing, Game::CoDarkIn::kPasses);
    EXPECT_EQ(Game::BossInBgmNo, 12);
    EXPECT_EQ(QXFramework::GetScriptHost().GetFadeColor(), 0xFF000000u);
}

// ---- Area 10: Hell's Door ----

class HellInTest : public AreaScenesTest {
protected:
    void TearDown() override {
        // The board's cells are shared with later tests: what a test blanked is written back.
        if (!saved.empty())
            if (Game::GameMain* game = Game::GameMain::Current()) {
                const Game::BoardCells cells = Game::LoadedBoardCells(&game->GetMain());
                for (const auto& [index, kind] : saved)
                    cells.cells[index] = kind;
            }
        saved.clear();
        AreaScenesTest::TearDown();
    }
    // Reads map 0 on the board and keeps a copy of its cells.
    void ReadBoard(TestSupport::BoardScene& s) {
        s.ReadMap(0);
        cells = Game::LoadedBoardCells(s.GetMain());
        copy.assign(cells.cells, cells.cells + cells.columns * cells.rows);
    }

    Game::BoardCells cells;
    std::vector<std::uint16_t> copy;
    std::vector<std::pair<int, std::uint16_t>> saved;
};

TEST_F(HellInTest, TheDoorOpensOnASquareOfTheDrawnHellArea) {
    UseBoard(Computers(2).Story(10).Seed(3));
    ASSERT_TRUE(Play([] { return Game::Makers::hellIn(); }, 3000, [&](TestSupport::BoardScene& s) { ReadBoard(s); }));
    ASSERT_TRUE(cells.Valid());
    const GameWork::TURN& turn = GameWork::World().turn;
    {
        CRandom first(0);
        first.SetState(before);
        EXPECT_EQ(turn.hell_ct, int(((first.Step() % 0xFFFFFFFEu) >> 1) % 9));
    }
    const auto& area = Game::CoHellIn::HellAreaTable[std::size_t(turn.hell_ct)];
    EXPECT_GE(turn.hell_cx, area[0]);
    EXPECT_LE(turn.hell_cx, area[2]);
    EXPECT_GE(turn.hell_cy, area[1]);
    EXPECT_LE(turn.hell_cy, area[3]);
    const int kind = copy[std::size_t(cells.Index(turn.hell_cx, turn.hell_cy))];
    EXPECT_GE(kind, 10);
    EXPECT_LE(kind, 39);
    // The squares collected column by column (x outer, y inner); the second draw picks among them.
    std::vector<std::pair<int, int>> squares;
    for (int x = area[0]; x <= area[2]; ++x)
        for (int y = area[1]; y <= area[3]; ++y)
            if (cells.Inside(x, y)) {
                const int k = copy[std::size_t(cells.Index(x, y))];
                if (k >= 10 && k <= 39) squares.emplace_back(x, y);
            }
    ASSERT_FALSE(squares.empty());
    {
        CRandom second(0);
        second.SetState(Advanced(before, 1));
        const auto& pick = squares[((second.Step() % 0xFFFFFFFEu) >> 1) % squares.size()];
        EXPECT_EQ(turn.hell_cx, pick.first);
        EXPECT_EQ(turn.hell_cy, pick.second);
    }
    EXPECT_TRUE(Same(after, Advanced(before, 2))) << "two draws without an alliance";
    EXPECT_EQ(Shown(4272), 0);
    EXPECT_EQ(Boss().name, GetText(2613));
    EXPECT_EQ(Boss().type, 174u);
    EXPECT_EQ(GameWork::World().enemies[Game::kBossRecord].m_param.rank, 4);
    EXPECT_EQ(Boss().cx, 10u);
    EXPECT_EQ(Boss().cy, 5u);
    EXPECT_EQ(Boss().map, 33);
    EXPECT_EQ(QXFramework::GetScriptHost().GetFadeColor(), 0xFF000000u);
}

// An area without a square: the draw is still made, no square is chosen and the door stays.
TEST_F(HellInTest, AnAreaWithoutASquareTakesItsDrawAndLeavesTheDoorWhereItWas) {
    UseBoard(Computers(2).Story(10).Seed(3));
    GameWork::World().turn.hell_cx = 5;
    GameWork::World().turn.hell_cy = 6;
    ASSERT_TRUE(Play([] { return Game::Makers::hellIn(); }, 3000, [&](TestSupport::BoardScene& s) {
        ReadBoard(s);
        for (const auto& area : Game::CoHellIn::HellAreaTable)
            for (int x = area[0]; x <= area[2]; ++x)
                for (int y = area[1]; y <= area[3]; ++y)
                    if (cells.Inside(x, y)) {
                        saved.emplace_back(cells.Index(x, y), cells.cells[cells.Index(x, y)]);
                        cells.Set(x, y, 0);
                    }
    }));
    const GameWork::TURN& turn = GameWork::World().turn;
    CRandom first(0);
    first.SetState(before);
    EXPECT_EQ(turn.hell_ct, int(((first.Step() % 0xFFFFFFFEu) >> 1) % 9));
    EXPECT_EQ(turn.hell_cx, 5);
    EXPECT_EQ(turn.hell_cy, 6);
    EXPECT_TRUE(Same(after, Advanced(before, 2)));
    EXPECT_EQ(Boss().map, 33);
}

// The turn set-up plays Hell's Door for a player sent to hell who is down.
TEST_F(HellInTest, TheTurnSetUpOpensHellsDoorForAPlayerSentToHell) {
    UseBoard(Computers(2).Story(10).Seed(3));
    GameWork::PlayerParam& down = GameWork::GetPlayerParam(1);
    down.flg = 0x300;
    down.p.status[0] = 3;
    std::vector<int> events;
    Game::Maker<Game::Makers::CoPtr(int)>::Scope event(Game::Makers::boardEvent, [&events](int e) -> Game::Makers::CoPtr {
        events.push_back(e);
        return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
    });
    GameWork::PlayerParam& acting = GameWork::GetPlayerParam(0);
    ASSERT_TRUE(Play([&acting]() -> Game::Makers::SceneCo { return Game::CoInitTurn::Create(&acting.p, &acting); }));
    EXPECT_EQ(Boss().map, 33) << "the Great Demon Lord took the boss slot";
    EXPECT_EQ(Boss().type, 174u);
    const GameWork::TURN& turn = GameWork::World().turn;
    const auto& area = Game::CoHellIn::HellAreaTable[std::size_t(turn.hell_ct)];
    EXPECT_GE(turn.hell_cx, area[0]);
    EXPECT_LE(turn.hell_cx, area[2]);
    EXPECT_EQ(events, std::vector<int>{9});
    EXPECT_EQ(down.flg, 0u);
}

// ---- Every scene ends ----

TEST_F(AreaScenesTest, EveryAreaSceneEndsWithComputerPlayersAndTheScreenFadedOut) {
    struct Case {
        std::string name;
        SceneMaker make;
        int story;
    };
    const std::vector<Case> cases = {
        {"JsonIn", [] { return Game::Makers::jsonIn(&Boss()); }, 2},
        {"PyramidIn", [] { return Game::Makers::pyramidIn(); }, 3},
        {"WhaleIn", [] { return Game::Makers::whaleIn(); }, 4},
        {"SkyCastleIn", [] { return Game::Makers::skyCastleIn(); }, 6},
        {"DarkIn", [] { return Game::Makers::darkIn(); }, 7},
        {"BubbleIn", [] { return Game::Makers::bubbleIn(); }, 9},
        {"BubbleUp 0", [] { return Game::Makers::bubbleUp(0); }, 9},
        {"BubbleUp 1", [] { return Game::Makers::bubbleUp(1); }, 9},
        {"BubbleUp 2", [] { return Game::Makers::bubbleUp(2); }, 9},
        {"HellIn", [] { return Game::Makers::hellIn(); }, 10},
    };
    for (bool boardHook : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + (boardHook ? " with the board's draw hook" : " with draw hook 1 empty"));
            UseBoard(Computers(4).Story(c.story));
            // An alliance, so that Hell's Door has one to break.
            GameWork::GetPlayerParam(0).union_p = 1;
            GameWork::GetPlayerParam(1).union_p = 0;
            Boss().map = 4;
            ASSERT_TRUE(Play(c.make, 3000, {}, boardHook));
            EXPECT_EQ(QXFramework::GetScriptHost().GetFadeColor(), 0xFF000000u);
            if (c.name == "WhaleIn") {
                EXPECT_EQ(scene->SpriteAnimeCount(), spritesBefore) << "the whale's entry is erased again";
            }
            if (c.name == "BubbleUp 2") {
                EXPECT_EQ(Boss().map, 29);
                EXPECT_EQ(Boss().cx, 15u);
                EXPECT_EQ(Boss().cy, 9u);
            } else if (c.name.rfind("BubbleUp", 0) == 0) {
                EXPECT_EQ(Boss().map, 4) << "only level 2 shows the boss on the top floor";
            }
            LeaveBoard();
        }
}

} // namespace AreaScenesTestLocal
