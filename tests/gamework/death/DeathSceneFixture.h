// The board's death and revival sequences in the running game: a board scene with a fixture
// record reads a board map, puts a pair of draw hooks of its own in place and runs one sequence
// for a player; the person at the keyboard reads the messages on. Every frame the run notes what
// the sequence shows (the beam, the sparks, the effect sprites, the sprite-animation list, the
// piece) so that the tests can look at its course afterwards.
#pragma once

#include "gamework/FieldItemFixture.h"

#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/FlashObject.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "random/CRandom.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/GameFlags.h"
#include "gamework/SceneWork.h"
#include "gamework/death/CoAnmDeath.h"
#include "gamework/death/CoAnmRevive.h"
#include "gamework/death/Death.h"
#include "gamework/death/DeathMakers.h"
#include "gamework/item/CoLoadEffectSets.h"
#include "framework/display/S2DObject.h"
#include "kernel/graphics/Graphics.h"
#include "support/MessageRecorder.h"
#include "support/NoGraphicsDevice.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace DeathSceneSupport {

using QXFramework::Behaviour;
using TestSupport::BoardRecord;
using TestSupport::BoardScene;

// The revival point of every fixture player: away from the start square, with a direction that
// only reads right as a signed byte.
constexpr unsigned kRevivalX = 20, kRevivalY = 30;
constexpr signed char kRevivalDirection = -3;
constexpr int kSettleFrames = 40;

// What one run of a sequence showed and left.
struct SceneRun {
    std::shared_ptr<GameWork::CoAnmDeath> death;
    std::shared_ptr<GameWork::CoAnmRevive> revive;
    // The generator right before the sequence, at the frame its effect started loading, at the end.
    CRandom::State before{}, atLoad{}, after{};
    bool loadSeen = false;
    // The dying player's items at that frame (before any loss).
    std::array<unsigned int, 16> itemsAtLoad{};
    // The effect files read, in order.
    std::vector<std::string> reads;
    // The behaviour's sprite-animation list before and after; its largest size meanwhile.
    Behaviour::SpriteAnimeList listBefore, listAfter;
    std::size_t largestList = 0;
    // The beam: the brightest middle line (its three start components), whether an edge line ever
    // lit, whether all lines were dark at the end.
    std::array<int, 3> middle{};
    bool edgeLit = false;
    bool beamDarkAtEnd = false;
    // The spark ids 352-359 that showed; the largest and the last scale of sprite 350.
    std::vector<int> sparks;
    float largestScale = 0, lastScale = -1;
    // The piece: its height before, the highest it reached, where it ended and whether it shows.
    int pieceYBefore = 0, pieceYTop = 0, pieceYEnd = 0;
    bool pieceShownAtEnd = true;
    // Whether the field was seen fully darkened.
    bool darkened = false;
    // The revival: the sequences of the bursts of sprite 370 in order, the frames from the light's
    // full size to the first burst, the objects that sparkle 361 held in turn.
    std::vector<int> bursts;
    // The frames of the loop from the light's full size at which each burst started.
    std::vector<int> burstFrames;
    int framesToFirstBurst = -1;
    int sparkle361Objects = 0;
    // The scene's own draw hooks: calls after the sequence had ended.
    int ownHookCallsAfter = 0;
    bool hook0EmptyAfter = false;
    // The board map loaded during the run; the scale of sprite 350 once the sequence had ended
    // (-1 without it).
    int loadedMap = -1;
    // The music playing once the sequence had ended, with its loop count.
    int musicAtEnd = -1, musicLoopsAtEnd = 0;
    float scaleAtEnd = -1;
    // The achievement checks asked for, as {acting, dead}.
    std::vector<std::pair<int, int>> achievements;
    std::vector<Game::ShownMessage> messages;
};

// Waits a number of frames: the board settles after it is entered (its fade-in) before a sequence
// starts, as it has in a game.
class SettleFrames : public Behaviour::Co {
public:
    explicit SettleFrames(int frames) : m_frames(frames) {}
    bool operator()(Behaviour::Ptr) override { return m_frames-- > 0; }

private:
    int m_frames;
};

// A test's hand in the frames of a run: called before every frame while the sequence runs.
using FrameHook = std::function<void(BoardScene&, int frame)>;

class Fixture : public BoardModeTest {
protected:
    // Players 0 (a person at the keyboard) and 1-2 (computer players), all leaders (rank 1), with
    // their revival point set; player 0 acts.
    void UsePlayers(std::int32_t seed = 7) {
        UseRecord(BoardRecord().Human(FieldItemSupport::kKeyboard).Computer().Computer().Seed(seed));
        for (int p = 0; p < 3; ++p) {
            GameWork::PlayerParam& pp = GameWork::GetPlayerParam(p);
            pp.rank = 1;
            pp.rev_x = kRevivalX;
            pp.rev_y = kRevivalY;
            pp.rev_ct = kRevivalDirection;
            pp.battle = 1;
        }
    }

    // Sets the generator so that the next draw decides the roll as asked: a disaster (0) or an
    // ordinary death. The range is that of a leader under the default death rate.
    static void NextRollIs(bool disaster) {
        ASSERT_EQ(int(GameWork::PevInstance().m_DeathRate), 2);
        for (std::int32_t seed = 1;; ++seed) {
            CRandom probe(seed);
            const int value = int((probe.Step() % 0xFFFFFFFEu) >> 1);
            if ((value % 12 == 0) == disaster) {
                CRandom::GetInstance()->SetState({1, seed});
                return;
            }
        }
    }

    // One step of the generator from a state.
    static CRandom::State OneDrawFrom(const CRandom::State& state) {
        CRandom probe(0);
        probe.SetState(state);
        probe.Step();
        CRandom::State next{};
        probe.GetState(next);
        return next;
    }

    SceneRun RunDeath(int player, int mode, int map = 0, const std::function<void(BoardScene&)>& before = {},
                 const FrameHook& each = {}) {
        return RunSequence(player, map, before, each, [mode](BoardScene& s, int p) {
            GameWork::Death::GetInstance().AnmDeath(s, p, mode);
        });
    }
    SceneRun RunRevive(int player, const std::function<void(BoardScene&)>& before = {}, const FrameHook& each = {}) {
        return RunSequence(player, 0, before, each,
                           [](BoardScene& s, int p) { GameWork::Death::GetInstance().AnmRevive(s, p); });
    }

    // Runs the sequence with no graphics device at all.
    bool withoutDevice = false;
    // A person at the keyboard reads the messages on; without one only the computers' presses do.
    bool personAtKeyboard = true;
    // The effect files as the reader gives them, or as the test's reader does.
    std::function<QX2D::ResourceBytes(const std::string&)> reader = GameWork::readEffectFile.Get();

private:
    SceneRun RunSequence(int player, int map, const std::function<void(BoardScene&)>& before, const FrameHook& each,
                    const std::function<void(BoardScene&, int)>& start) {
        SceneRun run;
        TestSupport::MessageRecorder recorder;
        std::mutex readsLock;
        Game::Maker<QX2D::ResourceBytes(const std::string&)>::Scope reads(
            GameWork::readEffectFile, [&run, &readsLock, read = reader](const std::string& path) {
                {
                    std::lock_guard<std::mutex> lock(readsLock);
                    run.reads.push_back(path);
                }
                return read(path);
            });
        Game::Maker<void(int, int)>::Scope achievements(
            GameWork::DeathMakers::battleAchievements,
            [&run](int acting, int dead) { run.achievements.emplace_back(acting, dead); });
        int ownHookCalls = 0;
        bool started = false;
        auto scene = BoardScene::Steps({
            [&](BoardScene& s) {
                s.ReadMap(map);
                s.SetDrawHooks([&ownHookCalls](Behaviour::Ptr) { ++ownHookCalls; },
                               [&ownHookCalls](Behaviour::Ptr) { ++ownHookCalls; }, nullptr);
                if (before) before(s);
                run.listBefore = s.GetSpriteAnimes();
                s.StartCo(Game::GameBehaviour::MakeCo<SettleFrames>(kSettleFrames));
            },
            [&](BoardScene& s) {
                CRandom::GetInstance()->GetState(run.before);
                start(s, player);
                run.death = std::dynamic_pointer_cast<GameWork::CoAnmDeath>(s.GetCoroutines().Top());
                run.revive = std::dynamic_pointer_cast<GameWork::CoAnmRevive>(s.GetCoroutines().Top());
                started = true;
            },
        });
        FieldItemSupport::Keyboard keyboard;
        keyboard.scene = scene;
        int frame = 0;
        Watch watch;
        GameHarness::beforeFrame = [&] {
            if (personAtKeyboard) keyboard.Frame();
            if (!started || scene->Finished()) return;
            Observe(*scene, player, run, watch);
            if (each) each(*scene, frame);
            ++frame;
        };
        if (Enter(scene) == nullptr) {
            ADD_FAILURE() << "the board did not start";
            return run;
        }
        {
            // The device goes (and comes back) between frames.
            std::optional<TestSupport::NoGraphicsDevice> noDevice;
            if (withoutDevice) noDevice.emplace();
            TestSupport::FrameWatchdog(&recorder).RunUntil([&] { return scene->Finished(); }, 6000,
                                                            "the sequence to end");
            if (withoutDevice) {
                EXPECT_EQ(Kernel::Graphics::GetObject(), nullptr) << "the sequence ran without a device";
            }
        }
        GameHarness::beforeFrame = nullptr;
        CRandom::GetInstance()->GetState(run.after);
        run.listAfter = scene->GetSpriteAnimes();
        run.loadedMap = Game::LoadedMapId;
        run.musicAtEnd = QXFramework::SoundPlayerInstance().CurrentBGM();
        run.musicLoopsAtEnd = QXFramework::SoundPlayerInstance().CurrentBGMLoops();
        if (auto light = std::dynamic_pointer_cast<QXFramework::Object2DBase>(scene->GetObject(350));
            light && light->GetVisible() != 0)
            run.scaleAtEnd = light->GetScaleX();
        if (auto* piece = PieceOf(*scene, player)) run.pieceYEnd = piece->GetY();
        if (QXFramework::Main* main = scene->GetMain())
            if (auto piece = main->GetObject(player)) run.pieceShownAtEnd = piece->GetVisible() != 0;
        run.beamDarkAtEnd = true;
        for (const auto& line : GameWork::Death::GetInstance().beamLines)
            run.beamDarkAtEnd = run.beamDarkAtEnd && line.red0 == 0 && line.blue0 == 0 && line.blue1 == 0;
        run.hook0EmptyAfter = !Behaviour::DrawHook0.function;
        ownHookCalls = 0;
        for (int i = 0; i < 3; ++i)
            GameHarness::Frame();
        run.ownHookCallsAfter = ownHookCalls;
        run.messages = recorder.messages;
        LeaveBoard();
        return run;
    }

    static QXFramework::Position* PieceOf(BoardScene& s, int player) {
        QXFramework::Main* main = s.GetMain();
        return main ? dynamic_cast<QXFramework::Position*>(main->GetObject(player).get()) : nullptr;
    }

    // What the run keeps between frames besides its record.
    struct Watch {
        std::shared_ptr<QXFramework::Object> sparkle361, lastBurst;
        bool lightFull = false;
        int framesSinceFull = 0;
    };

    static void Observe(BoardScene& s, int player, SceneRun& run, Watch& watch) {
        auto* piece = PieceOf(s, player);
        const bool dying = run.death != nullptr;
        if (dying && !run.loadSeen && !run.death->effectName.empty()) {
            run.loadSeen = true;
            CRandom::GetInstance()->GetState(run.atLoad);
            run.itemsAtLoad = GameWork::GetPlayerParam(player).item;
            if (piece) run.pieceYBefore = run.pieceYTop = piece->GetY();
        }
        run.largestList = std::max(run.largestList, s.GetSpriteAnimes().size());
        if (QXFramework::Main* main = s.GetMain())
            run.darkened = run.darkened || main->GetFlashObject()->GetSubFade().GetCurrent() ==
                                               QXFramework::FlashObject::PackSub(-150, -150, -150);
        if (auto light = std::dynamic_pointer_cast<QXFramework::Object2DBase>(s.GetObject(350))) {
            run.largestScale = std::max(run.largestScale, light->GetScaleX());
            run.lastScale = light->GetScaleX();
            if (!dying && light->GetScaleX() >= 1.0f) watch.lightFull = true;
        }
        if (dying) {
            const auto& lines = GameWork::Death::GetInstance().beamLines;
            if (run.loadSeen && lines[22].blue0 > run.middle[2])
                run.middle = {lines[22].red0, lines[22].green0, lines[22].blue0};
            run.edgeLit = run.edgeLit || (run.loadSeen && (lines[0].blue0 != 0 || lines[45].blue0 != 0));
            for (int id = 352; id <= 359; ++id)
                if (s.GetObject(id) && std::find(run.sparks.begin(), run.sparks.end(), id) == run.sparks.end())
                    run.sparks.push_back(id);
            if (piece && run.loadSeen) run.pieceYTop = std::min(run.pieceYTop, piece->GetY());
            return;
        }
        // The revival's bursts and sparkles.
        if (watch.lightFull) ++watch.framesSinceFull;
        if (auto burst = std::dynamic_pointer_cast<QXFramework::S2DObject>(s.GetObject(370));
            burst && burst != watch.lastBurst) {
            run.bursts.push_back(burst->GetSequence());
            run.burstFrames.push_back(watch.framesSinceFull);
            if (run.framesToFirstBurst < 0) run.framesToFirstBurst = watch.framesSinceFull;
            watch.lastBurst = burst;
        }
        if (auto sparkle = s.GetObject(361); sparkle && sparkle != watch.sparkle361) {
            watch.sparkle361 = sparkle;
            ++run.sparkle361Objects;
        }
    }
};

} // namespace DeathSceneSupport
