// The scenes of Equipment and Neck Strike, Inferno, Slip Away and Transform, played by the effect
// player's control record 1 in a battle held on the board (the real battle behaviour, its camera,
// models and coroutine stack), stepped by the running game's frames, and closed by the player's
// finish step with the closing coroutines they push.
#include "battle/magic/HeldEffectBattle.h"

#include "battle/effects/Aim.h"
#include "battle/effects/Breath.h"
#include "battle/effects/CoSCBreath.h"
#include "battle/effects/EffectTables.h"
#include "battle/effects/Saru.h"
#include "battle/effects/Trans.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/load/BattleResources.h"
#include "battle/magic/BtMagic.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/services/CoBtInitBPlayer.h"
#include "battle/state/DirectionState.h"
#include "foundation/records/EnemyParam.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/script/Main.h"
#include "game/mode/LeaveGame.h"
#include "graphics/3d/S3DObject.h"
#include "kernel/app/Application.h"
#include "random/CRandom.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace StrikeBreathSlipTransformScenesTestLocal {

using Battle::BtMagic;
using Battle::MGC_CNTRL;
using MessageMaker = Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(
    std::string_view, int, const std::vector<QXFramework::String_Arg>&, int)>;

// Whether an effect piece that holds up the end of a scene (smoke, fades, particles) is alive.
bool HoldingPieces() {
    for (const BtMagic::EffectSlot& slot : BtMagic::Instance().Slots())
        if (slot.used && (slot.type == Battle::kEffectSmoke || slot.type == Battle::kEffectFadeColour ||
                          slot.type == Battle::kEffectFaded || slot.type == Battle::kEffectParticle ||
                          slot.type == Battle::kEffectFadingSprite))
            return true;
    return false;
}

int DrawCounter() {
    CRandom::State s{};
    CRandom::GetInstance()->GetState(s);
    return s.counter;
}

// The game on the null devices with a board record, a battle among the fighters held once its
// introduction has run, the effect player's update among its per-frame callbacks, and the messages
// shown recorded (each ending at once).
class Held {
public:
    Held(std::vector<std::int32_t> fighters, const std::function<void()>& prepare)
        : m_started(TestSupport::StartGame()), m_battle(std::move(fighters), false) {
        if (!m_started) return;
        m_record.emplace(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer());
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        for (int p = 0; p < 4; ++p)
            GameWork::GetPlayerParam(p).p.hp = GameWork::GetPlayerParam(p).p.max_hp = 999;
        if (prepare) prepare();
        behaviour = m_battle.Start([](const auto& s) { return TestSupport::EnterBoard(s, 0); });
        if (behaviour) behaviour->AddFrameCallback(&BtMagic::UpdateAll);
    }
    ~Held() {
        if (behaviour) BtMagic::Instance().ResetEffects(behaviour);
        behaviour.reset();
        GameHarness::beforeFrame = nullptr;
        if (Game::GameMain::Current()) {
            BoardTest::FactoryScope title(ModeFactories::title, BoardTest::ProbeFactory());
            Game::LeaveGame(1);
            TestSupport::FrameWatchdog().RunUntil([] { return Game::GameMain::Current() == nullptr; }, 200,
                                                  "the board mode to end");
        }
        m_record.reset();
        if (m_started) TestSupport::StopGame();
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    // Loads and starts the ability row in control record 1 as the player does; with a folder, the
    // row's files are read from there instead of the game's data.
    MGC_CNTRL* Start(int side, int row, const std::string& folder = {}) {
        const Battle::AbilityEntry* entry = Battle::AbilityEffectRow(row);
        if (!entry || !behaviour) return nullptr;
        objectsAtStart.clear();
        for (const auto& order : behaviour->GetMain()->GetObjects3D())
            objectsAtStart.insert(order->object.get());
        drawsAtStart = DrawCounter();
        impacts.clear();
        if (entry->loadResource) {
            const std::string data(Kernel::GetProgramFolder());
            if (!folder.empty()) Kernel::SetProgramFolder(folder);
            entry->loadResource(side);
            Kernel::SetProgramFolder(data);
        }
        return BtMagic::Instance().StartControl(behaviour, 1, side, 0, row, entry->init, entry->update, entry->script);
    }

    // Frames until the record's state is -1 (at most limit); the frames at which the hit phase was
    // found set are collected with the phase (and the phase put back to 0, as the direction does).
    int RunToEnd(MGC_CNTRL* control, int limit, const std::function<void()>& everyFrame = nullptr) {
        int frames = 0;
        while (control->state != -1 && frames < limit) {
            GameHarness::Frame();
            ++frames;
            if (everyFrame) everyFrame();
            if (Battle::Direction.hitPhase != 0) {
                impacts.push_back({frames, Battle::Direction.hitPhase});
                Battle::Direction.hitPhase = 0;
            }
        }
        return frames;
    }

    // The player's finish step, then the frames its closing coroutines need; true when the finish
    // step reported a closing coroutine.
    bool Finish() {
        const std::size_t depth = behaviour->GetCoroutines().Size();
        const bool closing = BtMagic::Instance().FinishAllControls(behaviour);
        for (int i = 0; i < 60 && behaviour->GetCoroutines().Size() > depth; ++i)
            GameHarness::Frame();
        EXPECT_EQ(behaviour->GetCoroutines().Size(), depth) << "the closing coroutines have ended";
        return closing;
    }

    std::shared_ptr<Battle::BattleBehaviour> behaviour;
    std::vector<std::pair<int, int>> impacts;
    std::vector<std::string> shown;
    std::set<const QXFramework::Object*> objectsAtStart;

    // 3D objects in the scene that were not there when the row started.
    int NewObjects() const {
        int n = 0;
        for (const auto& order : behaviour->GetMain()->GetObjects3D())
            n += objectsAtStart.count(order->object.get()) == 0 ? 1 : 0;
        return n;
    }
    int drawsAtStart = 0;

private:
    bool m_started;
    std::optional<TestSupport::BoardRecord::Scope> m_record;
    TestSupport::HeldEffectBattle m_battle;
    MessageMaker::Scope m_messages{
        Game::Makers::messageWait,
        [this](std::string_view text, int, const std::vector<QXFramework::String_Arg>& args, int) {
            std::string line(text);
            for (const auto& a : args)
                line += " [" + a.value + "]";
            shown.push_back(line);
            return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
        }};
};

std::string Line(int text, std::initializer_list<std::string> names) {
    std::string line(GetText(text));
    for (const std::string& n : names)
        line += " [" + n + "]";
    return line;
}

bool Visible(int slot) {
    const auto model = Battle::SlotModelObject(slot);
    return model && (model->GetAttr() & QXFramework::S3DObject::kVisible) != 0;
}

// Both rows: the user's model is out of the view from the start to the lock-on, the hold ends with
// hit code 4 once, nothing is drawn from the game's generator, and the closing coroutine marks the
// user (its own flag only) against the opponent's fighter, with the row's message. The scope and
// lock-on sprites are gone after the scene.
TEST(AbilityScenes, EquipmentAndNeckStrikeMarkTheUsersNextBlow) {
    Held held({0, 1}, nullptr);
    ASSERT_TRUE(held.behaviour);
    for (const int row : {20, 21}) {
        SCOPED_TRACE(testing::Message() << "ability " << row);
        GameWork::BT_STAT& user = Battle::GetSlot(0)->param->bt_stat;
        user.neck = user.equipment = false;
        user.target = 0;
        held.shown.clear();
        MGC_CNTRL* control = held.Start(0, row);
        ASSERT_TRUE(control);
        EXPECT_FALSE(Visible(0)) << "the view is the user's own";
        EXPECT_TRUE(held.behaviour->GetObject(Battle::Aim::kScopeSprite)) << "the scope is made";
        int lockOnFrame = -1, seenAgain = -1, frame = 0, firstTick = -1;
        const int frames = held.RunToEnd(control, 700, [&] {
            ++frame;
            if (firstTick < 0 && Battle::Aim::GetInstance().ticks > 0) firstTick = frame;
            if (lockOnFrame < 0 && control->state >= 4) lockOnFrame = 1;
            if (seenAgain < 0 && Visible(0)) seenAgain = control->state;
        });
        EXPECT_EQ(control->state, -1) << "ends within the bound";
        EXPECT_GT(frames, 200);
        ASSERT_EQ(held.impacts.size(), 1u);
        EXPECT_EQ(held.impacts[0].second, 4);
        EXPECT_EQ(seenAgain, 4) << "the user comes back with the lock-on";
        EXPECT_GT(Battle::Aim::GetInstance().ticks, 60) << "the ticking speeds up to every frame";
        EXPECT_NEAR(firstTick, 13, 1) << "the first tick after 13 frames at the battle's speed";
        EXPECT_EQ(DrawCounter(), held.drawsAtStart) << "no draws";
        EXPECT_FALSE(user.neck || user.equipment) << "nothing is marked before the scene's end";
        EXPECT_TRUE(held.Finish()) << "a closing coroutine was pushed";
        EXPECT_EQ(Battle::Aim::GetInstancePointer(), nullptr);
        EXPECT_EQ(user.neck, row == 21);
        EXPECT_EQ(user.equipment, row == 20);
        EXPECT_EQ(user.target, Battle::GetSlot(1)->fighter);
        EXPECT_FALSE(Battle::GetSlot(1)->param->bt_stat.neck || Battle::GetSlot(1)->param->bt_stat.equipment)
            << "the target is not marked";
        const std::string a = Battle::GetSlot(0)->param->name, b = Battle::GetSlot(1)->param->name;
        EXPECT_EQ(held.shown, std::vector<std::string>{Line(row == 21 ? 515 : 506, {a, b})});
        EXPECT_FALSE(held.behaviour->GetObject(Battle::Aim::kScopeSprite));
        EXPECT_FALSE(held.behaviour->GetObject(Battle::Aim::kLockOnSprite));
        EXPECT_EQ(held.NewObjects(), 0);
    }
}

// The mouth smoke draws three numbers a puff; the flames' fade is the impact (7, once); the
// closing coroutine's one draw takes one magic of a target holding both, and the instance lives
// until its second run. The flames are out of the scene afterwards.
TEST(AbilityScenes, InfernoBurnsOneMagicAfterItsSmokeDraws) {
    Held held({0, 1}, [] {
        GameWork::GetPlayerParam(1).p.m_atk = 3;
        GameWork::GetPlayerParam(1).p.m_atk_n = 2;
        GameWork::GetPlayerParam(1).p.m_def = 6;
    });
    ASSERT_TRUE(held.behaviour);
    MGC_CNTRL* control = held.Start(0, 9);
    ASSERT_TRUE(control);
    const int frames = held.RunToEnd(control, 800);
    EXPECT_EQ(control->state, -1);
    EXPECT_LT(frames, 800);
    ASSERT_EQ(held.impacts.size(), 1u);
    EXPECT_EQ(held.impacts[0].second, 7);
    const int puffs = Battle::Breath::GetInstance().puffs;
    EXPECT_GT(puffs, 5);
    EXPECT_EQ(DrawCounter() - held.drawsAtStart, 3 * puffs) << "three draws a mouth puff, no others";
    // Wait out the smoke as the player does before its Script.
    for (int i = 0; i < 400 && HoldingPieces(); ++i)
        GameHarness::Frame();
    const int before = DrawCounter();
    EXPECT_TRUE(held.Finish());
    EXPECT_EQ(DrawCounter() - before, 1) << "one draw for the magic";
    EXPECT_EQ(Battle::Breath::GetInstancePointer(), nullptr) << "released by the coroutine's second run";
    const GameWork::Param& t = GameWork::GetPlayerParam(1).p;
    EXPECT_TRUE((t.m_atk == 0 && t.m_atk_n == 0 && t.m_def == 6) || (t.m_atk == 3 && t.m_atk_n == 2 && t.m_def == 0));
    ASSERT_EQ(held.shown.size(), 1u);
    EXPECT_EQ(held.shown[0], Line(t.m_atk == 0 ? 509 : 493, {t.name}));
    EXPECT_EQ(held.NewObjects(), 0);
}

// A closing coroutine dropped before its second run (the battle ended on the way) releases the
// instance, so the next Inferno starts afresh.
TEST(AbilityScenes, InfernoDroppedBeforeItsEndReleasesTheInstance) {
    Battle::Breath::GetInstance().puffs = 9;
    MGC_CNTRL control{};
    control.side = 0;
    control.otherSide = 1;
    { Battle::CoSCBreath dropped(&control); }
    EXPECT_EQ(Battle::Breath::GetInstancePointer(), nullptr);
}

// Six puffs, four draws each, on the first six frames; the scene ends with hit code 4 once when a
// puff reaches the floor; the closing coroutine marks a human user as escaped (its HP kept).
TEST(AbilityScenes, SlipAwayByAHumanMakesSixPuffsAndEscapes) {
    Held held({0, 1}, nullptr);
    ASSERT_TRUE(held.behaviour);
    GameWork::PlayerParam& user = GameWork::GetPlayerParam(0);
    user.escape = 0;
    MGC_CNTRL* control = held.Start(0, 8);
    ASSERT_TRUE(control);
    const int frames = held.RunToEnd(control, 400);
    EXPECT_EQ(control->state, -1);
    EXPECT_GT(frames, 6);
    EXPECT_EQ(DrawCounter() - held.drawsAtStart, 24) << "four draws a puff";
    ASSERT_EQ(held.impacts.size(), 1u);
    EXPECT_EQ(held.impacts[0].second, 4);
    EXPECT_EQ(user.escape, 0) << "nothing before the scene's end";
    const int hp = user.p.hp;
    EXPECT_TRUE(held.Finish());
    EXPECT_EQ(Battle::Saru::GetInstancePointer(), nullptr);
    EXPECT_EQ(user.escape, 1);
    EXPECT_EQ(user.p.hp, hp) << "a human keeps its HP";
    EXPECT_EQ(held.shown, std::vector<std::string>{Line(510, {user.p.name})});
    EXPECT_EQ(Battle::GetBattleCamera().current.distance, Battle::kOverviewCamera.distance)
        << "the camera is back at the overview";
    EXPECT_EQ(held.NewObjects(), 0) << "no puff is left";
}

// Monster 175 leaves at 0 HP and takes its opponent's items, magic and money without a word.
TEST(AbilityScenes, SlipAwayByMonster175EmptiesItsOpponent) {
    Held held({0, 4}, [] {
        const int at[2] = {5, 5};
        GameWork::EnemyParam::InitFromMonster(175, &GameWork::GetEnemy(0), 0, at);
        GameWork::PlayerParam& victim = GameWork::GetPlayerParam(0);
        victim.item[0] = 3;
        victim.n_item = 1;
        victim.magic[0] = 2;
        victim.n_magic = 1;
        victim.p.money = 500;
    });
    ASSERT_TRUE(held.behaviour);
    MGC_CNTRL* control = held.Start(1, 8);
    ASSERT_TRUE(control);
    held.RunToEnd(control, 400);
    EXPECT_EQ(control->state, -1);
    EXPECT_TRUE(held.Finish());
    const GameWork::PlayerParam& victim = GameWork::GetPlayerParam(0);
    EXPECT_EQ(GameWork::GetEnemy(0).p.hp, 0) << "a monster leaves the fight";
    EXPECT_EQ(victim.n_item, 0u);
    EXPECT_EQ(victim.item[0], 0u);
    EXPECT_EQ(victim.n_magic, 0u);
    EXPECT_EQ(victim.p.money, 0);
    EXPECT_EQ(held.shown, std::vector<std::string>{Line(510, {GameWork::GetEnemy(0).p.name})})
        << "only the gone message";
}

// The copy rises and fills out, the record is rewritten at the end of the growth, the slot is
// rebuilt with the target's model (the scene waits for its loader) and the scene ends with hit
// code 4 once; the message names the caster by its own name.
TEST(AbilityScenes, TransformRebuildsTheCasterAsItsTarget) {
    Held held({0, 4}, [] {
        const int at[2] = {5, 5};
        GameWork::EnemyParam::InitFromMonster(19, &GameWork::GetEnemy(0), 0, at);
        GameWork::GetPlayerParam(0).weapon = 2;
    });
    ASSERT_TRUE(held.behaviour);
    GameWork::Param& caster = GameWork::GetEnemy(0).p;
    const unsigned ownType = caster.type;
    const std::string name = caster.name;
    MGC_CNTRL* control = held.Start(1, 30);
    ASSERT_TRUE(control);
    int transformedAt = -1;
    int frame = 0, placing = 0;
    // The frames spent waiting for the new model's loader depend on the machine: they are counted
    // apart, and the bound is on the others.
    const int frames = held.RunToEnd(control, 200000, [&] {
        ++frame;
        if (transformedAt < 0 && caster.bt_stat.transform) transformedAt = frame;
        const auto& stack = held.behaviour->GetCoroutines();
        if (stack.Size() > 0 && std::dynamic_pointer_cast<Battle::CoBtInitBPlayer>(stack.Top())) ++placing;
    });
    EXPECT_EQ(control->state, -1);
    EXPECT_LT(frames - placing, 187 + 109 + 90 + 200) << "the scene's own frames";
    EXPECT_GT(transformedAt, 187 + 109) << "the record changes when the copy has grown";
    EXPECT_GT(frames, transformedAt + 90) << "the 90-run pause";
    ASSERT_EQ(held.impacts.size(), 1u);
    EXPECT_EQ(held.impacts[0].second, 4);
    EXPECT_EQ(DrawCounter(), held.drawsAtStart);
    EXPECT_EQ(caster.type, GameWork::GetPlayerParam(0).p.type);
    EXPECT_EQ(caster.bt_stat.orgType, ownType);
    EXPECT_EQ(caster.bt_stat.weapon, 2u);
    EXPECT_EQ(Battle::GetSlot(1)->playerModel, 1) << "the slot shows a player model";
    EXPECT_TRUE(Battle::SlotModelObject(1)) << "the rebuilt caster stands on the stage";
    EXPECT_TRUE(held.Finish());
    EXPECT_EQ(Battle::Trans::GetInstancePointer(), nullptr);
    EXPECT_EQ(held.shown, std::vector<std::string>{Line(536, {name, GameWork::GetPlayerParam(0).p.name})});
}

// A missing or damaged file of the scope, the flame or the transformation's intro is named on the
// error output; the row plays without that picture to its end, and its rule still applies.
TEST(AbilityScenes, AMissingOrDamagedFileIsNamedAndTheRowStillEnds) {
    Held held({0, 1}, nullptr);
    ASSERT_TRUE(held.behaviour);
    struct Case {
        int row;
        const char* file;
    };
    const Case cases[] = {{21, "/Battle/Ability/SP20_00.spranm"},
                          {9, "/Battle/Magic/EM01_00.mdl"},
                          {30, "/Battle/Ability/SP30_00.mdl"}};
    for (const Case& c : cases) {
        for (const bool damaged : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.file << (damaged ? " damaged" : " missing"));
            TestSupport::TempDir dir;
            if (damaged) {
                const std::filesystem::path path = dir.Path().string() + c.file;
                std::filesystem::create_directories(path.parent_path());
                std::ofstream(path, std::ios::binary) << "not a data file";
            }
            held.shown.clear();
            GameWork::GetPlayerParam(1).p.m_def = 6;
            Battle::GetSlot(0)->param->bt_stat.neck = false;
            testing::internal::CaptureStderr();
            MGC_CNTRL* control = held.Start(0, c.row, dir.Folder());
            ASSERT_TRUE(control);
            held.RunToEnd(control, 200000);
            const std::string errors = testing::internal::GetCapturedStderr();
            EXPECT_NE(errors.find(std::filesystem::path(c.file).filename().string()), std::string::npos) << errors;
            EXPECT_EQ(control->state, -1);
            for (int i = 0; i < 400 && HoldingPieces(); ++i)
                GameHarness::Frame();
            EXPECT_TRUE(held.Finish());
            EXPECT_EQ(held.shown.size(), 1u) << "the closing message";
            if (c.row == 21) {
                EXPECT_TRUE(Battle::GetSlot(0)->param->bt_stat.neck);
            }
            if (c.row == 30) {
                EXPECT_TRUE(Battle::GetSlot(0)->param->bt_stat.transform);
            }
        }
    }
}

} // namespace StrikeBreathSlipTransformScenesTestLocal
