// The god's scene through the real game loop on the board, with computer players only: the zoom's
// timing, the full-size fade, the darkened variant without rays and sparkles, the speaking rule,
// the automatic keys of the hook, the independence of the game record from the C generator, and a
// missing scene file.
#include "event/god/GodSceneFixture.h"

#include "event/alliance/Event_40CoResult.h"

#include "foundation/save/Data.h"
#include "framework/object/FlashObject.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/FilesAhead.h"
#include "graphics_core/2d/BG.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics_core/resource/Texture.h"
#include "kernel/graphics/Graphics.h"
#include "random/CRandom.h"

#include <algorithm>
#include <cstdlib>

namespace GodSceneTestLocal {

using Event::Event_G1;
using GodTest::GodScene;
using GodTest::ScriptedGod;
using GodTest::WaitPasses;

float ScaleOf(const ScriptedGod& god, int id) {
    const auto* sprite = god.Sprite(id);
    return sprite ? sprite->GetScaleX() : -1.0f;
}

bool AnyOf(const ScriptedGod& god, int first, int last) {
    for (int id = first; id <= last; ++id)
        if (god.GetObject(id)) return true;
    return false;
}

// With zoom, the background fades in alone; then the figure, face and speaking part grow from
// nothing to full size by 1/16 a frame (17 frames) and the appearance ends 2 frames later. The rays
// are the idle step's: stretched at random across, never in height.
TEST_F(GodScene, TheZoomGrowsTheGodInSeventeenFramesAndEndsTwoFramesLater) {
    GodTest::SceneFiles files;
    int frame = 0, nextStepFrame = -1;
    auto god = ScriptedGod::Make(
        {[](ScriptedGod& g) { g.GodIN(1, 1); }, [&](ScriptedGod&) { nextStepFrame = frame; }});
    std::vector<std::pair<int, float>> figureScales;
    bool raysHeld = true;
    int rays = 0;
    Run(god, [&] {
        ++frame;
        if (nextStepFrame >= 0) return;
        if (god->GetObject(Event_G1::kFigure)) {
            figureScales.push_back({frame, ScaleOf(*god, Event_G1::kFigure)});
            EXPECT_FLOAT_EQ(ScaleOf(*god, Event_G1::kFace), figureScales.back().second);
            EXPECT_FLOAT_EQ(ScaleOf(*god, Event_G1::kMouth), figureScales.back().second);
        }
        rays = 0;
        for (int id = Event_G1::kFirstRay; id < Event_G1::kFirstRay + Event_G1::kRays; ++id)
            if (auto* ray = god->Sprite(id)) {
                ++rays;
                raysHeld = raysHeld && ray->GetScaleY() == 1.0f && ray->GetScaleX() >= 0.5f &&
                           ray->GetScaleX() < 1.5f;
            }
    });
    ASSERT_GE(figureScales.size(), 17u);
    EXPECT_GE(figureScales.front().first, 32) << "the background fades in first";
    for (std::size_t k = 0; k < 17; ++k) {
        EXPECT_EQ(figureScales[k].first, figureScales.front().first + int(k));
        EXPECT_FLOAT_EQ(figureScales[k].second, float(k) / 16.0f) << k;
    }
    // The pass that set scale 0 ran in the frame before it was seen; 16 more steps, then 2 frames.
    EXPECT_EQ(nextStepFrame - (figureScales.front().first - 1), 19);
    EXPECT_EQ(rays, 12);
    EXPECT_TRUE(raysHeld);
    ASSERT_FALSE(files.reads.empty());
    EXPECT_NE(files.reads.front().find("/Event/EVGOD/"), std::string::npos);
    EXPECT_NE(files.reads.front().find("EVGOD_00.spranm"), std::string::npos);
}

// Without zoom the god stands at full size from the start of the 32-frame fade; the sparkles come
// and go by the C generator.
TEST_F(GodScene, WithoutZoomTheGodStandsAtFullSizeAndSparklesComeAndGo) {
    GodTest::SceneFiles files;
    int frame = 0, firstSeen = -1, ended = -1;
    bool fullSize = true, sparkled = false;
    auto god = ScriptedGod::Make(
        {[](ScriptedGod& g) { g.GodIN(0, 0); }, [&](ScriptedGod&) { ended = frame; }, WaitPasses(300)});
    Run(god, [&] {
        ++frame;
        if (god->GetObject(Event_G1::kFigure)) {
            if (firstSeen < 0) firstSeen = frame;
            fullSize = fullSize && ScaleOf(*god, Event_G1::kFigure) == 1.0f;
        }
        sparkled = sparkled || AnyOf(*god, Event_G1::kFirstSparkle, Event_G1::kLastSparkle);
    });
    EXPECT_TRUE(fullSize);
    EXPECT_GE(ended - firstSeen, 31) << "the fade-in runs with the god in place";
    EXPECT_TRUE(sparkled);
}

// In the darkened scene the screen darkens first, and there are neither rays nor sparkles: only the
// figure, the face and the speaking part zoom.
TEST_F(GodScene, TheDarkSceneHasNoRaysNorSparklesAndZoomsOnlyTheFigure) {
    GodTest::SceneFiles files;
    bool raysOrSparkles = false, zoomedFromNothing = false, darkBeforeFigure = false;
    auto god = ScriptedGod::Make({[](ScriptedGod& g) {
                                      GameWork::World().turn.dark = 1;
                                      g.GodIN(2, 1);
                                  },
                                  WaitPasses(300), [](ScriptedGod&) { GameWork::World().turn.dark = 0; }});
    Run(god, [&] {
        const auto flash = Game::GameMain::Current()->GetMain().GetFlashObject();
        if (!god->GetObject(Event_G1::kFigure) &&
            flash->GetSubFade().GetCurrent() == QXFramework::FlashObject::PackSub(-175, -175, -175))
            darkBeforeFigure = true;
        // Only while the scene is dark: the script's last step lights it again, and from then on the
        // idle step may make sparkles.
        if (GameWork::World().turn.dark != 0)
            raysOrSparkles = raysOrSparkles ||
                             AnyOf(*god, Event_G1::kFirstRay, Event_G1::kFirstRay + Event_G1::kRays - 1) ||
                             AnyOf(*god, Event_G1::kFirstSparkle, Event_G1::kLastSparkle);
        if (god->GetObject(Event_G1::kFigure) && ScaleOf(*god, Event_G1::kFigure) == 0.0f)
            zoomedFromNothing =
                ScaleOf(*god, Event_G1::kFace) == 0.0f && ScaleOf(*god, Event_G1::kMouth) == 0.0f;
    });
    EXPECT_TRUE(darkBeforeFigure) << "the screen is darkened before the god is shown";
    EXPECT_FALSE(raysOrSparkles);
    EXPECT_TRUE(zoomedFromNothing);
}

// The speaking rule: mode 3 with the speech stopped turns to 2 and lets the speaking part finish
// and hold; mode 2 with the speech free again turns to 3 and re-creates it looping; mode 1 (no
// message) is left alone.
TEST_F(GodScene, TheSpeakingPartStopsWithTheSpeechAndStartsAgain) {
    GodTest::SceneFiles files;
    struct Seen {
        int mode;
        int playMode;
    };
    std::vector<Seen> seen;
    auto look = [&](ScriptedGod& g) {
        const auto* mouth = g.Sprite(Event_G1::kMouth);
        seen.push_back({g.GetWaitMode(), mouth ? mouth->GetPlayMode() : -1});
    };
    auto god =
        ScriptedGod::Make({[](ScriptedGod& g) { g.GodIN(0, 0); },
                           [](ScriptedGod& g) {
                               g.SetWaitMode(3);
                               g.GodAnime(0);
                           },
                           WaitPasses(2), look, [](ScriptedGod& g) { g.SetWaitMode2(1); }, WaitPasses(2),
                           look, [](ScriptedGod& g) { g.SetWaitMode2(0); }, WaitPasses(2), look,
                           [](ScriptedGod& g) { g.SetWaitMode(1); }, WaitPasses(2), look});
    Run(god);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].mode, 3);
    EXPECT_EQ(seen[0].playMode, 0) << "speaking: the part loops";
    EXPECT_EQ(seen[1].mode, 2);
    EXPECT_EQ(seen[1].playMode, 1) << "stopped: the part plays to its end and holds";
    EXPECT_EQ(seen[2].mode, 3);
    EXPECT_EQ(seen[2].playMode, 0);
    EXPECT_EQ(seen[3].mode, 1);
    EXPECT_EQ(seen[3].playMode, 0);
}

// Through a real message: the god speaks while the text types, stops at the key-wait mark of the
// text (the computer player's key lets the message go on), speaks again on the next page and stops
// at the closing key wait; the message's end leaves mode 1.
TEST_F(GodScene, TheGodStopsSpeakingAtEachKeyWaitOfAMessage) {
    GodTest::SceneFiles files;
    std::vector<std::pair<int, int>> modes; // (wait mode, the speaking part's play mode), changes only
    bool done = false;
    int modeAfter = -1;
    auto god = ScriptedGod::Make({[](ScriptedGod& g) { g.GodIN(0, 0); },
                                  [](ScriptedGod& g) {
                                      Game::UpdateCpuInputFlag(0);
                                      g.GodAnime(1);
                                      g.MsgWait(1668, 0x20, 3); // "\pNice work today, everyone!\k\r"
                                  },
                                  [&](ScriptedGod& g) {
                                      done = true;
                                      modeAfter = g.GetWaitMode();
                                  },
                                  WaitPasses(2)});
    Run(god, [&] {
        const auto* mouth = god->Sprite(Event_G1::kMouth);
        const std::pair<int, int> now{god->GetWaitMode(), mouth ? mouth->GetPlayMode() : -1};
        if (!done && mouth && (modes.empty() || modes.back() != now)) modes.push_back(now);
    });
    ASSERT_GE(modes.size(), 4u);
    // Speaking (looping), stopped (held) at the mark, speaking again, stopped at the closing wait.
    const std::vector<std::pair<int, int>> expected{{3, 0}, {2, 1}, {3, 0}, {2, 1}};
    const auto from = std::find(modes.begin(), modes.end(), expected.front());
    ASSERT_NE(from, modes.end());
    const std::vector<std::pair<int, int>> after(from, modes.end());
    EXPECT_EQ(after, expected);
    EXPECT_EQ(modeAfter, 1);
}

// The scene's hook is the frame's only draw hook: it runs the computer players' automatic keys, so
// a press queued for a computer acting player arrives while the god talks (and before he stands).
TEST_F(GodScene, TheHookPressesTheComputerPlayersQueuedKeys) {
    GodTest::SceneFiles files;
    std::vector<std::size_t> queued;
    auto push = [&](ScriptedGod&) {
        Game::UpdateCpuInputFlag(0);
        ASSERT_TRUE(Game::CpuKeyPush(0x10, 3));
        queued.push_back(Game::AutoKeyQueue().size());
    };
    auto look = [&](ScriptedGod&) { queued.push_back(Game::AutoKeyQueue().size()); };
    auto god = ScriptedGod::Make(
        {[](ScriptedGod& g) { g.SetDrawHooks(&Event_G1::GodIdleHook, nullptr, nullptr); }, push,
         WaitPasses(80), look, [](ScriptedGod& g) { g.GodIN(0, 1); }, push, WaitPasses(80), look});
    Run(god);
    EXPECT_EQ(queued, (std::vector<std::size_t>{1, 0, 1, 0}));
}

// The C generator only moves pictures: another seed leaves the game record and the game's
// generator exactly as they were.
TEST_F(GodScene, TheCGeneratorSeedChangesNoRecordAndNoGameDraw) {
    GodTest::SceneFiles files;
    auto runWithSeed = [&](unsigned seed) {
        UseRecord(TestSupport::BoardRecord().Computer().Computer().Seed(7));
        Event::Appearance = Event::GodAppearance{};
        std::srand(seed);
        CRandom::State before{};
        CRandom::GetInstance()->GetState(before);
        auto god = ScriptedGod::Make({[](ScriptedGod& g) { g.GodIN(0, 1); }, WaitPasses(200),
                                      [](ScriptedGod& g) { g.GodesIN(1, 1); }, WaitPasses(200)});
        Run(god);
        SaveData::Data data;
        data.FromGameWork();
        CRandom::State state{};
        CRandom::GetInstance()->GetState(state);
        EXPECT_EQ(state.state, before.state) << "the scenes draw nothing from the game's generator";
        EXPECT_EQ(state.counter, before.counter);
        LeaveBoard();
        return std::make_pair(data.Write(), std::make_pair(state.state, state.counter));
    };
    const auto first = runWithSeed(1);
    const auto second = runWithSeed(2024);
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
}

// A scene file that cannot be read is reported by its path and shows nothing; the event still
// ends.
// Both scenes open from their files as the start-up loader read them ahead, with the pixels the
// files hold; the alliance result's reader takes its files from there too.
TEST_F(GodScene, TheScenesOpenFromTheFilesReadAheadWithTheirOwnPictures) {
    auto scene = TestSupport::BoardScene::Idle();
    ASSERT_NE(Enter(scene), nullptr);
    for (const std::string& path : Event::UnionResultPaths()) {
        const auto file = Game::FilesAhead::Find(path);
        ASSERT_NE(file, nullptr) << path;
        EXPECT_EQ(Event::readUnionFile(path).data, file->bytes.data) << path;
    }
    const auto pixels = [](const QX2D::Texture* texture) {
        return texture ? Kernel::Graphics::ReadPixels(texture->texture) : std::vector<std::uint8_t>{};
    };
    for (const std::string& path : Event::GodScenePaths()) {
        const auto file = Game::FilesAhead::Find(path);
        ASSERT_NE(file, nullptr) << path;
        EXPECT_EQ(Event::readGodFile(path).data, file->bytes.data) << path;
    }
    for (const char* name : {"EVGOD_00", "EVGODES_00"}) {
        SCOPED_TRACE(name);
        auto god = ScriptedGod::Make({});
        Event::LoadGodScene(*god, name);
        ASSERT_FALSE(god->GetSpriteAnimes().empty());
        ASSERT_FALSE(god->GetBGs().empty());
        const auto& sheet = god->GetSpriteAnimes().back();
        const auto& bg = god->GetBGs().back();
        ASSERT_TRUE(sheet && bg);
        const std::vector<std::string> paths = Event::GodScenePaths();
        const std::size_t at = std::string_view(name) == "EVGOD_00" ? 0 : 2;
        const auto directSheet = QX2D::SpriteAnime::Create(paths[at]);
        const auto directBG = QX2D::BG::Create(paths[at + 1], false, 0);
        ASSERT_TRUE(directSheet && directBG);
        EXPECT_EQ(pixels(sheet->texture.get()), pixels(directSheet->texture.get()));
        EXPECT_EQ(pixels(bg->GetTexture().get()), pixels(directBG->GetTexture().get()));
    }
}

TEST_F(GodScene, AMissingSceneFileShowsNothingAndTheEventEnds) {
    std::vector<std::string> reads;
    Game::Maker<QX2D::ResourceBytes(const std::string&)>::Scope missing(
        Event::readGodFile, [&](const std::string& path) {
            reads.push_back(path);
            // The data folder's reader, on a name that is not there.
            return QX2D::ReadResource(path + ".absent");
        });
    testing::internal::CaptureStderr();
    auto god = ScriptedGod::Make({[](ScriptedGod& g) { g.GodIN(0, 1); }, WaitPasses(10),
                                  [](ScriptedGod& g) { g.GodesIN(0, 1); }, WaitPasses(10)});
    Run(god);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(god->GetResumePoint(), QXFramework::Behaviour::Co::kFinished);
    EXPECT_NE(errors.find("EVGOD_00.spranm.absent"), std::string::npos) << errors;
    ASSERT_EQ(reads.size(), 4u);
    EXPECT_NE(reads[0].find("/Event/EVGOD/"), std::string::npos);
    EXPECT_FALSE(god->GetObject(Event_G1::kFigure));
}

} // namespace GodSceneTestLocal
