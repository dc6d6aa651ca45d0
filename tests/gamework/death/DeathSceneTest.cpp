// The death of a player on the board, run through the board mode: the roll and the Grim Peeper,
// the beam of an ordinary death, the move to the revival point with the piece hidden, the
// announcement, the achievement check, the Reaper's arrival (mode 1), the devil, and an effect
// file that cannot be loaded.
#include "gamework/death/DeathSceneFixture.h"

#include "framework/display/S2DObject.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/CpuKeys.h"
#include "graphics_core/2d/SpriteAnime.h"

#include <algorithm>
#include <map>
#include <string>

namespace DeathSceneTestLocal {

using namespace DeathSceneSupport;

class DeathScene : public Fixture {};

int Held(const std::array<unsigned int, 16>& items, unsigned id) {
    return int(std::count(items.begin(), items.end(), id));
}

bool SameState(const CRandom::State& a, const CRandom::State& b) {
    return a.state == b.state && a.counter == b.counter;
}

int Announcements(const SceneRun& run, const std::string& name) {
    int n = 0;
    for (const auto& m : run.messages)
        n += m.textId == 2395 && !m.args.empty() && m.args[0].value == name ? 1 : 0;
    return n;
}

// A computer player dies by an ordinary roll while player 0 acts: the beam grows to 110, 110, 176
// on its middle lines and fades to dark again without lighting its edge lines, sparks fall, the
// piece rises 130 units, and at the end the player stands at the revival point with the piece
// hidden, the death is announced, the effect's list entry and the draw hooks are gone, and the
// acting player's achievements are checked against the dead one.
TEST_F(DeathScene, AnOrdinaryDeathEndsAtTheRevivalPointWithTheBeamGoneAndThePieceHidden) {
    UsePlayers();
    const SceneRun run = RunDeath(1, 0, 0, [](BoardScene&) {
        NextRollIs(false);
        QXFramework::PlayBGM(5, 2);
    });
    ASSERT_NE(run.death, nullptr);
    EXPECT_NE(run.death->roll, 0);
    EXPECT_EQ(run.death->savedBgm, 5);
    EXPECT_EQ(run.musicAtEnd, 5) << "the music of before comes back";
    EXPECT_EQ(run.musicLoopsAtEnd, 2);
    EXPECT_EQ(run.reads, std::vector<std::string>{"/Field/Effect/EFFECT00_00.spranm"});
    ASSERT_TRUE(run.loadSeen);
    EXPECT_TRUE(SameState(run.atLoad, OneDrawFrom(run.before))) << "one draw, the roll";

    EXPECT_TRUE(run.darkened) << "the field darkens while the effect plays";
    EXPECT_EQ(run.middle, (std::array<int, 3>{110, 110, 176}));
    EXPECT_FALSE(run.edgeLit);
    EXPECT_TRUE(run.beamDarkAtEnd);
    EXPECT_FALSE(run.sparks.empty()) << "sparks fall while the beam shines";
    EXPECT_EQ(run.pieceYTop, run.pieceYBefore - 130);
    EXPECT_NE(run.pieceYEnd, run.pieceYTop) << "the piece is posed again on its square";

    const GameWork::PlayerParam& pp = GameWork::GetPlayerParam(1);
    EXPECT_EQ(pp.battle, 0);
    EXPECT_EQ(pp.p.cx, kRevivalX);
    EXPECT_EQ(pp.p.cy, kRevivalY);
    EXPECT_EQ(pp.ct, -3);
    EXPECT_EQ(pp.p.map, 0);
    EXPECT_FALSE(run.pieceShownAtEnd);
    EXPECT_EQ(Announcements(run, pp.p.name), 1);

    EXPECT_EQ(run.largestList, run.listBefore.size() + 1);
    EXPECT_EQ(run.listAfter, run.listBefore);
    EXPECT_TRUE(run.hook0EmptyAfter);
    EXPECT_EQ(run.ownHookCallsAfter, 0) << "the hooks installed before are not put back";
    EXPECT_EQ(run.achievements, (std::vector<std::pair<int, int>>{{0, 1}}));
}

// A computer that dies on its own turn answers the announcement with its own queued press: the
// scene's end leaves the board's frame update off, and the computer's presses still count down.
// While bit 0 of Main's state flags is set the sparks are still made but hold still; without it each
// falls one unit a frame.
TEST_F(DeathScene, TheSparksHoldStillWhileMainsStateBitZeroIsSet) {
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held);
        UsePlayers();
        int moves = 0, stills = 0;
        std::map<int, std::pair<const void*, int>> last;
        const SceneRun run = RunDeath(
            1, 0, 0,
            [held](BoardScene& s) {
                NextRollIs(false);
                s.GetMain()->SetStateFlags(held ? 1u : 0u);
            },
            [&](BoardScene& s, int) {
                for (int id = 352; id <= 359; ++id) {
                    const auto spark = std::dynamic_pointer_cast<QXFramework::S2DObject>(s.GetObject(id));
                    if (!spark || spark->GetVisible() == 0) {
                        last.erase(id);
                        continue;
                    }
                    const auto it = last.find(id);
                    if (it != last.end() && it->second.first == spark.get())
                        ++(spark->GetY() == it->second.second ? stills : moves);
                    last[id] = {spark.get(), spark->GetY()};
                }
            });
        EXPECT_FALSE(run.sparks.empty());
        if (held) {
            EXPECT_EQ(moves, 0);
            EXPECT_GT(stills, 0);
        } else {
            EXPECT_GT(moves, 0);
        }
    }
}

TEST_F(DeathScene, AComputerDyingOnItsOwnTurnPassesItsAnnouncement) {
    UseRecord(BoardRecord().Computer().Computer().Computer().Seed(7));
    personAtKeyboard = false;
    const SceneRun run = RunDeath(0, 0, 0, [](BoardScene&) {
        NextRollIs(false);
        Game::UpdateCpuInputFlag(0);
    });
    ASSERT_NE(run.death, nullptr);
    EXPECT_EQ(Announcements(run, GameWork::GetPlayerParam(0).p.name), 1);
    EXPECT_TRUE(Game::AutoKeyQueue().empty()) << "every queued press was pressed";
}

// The roll is drawn first in every death; a carried Grim Peeper then makes a disaster of any roll
// and one of the two is used up. A disaster loads the other effect and shows its shadow shrinking
// from three times its size. The acting player's own death checks no achievement.
TEST_F(DeathScene, TheRollOrACarriedGrimPeeperDecidesTheDisaster) {
    struct Row {
        bool disasterDraw;
        int peepers;
        bool disaster;
    };
    for (const Row row : {Row{true, 0, true}, Row{false, 2, true}, Row{false, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "disaster draw " << row.disasterDraw << ", peepers " << row.peepers);
        UsePlayers();
        GameWork::PlayerParam& pp = GameWork::GetPlayerParam(0);
        pp.item = {};
        pp.item[0] = 3;
        for (int i = 0; i < row.peepers; ++i)
            pp.item[std::size_t(1 + i)] = 50;
        pp.n_item = unsigned(1 + row.peepers);
        const SceneRun run = RunDeath(0, 0, 0, [row](BoardScene&) { NextRollIs(row.disasterDraw); });
        ASSERT_NE(run.death, nullptr);
        EXPECT_EQ(run.death->roll == 0, row.disaster);
        EXPECT_EQ(run.reads, std::vector<std::string>{row.disaster ? "/Field/Effect/EFFECT01_00.spranm"
                                                                   : "/Field/Effect/EFFECT00_00.spranm"});
        EXPECT_TRUE(SameState(run.atLoad, OneDrawFrom(run.before))) << "the roll is drawn all the same";
        // Before the losses, which may take the rest.
        EXPECT_EQ(Held(run.itemsAtLoad, 50), std::max(0, row.peepers - 1));
        EXPECT_EQ(Held(run.itemsAtLoad, 3), 1);
        if (row.disaster) {
            EXPECT_FLOAT_EQ(run.largestScale, 3.0f);
            EXPECT_EQ(run.pieceYTop, run.pieceYBefore - 130);
        }
        EXPECT_EQ(pp.p.cx, kRevivalX);
        EXPECT_FALSE(run.pieceShownAtEnd);
        EXPECT_EQ(Announcements(run, pp.p.name), 1);
        EXPECT_EQ(run.listAfter, run.listBefore);
        EXPECT_TRUE(run.hook0EmptyAfter);
        EXPECT_TRUE(run.achievements.empty()) << "a player who dies on their own turn";
    }
}

// The dead player goes to map 0, unless the loaded board is map 6, where the map value stays.
TEST_F(DeathScene, TheDeadPlayerGoesToMapZeroExceptOnMapSix) {
    struct Row {
        int loaded;
        int before;
        int after;
    };
    for (const Row row : {Row{0, 3, 0}, Row{6, 6, 6}}) {
        SCOPED_TRACE(testing::Message() << "loaded map " << row.loaded);
        UsePlayers();
        GameWork::GetPlayerParam(1).p.map = row.before;
        const SceneRun run = RunDeath(1, 0, row.loaded, [](BoardScene&) { NextRollIs(true); });
        EXPECT_EQ(run.loadedMap, row.loaded);
        EXPECT_EQ(GameWork::GetPlayerParam(1).p.map, row.after);
        EXPECT_EQ(GameWork::GetPlayerParam(1).p.cy, kRevivalY);
    }
}

// A devil is moved to the revival point and hidden like anyone, but its piece is not posed again:
// it stays where it rose to.
TEST_F(DeathScene, ADevilIsMovedAndHiddenButNotPosedAgain) {
    UsePlayers();
    GameWork::GetPlayerParam(1).p.type = 8;
    const SceneRun run = RunDeath(1, 0, 0, [](BoardScene&) { NextRollIs(true); });
    const GameWork::PlayerParam& pp = GameWork::GetPlayerParam(1);
    EXPECT_EQ(pp.p.cx, kRevivalX);
    EXPECT_EQ(pp.p.cy, kRevivalY);
    EXPECT_FALSE(run.pieceShownAtEnd);
    EXPECT_EQ(run.pieceYTop, run.pieceYBefore - 130);
    EXPECT_EQ(run.pieceYEnd, run.pieceYTop);
    EXPECT_EQ(Announcements(run, pp.p.name), 1);
}

// The Reaper's arrival shows only the disaster picture: no draw from the generator, the player's
// record, the music and the board's darkness stay; sprite 350 stays on screen at full size; the
// effect's list entry and the draw hooks are gone.
TEST_F(DeathScene, TheReapersArrivalDrawsNothingAndLeavesThePlayerAlone) {
    UsePlayers();
    const SceneRun run = RunDeath(0, 1, 0, [](BoardScene&) { QXFramework::PlayBGM(7, 1); });
    ASSERT_NE(run.death, nullptr);
    EXPECT_EQ(run.death->roll, 0);
    EXPECT_EQ(run.reads, std::vector<std::string>{"/Field/Effect/EFFECT01_00.spranm"});
    EXPECT_TRUE(SameState(run.after, run.before));
    const GameWork::PlayerParam& pp = GameWork::GetPlayerParam(0);
    EXPECT_EQ(pp.battle, 1);
    EXPECT_EQ(pp.p.cx, 13u);
    EXPECT_EQ(pp.p.cy, 32u);
    EXPECT_EQ(run.musicAtEnd, 7) << "the music plays on";
    EXPECT_FLOAT_EQ(run.largestScale, 3.0f);
    EXPECT_FLOAT_EQ(run.scaleAtEnd, 1.0f) << "the picture stays for the caller";
    EXPECT_EQ(Announcements(run, pp.p.name), 0);
    EXPECT_EQ(run.listAfter, run.listBefore);
    EXPECT_TRUE(run.hook0EmptyAfter);
    EXPECT_EQ(run.ownHookCallsAfter, 0);
    EXPECT_TRUE(run.achievements.empty());
}

// A damaged effect file is reported with its path; nothing is appended, so nothing is shown from
// it and no other entry of the list is erased (the scene's own last entry stays); the death still
// takes its whole course.
TEST_F(DeathScene, ADamagedEffectFileIsReportedShowsNothingAndErasesNothingElse) {
    UsePlayers();
    static const std::uint8_t kDamaged[] = {'N', 'O', 'T', ' ', 'A', ' ', 'S', 'E', 'T'};
    reader = [](const std::string&) { return QX2D::ResourceBytes{nullptr, kDamaged, sizeof(kDamaged)}; };
    testing::internal::CaptureStderr();
    const SceneRun run = RunDeath(1, 0, 0, [](BoardScene& s) {
        NextRollIs(false);
        // An entry of the scene's own right where the effect would go.
        const auto bytes = QX2D::ReadResource("/Field/Effect/EFFECT02_00.spranm");
        s.AddSpriteAnimes({QX2D::SpriteAnime::CreateFromFile(bytes.data, bytes.size, "EFFECT02_00")});
    });
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("/Field/Effect/EFFECT00_00.spranm"), std::string::npos) << errors;
    ASSERT_FALSE(run.listBefore.empty());
    ASSERT_NE(run.listBefore.back(), nullptr);
    EXPECT_EQ(run.largestList, run.listBefore.size());
    EXPECT_EQ(run.listAfter, run.listBefore);
    EXPECT_FLOAT_EQ(run.largestScale, 0.0f) << "no effect sprite was made";
    EXPECT_TRUE(run.sparks.empty());
    EXPECT_EQ(GameWork::GetPlayerParam(1).p.cx, kRevivalX);
    EXPECT_FALSE(run.pieceShownAtEnd);
    EXPECT_EQ(Announcements(run, GameWork::GetPlayerParam(1).p.name), 1);
    EXPECT_TRUE(run.hook0EmptyAfter);
}

// The generated effect files hold every sequence the death and revival play.
TEST_F(DeathScene, TheGeneratedEffectFilesHoldTheSequencesTheScenesPlay) {
    struct Row {
        const char* path;
        int sequences;
    };
    for (const Row row : {Row{"/Field/Effect/EFFECT00_00.spranm", 6}, Row{"/Field/Effect/EFFECT01_00.spranm", 2},
                          Row{"/Field/Effect/EFFECT28_00.spranm", 5}, Row{"/Field/Effect/EFFECT28_01.spranm", 1},
                          Row{"/Field/Effect/EFFECT28_02.spranm", 1}, Row{"/Field/Effect/EFFECT28_03.spranm", 1},
                          Row{"/Field/Effect/EFFECT28_04.spranm", 1}}) {
        SCOPED_TRACE(row.path);
        const QX2D::ResourceBytes bytes = QX2D::ReadResource(row.path);
        ASSERT_TRUE(bytes);
        std::string error;
        const auto set = QX2D::SpriteAnime::CreateFromFile(bytes.data, bytes.size, row.path, &error);
        ASSERT_NE(set, nullptr) << error;
        for (int s = 0; s < row.sequences; ++s)
            EXPECT_FALSE(set->FindSequence(std::uint32_t(s)).empty()) << "sequence " << s;
    }
}

} // namespace DeathSceneTestLocal
