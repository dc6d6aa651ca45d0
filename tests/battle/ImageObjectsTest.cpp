// The presentation state of an action in a battle held on the board: weapon trails and their table
// of eight, the per-frame motion of thrown objects and fighters, the floating number, hit sounds,
// voice lines and the resets between actions, stepped by the running game's frames.
#include "game/BoardModeFixture.h"

#include "battle/flow/BattleBehaviour.h"
#include "battle/present/BattleWorks.h"
#include "battle/present/ImageObject.h"
#include "battle/present/ImageObjects.h"
#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleState.h"
#include "battle/services/CoBtHelpMessage.h"
#include "battle/flow/BattleScene.h"
#include "battle/magic/EffectPieces.h"
#include "battle/flow/BattleMakers.h"
#include "battle/state/DamageNumber.h"
#include "battle/state/DirectionState.h"
#include "battle/state/Explosion.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/ModelData.h"
#include "graphics/3d/PolyObject.h"
#include "graphics/3d/S3DObject.h"
#include "framework/object/FlashObject.h"
#include "kernel/graphics/CMatrix.h"
#include "support/MessageRecorder.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace ImageObjectsTestLocal {

using QXFramework::S3DObject;

bool InMain3D(const std::shared_ptr<QXFramework::Behaviour>& b, const std::shared_ptr<QXFramework::Object>& o) {
    return b->GetMain()->FindRegistered3D(o) != nullptr;
}

// A battle between players 0 and 1, held once its introduction has run, with the action's
// per-frame callbacks of the presentation in its list as an action has them.
class ImageObjects : public BoardModeTest {
protected:
    void SetUp() override {
        UseRecord(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer());
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        for (int p = 0; p < 2; ++p)
            GameWork::GetPlayerParam(p).p.hp = GameWork::GetPlayerParam(p).p.max_hp = 999;
        Hold({{4, 0x10}});
    }
    void TearDown() override {
        if (auto b = battle.lock()) Battle::ResetActionEffects(b);
        Battle::AttackEffectId = -1;
        BoardModeTest::TearDown();
    }

    std::shared_ptr<Battle::BattleBehaviour> StartHeld() {
        GameHarness::beforeFrame = [this] {
            auto b = battle.lock();
            if (held || !b) return;
            b->GetCoroutines().Start(std::make_shared<Forever>());
            held = true;
        };
        scene = TestSupport::BoardScene::Steps(
            {[](TestSupport::BoardScene& s) { Battle::BtStartBattle(s, 2, kFighters.data()); }});
        if (!Enter(scene)) return nullptr;
        if (!TestSupport::FrameWatchdog().RunUntil([&] { return held; }, 400, "the introduction"))
            return nullptr;
        GameHarness::Frame();
        auto b = std::dynamic_pointer_cast<Battle::BattleBehaviour>(battle.lock());
        if (b) {
            b->AddFrameCallback(&Battle::UpdateActionMotion);
            b->AddFrameCallback(&Battle::EmptyFrameCallback);
            b->AddFrameCallback(&Battle::UpdateDamageNumber);
        }
        return b;
    }

    // A model object in the battle's scene, which moves itself by its velocity in every draw.
    std::shared_ptr<S3DObject> SceneObject(const std::shared_ptr<QXFramework::Behaviour>& b,
                                           std::array<float, 4> at) {
        auto model = QX3D::Model::Create(QX3D::ModelData::Load(0));
        if (!model) return nullptr;
        auto object = S3DObject::Create(model);
        model->SetPosition(at);
        b->GetMain()->AddObject3D(object, -1, 0x40000);
        return object;
    }

    class Forever : public QXFramework::Behaviour::Co {
    public:
        bool operator()(QXFramework::Behaviour::Ptr) override { return true; }
    };

    static constexpr std::array<std::int32_t, 2> kFighters{0, 1};
    std::weak_ptr<QXFramework::Behaviour> battle;
    bool held = false;
    std::shared_ptr<TestSupport::BoardScene> scene;
    std::vector<int> sounds;
    std::vector<std::array<int, 3>> voices;

private:
    using BattleMaker = Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int, const Battle::FighterList&)>;
    BattleMaker::Scope m_real{Battle::Makers::battle, &Battle::BattleBehaviour::MakeHost};
    Game::Maker<void(QXFramework::Behaviour&)>::Scope m_seen{
        Battle::Makers::introduction, [this](QXFramework::Behaviour& b) { battle = b.shared_from_this(); }};
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(std::string_view, int,
                                                            const std::vector<QXFramework::String_Arg>&, int)>::Scope
        m_messages{Game::Makers::messageWait,
                   [](std::string_view, int, const std::vector<QXFramework::String_Arg>&, int) {
                       return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
                   }};
    Game::Maker<void(int)>::Scope m_sounds{Battle::Makers::hitSound, [this](int se) { sounds.push_back(se); }};
    Game::Maker<void(int, int, int)>::Scope m_voices{
        Battle::Makers::slotVoice, [this](int a, int b, int set) { voices.push_back({a, b, set}); }};
};

TEST_F(ImageObjects, EightTrailsAtMostEachFadingStripFollowsItsAnchorAndTheResetFreesThemAll) {
    auto b = StartHeld();
    ASSERT_TRUE(b);
    auto anchor = std::make_shared<Kernel::CMatrix>(Kernel::CMatrix::Identity());
    const int length = 4;
    std::vector<int> indices;
    for (int i = 0; i < Battle::kImageObjects; ++i)
        indices.push_back(Battle::CreateImageObjectAt(b, anchor, {0, -100, 10}, {0, 0, 10}, {200, 100, 40}, length));
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // A ninth has no entry: nothing is made.
    const std::size_t objects = b->GetMain()->GetObjects3D().size();
    EXPECT_EQ(Battle::CreateImageObjectAt(b, anchor, {0, -100, 10}, {0, 0, 10}, {200, 100, 40}, length), -1);
    EXPECT_EQ(b->GetMain()->GetObjects3D().size(), objects);
    const auto trail = Battle::ImageObjectTable()[0].object;
    ASSERT_TRUE(trail);
    EXPECT_TRUE(InMain3D(b, trail));

    // Frame by frame the anchor moves along x: the strip grows by one pair per frame up to
    // 2n + 2 vertices, newest first, each older pair darker by (n - j - 1) / n.
    std::vector<int> written;
    for (int frame = 1; frame <= 8; ++frame) {
        anchor->m[3][0] = float(frame) * 10.0f;
        GameHarness::Frame();
        written.push_back(trail->Written());
    }
    EXPECT_EQ(written, (std::vector<int>{2, 4, 6, 8, 10, 10, 10, 10}));
    const auto& v = trail->Vertices();
    EXPECT_EQ(v[0].x, 80.0f);
    EXPECT_EQ(v[0].y, -100.0f);
    EXPECT_EQ(v[1].y, 0.0f);
    EXPECT_EQ(v[2].x, 70.0f);
    // Colours: 200, 150 (200 x 3 / 4), 75 (150 x 2 / 4), 18 (75 x 1 / 4), 0; alpha 255.
    const std::array<std::uint32_t, 5> reds{200, 150, 75, 18, 0};
    for (std::size_t j = 0; j < reds.size(); ++j) {
        EXPECT_EQ(v[2 * j].color & 0xFF, reds[j]) << j;
        EXPECT_EQ(v[2 * j + 1].color, v[2 * j].color) << j;
        EXPECT_EQ(v[2 * j].color >> 24, 255u) << j;
    }

    // Removing one frees its entry and takes it out of the scene; the reset frees the rest, with
    // the floating number, the thrown objects' entries and the slots' trail handles.
    Battle::RemoveImageObject(b, 0);
    EXPECT_FALSE(Battle::IsImageObjectUsed(0));
    EXPECT_FALSE(InMain3D(b, trail));
    EXPECT_EQ(Battle::CreateImageObjectAt(b, anchor, {0, -100, 10}, {0, 0, 10}, {200, 100, 40}, length), 0);
    auto number = QXFramework::PolyObject::Create();
    Battle::DamageNumber() = Battle::DamageNumberRow{};
    Battle::DamageNumber().active = 1;
    Battle::DamageNumber().phase = 2;
    Battle::DamageNumber().object = number;
    b->GetMain()->AddObject3D(number, 0, 0x10000);
    Battle::Direction.hitPhase = 2;
    Battle::Direction.finishStage = 3;
    Battle::Direction.trails[1] = {3, 4};
    Battle::Direction.images[2].used = 1;
    auto lit = SceneObject(b, {0, 0, 0, 1});
    ASSERT_TRUE(lit);
    Battle::AddOlWork(lit, {0, 0, 0, 0, 0, 0}, {10, -100, 0, 255, 128, 0}, 10);
    lit->lights[1].colour = {0.5f, 0.5f, 0.5f, 1.0f};
    const std::vector<std::shared_ptr<Battle::ImageObject>> all = [] {
        std::vector<std::shared_ptr<Battle::ImageObject>> out;
        for (const auto& e : Battle::ImageObjectTable())
            out.push_back(e.object);
        return out;
    }();
    Battle::ResetActionEffects(b);
    for (int i = 0; i < Battle::kImageObjects; ++i) {
        EXPECT_FALSE(Battle::IsImageObjectUsed(i)) << i;
        EXPECT_FALSE(Battle::ImageObjectTable()[std::size_t(i)].object) << i;
        EXPECT_FALSE(InMain3D(b, all[std::size_t(i)])) << i;
    }
    EXPECT_FALSE(Battle::IsDamageNumberShown());
    EXPECT_FALSE(InMain3D(b, number));
    EXPECT_EQ(Battle::Direction.hitPhase, 0);
    EXPECT_EQ(Battle::Direction.finishStage, 0);
    EXPECT_EQ(Battle::Direction.trails[1], (std::array<std::int32_t, 2>{-1, -1}));
    EXPECT_EQ(Battle::Direction.images[2].used, 0);
    EXPECT_TRUE(Battle::OlWorks().empty());
    EXPECT_EQ(lit->lights[1].colour, (std::array<float, 4>{0, 0, 0, 1}));
}

TEST_F(ImageObjects, AJumpingFighterFallsBackToTheFloorWithOnePuffOfDust) {
    auto b = StartHeld();
    ASSERT_TRUE(b);
    Battle::BattleSlot& slot = *Battle::GetSlot(0);
    const auto saved = slot.model;
    auto fighter = SceneObject(b, {-600, 0, 0, 1});
    ASSERT_TRUE(fighter);
    slot.model = fighter;
    // Up and forward, falling under gravity onto the target on the floor.
    slot.target = {-400, 0, 0};
    slot.straightMove = 0;
    slot.moving = 1;
    fighter->velocity = {10, -20, 0, 1};
    const int rings = Battle::EmittedSmokeRings();
    float highest = 0.0f;
    int frames = 0;
    while (slot.moving && frames < 100) {
        GameHarness::Frame();
        highest = std::min(highest, fighter->GetModel()->GetPosition()[1]);
        ++frames;
    }
    EXPECT_EQ(slot.moving, 0);
    EXPECT_LT(highest, -100.0f);
    EXPECT_GT(frames, 20);
    EXPECT_EQ(fighter->GetModel()->GetPosition()[1], 0.0f);
    EXPECT_EQ(fighter->velocity, (std::array<float, 4>{0, 0, 0, 1}));
    EXPECT_EQ(Battle::EmittedSmokeRings(), rings + 1);
    EXPECT_EQ(Battle::LastSmokeRing().lifetime, 60);
    EXPECT_EQ(Battle::LastSmokeRing().y, 0);
    // Standing still afterwards raises no more dust.
    for (int frame = 0; frame < 5; ++frame)
        GameHarness::Frame();
    EXPECT_EQ(Battle::EmittedSmokeRings(), rings + 1);

    // A following model keeps the offset from the one it follows.
    Battle::BattleSlot& partner = *Battle::GetSlot(2);
    const auto savedPartner = partner.model;
    auto follower = SceneObject(b, {0, 0, 0, 1});
    ASSERT_TRUE(follower);
    partner.model = follower;
    partner.following = 1;
    partner.followedSlot = 0;
    partner.target = {30, -50, 5};
    GameHarness::Frame();
    const auto at = follower->GetModel()->GetPosition();
    EXPECT_EQ(at[0], fighter->GetModel()->GetPosition()[0] + 30.0f);
    EXPECT_EQ(at[1], -50.0f);
    EXPECT_EQ(at[2], 5.0f);
    partner.following = 0;
    partner.model = savedPartner;
    slot.model = saved;
}

TEST_F(ImageObjects, ThrownObjectsLandAndActByTheirKind) {
    auto b = StartHeld();
    ASSERT_TRUE(b);
    Battle::AttackEffectId = 456;
    struct Case {
        int kind, damage, sound;
        int phase;                   // the hit phase after the landing
        std::vector<int> sounds;     // the hit sounds played
        std::size_t bursts;          // shard bursts started
    } cases[] = {
        {0, 30, 57, 0, {}, 0},
        {4, 30, 57, 4, {}, 0},
        {1, 30, 173, 9, {116}, 1},
        {1, -1, 57, 9, {122}, 0},
        {2, 30, 57, 2, {57}, 0},
    };
    for (const Case& c : cases) {
        sounds.clear();
        Battle::Direction.hitPhase = 9;
        Battle::Explosions().clear();
        auto thrown = SceneObject(b, {-500, -150, 0, 1});
        ASSERT_TRUE(thrown);
        Battle::ImageEntry& entry = Battle::Direction.images[0];
        entry = Battle::ImageEntry{};
        entry.used = 1;
        entry.moving = 1;
        entry.kind = c.kind;
        entry.damage = c.damage;
        entry.landingSound = c.sound;
        entry.model = thrown;
        entry.landing = {500, -150, 20};
        thrown->velocity = {100, 0, 2, 1};
        int frames = 0;
        while (entry.moving && frames < 30) {
            GameHarness::Frame();
            ++frames;
        }
        EXPECT_EQ(entry.moving, 0) << c.kind;
        EXPECT_EQ(frames, 10) << c.kind;
        EXPECT_EQ(thrown->GetModel()->GetPosition()[0], 500.0f) << c.kind;
        EXPECT_EQ(Battle::Direction.hitPhase, c.phase) << c.kind;
        EXPECT_EQ(sounds, c.sounds) << c.kind << " " << c.damage;
        EXPECT_EQ(Battle::Explosions().size(), c.bursts) << c.kind << " " << c.damage;
        // Landed objects stay where they are.
        GameHarness::Frame();
        EXPECT_EQ(sounds, c.sounds) << c.kind;
        b->GetMain()->RemoveObject3D(thrown);
        entry = Battle::ImageEntry{};
    }
}

TEST_F(ImageObjects, TheFloatingNumberGrowsHoldsRisesAndFadesOut) {
    auto b = StartHeld();
    ASSERT_TRUE(b);
    auto number = QXFramework::PolyObject::Create();
    Battle::DamageNumberRow& row = Battle::DamageNumber();
    row = Battle::DamageNumberRow{};
    row.active = 1;
    row.phase = -1;
    row.slot = 1;
    row.object = number;
    number->position[1] = -150.0f;
    GameHarness::Frame();
    // Added to the scene in the first pass, and already growing.
    EXPECT_TRUE(InMain3D(b, number));
    EXPECT_EQ(row.phase, 0);
    EXPECT_GT(number->scale[0], 1.0f);
    std::vector<int> phases{row.phase};
    int frames = 1;
    float lowest = number->position[1];
    while (row.active && frames < 400) {
        GameHarness::Frame();
        if (row.phase != phases.back()) phases.push_back(row.phase);
        lowest = std::min(lowest, number->position[1]);
        ++frames;
    }
    EXPECT_EQ(row.active, 0);
    EXPECT_EQ(phases, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(row.alpha, 0);
    EXPECT_EQ(number->scale[0], 1.0f);
    EXPECT_LT(lowest, -150.0f);
    EXPECT_FALSE(InMain3D(b, number));
    // Grow and shrink in steps of 0.05 at the battle's speed (4 + 4), the hold of 60 frames and
    // 16 fading steps.
    EXPECT_GE(frames, 80);
    EXPECT_LE(frames, 90);
}

TEST_F(ImageObjects, HitSoundsAndVoiceLinesOfTheFightersInTheBattle) {
    auto b = StartHeld();
    ASSERT_TRUE(b);
    Battle::AttackEffectId = 456;
    Battle::PlayHitSound(0, 200);
    Battle::PlayHitSound(-5, 200);
    Battle::PlayHitSound(30, 173);
    Battle::PlayHitSound(30, 64);
    Battle::AttackEffectId = -1;
    Battle::PlayHitSound(30, 173);
    EXPECT_EQ(sounds, (std::vector<int>{11, 122, 116, 64}));

    // Slot 0 is player 0 (a fighter of the voice set of its type); above type 7 the voice set
    // stored in the player's record speaks; a monster says nothing.
    Battle::BattleSlot& slot = *Battle::GetSlot(0);
    ASSERT_EQ(slot.kind, 1);
    ASSERT_TRUE(slot.param);
    const unsigned type = slot.param->type;
    slot.param->type = 3;
    Battle::PlaySlotVoice(0, 5);
    slot.param->type = 8;
    GameWork::GetPlayerParam(0).w_type = 5;
    Battle::PlaySlotVoice(0, 3);
    Battle::PlaySlotVoice(0, 7);
    slot.param->type = type;
    slot.kind = 0;
    Battle::PlaySlotVoice(0, 0);
    slot.kind = 1;
    EXPECT_EQ(voices, (std::vector<std::array<int, 3>>{{9334, 53, 3}, {2667, 111, 5}}));
}

// The battle help text through the battle's own stack.
class BattleHelpMessage : public ImageObjects {};

TEST_F(BattleHelpMessage, DarkensSpeaksWithTheGuidesFaceBrightensAndIsNotShownOnceTheFlagIsCleared) {
    TestSupport::MessageRecorder messages;
    auto b = StartHeld();
    ASSERT_TRUE(b);
    // The human answers the key waits.
    Hold({{4, 0x10}});
    constexpr TextID kHelp = 482;
    const std::shared_ptr<QXFramework::FlashObject> flash = b->GetMain()->GetFlashObject();
    ASSERT_TRUE(flash);
    const std::uint32_t dark = QXFramework::FlashObject::PackSub(-153, -153, -153);
    Battle::State().helpMessage = 1;
    const std::size_t depth = b->GetCoroutines().Size();
    messages.messages.clear();
    ASSERT_TRUE(Battle::BtHelpMessage(*b, kHelp));
    ASSERT_EQ(b->GetCoroutines().Size(), depth + 1);
    std::vector<std::uint32_t> darkWhileShown;
    std::size_t seen = 0;
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil(
        [&] {
            for (; seen < messages.messages.size(); ++seen)
                darkWhileShown.push_back(flash->GetSubFade().GetTarget());
            if (b->GetCoroutines().Size() == depth) return true;
            // The guide's portrait loads on a worker thread.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return false;
        },
        3000, "the help message"));
    std::vector<std::array<int, 3>> shown;
    for (const Game::ShownMessage& m : messages.messages)
        shown.push_back({m.textId, m.flags & 0x1F, m.face});
    // Spoken with the guide's face, then again in the message window, on the darkened screen.
    EXPECT_EQ(shown, (std::vector<std::array<int, 3>>{{kHelp, 5, 11}, {kHelp, 2, 11}}));
    EXPECT_EQ(darkWhileShown, (std::vector<std::uint32_t>{dark, dark}));
    // Brightened again at the end.
    EXPECT_EQ(flash->GetSubFade().GetTarget(), 0u);
    EXPECT_EQ(flash->GetAddFade().GetTarget(), 0u);

    // Once the command selection has cleared the flag nothing is shown.
    Battle::State().helpMessage = 0;
    messages.messages.clear();
    EXPECT_FALSE(Battle::BtHelpMessage(*b, kHelp));
    EXPECT_EQ(b->GetCoroutines().Size(), depth);
    for (int frame = 0; frame < 5; ++frame)
        GameHarness::Frame();
    EXPECT_TRUE(messages.messages.empty());
}

} // namespace ImageObjectsTestLocal
