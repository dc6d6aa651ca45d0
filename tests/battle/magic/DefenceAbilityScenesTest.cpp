// Sleepy Time, Play Dumb and Weaken, and the bouncing and draining defence magics, played by the
// effect player's control records in a battle held on the board (the real battle behaviour, its
// camera, models and coroutine stack), stepped by the running game's frames and ended through the
// player's own finish.
#include "game/BoardModeFixture.h"

#include "battle/magic/HeldEffectBattle.h"

#include "battle/effects/Fuuji.h"
#include "battle/effects/Nemnem.h"
#include "battle/effects/Pool.h"
#include "battle/effects/Toboke.h"
#include "battle/effects/Weak.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/magic/BtMagic.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/rules/state/BattleSlot.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/status/StatusRules.h"
#include "battle/state/DirectionState.h"
#include "foundation/records/BT_STAT.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/text/GameText.h"
#include "framework/object/FlashObject.h"
#include "framework/script/Main.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/PlayerModel.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/3d/SPR3DObject.h"
#include "random/CRandom.h"
#include "support/ChangedFiles.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace DefenceAbilityScenesTestLocal {

using Battle::BtMagic;
using Battle::MGC_CNTRL;

// Starts the game for the test and stops it on every way out.
struct GameRunning {
    GameRunning() { started = TestSupport::StartGame(); }
    ~GameRunning() { TestSupport::StopGame(); }
    bool started = false;
};

// Players 0 and 1 in a battle held once its introduction has run, with the effect player's update
// among its per-frame callbacks as an action has it; the messages shown are collected.
class Held : public BoardModeTest {
public:
    void TestBody() override {}

    Held() {
        UseRecord(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer());
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        for (int p = 0; p < 2; ++p) {
            GameWork::GetPlayerParam(p).p.hp = GameWork::GetPlayerParam(p).p.max_hp = 999;
            GameWork::GetPlayerParam(p).p.name = p == 0 ? "Caster" : "Target";
        }
        Hold({{4, 0x10}});
        behaviour = m_battle.Start([this](const auto& s) { return Enter(s); });
        if (behaviour) behaviour->AddFrameCallback(&BtMagic::UpdateAll);
    }
    ~Held() override {
        if (behaviour) BtMagic::Instance().ResetEffects(behaviour);
        behaviour.reset();
        TearDown();
    }

    // Starts a row in control record n for side (the other side is its opponent) under the speed
    // setting.
    template <class Load>
    MGC_CNTRL* Play(Load load, int n, int side, int row, MGC_CNTRL::Function init, MGC_CNTRL::Function update,
                    MGC_CNTRL::Function script) {
        objectsBefore = SceneObjects();
        hits.clear();
        shown.clear();
        Battle::SetBattleSpeed(speed);
        load();
        return BtMagic::Instance().StartControl(behaviour, n, side, 0, row, init, update, script);
    }
    // The objects of Main's 3D list but the screen flash (which the tints put in and take out).
    std::set<const QXFramework::Object*> SceneObjects() const {
        std::set<const QXFramework::Object*> objects;
        const QXFramework::Main* main = behaviour->GetMain();
        for (const auto& order : main->GetObjects3D())
            if (order && order->object.get() != static_cast<const QXFramework::Object*>(main->GetFlashObject().get()))
                objects.insert(order->object.get());
        return objects;
    }

    // Frames until the record's state is -1 (at most limit); every hit code written is noted with
    // its frame (and put back to 0, as the direction does when it answers).
    int RunToEnd(MGC_CNTRL* control, int limit) {
        int frames = 0;
        while (control->state != -1 && frames < limit) {
            GameHarness::Frame();
            ++frames;
            NoteHit(frames);
        }
        return frames;
    }
    void NoteHit(int frame) {
        if (Battle::Direction.hitPhase == 0) return;
        hits.emplace_back(frame, Battle::Direction.hitPhase);
        Battle::Direction.hitPhase = 0;
    }

    // The player's finish (every record's Script, its pieces released), then the frames the
    // closing coroutines need; they have all ended afterwards.
    // With playOut > 0, objects that end by themselves (a spark) get up to that many frames more;
    // returns the most objects the scene had beyond those before it while the closing ran.
    std::size_t Finish(int playOut = 0) {
        const std::size_t depth = behaviour->GetCoroutines().Size();
        BtMagic::Instance().FinishAllControls(behaviour);
        std::size_t most = 0;
        const auto note = [&] {
            const std::size_t now = SceneObjects().size();
            most = std::max(most, now > objectsBefore.size() ? now - objectsBefore.size() : 0);
        };
        for (int i = 0; i < 30 && behaviour->GetCoroutines().Size() > depth; ++i) {
            GameHarness::Frame();
            note();
        }
        for (int i = 0; i < playOut && SceneObjects() != objectsBefore; ++i) {
            GameHarness::Frame();
            note();
        }
        EXPECT_EQ(behaviour->GetCoroutines().Size(), depth) << "the closing coroutines have ended";
        EXPECT_EQ(SceneObjects(), objectsBefore) << "nothing of the scene is left";
        return most;
    }

    static std::string Line(int text, const char* name) { return std::string(GetText(text)) + " [" + name + "]"; }

    std::shared_ptr<Battle::BattleBehaviour> behaviour;
    std::vector<std::pair<int, int>> hits;
    std::vector<std::string> shown;
    std::set<const QXFramework::Object*> objectsBefore;
    std::int32_t speed = 1;

private:
    // Declared first: the message scope after it wins.
    TestSupport::HeldEffectBattle m_battle;
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(
        std::string_view, int, const std::vector<QXFramework::String_Arg>&, int)>::Scope m_messages{
        Game::Makers::messageWait,
        [this](std::string_view text, int, const std::vector<QXFramework::String_Arg>& args, int) {
            std::string line(text);
            for (const auto& a : args)
                line += " [" + a.value + "]";
            shown.push_back(line);
            return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
        }};
};

CRandom::State RandomState() {
    CRandom::State s{};
    CRandom::GetInstance()->GetState(s);
    return s;
}
bool SameRandom(const CRandom::State& a, const CRandom::State& b) {
    return a.state == b.state && a.counter == b.counter;
}
// The generator's next Rand() from state s.
std::uint32_t NextDraw(const CRandom::State& s) {
    CRandom replay(0);
    replay.SetState(s);
    return replay.Next(0x7FFFFFFFu);
}

int FaceOf(int slot) {
    const auto object = Battle::SlotModelObject(slot);
    const auto* player = object ? dynamic_cast<const QX3D::PlayerModel*>(object->GetModel().get()) : nullptr;
    return player ? player->face : -1;
}

MGC_CNTRL* SleepyTime(Held& held) {
    return held.Play([] { Battle::Nemnem::LoadResource(); }, 1, 0, 13, &Battle::Nemnem::Init,
                     &Battle::Nemnem::Update, &Battle::Nemnem::Script);
}
MGC_CNTRL* Ability(Held& held, int row) {
    if (row == 5)
        return held.Play([] { Battle::Toboke::LoadResource(0); }, 1, 0, row, &Battle::Toboke::Init,
                         &Battle::Toboke::Update, &Battle::Toboke::Script);
    return held.Play([] { Battle::Weak::LoadResource(0); }, 1, 0, row, &Battle::Weak::Init, &Battle::Weak::Update,
                     &Battle::Weak::Script);
}

// The sheep run from 3000 behind the target at 80 a frame: the impact (hit code 3) is the frame the
// first passes 500; the camera then closes in for 120 frames. The target takes its
// sleeping stance in the impact frame and its sleep entry is what it was right after, whatever it
// was; the scene draws nothing from the game's generator and leaves nothing behind.
TEST(StatusAbilityScenes, SleepyTimeSetsTheSleepEntryForTheStanceCallOnly) {
    GameRunning game;
    ASSERT_TRUE(game.started);
    Held held;
    ASSERT_TRUE(held.behaviour);
    GameWork::Param& target = *Battle::GetSlot(1)->param;
    // The first sheep starts 3000 behind the target and runs 80 a frame: k frames bring it below 500.
    const float depth = Battle::SlotModelPosition(1)[2];
    int k = 0;
    while (depth + 3000.0f - 80.0f * float(k) >= 500.0f)
        ++k;
    for (const int before : {0, 4}) {
        SCOPED_TRACE(testing::Message() << "sleep entry " << before);
        target.status[1] = before;
        const CRandom::State random = RandomState();
        MGC_CNTRL* control = SleepyTime(held);
        EXPECT_EQ(&BtMagic::Instance().Controls()[1], control);
        int frame = 0, face = -1;
        while (control->state == 0 && frame < 100) {
            GameHarness::Frame();
            held.NoteHit(++frame);
            if (control->state == 1) face = FaceOf(1);
        }
        // It starts in the first Update and moves in each frame's draw, after the Update that looks.
        EXPECT_EQ(frame, k + 2) << "the first sheep passes 500 after " << k << " frames of running";
        EXPECT_EQ(face, 4) << "the stance was chosen asleep";
        EXPECT_EQ(target.status[1], before) << "the entry is put back at once";
        const int rest = held.RunToEnd(control, 300);
        EXPECT_EQ(control->state, -1);
        EXPECT_GE(rest, 119) << "the camera closes in for 120 frames";
        EXPECT_LE(rest, 122);
        EXPECT_EQ(held.hits, (std::vector<std::pair<int, int>>{{frame, 3}})) << "hit code 3 once, at the impact";
        EXPECT_TRUE(SameRandom(RandomState(), random)) << "the scene draws nothing from the game's generator";
        held.Finish();
        EXPECT_EQ(Battle::Nemnem::GetInstancePointer(), nullptr);
        EXPECT_EQ(target.status[1], before);
        EXPECT_TRUE(held.shown.empty()) << "the scene gives no status of its own";
    }
}

// Play Dumb gives the user status 16, Weaken its target 18 (row 13) or 13 (row 14), each with its
// message through the closing coroutine after the scene; a fighter below 1 HP gets nothing.
TEST(StatusAbilityScenes, PlayDumbAndWeakenGiveTheirStatusAfterTheScene) {
    GameRunning game;
    ASSERT_TRUE(game.started);
    Held held;
    ASSERT_TRUE(held.behaviour);
    struct Row {
        int ability, slot, hit;
        int GameWork::BT_STAT::*field;
        int low, high, message;
        const char* name;
    };
    const Row rows[] = {{5, 0, 4, &GameWork::BT_STAT::playdumb, 2, 4, 526, "Caster"},
                        {13, 1, 7, &GameWork::BT_STAT::weakness, 2, 4, 542, "Target"},
                        {14, 1, 7, &GameWork::BT_STAT::confident, 3, 4, 495, "Target"}};
    const auto opponent = Battle::SlotModelObject(1);
    ASSERT_TRUE(opponent);
    for (const Row& row : rows) {
        for (const int hp : {999, 0}) {
            SCOPED_TRACE(testing::Message() << "ability " << row.ability << " hp " << hp);
            GameWork::Param& fighter = *Battle::GetSlot(row.slot)->param;
            fighter.bt_stat.*row.field = 0;
            fighter.hp = hp;
            MGC_CNTRL* control = Ability(held, row.ability);
            if (row.ability == 5) {
                EXPECT_GT(opponent->hideCounter, 0) << "the opponent leaves the view";
            }
            const int frames = held.RunToEnd(control, 400);
            EXPECT_EQ(control->state, -1);
            EXPECT_EQ(held.hits, (std::vector<std::pair<int, int>>{{row.ability == 5 ? frames : 60, row.hit}}));
            EXPECT_EQ(fighter.bt_stat.*row.field, 0) << "nothing is given before the scene's end";
            held.Finish();
            EXPECT_EQ(opponent->hideCounter, 0);
            if (hp > 0) {
                EXPECT_GE(fighter.bt_stat.*row.field, row.low);
                EXPECT_LE(fighter.bt_stat.*row.field, row.high);
                EXPECT_EQ(held.shown, std::vector<std::string>{Held::Line(row.message, row.name)});
            } else {
                EXPECT_EQ(fighter.bt_stat.*row.field, 0);
                EXPECT_TRUE(held.shown.empty());
            }
            fighter.hp = 999;
            fighter.bt_stat.*row.field = 0;
        }
    }
    EXPECT_EQ(Battle::Toboke::GetInstancePointer(), nullptr);
    EXPECT_EQ(Battle::Weak::GetInstancePointer(), nullptr);
}

// The hero's shield (23) of a human target wards Weaken off with one draw in four (the shield's
// draw; the status's message is followed by 545 and no status stands); Play Dumb is never warded off.
TEST(StatusAbilityScenes, TheHerosShieldWardsOffWeakenButNotPlayDumb) {
    GameRunning game;
    ASSERT_TRUE(game.started);
    Held held;
    ASSERT_TRUE(held.behaviour);
    GameWork::GetPlayerParam(0).shield = Battle::kHeroShield;
    GameWork::GetPlayerParam(1).shield = Battle::kHeroShield;
    GameWork::BT_STAT& target = Battle::GetSlot(1)->param->bt_stat;
    GameWork::BT_STAT& user = Battle::GetSlot(0)->param->bt_stat;
    int warded = 0, given = 0;
    for (std::int32_t seed = 1; seed <= 24 && (warded == 0 || given == 0); ++seed) {
        SCOPED_TRACE(seed);
        CRandom::GetInstance()->SetState({seed * 7919, seed});
        target.weakness = 0;
        MGC_CNTRL* control = Ability(held, 13);
        held.RunToEnd(control, 400);
        const bool wards = (NextDraw(RandomState()) & 0xFFu) <= 63u;
        // A warding shows the spark at the shield, which plays out on its own.
        EXPECT_EQ(held.Finish(wards ? 120 : 0), wards ? 1u : 0u) << "the spark at the shield";
        if (wards) {
            ++warded;
            EXPECT_EQ(target.weakness, 0);
            ASSERT_EQ(held.shown.size(), 2u) << testing::PrintToString(held.shown);
            EXPECT_EQ(held.shown[0], Held::Line(542, "Target"));
            EXPECT_EQ(held.shown[1].rfind(GetText(545), 0), 0u) << held.shown[1];
        } else {
            ++given;
            EXPECT_GE(target.weakness, 2);
            EXPECT_EQ(held.shown, std::vector<std::string>{Held::Line(542, "Target")});
        }
    }
    EXPECT_GT(warded, 0);
    EXPECT_GT(given, 0);
    for (std::int32_t seed = 1; seed <= 6; ++seed) {
        CRandom::GetInstance()->SetState({seed * 7919, seed});
        user.playdumb = 0;
        MGC_CNTRL* control = Ability(held, 5);
        held.RunToEnd(control, 400);
        held.Finish();
        EXPECT_GE(user.playdumb, 2) << "seed " << seed;
        EXPECT_EQ(held.shown, std::vector<std::string>{Held::Line(526, "Caster")});
    }
}

// Weaken's fade-out (and its hit code) starts when its frame count reaches 90 (scaled) - 30 (per
// frame): 60 under the plain setting, 240 under the stretched factor 3, whose 30 is not stretched.
TEST(StatusAbilityScenes, WeakenStartsItsFadeAtItsFrameUnderBothSpeedSettings) {
    GameRunning game;
    ASSERT_TRUE(game.started);
    Held held;
    ASSERT_TRUE(held.behaviour);
    for (const auto& [speed, frame] : {std::pair{1, 60}, std::pair{int(Battle::kEffectSpeed), 240}}) {
        SCOPED_TRACE(speed);
        held.speed = speed;
        MGC_CNTRL* control = Ability(held, 13);
        held.RunToEnd(control, 600);
        ASSERT_FALSE(held.hits.empty());
        EXPECT_EQ(held.hits.front(), std::make_pair(frame, 7));
        held.Finish();
    }
}

// ---- Defence answers -------------------------------------------------------------------------------

MGC_CNTRL* Defence(Held& held, int row) {
    using Battle::Fuuji;
    using Battle::Pool;
    if (row == 12 || row == 13)
        return held.Play([] { Pool::LoadResource(); }, 3, 1, row, &Pool::Init, &Pool::Update, &Pool::Script);
    if (row == 14)
        return held.Play([] { Fuuji::LoadResourceStun(); }, 3, 1, row, &Fuuji::InitStun, &Fuuji::UpdateStun,
                         &Fuuji::ScriptStun);
    return held.Play([] { Fuuji::LoadResourceSeal(); }, 3, 1, row, &Fuuji::InitSeal, &Fuuji::UpdateSeal,
                     &Fuuji::ScriptSeal);
}

bool HasOutlineWork(const std::shared_ptr<QXFramework::S3DObject>& object) {
    return std::any_of(Battle::OlWorks().begin(), Battle::OlWorks().end(),
                       [&](const auto& work) { return work && work->object == object; });
}

// Every defence row in control record 3, the defender on side 1: it writes hit code 4 once, in the
// frame it ends, draws nothing from the game's generator, and after the finish the defender's
// outline is normal and nothing of the scene is left. Row 14's seal plays animations 47 to 52;
// the drain rows play model entry 14 with animation 47 (row 12) and 15 with 48 (row 13).
TEST(DefenceAnswerScenes, EachRowAnswersInRecordThreeAndRestoresTheDefender) {
    GameRunning game;
    ASSERT_TRUE(game.started);
    Held held;
    ASSERT_TRUE(held.behaviour);
    const auto defender = Battle::SlotModelObject(1);
    ASSERT_TRUE(defender);
    for (const int row : {10, 11, 12, 13, 14}) {
        SCOPED_TRACE(testing::Message() << "defence row " << row);
        const CRandom::State random = RandomState();
        MGC_CNTRL* control = Defence(held, row);
        EXPECT_EQ(&BtMagic::Instance().Controls()[3], control);
        EXPECT_NE(defender->GetAttr() & QXFramework::S3DObject::kLights12, 0u) << "the outline glows";
        if (row == 12 || row == 13) {
            const auto& drain = Battle::Pool::GetInstance().drain;
            ASSERT_TRUE(drain);
            EXPECT_EQ(drain->GetUserValue(), row == 12 ? 47 : 48);
            const auto& models = held.behaviour->GetModels();
            ASSERT_GT(models.size(), 15u);
            EXPECT_EQ(drain->GetModel()->data, models[row == 12 ? 14 : 15]);
        }
        std::vector<int> seal;
        int frames = 0;
        while (control->state != -1 && frames < 1500) {
            GameHarness::Frame();
            held.NoteHit(++frames);
            if (row != 14) continue;
            const auto& object = Battle::Fuuji::GetInstance().seal;
            if (object && (seal.empty() || seal.back() != object->GetUserValue())) seal.push_back(object->GetUserValue());
        }
        EXPECT_EQ(control->state, -1);
        EXPECT_EQ(held.hits, (std::vector<std::pair<int, int>>{{frames, 4}})) << "hit code 4 once, at the end";
        if (row == 14) {
            EXPECT_EQ(seal, (std::vector<int>{47, 48, 49, 50, 51, 52}));
        }
        EXPECT_TRUE(SameRandom(RandomState(), random)) << "the motes use the C library's rand only";
        held.Finish();
        EXPECT_EQ(defender->GetAttr() & QXFramework::S3DObject::kLights12, 0u) << "the outline is normal";
        EXPECT_FALSE(HasOutlineWork(defender));
        EXPECT_EQ(Battle::Fuuji::GetInstancePointer(), nullptr);
        EXPECT_EQ(Battle::Pool::GetInstancePointer(), nullptr);
    }
}

// The 48 motes gather only once every one has arrived: one held far out keeps the others waiting at
// the centre, and the scene turns to the attacker in the frame the last one arrives.
TEST(DefenceAnswerScenes, TheGatherEndsOnlyWhenAllFortyEightMotesHaveArrived) {
    GameRunning game;
    ASSERT_TRUE(game.started);
    Held held;
    ASSERT_TRUE(held.behaviour);
    MGC_CNTRL* control = Defence(held, 10);
    Battle::Fuuji& fuuji = Battle::Fuuji::GetInstance();
    ASSERT_EQ(fuuji.LiveMotes(), Battle::Fuuji::kMotes);
    // The last mote comes from 100 out along x at 1 a frame; its other axes are done at once.
    const auto& slow = fuuji.motes[0].sprite;
    slow->position = {100, 0, 0, 1};
    slow->velocity = {-1, 0, 0, 1};
    int frames = 0;
    bool othersWaited = false;
    while (control->state == 0 && frames < 400) {
        GameHarness::Frame();
        ++frames;
        if (control->state != 0) break;
        othersWaited = othersWaited || std::all_of(fuuji.motes.begin() + 1, fuuji.motes.end(), [](const auto& m) {
                           return m.sprite->position == Battle::Fuuji::Point{0, 0, 0, 1};
                       });
        EXPECT_NE(slow->position[0], 0.0f) << "frame " << frames;
    }
    EXPECT_TRUE(othersWaited) << "the others wait at the centre";
    EXPECT_EQ(control->state, 1);
    EXPECT_GE(frames, 99);
    EXPECT_LE(frames, 101);
    // They now fly out at three times their start speed.
    for (const auto& mote : fuuji.motes)
        EXPECT_EQ(mote.sprite->velocity[0], 3.0f * mote.startVelocity[0]);
    held.RunToEnd(control, 1500);
    held.Finish();
}

// The finish may come before the scene's end (the battle torn down): the motes, the seal and the
// drain model leave the scene and the defender's outline is normal again.
TEST(DefenceAnswerScenes, AFinishBeforeTheEndLeavesNothingBehind) {
    GameRunning game;
    ASSERT_TRUE(game.started);
    Held held;
    ASSERT_TRUE(held.behaviour);
    const auto defender = Battle::SlotModelObject(1);
    ASSERT_TRUE(defender);
    for (const int row : {10, 12, 14}) {
        for (const int early : {5, 60, 160}) {
            SCOPED_TRACE(testing::Message() << "row " << row << " finished after " << early << " frames");
            MGC_CNTRL* control = Defence(held, row);
            for (int i = 0; i < early && control->state != -1; ++i)
                GameHarness::Frame();
            held.Finish();
            EXPECT_EQ(defender->GetAttr() & QXFramework::S3DObject::kLights12, 0u);
            EXPECT_FALSE(HasOutlineWork(defender));
            Battle::Direction.hitPhase = 0;
        }
    }
}

// Stun Bounce with its seal model missing or damaged: an error line names the file, and the scene
// still plays to its end (the motes gather, the chain runs through without a picture) and answers.
TEST(DefenceAnswerScenes, AMissingOrDamagedSealFileIsNamedAndTheRowStillEnds) {
    GameRunning game;
    ASSERT_TRUE(game.started);
    Held held;
    ASSERT_TRUE(held.behaviour);
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "missing");
        const std::set<std::string> file{"/GameData/app/Battle/Magic/DM03_00.mdl"};
        testing::internal::CaptureStderr();
        MGC_CNTRL* control = nullptr;
        {
            TestSupport::ChangedFiles files(damaged ? std::set<std::string>{} : file,
                                            damaged ? file : std::set<std::string>{});
            control = Defence(held, 14);
        }
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("DM03_00.mdl"), std::string::npos) << errors;
        EXPECT_FALSE(Battle::Fuuji::GetInstance().seal);
        held.RunToEnd(control, 1500);
        EXPECT_EQ(control->state, -1);
        EXPECT_EQ(held.hits, (std::vector<std::pair<int, int>>{{held.hits.empty() ? 0 : held.hits[0].first, 4}}));
        held.Finish();
    }
}

} // namespace DefenceAbilityScenesTestLocal
