// The boss entrance, its arrival animation and the village takeover, played on the real board by
// computer players with the fixture's seed.
#include "game/story/BossInFixture.h"

#include "foundation/text/GameText.h"
#include "game/standins/EndsAtFirstStep.h"
#include "game/story/BsPolyObject.h"
#include "game/story/CoBossAnm.h"
#include "game/story/CoVlBossIn.h"
#include "game/story/ContinentGuardTable.h"
#include "framework/script/ScriptHost.h"
#include "gamework/item/CoLoadEffectSets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace BossInTestLocal {

CRandom::State RandomState() {
    CRandom::State state{};
    CRandom::GetInstance()->GetState(state);
    return state;
}

class BossIn : public BossInFixture {};

// Argument 1: the area's story moves on; the boss slot, the kind of the common frame, its music and
// the result by story, and area 9 by the raised event. bs_cnt starts at 3, so no takeover runs.
TEST_F(BossIn, TheAreaDispatchSetsTheBossSlotKindMusicAndResultByStory) {
    struct Case {
        int story, event;
        int map, cx, cy;
        TextID name;
        unsigned type;
        int rank, standing;
        int kind, bgm;
        int eventAfter;
        bool titled, arrival;
        bool landing = false; // the area's scene plays its own arrival (kind 1) before the common frame's
    };
    // Area 9 from event 21 ends in its scene (no common frame): the boss keeps the set-up's village.
    const std::vector<Case> cases = {
        {1, 0, 4, 23, 7, 2607, 180, 2, 0, 1, 29, 1, true, true},
        {2, 0, 10, 15, 8, 2608, 168, 3, 1, 2, 5, 1, true, false},
        {3, 0, 11, 16, 7, 2607, 180, 2, 0, 1, 29, 1, true, true, true},
        {4, 0, 15, 13, 19, 2607, 180, 2, 0, 1, 29, 1, true, true},
        {5, 0, 18, 15, 8, 2610, 170, 3, 1, 2, 8, 1, true, false},
        {6, 0, 20, 19, 11, 2607, 180, 6, 1, 2, 10, 1, true, false},
        {7, 0, 23, 17, 6, 2611, 171, 3, 1, 2, 12, 1, true, false},
        {8, 0, 25, 19, 13, 2612, 172, 3, 1, 2, 13, 1, true, false},
        {9, 0, 26, 19, 15, 2607, 180, 2, 0, 1, 29, 1, true, true, true},
        {9, 1, 27, 19, 27, 2607, 180, 2, 0, 3, 29, 11, false, true},
        {9, 12, 28, 11, 8, 2607, 180, 2, 0, 3, 29, 21, false, true},
        {9, 5, 0, -1, -1, 2607, 180, 2, 0, 0, 29, 6, false, true},
        {10, 0, 33, 10, 5, 2613, 174, 4, 0, 2, 15, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("story " + std::to_string(c.story) + " event " + std::to_string(c.event));
        UseStory(c.story, c.event, 3);
        Game::BossInBgmNo = -1;
        int titles = 0;
        Game::Maker<Game::Makers::StoryCoPtr()>::Scope title(Game::Makers::dispSTitle, [&titles] {
            ++titles;
            return Game::Makers::StoryCoPtr(Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>());
        });
        arrivalKinds.clear();
        arrivalLists.clear();
        const auto measured = MeasureArrivals();
        ASSERT_TRUE(PlayEntrance(1));

        const GameWork::EnemyParam& slot = BossSlot();
        const GameWork::TURN& turn = GameWork::World().turn;
        if (c.cx >= 0) {
            EXPECT_EQ(slot.p.map, c.map);
            EXPECT_EQ(slot.p.cx, unsigned(c.cx));
            EXPECT_EQ(slot.p.cy, unsigned(c.cy));
        } else {
            // The ordinary appearance: on the village it took.
            ASSERT_GE(entranceScene->village, 0);
            const GameWork::VILLAGE& v = GameWork::World().villages[entranceScene->village];
            EXPECT_EQ(slot.p.map, 0);
            EXPECT_EQ(slot.p.cx, v.cx);
            EXPECT_EQ(slot.p.cy, v.cy);
            EXPECT_EQ(v.owner, 6u);
        }
        EXPECT_EQ(slot.p.name, GetText(c.name));
        EXPECT_EQ(slot.p.type, c.type);
        EXPECT_EQ(slot.rank, c.rank);
        EXPECT_EQ(slot.p.status[0], c.standing);
        EXPECT_EQ(slot.p.status[29], -1);
        EXPECT_EQ(entranceScene->kind, c.kind);
        EXPECT_EQ(Game::BossInBgmNo, c.bgm);
        EXPECT_EQ(Game::BossInResult, 2);
        EXPECT_EQ(turn.event, c.eventAfter);
        EXPECT_EQ(turn.bs_cnt, c.story == 6 ? 5 : 4);
        EXPECT_EQ(turn.boss, 0);
        EXPECT_EQ(titles, c.titled ? 1 : 0);
        std::vector<int> kinds;
        if (c.landing) kinds.push_back(1);
        if (c.arrival) kinds.push_back(c.kind);
        EXPECT_EQ(arrivalKinds, kinds);
        EXPECT_TRUE(ArrivalsKeptTheirLists());
        EXPECT_EQ(TextsBetween(269, 269), c.story == 1 ? std::vector<int>{269} : std::vector<int>{});
        messages.messages.clear();
        LeaveBoard();
    }
}

TEST_F(BossIn, AreaNineFromEventTwentyOneEndsInItsSceneWithResultTwo) {
    UseStory(9, 21, 3);
    int titles = 0;
    Game::Maker<Game::Makers::StoryCoPtr()>::Scope title(Game::Makers::dispSTitle, [&titles] {
        ++titles;
        return Game::Makers::StoryCoPtr(Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>());
    });
    ASSERT_TRUE(PlayEntrance(1));
    EXPECT_EQ(GameWork::World().turn.event, 31);
    EXPECT_EQ(Game::BossInResult, 2);
    EXPECT_EQ(titles, 0);
}

// The villain's own line in areas 5 and 8, spoken from his castle before the common frame.
TEST_F(BossIn, AreasFiveAndEightHearTheVillainFirst) {
    for (const auto& [story, line] : {std::pair{5, 262}, std::pair{8, 267}}) {
        SCOPED_TRACE(story);
        UseStory(story, 0, 3);
        ASSERT_TRUE(PlayEntrance(1));
        EXPECT_EQ(TextsBetween(262, 267), std::vector<int>{line});
        messages.messages.clear();
        LeaveBoard();
    }
}

// An area's first appearance (argument 0, bs_cnt 0): the boss lands on a village of the area's
// continent and takes it; the continent's other villages go to the villain with guards of distinct
// types from the continent's row; a village the monsters held already keeps its guard.
TEST_F(BossIn, TheFirstAppearanceTakesTheContinentsVillagesWithDistinctGuards) {
    for (int story : {1, 4}) {
        SCOPED_TRACE(story);
        UseStory(story, 0, 0);
        GameWork::WorldRecord& world = GameWork::World();
        const int continent = story - 1;
        // A village held already, and one of a player's.
        int held = -1, players = -1;
        for (int k = 0; k < 54; ++k) {
            if (int(world.villages[k].continent) != continent) continue;
            if (held < 0) held = k;
            else if (players < 0) players = k;
        }
        const unsigned heldType = unsigned(Game::ContinentGuardTable[std::size_t(continent)].types[1]);
        world.villages[held].owner = 5;
        world.enemies[held].m_param.p.type = heldType;
        world.enemies[held].m_param.p.hp = 40;
        world.enemies[held].m_param.p.max_hp = 40;
        world.villages[players].owner = 1;
        arrivalLists.clear();
        const auto measured = MeasureArrivals();
        ASSERT_TRUE(PlayEntrance(0));
        ASSERT_EQ(arrivalLists.size(), 2u);
        EXPECT_TRUE(ArrivalsKeptTheirLists());

        const int landed = entranceScene->village;
        ASSERT_GE(landed, 0);
        EXPECT_EQ(int(world.villages[landed].continent), continent);
        EXPECT_EQ(Boss().cx, world.villages[landed].cx);
        EXPECT_EQ(Boss().cy, world.villages[landed].cy);
        EXPECT_EQ(Boss().map, 0);
        EXPECT_EQ(world.villages[landed].owner, 6u);
        EXPECT_EQ(Game::BossInResult, 1);
        EXPECT_EQ(entranceScene->kind, 0);

        const auto& row = Game::ContinentGuardTable[std::size_t(continent)];
        std::set<unsigned> types;
        int guarded = 0;
        for (int k = 0; k < 54; ++k) {
            const GameWork::VILLAGE& v = world.villages[k];
            if (int(v.continent) != continent) {
                EXPECT_EQ(v.owner, 4u) << "village " << k << " of another continent";
                continue;
            }
            if (k == landed) continue;
            EXPECT_EQ(v.owner, 5u) << "village " << k;
            const GameWork::Param& guard = world.enemies[k].m_param.p;
            EXPECT_TRUE(std::find(row.types.begin(), row.types.begin() + row.villages, int(guard.type)) !=
                        row.types.begin() + row.villages)
                << "village " << k << " type " << guard.type;
            types.insert(guard.type);
            ++guarded;
            if (k == held && held != landed) {
                EXPECT_EQ(guard.type, heldType);
                EXPECT_EQ(guard.max_hp, 40u) << "the held village keeps its guard";
            } else {
                EXPECT_EQ(guard.hp, 1u) << "village " << k;
                EXPECT_EQ(guard.max_hp, 0u) << "village " << k << ": a guard still to be built";
            }
        }
        EXPECT_EQ(int(types.size()), guarded);
        EXPECT_EQ(TextsBetween(258, 285), std::vector<int>{Game::CoVlBossIn::LineFor(story).text});
        messages.messages.clear();
        LeaveBoard();
    }
}

// Area 6: no arrival animation; copies of the boss guard the sky villages (owner 6) and the boss
// slot ends as the last copy, on its village.
TEST_F(BossIn, AreaSixMakesCopiesOfTheBossOnItsVillages) {
    UseStory(6, 0, 0);
    GameWork::WorldRecord& world = GameWork::World();
    world.villages[33].owner = 5;
    world.enemies[33].m_param.p.type = 226;
    world.enemies[33].m_param.p.hp = 30;
    world.enemies[33].m_param.p.max_hp = 30;
    int arrivals = 0;
    Game::Maker<Game::Makers::StoryCoPtr(int, int)>::Scope arrival(Game::Makers::bossAnm, [&arrivals](int, int) {
        ++arrivals;
        return Game::Makers::StoryCoPtr(Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>());
    });
    ASSERT_TRUE(PlayEntrance(0));

    EXPECT_EQ(arrivals, 0);
    EXPECT_EQ(Game::BossInResult, 1);
    int last = -1;
    for (int k = 0; k < 54; ++k) {
        const GameWork::VILLAGE& v = world.villages[k];
        if (v.continent != 5) continue;
        if (k == 33) {
            EXPECT_EQ(v.owner, 5u);
            EXPECT_EQ(world.enemies[k].m_param.p.type, 226u);
            continue;
        }
        last = k;
        EXPECT_EQ(v.owner, 6u) << "village " << k;
        const GameWork::EnemyParam& copy = world.enemies[k].m_param;
        EXPECT_EQ(copy.p.name, GetText(2607));
        EXPECT_EQ(copy.p.type, 180u);
        EXPECT_EQ(copy.rank, 2);
        EXPECT_EQ(copy.p.m_atk_n, 10);
        EXPECT_EQ(copy.p.money, int(copy.p.lv) * 2000);
        EXPECT_EQ(copy.p.cx, v.cx);
        EXPECT_EQ(copy.p.cy, v.cy);
        EXPECT_EQ(copy.p.map, 0);
    }
    ASSERT_EQ(last, 36);
    EXPECT_EQ(Boss().cx, world.villages[last].cx);
    EXPECT_EQ(Boss().cy, world.villages[last].cy);
    EXPECT_EQ(Boss().type, 180u);
    EXPECT_EQ(BossSlot().rank, 2);
    EXPECT_EQ(Boss().status[0], 1);
}

// Only kind 0 takes the village it lands on; the effect's sprite entry goes again and the held
// picture is let go.
TEST_F(BossIn, OnlyAnOrdinaryArrivalTakesItsVillage) {
    for (int kind : {0, 1, 3}) {
        SCOPED_TRACE(kind);
        UseStory(2, 0, 3);
        GameWork::WorldRecord& world = GameWork::World();
        world.villages[10].owner = 2;
        world.enemies[10].m_param.p.type = 210;
        world.enemies[10].m_param.rank = 1;
        world.enemies[10].m_param.p.hp = 30;
        ASSERT_TRUE(Play([kind] { return Game::Makers::bossAnm(10, kind); }));
        if (kind == 0) {
            EXPECT_EQ(world.villages[10].owner, 6u);
            EXPECT_EQ(world.enemies[10].m_param.p.type, 0u);
            EXPECT_EQ(world.enemies[10].m_param.rank, 0);
        } else {
            EXPECT_EQ(world.villages[10].owner, 2u);
            EXPECT_EQ(world.enemies[10].m_param.p.type, 210u);
            EXPECT_EQ(world.enemies[10].m_param.rank, 1);
        }
        for (int k = 0; k < 54; ++k) {
            if (k == 10) continue;
            EXPECT_EQ(world.villages[k].owner, 4u) << "village " << k;
        }
        EXPECT_EQ(listsAfter, listsBefore);
        EXPECT_EQ(bgsAfter, bgsBefore);
        EXPECT_EQ(Game::CoBossIn::PolyHolder(), nullptr);
        LeaveBoard();
    }
}

// With no area open (no villages to draw from) the village draw is still made, and no village is
// chosen: the boss keeps its square and nothing is taken.
TEST_F(BossIn, WithNoAreaOpenTheDrawIsMadeAndTheBossKeepsItsSquare) {
    UseStory(0, 0, 3);
    ASSERT_EQ(Game::AreaFirstVillage, 0);
    CRandom::State before{}, after{};
    auto scene = TestSupport::BoardScene::Steps({[&](TestSupport::BoardScene& s) {
        Game::CoBossIn co(0);
        before = RandomState();
        co.SetUpBoss(s);
        after = RandomState();
        EXPECT_EQ(co.village, -1);
    }});
    ASSERT_TRUE(Enter(scene));
    EXPECT_EQ(Boss().map, 3);
    EXPECT_EQ(Boss().cx, 13u);
    EXPECT_EQ(Boss().cy, 9u);
    // The boss's numbers (five draws), the ability, the village.
    CRandom::GetInstance()->SetState(before);
    Game::BuildDeusStats();
    CRandom::Rand();
    CRandom::Rand();
    const CRandom::State replayed = RandomState();
    EXPECT_EQ(replayed.state, after.state);
    EXPECT_EQ(replayed.counter, after.counter);

    LeaveBoard();

    // The whole entrance: nothing is taken either.
    UseStory(0, 0, 3);
    ASSERT_TRUE(PlayEntrance(0));
    EXPECT_EQ(Boss().map, 3);
    EXPECT_EQ(Boss().cx, 13u);
    for (int k = 0; k < 54; ++k)
        EXPECT_EQ(GameWork::World().villages[k].owner, 4u) << "village " << k;
}

// The devil's tripled values never feed the boss: with the second player the devil, every number
// the boss draws is the first player's, and a companion's flag bit (0x10) changes nothing.
TEST_F(BossIn, TheBossIsBuiltFromThePlayersWhoAreNotTheDevil) {
    UseStory(1, 0, 3);
    GameWork::PlayerParam& human = GameWork::GetPlayerParam(0);
    human.flg |= 0x10;
    human.p.lv = 12;
    GameWork::PlayerParam& devil = GameWork::GetPlayerParam(1);
    devil.flg |= 0x4;
    devil.p.type = 8;
    devil.p.lv = 80;
    devil.p.b_atk = devil.p.b_def = devil.p.b_spd = devil.p.b_mgc = 900;
    devil.b_phy = 900;
    ASSERT_TRUE(PlayEntrance(1));
    const GameWork::Param& b = Boss();
    EXPECT_EQ(b.lv, 14u) << "the first player's level + 2";
    for (const int value : {b.b_atk, b.b_def, b.b_spd, b.b_mgc, b.max_hp})
        EXPECT_LT(value, 300) << "a devil's value fed the boss";
}

// Without the arrival effect's file the path is reported and the entrance still plays to its end,
// faded out, with the sprite list as long as before.
TEST_F(BossIn, AMissingArrivalEffectIsReportedAndTheEntranceStillEndsFadedOut) {
    UseStory(3, 0, 3);
    std::vector<std::string> asked;
    Game::Maker<QX2D::ResourceBytes(const std::string&)>::Scope missing(
        GameWork::readEffectFile, [&asked](const std::string& path) {
            asked.push_back(path);
            return QX2D::ResourceBytes{};
        });
    arrivalLists.clear();
    const auto measured = MeasureArrivals();
    testing::internal::CaptureStderr();
    const bool ended = PlayEntrance(1);
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ended);
    // Area 3's scene lands the boss with an arrival of its own before the common frame's: each
    // arrival loads the effect and reports it missing.
    EXPECT_EQ(asked, std::vector<std::string>(2, "/Field/Effect/EFFECT44_00.spranm"));
    EXPECT_NE(errors.find("/Field/Effect/EFFECT44_00.spranm"), std::string::npos) << errors;
    EXPECT_EQ(QXFramework::GetScriptHost().GetFadeColor(), 0xFF000000u);
    EXPECT_EQ(Game::BossInResult, 2);
    ASSERT_EQ(arrivalLists.size(), 4u);
    EXPECT_TRUE(ArrivalsKeptTheirLists());
}

} // namespace BossInTestLocal
