// The scenes that lead out of a beaten boss's area, on the real board through the installed chapter
// exit maker, played with computer players only: the whale, the darkness, the sea, the demon world
// and the heavens, what each leaves in the records, and which draws it takes from the game's
// generator.
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/ScriptHost.h"
#include "game/effects/BoardEffectStep.h"
#include "game/map/BoardMap.h"
#include "game/mode/GameFlags.h"
#include "game/rules/BoardAreas.h"
#include "game/script/CoMakers.h"
#include "game/script/GameBehaviour.h"
#include "game/square/DispatchMakers.h"
#include "game/story/CoEvDarkOut.h"
#include "game/story/CoEvMakaiOut.h"
#include "game/story/CoEvTenkaiOut.h"
#include "game/story/CoExitQuake.h"
#include "game/story/CoHellAnm.h"
#include "game/story/StorySceneFixture.h"
#include "gamework/item/CoLoadEffectSets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace AreaExitsTestLocal {

using namespace StorySceneTesting;
using Game::ChapterExit;
// Shorthand for the Scope of a maker with signature F. The tests build it from a maker and the
// function to put in its place, and keep it in a local.
template <class F> using Scope = typename Game::Maker<F>::Scope;

GameWork::PlayerParam& Player(int i) {
    return GameWork::GetPlayerParam(i);
}

// Sets the map and the square only. Fields that go with a place, such as ct and battle, keep their
// old values, so a test that checks them sees what the scene wrote.
void PutPlayer(int player, int map, unsigned cx, unsigned cy) {
    GameWork::Param& p = Player(player).p;
    p.map = map;
    p.cx = cx;
    p.cy = cy;
}

// Returns a function and not the scene itself, so the scene is made when that function is called
// and not while the arguments of Play are put together. The exit is captured by value and outlives
// the call.
SceneMaker Exit(ChapterExit exit) {
    return [exit] { return Game::Makers::chapterExit(exit); };
}

// What an exit leaves behind, for comparing two runs.
struct Records {
    // In order: map, cx, cy, flg, ct, battle, hp. The wide type takes signed and unsigned fields
    // alike without changing a value.
    std::vector<std::array<long long, 7>> players;
    std::vector<std::array<int, 32>> statuses;
    int dark = 0, event = 0, hellX = 0, hellY = 0;
    CRandom::State random{};

    // Reads the live world, so it has to run before LeaveBoard. The generator's state is handed
    // in, since the tests keep the one from the end of the scene.
    static Records Take(const CRandom::State& random) {
        Records r;
        for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
            const GameWork::PlayerParam& p = Player(i);
            r.players.push_back({p.p.map, p.p.cx, p.p.cy, p.flg, p.ct, p.battle, p.p.hp});
            r.statuses.push_back(p.p.status);
        }
        const GameWork::TURN& turn = GameWork::World().turn;
        r.dark = int(turn.dark);
        r.event = int(turn.event);
        r.hellX = int(turn.hell_cx);
        r.hellY = int(turn.hell_cy);
        r.random = random;
        return r;
    }
    // The generator's state counts as part of the result: two runs with equal players still differ
    // if one took a draw more.
    bool operator==(const Records& o) const {
        return players == o.players && statuses == o.statuses && dark == o.dark && event == o.event &&
               hellX == o.hellX && hellY == o.hellY && Same(random, o.random);
    }
};

// Board set-ups and checks shared by the exit scenes. The drop checks compare the records after a
// scene with draws worked out again from the generator's state before it, so they make sense only
// once Play has run.
class AreaExits : public StorySceneTest {
protected:
    // The effect mode is a global. It is cleared here as well, so that a scene that stopped half
    // way does not hand its mode to the next test.
    void TearDown() override {
        Game::BoardEffectMode = {0, 0};
        StorySceneTest::TearDown();
    }
    // The villages of the open continents, as the turn set-up counts them.
    static void OpenVillages(TestSupport::BoardScene&) { Game::SetAreaVillageRange(); }
    // Where the k-th draw after the scene's start drops a player.
    const GameWork::VILLAGE& DrawnVillage(int k) const {
        // k counts from 0. The draw is reduced by the number of villages open to a drop, so
        // SetAreaVillageRange must have left AreaFirstVillage above 0; a remainder by 0 is
        // undefined.
        return GameWork::World().villages[DrawAfter(before, k) % std::uint32_t(Game::AreaFirstVillage)];
    }
    void ExpectDroppedAt(int player, int k) const {
        SCOPED_TRACE("player " + std::to_string(player));
        const GameWork::VILLAGE& village = DrawnVillage(k);
        EXPECT_EQ(Player(player).p.map, 0);
        EXPECT_EQ(Player(player).p.cx, village.cx);
        EXPECT_EQ(Player(player).p.cy, village.cy);
        // The continent has to change along with the square: a player dropped at the right village
        // with the old ct would still fail.
        EXPECT_EQ(Player(player).ct, int(village.continent));
    }
    // Keeps the order of showing, which the dialogue check relies on, and passes over messages
    // with a negative text id.
    std::vector<int> ShownIds() const {
        std::vector<int> ids;
        for (const Game::ShownMessage& m : messages.messages)
            if (m.textId >= 0) ids.push_back(m.textId);
        return ids;
    }
    // The demon world's record: players on the main board, the acting one carrying the line wall.
    void DemonWorldBoard(std::int32_t seed) {
        UseBoard(Computers(3).Story(10).Seed(seed));
        GameWork::World().turn.event = 5;
        for (int i = 0; i < 3; ++i)
            PutPlayer(i, 0, 30 + unsigned(i), 40);
    }
    // The heavens' record: players 1 and 2 in the heavens, the acting player on the main board.
    void HeavenBoard(unsigned actingFlags, std::int32_t seed = 3) {
        UseBoard(Computers(4).Story(10).Seed(seed));
        GameWork::World().turn.event = 10;
        for (int i = 0; i < 4; ++i) {
            // The records are filled with values the scene has to change: flags, statuses of 3, an
            // escape count, 5 of 80 hp and an occupied rock. A reset that skips a player then
            // shows up at once. The types 0 to 3 also tell the speakers apart, as a line's text id
            // is a base plus a type.
            GameWork::PlayerParam& p = Player(i);
            p.p.type = unsigned(i);
            p.p.name = "P" + std::to_string(i);
            p.flg = 0x104;
            p.p.status.fill(3);
            p.escape = 2;
            p.p.hp = 5;
            p.p.max_hp = 80;
            // Rocks 4 to 7 go with players 0 to 3.
            GameWork::World().rocks[4 + i].cx = 9;
            GameWork::World().rocks[4 + i].map = 2;
            GameWork::World().rocks[4 + i].attr = {1, 1, 1, 1};
        }
        // Has to follow the loop, which gives all four players 0x104.
        Player(0).flg = actingFlags;
        PutPlayer(0, 0, 40, 40);
        PutPlayer(1, 19, 10, 10);
        PutPlayer(2, 20, 12, 10);
        PutPlayer(3, 0, 50, 50);
        // The devil speaks its own character's lines with the devil's face.
        Player(3).p.type = 8;
        // For type 8 the line is chosen by w_type, so this player speaks the base id plus 5.
        Player(3).w_type = 5;
    }
};

// ---- The whale ----

TEST_F(AreaExits, TheWhaleLetsOutTheActingPlayerAndEveryoneInsideOneDrawEach) {
    UseBoard(Computers(4).Story(4).Seed(21));
    // The acting player is let out although it stands on the main board. Maps 13 and 14 count as
    // inside the whale, map 5 does not.
    PutPlayer(0, 0, 30, 30);
    PutPlayer(1, 14, 5, 5);
    PutPlayer(2, 5, 7, 7);
    PutPlayer(3, 13, 6, 6);
    // All four start with the mark, so the one left on player 2 shows that only those let out are
    // cleared.
    for (int i = 0; i < 4; ++i)
        Player(i).battle = 1;
    ASSERT_TRUE(Play(Exit(ChapterExit::Whale), 3000, &AreaExits::OpenVillages));
    ASSERT_GT(Game::AreaFirstVillage, 0);
    // Lifted in player order: the acting player first, then 1 and 3.
    ExpectDroppedAt(0, 0);
    // Player 2 is passed over without using up a draw, so player 3 gets the third draw and not the
    // fourth.
    ExpectDroppedAt(1, 1);
    ExpectDroppedAt(3, 2);
    EXPECT_TRUE(Same(after, Advanced(before, 3)));
    for (int i : {0, 1, 3})
        EXPECT_EQ(Player(i).battle, 0) << i;
    EXPECT_EQ(Player(2).p.map, 5) << "a player outside the whale stays";
    EXPECT_EQ(Player(2).battle, 1) << "and keeps its mark";
    EXPECT_EQ(Shown(4674), 1);
    EXPECT_EQ(scene->SpriteAnimeCount(), spritesBefore) << "the whale's entry is erased again";
    EXPECT_EQ(Game::BoardEffectMode[0], 0);
    EXPECT_EQ(QXFramework::GetScriptHost().GetFadeColor(), 0xFF000000u);
}

// ---- The darkness ----

// The widening is counted, not read back from object 42's scale: it ends the same without the
// darkness's sprites. Frames with the motes released (word A = 4): the 60-frame wait, then the passes.
TEST_F(AreaExits, TheDarknessLiftsAfterCountedPassesOnceEveryMoteHasArrived) {
    for (bool withSprites : {true, false}) {
        SCOPED_TRACE(withSprites ? "with the darkness's sprites" : "without them");
        UseBoard(Computers(2).Story(7).Seed(4));
        // The list would otherwise still hold the first pass's messages, and text 4256 would be
        // counted twice in the second.
        messages.messages.clear();
        GameWork::World().turn.dark = 100;
        PutPlayer(0, 0, 20, 20);
        int released = 0;
        // Counts the frames in which word A is 4. The hook holds a reference to a local of this
        // loop pass, so it is taken off before the pass ends.
        GameHarness::beforeFrame = [&released] {
            if (Game::BoardEffectMode[0] == 4) ++released;
        };
        // The second pass takes away sprite entry 4 before the scene plays. A scene that waited
        // for object 42 to reach its scale would then hang or end at another frame.
        ASSERT_TRUE(Play(Exit(ChapterExit::Dark), 3000, [withSprites](TestSupport::BoardScene& s) {
            if (!withSprites) s.SetSpriteAnime(4, nullptr);
        }));
        GameHarness::beforeFrame = nullptr;
        EXPECT_EQ(released, 60 + Game::CoEvDarkOut::kPasses);
        EXPECT_EQ(GameWork::World().turn.dark, 0);
        EXPECT_EQ(Game::LoadedMapId, -1);
        EXPECT_EQ(Shown(4256), 1);
        EXPECT_EQ(Player(0).p.map, 0);
        // The way out of the darkness is a fixed square, 115, 42, which is why no draw is taken,
        // unlike the whale and the sea.
        EXPECT_EQ(Player(0).p.cx, 115u);
        EXPECT_EQ(Player(0).p.cy, 42u);
        EXPECT_TRUE(Same(before, after)) << "no draw";
        EXPECT_TRUE(std::none_of(Game::BoardEffectSlots.begin(), Game::BoardEffectSlots.end(),
                                 [](int slot) { return slot == 0; }));
        EXPECT_EQ(Game::BoardEffectMode, (std::array<int, 2>{0, 0}));
        // Object 42 exists only in the pass with sprites; there it must have reached its full
        // scale and be hidden again.
        if (withSprites) {
            ASSERT_NE(Sprite(42), nullptr);
            EXPECT_EQ(Sprite(42)->GetScaleX(), 5.0f);
            EXPECT_EQ(Sprite(42)->GetVisible(), 0);
        }
        EXPECT_EQ(scene->SpriteAnimeCount(), spritesBefore);
        LeaveBoard();
    }
}

// ---- The sea ----

TEST_F(AreaExits, TheSeaLiftsThePlayersInItsAreaAndTheMarksAreMadeAgain) {
    // Maps 24 and 25 are the sea's area. The acting player is on the main board and, unlike with
    // the whale, is not lifted, so the first draw belongs to player 1 and the second to player 3.
    UseBoard(Computers(4).Story(8).Seed(8));
    PutPlayer(0, 0, 30, 30);
    PutPlayer(1, 25, 5, 5);
    PutPlayer(2, 0, 70, 70);
    PutPlayer(3, 24, 6, 6);
    for (int i = 0; i < 4; ++i)
        Player(i).battle = 1;
    ASSERT_TRUE(Play(Exit(ChapterExit::Sea), 3000, &AreaExits::OpenVillages));
    ExpectDroppedAt(1, 0);
    ExpectDroppedAt(3, 1);
    EXPECT_TRUE(Same(after, Advanced(before, 2)));
    EXPECT_EQ(Player(0).p.cx, 30u);
    EXPECT_EQ(Player(2).p.cx, 70u);
    // The marks are made again from the squares: the same as marking now.
    std::array<int, 4> marks{};
    // The scene's marks are copied first because the update below writes over them. If the scene
    // has already made the marks from the final squares, doing it once more changes nothing.
    for (int i = 0; i < 4; ++i)
        marks[std::size_t(i)] = Player(i).battle;
    Game::GameBehaviour::UpdateBattleMarks(-1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(marks[std::size_t(i)], Player(i).battle) << i;
    EXPECT_EQ(Player(2).battle, 0) << "alone on its square: the old mark is gone";
    EXPECT_EQ(scene->SpriteAnimeCount(), spritesBefore);
}

// ---- The demon world ----

TEST_F(AreaExits, TheDemonWorldCarriesTheActingPlayerToHellThenHellsDoorAndTheFinalBoss) {
    DemonWorldBoard(5);
    // The acting player's place at the moment the hell scene is made. It must be noted then, as
    // Hell's Door moves the player on and the final records no longer show map 30.
    struct AtHell {
        int cause = -1, map = -1;
        unsigned cx = 0, cy = 0;
        int quake = 0, wall = 0;
    } seen;
    Scope<std::shared_ptr<Game::CoHellAnm>(int)> hell(
        Game::Makers::hellAnm, [&seen, f = Game::Makers::hellAnm.Get()](int cause) {
            seen.cause = cause;
            seen.map = Player(0).p.map;
            seen.cx = Player(0).p.cx;
            seen.cy = Player(0).p.cy;
            return f(cause);
        });
    int quake = 0, wall = 0;
    GameHarness::beforeFrame = [&] {
        // Frames with a fade target other than 0 are left out, so the counts cover only what is
        // played in the open.
        if (QXFramework::GetScriptHost().GetFadeTarget() != 0) return;
        if (Game::BoardEffectMode == std::array<int, 2>{1, 1}) ++quake;
        if (Game::BoardEffectMode == std::array<int, 2>{1, 3} && Game::BoardEffectLines[0].attr == 0x50000000) ++wall;
    };
    ASSERT_TRUE(Play(Exit(ChapterExit::Makai), 6000));
    GameHarness::beforeFrame = nullptr;
    EXPECT_EQ(quake, Game::CoExitQuake::kPasses);
    EXPECT_EQ(wall, 395);
    EXPECT_EQ(seen.cause, 1);
    EXPECT_EQ(seen.map, 30);
    EXPECT_EQ(seen.cx, 20u);
    EXPECT_EQ(seen.cy, 5u);
    // The scene moves the story event on from the 5 set in DemonWorldBoard.
    EXPECT_EQ(GameWork::World().turn.event, 11);
    EXPECT_EQ(Boss().type, 178u) << "the final boss is set up";
    // Hell's Door throws the acting player out (two draws); the final boss's set-up takes five.
    EXPECT_TRUE(Same(after, Advanced(before, 2 + 5)));
    EXPECT_EQ(Game::BoardEffectMode, (std::array<int, 2>{0, 0}));
    EXPECT_TRUE(Game::CoEvMakaiOut::WallLit());
    EXPECT_EQ(scene->SpriteAnimeCount(), spritesBefore);
}

// ---- The heavens ----

TEST_F(AreaExits, TheHeavensFlingTheirPlayersAndResetEveryonesConditions) {
    // Both runs carry a bit other than 0x200, so the flag check sees bits being dropped in either
    // case: 0x204 has to become 0x200 and 0x104 has to become 0.
    for (unsigned actingFlags : {0x204u, 0x104u}) {
        const bool demonSide = (actingFlags & 0x200u) != 0;
        SCOPED_TRACE(demonSide ? "the acting player sides with the Demon Lord" : "it does not");
        HeavenBoard(actingFlags);
        messages.messages.clear();
        // A leftover status in the boss record, to see that the scene clears it too.
        GameWork::GetEnemy(Game::kBossRecord).p.status[0] = 7;
        int quake = 0;
        GameHarness::beforeFrame = [&] {
            if (QXFramework::GetScriptHost().GetFadeTarget() == 0 && Game::BoardEffectMode == std::array<int, 2>{1, 1})
                ++quake;
        };
        ASSERT_TRUE(Play(Exit(ChapterExit::Tenkai), 6000));
        GameHarness::beforeFrame = nullptr;
        EXPECT_EQ(quake, Game::CoExitQuake::kPasses);
        EXPECT_TRUE(Same(before, after)) << "the flings draw from the C library only";
        EXPECT_EQ(Boss().status[0], 0);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE("player " + std::to_string(i));
            const GameWork::PlayerParam& p = Player(i);
            EXPECT_EQ(p.flg, i == 0 ? (actingFlags & 0x200u) : 0u);
            // The clean state is not all zero: slot 29 rests at -1, the value
            // NormalisePlayerAtTurnStart also gives it outside a load.
            std::array<int, 32> statuses{};
            statuses[29] = -1;
            EXPECT_EQ(p.p.status, statuses);
            EXPECT_EQ(p.escape, 0);
            const GameWork::ROCK& rock = GameWork::World().rocks[4 + i];
            EXPECT_EQ(rock.cx, 0u);
            EXPECT_EQ(rock.map, 0u);
            EXPECT_EQ(rock.attr, (std::array<unsigned, 4>{}));
            // Only on the Demon Lord's side are all four players brought to one square and healed,
            // from 5 hp to their 80. The resets above hold on both sides.
            if (demonSide) {
                EXPECT_EQ(p.p.map, 0);
                EXPECT_EQ(p.p.cx, 63u);
                EXPECT_EQ(p.p.cy, 50u);
                EXPECT_EQ(p.p.hp, 80u);
            }
        }
        if (demonSide) {
            // The acting player (type 0), the others in order (the devil with its w_type 5), the
            // acting player again.
            EXPECT_EQ(ShownIds(), (std::vector<int>{4028, 4036, 4044 + 1, 4052 + 1, 4044 + 2, 4052 + 2, 4044 + 5,
                                                    4052 + 5, 4060, 4068}));
            for (const Game::ShownMessage& m : messages.messages)
                if (m.textId == 4049) {
                    EXPECT_EQ(m.face, 8) << "the devil's face";
                }
        } else {
            EXPECT_TRUE(ShownIds().empty()) << "no dialogue";
            EXPECT_EQ(Player(1).p.map, 19) << "the flung players keep their places";
            EXPECT_EQ(Player(2).p.map, 20);
        }
        EXPECT_EQ(scene->SpriteAnimeCount(), spritesBefore);
        EXPECT_EQ(Game::BoardEffectMode, (std::array<int, 2>{0, 0}));
        LeaveBoard();
    }
}

// ---- Decoration and missing files ----

// The sparks, motes and flings draw from the C library: another seed of it changes no record and no
// state of the game's generator.
TEST_F(AreaExits, TheCLibrarySeedChangesNoRecord) {
    // These two scenes have decoration that draws from the C library while the records must stay
    // the same.
    for (ChapterExit exit : {ChapterExit::Makai, ChapterExit::Tenkai}) {
        std::vector<Records> runs;
        for (unsigned seed : {1u, 777u}) {
            // Both runs start from game seed 9, so the C library's seed is the one thing that
            // differs between them.
            if (exit == ChapterExit::Makai)
                DemonWorldBoard(9);
            else
                HeavenBoard(0x204u, 9);
            // Set after the board is ready, so the set-up cannot use up part of the sequence
            // before the scene starts.
            std::srand(seed);
            ASSERT_TRUE(Play(Exit(exit), 6000));
            runs.push_back(Records::Take(after));
            LeaveBoard();
        }
        EXPECT_TRUE(runs[0] == runs[1]) << int(exit);
    }
}

// A file that cannot be read is reported with its path; the scene shows nothing of it and leaves the
// same records.
TEST_F(AreaExits, AMissingEffectFileIsReportedAndTheSceneLeavesTheSameRecords) {
    struct Case {
        ChapterExit exit;
        const char* path;
    };
    for (const Case& c : {Case{ChapterExit::Whale, "/Field/Whale/WHALE_00.spranm"},
                          Case{ChapterExit::Dark, "/Field/Effect/EFFECT43_00.spranm"},
                          Case{ChapterExit::Sea, "/Field/Effect/EFFECT29_00.spranm"},
                          Case{ChapterExit::Tenkai, "/Field/Effect/EFFECT45_00.spranm"}}) {
        SCOPED_TRACE(c.path);
        std::vector<Records> runs;
        std::string errors;
        // The run with the file readable comes first and gives the records the second one is
        // measured against.
        for (bool missing : {false, true}) {
            if (c.exit == ChapterExit::Tenkai) {
                HeavenBoard(0x204u, 13);
            } else {
                // The same story numbers as in the scenes' own tests above: 4 for the whale, 7 for
                // the darkness, 8 for the sea.
                const int story = c.exit == ChapterExit::Whale ? 4 : c.exit == ChapterExit::Dark ? 7 : 8;
                UseBoard(Computers(3).Story(story).Seed(13));
                GameWork::World().turn.dark = c.exit == ChapterExit::Dark ? 100 : 0;
                // One player in the whale's area and one in the sea's, so both of these exits have
                // somebody to lift and draws to take.
                PutPlayer(1, 14, 5, 5);
                PutPlayer(2, 24, 5, 5);
            }
            // Held in an optional because only the second run replaces the reader. It is destroyed
            // at the end of the loop pass, before the next case plays its readable run.
            std::optional<Scope<QX2D::ResourceBytes(const std::string&)>> unreadable;
            if (missing) {
                // A file that cannot be read is played by empty bytes, for whatever path is asked.
                // The error output is captured from here and must be fetched again after the
                // scene, which ends the capture.
                unreadable.emplace(GameWork::readEffectFile, [](const std::string&) { return QX2D::ResourceBytes{}; });
                testing::internal::CaptureStderr();
            }
            ASSERT_TRUE(Play(Exit(c.exit), 6000, &AreaExits::OpenVillages));
            if (missing) errors = testing::internal::GetCapturedStderr();
            runs.push_back(Records::Take(after));
            // The sprite entries have to balance in both runs, whether or not the file gave the
            // scene anything to show.
            EXPECT_EQ(scene->SpriteAnimeCount(), spritesBefore);
            LeaveBoard();
        }
        EXPECT_NE(errors.find(c.path), std::string::npos);
        // Equal records include the generator's state, so a missing file must not add or save a
        // draw either.
        EXPECT_TRUE(runs[0] == runs[1]);
    }
}

} // namespace AreaExitsTestLocal
