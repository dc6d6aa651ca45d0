// The end of a blow as it is seen, in a battle held on the board with its real models: a fallen
// monster bursts part by part and is gone from the stage, a revived fighter rises with its sound,
// a fallen player character is put back on its spot under the camera. On the OpenGL renderer
// (Mesa's llvmpipe under the offscreen video driver) the burst is drawn and the monster leaves no
// pixel behind; the null device plays the same frames and sounds.
#include "game/BoardModeFixture.h"

#include "battle/flow/BattleBehaviour.h"
#include "battle/flow/BattleScene.h"
#include "battle/influence/Influences.h"
#include "battle/magic/BtMagic.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/ImageObjects.h"
#include "battle/resolve/CoSrrndrDrctn.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/sequences/CoBattleInn.h"
#include "battle/sequences/CoBattleNitro.h"
#include "battle/sequences/CoBattleRevive.h"
#include "battle/state/DamageNumber.h"
#include "battle/state/DirectionState.h"
#include "battle/state/Explosion.h"
#include "foundation/core/Service.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundLog.h"
#include "graphics/3d/PlayerModel.h"
#include "graphics/3d/PolyObject.h"
#include "graphics/3d/S3DObject.h"
#include "kernel/graphics/Graphics.h"
#include "support/CapturedFrame.h"
#include "support/HeldBattle.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace DefeatOnStageTestLocal {

namespace fs = std::filesystem;

// The frame of the sequence written out as a picture while the parts burst.
constexpr int kBurstFrame = 8;
// The frame of an item sequence written out while its figures play.
constexpr int kFigureFrame = 40;

// Each sound asked for with the frame it was asked in.
class Sounds : public QXFramework::ISoundLog {
public:
    void PlayedSE(int n, bool) override { played.emplace_back(n, frame); }
    std::vector<int> FramesOf(int n) const {
        std::vector<int> frames;
        for (const auto& [sound, at] : played)
            if (sound == n) frames.push_back(at);
        return frames;
    }
    std::vector<std::pair<int, int>> played;
    int frame = 0;
};

struct Seen {
    bool finished = false;
    int frames = 0;
    std::vector<int> burstSounds;
    std::size_t parts = 0;
    std::size_t hiddenParts = 0;
    std::size_t explosions = 0;
    bool shadowShown = true;
    bool opponentShown = false;
    // Pixels that hiding the monster's model changes, before the burst and after it.
    std::size_t monsterPixelsBefore = 0;
    std::size_t monsterPixelsAfter = 0;
};

std::size_t Different(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        n += (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ? 1 : 0;
    return n + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) / 4;
}

using TestSupport::NextFrame;

bool Visible(const std::shared_ptr<QXFramework::S3DObject>& object) {
    return object && (object->GetAttr() & QXFramework::S3DObject::kVisible) != 0 && object->GetVisible() != 0;
}

// The pixels the slot's model covers: the frame with it and the frame with it hidden.
std::size_t PixelsOf(int slot) {
    auto model = Battle::SlotModelObject(slot);
    if (!model) return 0;
    const auto with = NextFrame();
    const std::uint32_t attr = model->GetAttr();
    model->SetAttr(attr & ~QXFramework::S3DObject::kVisible);
    const auto without = NextFrame();
    model->SetAttr(attr);
    return Different(with, without);
}

bool Flying() {
    for (const auto& explosion : Battle::Explosions())
        if (!explosion->pieces.empty()) return true;
    return false;
}

class DefeatOnStage : public BoardModeTest {
protected:
    static void SetUpTestSuite() {}
    static void TearDownTestSuite() {}

    // A held battle of player 0 against the opponent (the monster of enemy record 0 by default);
    // job runs on the battle.
    template <class Job>
    bool InBattle(TestSupport::Device device, Job job, std::int32_t opponent = 4, int monsterRow = 12) {
        if (!TestSupport::StartGame(device)) return false;
        bool ran = false;
        {
            UseRecord(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer().Seed(5));
            GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
            const int at[2] = {5, 5};
            GameWork::EnemyParam::InitFromMonster(monsterRow, &GameWork::World().enemies[0].m_param, 0, at);
            std::srand(3);
            GameWork::GetPlayerParam(1).weapon = 5;
            TestSupport::HeldBattle held({0, opponent});
            auto b = held.Start([this, opponent](const auto& s) {
                const std::int32_t fighters[2] = {0, opponent};
                Battle::PreloadBattleScene(2, fighters);
                return Enter(s);
            });
            if (b) {
                job(b, held);
                ran = true;
            }
            LeaveBoard();
            record.reset();
        }
        TestSupport::StopGame();
        return ran;
    }

    Seen MonsterBursts(TestSupport::Device device) {
        Seen seen;
        const bool real = device == TestSupport::Device::Real;
        const bool ran = InBattle(device, [&](const std::shared_ptr<Battle::BattleBehaviour>& b,
                                              TestSupport::HeldBattle& held) {
            auto model = Battle::SlotModelObject(1);
            if (!model || !model->GetModel() || !model->GetModel()->data) return;
            seen.parts = model->GetModel()->data->objects.size();
            Battle::MoveCameraToSlot(1, 2, 350, 2000.0f, 0);
            for (int i = 0; i < 30; ++i)
                GameHarness::Frame();
            if (real) {
                NextFrame("monster-standing");
                seen.monsterPixelsBefore = PixelsOf(1);
            }
            Sounds sounds;
            Utility::Service<QXFramework::ISoundLog>::Scope scope(sounds);
            GameWork::World().enemies[0].m_param.p.hp = 0;
            const std::size_t before = Battle::Explosions().size();
            std::vector<std::uint8_t> burst;
            Kernel::Graphics::Size size{};
            GameHarness::beforeFrame = [&] {
                if (++sounds.frame == kBurstFrame && real)
                    Kernel::Graphics::CaptureNextPresent(&burst, &size);
            };
            Battle::Influence::DeadDirection(b, 1);
            seen.finished =
                TestSupport::FrameWatchdog().RunUntil([&] { return held.BackToHold(); }, 2000, "the burst");
            GameHarness::beforeFrame = nullptr;
            seen.frames = sounds.frame;
            if (!burst.empty()) TestSupport::SaveBattleFrame("monster-burst", burst, size);
            seen.burstSounds = sounds.FramesOf(143);
            seen.explosions = Battle::Explosions().size() - before;
            for (const auto& object : model->GetModel()->data->objects)
                seen.hiddenParts += (object.hide & 0x80000000u) != 0 ? 1 : 0;
            auto shadow = std::dynamic_pointer_cast<QXFramework::S3DObject>(Battle::GetSlot(1)->shadow);
            seen.shadowShown = Visible(shadow);
            seen.opponentShown = Visible(Battle::SlotModelObject(0));
            if (!real) return;
            // The camera's move and the last pieces end; then nothing of the monster is drawn.
            for (int i = 0; i < 400 && (Flying() || Battle::GetBattleCamera().mode != Battle::kCameraStill);
                 ++i)
                GameHarness::Frame();
            NextFrame("monster-gone");
            seen.monsterPixelsAfter = PixelsOf(1);
        });
        EXPECT_TRUE(ran) << "the held battle came up";
        return seen;
    }
};

// Both devices play the same sequence: the darkening, the sound at the start of the burst, one
// burst a part two frames apart, the closing wait; the monster's parts and shadow are gone and
// the opponent is shown again. On the renderer the monster covers pixels before and none after.
TEST_F(DefeatOnStage, AFallenMonsterBurstsPartByPartAndLeavesTheStage) {
    const Seen headless = MonsterBursts(TestSupport::Device::Null);
    ASSERT_TRUE(headless.finished);
    ASSERT_GT(headless.parts, 0u) << "the monster has a model";
    EXPECT_EQ(headless.burstSounds.size(), 1u);
    EXPECT_EQ(headless.explosions, headless.parts) << "one explosion a part";
    EXPECT_EQ(headless.hiddenParts, headless.parts);
    EXPECT_FALSE(headless.shadowShown);
    EXPECT_TRUE(headless.opponentShown);
    // Parts two frames apart, then 60 frames.
    EXPECT_NEAR(headless.frames, int(headless.parts) * 2 + 60, 4);

    const Seen rendered = MonsterBursts(TestSupport::Device::Real);
    ASSERT_TRUE(rendered.finished);
    EXPECT_EQ(rendered.frames, headless.frames);
    EXPECT_EQ(rendered.burstSounds, headless.burstSounds);
    EXPECT_EQ(rendered.explosions, headless.explosions);
    RecordProperty("parts", int(headless.parts));
    RecordProperty("monster_pixels", int(rendered.monsterPixelsBefore));
    EXPECT_GT(rendered.monsterPixelsBefore, 500u) << "the monster stands on the stage";
    EXPECT_EQ(rendered.monsterPixelsAfter, 0u) << "nothing of it is left";
}

// A surrender seen: the camera turns to the surrenderer; a player character plays its surrender
// animation with its weapon put away, a monster fades out with sound 0 and its shadow goes. On
// the renderer the monster is gone once its fade has run.
TEST_F(DefeatOnStage, TheSurrendererGivesUpOnStage) {
    for (const std::int32_t opponent : {1, 4}) {
        SCOPED_TRACE(opponent);
        const bool monster = opponent == 4;
        for (const auto device : {TestSupport::Device::Null, TestSupport::Device::Real}) {
            const bool real = device == TestSupport::Device::Real;
            bool held = false, faded = false, posed = false, shown = false;
            std::vector<int> sounds0;
            std::size_t pixelsAfter = 1;
            const bool ran = InBattle(
                device,
                [&](const std::shared_ptr<Battle::BattleBehaviour>& b, TestSupport::HeldBattle& battle) {
                    auto model = Battle::SlotModelObject(1);
                    if (!model) return;
                    Sounds sounds;
                    Utility::Service<QXFramework::ISoundLog>::Scope scope(sounds);
                    b->GetCoroutines().Start(std::make_shared<Battle::CoSrrndrDrctn>(1));
                    TestSupport::FrameWatchdog().RunUntil([&] { return battle.BackToHold(); }, 100,
                                                          "the surrender");
                    shown = true;
                    sounds0 = sounds.FramesOf(0);
                    auto player = std::dynamic_pointer_cast<QX3D::PlayerModel>(model->GetModel());
                    held = player && player->heldModel != nullptr;
                    posed = model->GetUserValue() == Battle::GetAnimeSetBase(2);
                    for (int i = 0; i < 40; ++i)
                        GameHarness::Frame();
                    if (real) NextFrame(monster ? "surrender-monster" : "surrender-player");
                    for (int i = 0; i < 140; ++i)
                        GameHarness::Frame();
                    faded = !Visible(model);
                    if (real && monster) pixelsAfter = PixelsOf(1);
                },
                opponent);
            ASSERT_TRUE(ran);
            ASSERT_TRUE(shown);
            EXPECT_EQ(sounds0.size(), monster ? 1u : 0u);
            EXPECT_EQ(faded, monster) << "a monster fades out, a player character stays";
            if (!monster) {
                EXPECT_FALSE(held) << "the weapon is put away";
                EXPECT_TRUE(posed) << "the surrender animation plays";
            }
            if (real && monster) {
                EXPECT_EQ(pixelsAfter, 0u) << "the monster has left";
            }
        }
    }
}

// The item sequences seen, on both devices alike: the revival's figures, the beast and the
// explosion play their own animations, so their sounds come at their own frames, the camera ends still on the
// fighter, and nothing of theirs is left in the scene.
TEST_F(DefeatOnStage, RevivalAndSleepBeastPlayTheirFiguresWithTheirSoundsApart) {
    struct Played {
        bool ran = false;
        int frames = 0;
        std::vector<std::pair<int, int>> sounds;
        bool objectsLeft = true;
        int sleep = -1;
        int hp = -1;
        // The beast when the camera has come to it: the frame of the camera's arrival, whether the
        // beast still plays its first motion then, and the pixels that hiding it changes.
        int cameraArrived = -1;
        bool beastStillComing = false;
        std::size_t beastPixels = 0;
    };
    enum Kind { kRevival, kBeast, kNitro };
    const auto play = [this](TestSupport::Device device, Kind kind) {
        Played out;
        out.ran = InBattle(
            device,
            [&](const std::shared_ptr<Battle::BattleBehaviour>& b, TestSupport::HeldBattle& held) {
                const std::size_t objects = b->GetMain()->GetObjects3D().size();
                Sounds sounds;
                Utility::Service<QXFramework::ISoundLog>::Scope scope(sounds);
                // The closing message window waits for the decide button.
                std::vector<std::uint8_t> picture;
                Kernel::Graphics::Size size{};
                GameHarness::beforeFrame = [&] {
                    if (++sounds.frame == kFigureFrame && device == TestSupport::Device::Real)
                        Kernel::Graphics::CaptureNextPresent(&picture, &size);
                    Gamepad::Words& words = GamepadInstance().Slot(4);
                    words.hold = words.trigger = words.repeat = 0x10;
                };
                if (kind == kBeast) {
                    GameWork::GetPlayerParam(1).p.status[1] = 3;
                    std::vector<const void*> before;
                    for (const auto& order : b->GetMain()->GetObjects3D())
                        before.push_back(order->object.get());
                    b->GetCoroutines().Start(std::make_shared<Battle::CoBattleInn>(1));
                    GameHarness::Frame();
                    std::shared_ptr<QXFramework::S3DObject> beast;
                    for (const auto& order : b->GetMain()->GetObjects3D())
                        if (std::find(before.begin(), before.end(), order->object.get()) == before.end())
                            if (auto model = std::dynamic_pointer_cast<QXFramework::S3DObject>(order->object))
                                beast = model;
                    for (int i = 0; i < 400 && Battle::GetBattleCamera().mode != Battle::kCameraStill; ++i)
                        GameHarness::Frame();
                    out.cameraArrived = sounds.frame;
                    out.beastStillComing =
                        std::none_of(sounds.played.begin(), sounds.played.end(),
                                     [](const auto& played) { return played.first == 13; });
                    if (beast) {
                        const auto with =
                            NextFrame(device == TestSupport::Device::Real ? "sleep-beast" : nullptr);
                        const std::uint32_t attr = beast->GetAttr();
                        beast->SetAttr(attr & ~QXFramework::S3DObject::kVisible);
                        const auto without = NextFrame();
                        beast->SetAttr(attr);
                        out.beastPixels = Different(with, without);
                    }
                } else if (kind == kNitro) {
                    // As during an exchange, the effect player steps the smoke.
                    b->AddFrameCallback(&Battle::BtMagic::UpdateAll);
                    b->GetCoroutines().Start(std::make_shared<Battle::CoBattleNitro>(1, 0));
                } else {
                    Battle::Influence::RstrtnDirection(b, 1, 2);
                }
                TestSupport::FrameWatchdog().RunUntil([&] { return held.BackToHold(); }, 3000,
                                                      "the sequence");
                GameHarness::beforeFrame = nullptr;
                if (!picture.empty() && kind != kBeast)
                    TestSupport::SaveBattleFrame(kind == kNitro ? "nitro" : "revival", picture, size);
                out.frames = sounds.frame;
                out.sounds = sounds.played;
                // The explosion's damage number and smoke end by themselves.
                for (int i = 0; i < 300 && kind == kNitro; ++i)
                    GameHarness::Frame();
                out.objectsLeft = b->GetMain()->GetObjects3D().size() > objects;
                out.sleep = GameWork::GetPlayerParam(1).p.status[1];
                out.hp = GameWork::GetPlayerParam(1).p.hp;
            },
            1);
        return out;
    };
    for (const Kind kind : {kRevival, kBeast, kNitro}) {
        SCOPED_TRACE(kind == kBeast ? "sleep beast" : kind == kNitro ? "nitro" : "revival");
        const Played headless = play(TestSupport::Device::Null, kind);
        ASSERT_TRUE(headless.ran);
        const std::vector<int> order = kind == kBeast   ? std::vector<int>{12, 13, 3, 4}
                                       : kind == kNitro ? std::vector<int>{51, 135}
                                                        : std::vector<int>{1, 2};
        std::vector<int> frames;
        for (const int n : order)
            for (const auto& [sound, at] : headless.sounds)
                if (sound == n) {
                    frames.push_back(at);
                    break;
                }
        ASSERT_EQ(frames.size(), order.size());
        for (std::size_t i = 1; i < frames.size(); ++i)
            EXPECT_GT(frames[i], frames[i - 1]) << "sound " << order[i] << " after sound " << order[i - 1];
        EXPECT_FALSE(headless.objectsLeft) << "the figures leave the scene";
        if (kind == kBeast) {
            EXPECT_EQ(headless.sleep, 0);
        } else if (kind == kNitro) {
            EXPECT_EQ(headless.hp, 0) << "the holder takes 9999";
        } else {
            EXPECT_TRUE(std::any_of(headless.sounds.begin(), headless.sounds.end(), [](const auto& played) {
                return played.first == 144;
            })) << "the rising sound";
        }
        const Played rendered = play(TestSupport::Device::Real, kind);
        ASSERT_TRUE(rendered.ran);
        if (kind == kBeast) {
            // The camera comes to the beast over 120 frames while the beast climbs up, and the
            // beast fills a good part of the screen it looks at.
            EXPECT_EQ(rendered.cameraArrived, headless.cameraArrived);
            EXPECT_GE(headless.cameraArrived, 100);
            EXPECT_TRUE(headless.beastStillComing) << "the beast bites only once the camera has come";
            EXPECT_GT(rendered.beastPixels, 1280u * 720u / 20u) << "the beast is in view";
        }
        EXPECT_EQ(rendered.frames, headless.frames);
        EXPECT_EQ(rendered.sounds, headless.sounds);
    }
}

} // namespace DefeatOnStageTestLocal

namespace DefeatOnStageTestLocal {

// The beast's steps at a speed setting: the frames (from its start) at which the camera arrives
// at it and at which its bite, chewing and waking sounds come.
struct BeastSteps {
    int cameraArrives = -1, bite = -1, chew = -1, wake = -1;
};

// The sleep beast's sequence at the battle's own speed (fast mode, factor 2: its frame counts
// whole, the models' ticks two frames long), at the board's event battles' (fast mode, factor 1)
// and at slow motion 2 (every step of the scene, camera and models alike, on every second frame).
// Its camera moves take 120 and 180 scene steps divided by the frame divisor, its motions their
// ticks times the models' time unit, and the beast's placeholder is made for the battle's own
// speed: there it bites as the camera arrives and chews while the camera goes back.
TEST_F(DefeatOnStage, TheSleepBeastsStepsLastTheirFramesAtEachSpeed) {
    const auto play = [this](std::int32_t speed) {
        BeastSteps steps;
        const bool ran = InBattle(
            TestSupport::Device::Null,
            [&](const std::shared_ptr<Battle::BattleBehaviour>& b, TestSupport::HeldBattle& held) {
                Sounds sounds;
                Utility::Service<QXFramework::ISoundLog>::Scope scope(sounds);
                GameHarness::beforeFrame = [&] {
                    ++sounds.frame;
                    Gamepad::Words& words = GamepadInstance().Slot(4);
                    words.hold = words.trigger = words.repeat = 0x10;
                };
                GameWork::GetPlayerParam(1).p.status[1] = 3;
                Battle::SetBattleSpeed(speed);
                b->GetCoroutines().Start(std::make_shared<Battle::CoBattleInn>(1));
                bool moved = false;
                TestSupport::FrameWatchdog().RunUntil(
                    [&] {
                        const bool still = Battle::GetBattleCamera().mode == Battle::kCameraStill;
                        if (!still && !sounds.FramesOf(12).empty()) moved = true;
                        if (moved && still && steps.cameraArrives < 0) steps.cameraArrives = sounds.frame;
                        return held.BackToHold();
                    },
                    3000, "the beast");
                GameHarness::beforeFrame = nullptr;
                Battle::SetBattleSpeed(Battle::kBattleSpeed);
                const auto first = [&](int n) {
                    const std::vector<int> at = sounds.FramesOf(n);
                    const std::vector<int> start = sounds.FramesOf(12);
                    return at.empty() || start.empty() ? -1 : at.front() - start.front();
                };
                steps.bite = first(13);
                steps.chew = first(3);
                steps.wake = first(4);
                steps.cameraArrives -= sounds.FramesOf(12).empty() ? 0 : sounds.FramesOf(12).front();
            },
            1);
        EXPECT_TRUE(ran);
        return steps;
    };
    const BeastSteps own = play(Battle::kBattleSpeed);
    EXPECT_NEAR(own.cameraArrives, 120, 2) << "the camera comes over 120 frames";
    EXPECT_NEAR(own.bite, own.cameraArrives, 3) << "the beast bites as the camera arrives";
    EXPECT_NEAR(own.wake - own.chew, 180, 4) << "the beast chews while the camera goes back";

    struct Speed {
        std::int32_t setting;
        // Frames of a model's motion per frame of it at the battle's own speed.
        double motionScale;
        // Whether the camera comes to rest at the beast before the beast's chewing moves it on
        // (at factor 1 the beast's motions take half the frames, and the camera turns back first).
        bool cameraRests;
    };
    for (const Speed speed : {Speed{Battle::kEventBattleSpeed, 0.5, false}, Speed{2, 1.0, true}}) {
        SCOPED_TRACE("speed setting " + std::to_string(speed.setting));
        const BeastSteps seen = play(speed.setting);
        if (speed.cameraRests) {
            EXPECT_NEAR(seen.cameraArrives, 120, 3) << "the camera's move lasts its frames";
        }
        EXPECT_NEAR(seen.bite, own.bite * speed.motionScale, 3);
        EXPECT_NEAR(seen.chew - seen.bite, (own.chew - own.bite) * speed.motionScale, 3);
        EXPECT_NEAR(seen.wake - seen.chew, (own.wake - own.chew) * speed.motionScale, 3);
    }
}

} // namespace DefeatOnStageTestLocal

namespace DefeatOnStageTestLocal {

// The item sequences for the fighter on the left (slot 0, at negative x), on the renderer: the
// beast turned to face the other way with the camera from direction 10, the revival's figures at
// the fighter and the explosion at it. At the frame of the camera's arrival at the beast (the
// other two: while their figures play) the sequence's own objects cover a good part of the screen,
// and the frames go to build/battle-frames/ to be looked at.
TEST_F(DefeatOnStage, TheItemSequencesOfTheFighterOnTheLeftAreInView) {
    enum Kind { kBeast, kRevival, kNitro };
    for (const Kind kind : {kBeast, kRevival, kNitro}) {
        const char* name = kind == kBeast     ? "sleep-beast-left"
                           : kind == kRevival ? "revival-left"
                                              : "nitro-left";
        SCOPED_TRACE(name);
        std::size_t pixels = 0;
        bool onTheLeft = false;
        const bool ran =
            InBattle(TestSupport::Device::Real, [&](const std::shared_ptr<Battle::BattleBehaviour>& b,
                                                    TestSupport::HeldBattle& held) {
                onTheLeft = Battle::SlotModelPosition(0)[0] < 0.0f;
                GameHarness::beforeFrame = [] {
                    Gamepad::Words& words = GamepadInstance().Slot(4);
                    words.hold = words.trigger = words.repeat = 0x10;
                };
                std::vector<const void*> before;
                for (const auto& order : b->GetMain()->GetObjects3D())
                    before.push_back(order->object.get());
                // The sequence's own models in the scene now.
                const auto figuresNow = [&] {
                    std::vector<std::shared_ptr<QXFramework::S3DObject>> figures;
                    for (const auto& order : b->GetMain()->GetObjects3D())
                        if (std::find(before.begin(), before.end(), order->object.get()) == before.end())
                            if (auto model = std::dynamic_pointer_cast<QXFramework::S3DObject>(order->object))
                                if (model->GetAttr() & QXFramework::S3DObject::kVisible)
                                    figures.push_back(model);
                    return figures;
                };
                if (kind == kBeast) {
                    // Ten frames before the camera arrives (when the beast's bite begins and shows it
                    // again).
                    GameWork::GetPlayerParam(0).p.status[1] = 3;
                    b->GetCoroutines().Start(std::make_shared<Battle::CoBattleInn>(0));
                    for (int i = 0; i < 110; ++i)
                        GameHarness::Frame();
                } else {
                    if (kind == kNitro) {
                        b->AddFrameCallback(&Battle::BtMagic::UpdateAll);
                        b->GetCoroutines().Start(std::make_shared<Battle::CoBattleNitro>(0, 1));
                    } else {
                        Battle::Influence::RstrtnDirection(b, 0, 2);
                    }
                    // Some frames after the first figure came.
                    for (int i = 0; i < 600 && figuresNow().empty(); ++i)
                        GameHarness::Frame();
                    for (int i = 0; i < 20; ++i)
                        GameHarness::Frame();
                }
                const std::vector<std::shared_ptr<QXFramework::S3DObject>> figures = figuresNow();
                EXPECT_FALSE(figures.empty()) << "the sequence has its figures in the scene";
                const auto with = NextFrame(name);
                for (const auto& figure : figures)
                    figure->SetAttr(figure->GetAttr() & ~QXFramework::S3DObject::kVisible);
                const auto without = NextFrame();
                for (const auto& figure : figures)
                    figure->SetAttr(figure->GetAttr() | QXFramework::S3DObject::kVisible);
                pixels = Different(with, without);
                TestSupport::FrameWatchdog().RunUntil([&] { return held.BackToHold(); }, 3000,
                                                      "the sequence");
                GameHarness::beforeFrame = nullptr;
                for (int i = 0; i < 300 && kind == kNitro; ++i)
                    GameHarness::Frame();
            });
        ASSERT_TRUE(ran);
        EXPECT_TRUE(onTheLeft) << "slot 0 stands on the left";
        EXPECT_GT(pixels, 1280u * 720u / 40u) << "the sequence's figures are in view";
    }
}

} // namespace DefeatOnStageTestLocal

namespace DefeatOnStageTestLocal {

// The floating number over each of the two fighters, on the renderer, held on the screen: it starts
// at the fighter's middle, inside its model (the soldier of monster row 181 is a broad block of a
// model), and stands over it: its dark digits are seen.
TEST_F(DefeatOnStage, TheDamageNumberStandsOverTheFightersModel) {
    constexpr int kBroadMonster = 181;
    for (const int slot : {1, 0}) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        std::size_t pixels = 0;
        const bool ran = InBattle(
            TestSupport::Device::Real,
            [&](const std::shared_ptr<Battle::BattleBehaviour>& b, TestSupport::HeldBattle&) {
                b->AddFrameCallback(&Battle::UpdateDamageNumber);
                Battle::MoveCameraToSlot(slot, 1, 360, 600.0f, 0);
                for (int i = 0; i < 10; ++i)
                    GameHarness::Frame();
                Battle::ShowDamageNumber(slot, 88, 0);
                for (int i = 0; i < 100 && Battle::DamageNumber().phase != 2; ++i)
                    GameHarness::Frame();
                const auto number = Battle::DamageNumber().object;
                ASSERT_NE(number, nullptr);
                const auto with = NextFrame(slot == 1 ? "damage-number-monster" : nullptr);
                number->SetVisible(0);
                const auto without = NextFrame();
                number->SetVisible(1);
                // The digits take the picture's light away where they stand (they are drawn
                // subtractively): black pixels that no model of the stage has.
                const auto black = [](const std::vector<std::uint8_t>& frame) {
                    std::size_t n = 0;
                    for (std::size_t i = 0; i + 3 < frame.size(); i += 4)
                        n += std::max({frame[i], frame[i + 1], frame[i + 2]}) <= 16 ? 1 : 0;
                    return n;
                };
                pixels = black(with) > black(without) ? black(with) - black(without) : 0;
                for (int i = 0; i < 200 && Battle::IsDamageNumberShown(); ++i)
                    GameHarness::Frame();
                b->RemoveFrameCallback(&Battle::UpdateDamageNumber);
            },
            4, kBroadMonster);
        ASSERT_TRUE(ran);
        EXPECT_GT(pixels, 500u) << "the number's digits are seen";
    }
}

} // namespace DefeatOnStageTestLocal
