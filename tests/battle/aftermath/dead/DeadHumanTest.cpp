// The fall of a human fighter and the angel or death direction that follows, through a battle held
// on the board: the fall is pushed on the real battle behaviour as the attack direction pushes it,
// and runs in the game loop. Watched: the choice and its CRandom draws, the losses of the death
// direction, the short fall, the speed setting at the end, the stage's draw flags, and that no
// direction object is left behind in the battle's Main, also when a direction is dropped
// half-way. The particle emitter's rules are a table of steps.
#include "battle/aftermath/BattleAftermathFixture.h"

#include "battle/aftermath/dead/CoBddInitDeadHuman.h"
#include "battle/aftermath/dead/CoDeadHumanAngel.h"
#include "battle/aftermath/dead/CoDeadHumanDeath.h"
#include "battle/aftermath/dead/DeadDirectionObjects.h"
#include "battle/aftermath/dead/ParticleObject.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/load/BattleResources.h"
#include "battle/present/BattleModels.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/stage/BattleMap.h"
#include "battle/flow/BattleScene.h"
#include "foundation/core/GameGlobals.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/Pev.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/FlashObject.h"
#include "random/CRandom.h"
#include "framework/script/Main.h"
#include "gamework/death/Death.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/3d/SPR3DObject.h"
#include "support/HeldBattle.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace DeadHumanTestLocal {

using Battle::CoBddInitDeadHuman;
using Battle::DeadDirectionObjects;

constexpr unsigned kGrimPeeper = 50;
constexpr int kHumanPad = 4;
constexpr std::uint32_t kDecide = 0x10;

GameWork::PlayerParam& Player(int p) {
    return GameWork::GetPlayerParam(p);
}

std::int32_t DrawCount() {
    CRandom::State s{};
    CRandom::GetInstance()->GetState(s);
    return s.counter;
}

// Sets the generator to the first seed whose next disaster roll for player is zero (or not).
void NextRollIs(int player, bool zero) {
    for (std::int32_t seed = 1;; ++seed) {
        CRandom::GetInstance()->SetState({1, seed});
        const bool rolledZero = GameWork::Death::GetInstance().RollDisaster(player) == 0;
        if (rolledZero == zero) {
            CRandom::GetInstance()->SetState({1, seed});
            return;
        }
    }
}

std::size_t CountObjects(const DeadDirectionObjects& o) {
    std::size_t n = 0;
    for (const auto* m : {&o.soul, &o.circleA, &o.circleB, &o.figures[0], &o.figures[1], &o.pillarA,
                          &o.pillarB, &o.spot, &o.angels[0], &o.angels[1]})
        n += *m ? 1 : 0;
    return n + (o.particles ? 1 : 0);
}

bool EmitterListed(const Battle::BattleBehaviour& b) {
    const auto& callbacks = b.FrameCallbacks();
    return std::find(callbacks.begin(), callbacks.end(), &CoBddInitDeadHuman::EmitParticles) !=
           callbacks.end();
}

// What one fall did.
struct FallRun {
    bool finished = false;
    bool angel = false;          // a CoDeadHumanAngel was on the stack
    bool death = false;          // a CoDeadHumanDeath was
    std::size_t mostObjects = 0; // the most direction objects held at once
    std::size_t mostParticles = 0;
    bool stageHidden = false; // the stage was not drawn in some pass
    int stageFlagsAfter = -1;
    std::int32_t draws = 0;
    std::size_t objects3DBefore = 0, objects3DAfter = 0;
    bool emitterAfter = false;
    int passes = 0;               // passes of Main while the fall ran
    std::vector<int> leadMotions; // the battle animations angel 0 or figure 0 played, in order
};

class DeadHuman : public BattleAftermath {
protected:
    void SetUp() override {
        UseRecord(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer());
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        const int at[2] = {5, 5};
        GameWork::EnemyParam::InitFromMonster(12, &GameWork::World().enemies[0].m_param, 0, at);
        for (int p = 0; p < 4; ++p)
            FillPocket(p);
    }

    // Two items, one field magic and 1234 G.
    static void FillPocket(int p) {
        Player(p).item = {1, 3, 0};
        Player(p).n_item = 2;
        Player(p).magic = {2, 0};
        Player(p).n_magic = 1;
        Player(p).p.money = 1234;
    }

    // The board enters with the battle's stage and effect files on their way, as the board's battle
    // entry has them loaded before the battle.
    Game::GameMain* EnterWithPreload(const std::shared_ptr<TestSupport::BoardScene>& scene) {
        const std::int32_t fighters[2] = {0, 4};
        Battle::PreloadBattleScene(2, fighters);
        return Enter(scene);
    }

    // Main's 3D objects but its screen flash, which leaves Main whenever its colours come to rest
    // at nothing.
    static std::size_t SceneObjects3D(const QXFramework::Main& main) {
        const auto& objects = main.GetObjects3D();
        const std::shared_ptr<QXFramework::Object> flash = main.GetFlashObject();
        return std::size_t(
            std::count_if(objects.begin(), objects.end(),
                          [&](const QXFramework::Main::OrderPtr& o) { return o->object != flash; }));
    }

    static int StageFlags(const std::shared_ptr<Battle::BattleBehaviour>& b) {
        auto stage = std::dynamic_pointer_cast<Battle::BattleMap>(b->GetMain()->GetStage());
        return stage ? stage->drawFlags : -1;
    }

    // Pushes the fall of slot 0 on the held battle and runs it until the hold is on top again; with
    // dropAfter > 0, the stack is cut back to the hold that many passes into the direction.
    FallRun RunFall(TestSupport::HeldBattle& held, int dropAfter = 0) {
        FallRun run;
        auto b = held.Behaviour();
        if (!b || !b->GetMain()) return run;
        QXFramework::Main& main = *b->GetMain();
        run.objects3DBefore = SceneObjects3D(main);
        const std::int32_t drawsBefore = DrawCount();
        int directionPasses = 0;
        const std::weak_ptr<Battle::BattleBehaviour> battle = b;
        QXFramework::Main::Hooks watch(
            [&](QXFramework::Main&) {
                auto live = battle.lock();
                if (!live) return;
                ++run.passes;
                const auto& stack = live->GetCoroutines();
                bool inDirection = false;
                for (std::size_t i = 0; i < stack.Size(); ++i) {
                    const bool angel = dynamic_cast<Battle::CoDeadHumanAngel*>(stack.At(i).get()) != nullptr;
                    const bool death = dynamic_cast<Battle::CoDeadHumanDeath*>(stack.At(i).get()) != nullptr;
                    run.angel = run.angel || angel;
                    run.death = run.death || death;
                    inDirection = inDirection || angel || death;
                }
                const DeadDirectionObjects& o = DeadDirectionObjects::Get();
                const auto& lead = o.angels[0] ? o.angels[0] : o.figures[0];
                if (lead && (run.leadMotions.empty() || run.leadMotions.back() != lead->GetUserValue()))
                    run.leadMotions.push_back(lead->GetUserValue());
                run.mostObjects = std::max(run.mostObjects, CountObjects(o));
                if (o.particles)
                    run.mostParticles = std::max(run.mostParticles, o.particles->Particles().size());
                run.stageHidden = run.stageHidden || StageFlags(live) == 0;
                if (inDirection && dropAfter > 0 && ++directionPasses == dropAfter)
                    live->GetCoroutines().Restart(held.Holder());
            },
            0);
        main.GetExecHooks().Add(watch);
        // The human on the keyboard reads the loss messages.
        GameHarness::beforeFrame = [] {
            Gamepad::Words& words = GamepadInstance().Slot(kHumanPad);
            words.hold = words.trigger = words.repeat = kDecide;
        };
        b->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoBddInitDeadHuman>(0));
        run.finished =
            TestSupport::FrameWatchdog().RunUntil([&] { return held.BackToHold(); }, 6000, "the fall");
        GameHarness::beforeFrame = nullptr;
        main.GetExecHooks().Remove(watch);
        run.draws = DrawCount() - drawsBefore;
        run.objects3DAfter = SceneObjects3D(main);
        run.stageFlagsAfter = StageFlags(b);
        run.emitterAfter = EmitterListed(*b);
        return run;
    }

    void ExpectNothingLeft(const FallRun& run) {
        EXPECT_TRUE(DeadDirectionObjects::Get().Empty()) << "every direction slot is empty";
        EXPECT_EQ(run.objects3DAfter, run.objects3DBefore) << "no direction object stays in Main";
        EXPECT_FALSE(run.emitterAfter) << "the emitter callback has gone";
        EXPECT_EQ(run.stageFlagsAfter, Battle::BattleMap::kDrawBackground | Battle::BattleMap::kDrawModel);
    }
};

// The choice alone: the first Grim Peeper in the pocket is used up without a draw; otherwise one
// roll, whose zero sends death only with the handicap on.
TEST_F(DeadHuman, TheChoiceByGrimPeeperRollAndHandicap) {
    struct Case {
        const char* what;
        std::vector<unsigned> items;
        bool zeroRoll;
        int handicap;
        CoBddInitDeadHuman::Choice choice;
        int draws;
        std::vector<unsigned> itemsAfter;
    } cases[] = {
        {"a Grim Peeper",
         {3, kGrimPeeper, 1, kGrimPeeper},
         false,
         0,
         CoBddInitDeadHuman::Choice::kDeath,
         0,
         {}},
        {"zero roll, handicap 0", {3, 1}, true, 0, CoBddInitDeadHuman::Choice::kAngel, 1, {3, 1}},
        {"zero roll, handicap 1", {3, 1}, true, 1, CoBddInitDeadHuman::Choice::kDeath, 1, {3, 1}},
        {"non-zero roll, handicap 1", {3, 1}, false, 1, CoBddInitDeadHuman::Choice::kAngel, 1, {3, 1}},
        // An entry past the held count is not in the pocket.
        {"a stale Grim Peeper", {3, 1, kGrimPeeper}, false, 0, CoBddInitDeadHuman::Choice::kAngel, 1, {3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameWork::PlayerParam& pp = Player(1);
        pp.item = {};
        std::copy(c.items.begin(), c.items.end(), pp.item.begin());
        pp.n_item = c.items.size() - (c.items.size() == 3 ? 1 : 0);
        GameWork::PevInstance().SetHandicap(1, c.handicap);
        NextRollIs(1, c.zeroRoll);
        const std::int32_t before = DrawCount();
        EXPECT_EQ(CoBddInitDeadHuman::ChooseDirection(1), c.choice);
        EXPECT_EQ(DrawCount() - before, c.draws);
        if (c.draws == 0) {
            // One Grim Peeper gone; the pocket sorted again with the other one kept.
            EXPECT_EQ(pp.n_item, 3u);
            EXPECT_EQ(std::count(pp.item.begin(), pp.item.end(), kGrimPeeper), 1);
            EXPECT_EQ(pp.item[3], 0u) << "the emptied entry went to the end";
        } else {
            EXPECT_EQ(pp.item[0], c.itemsAfter[0]);
            EXPECT_EQ(pp.item[1], c.itemsAfter[1]);
        }
    }
}

// The whole fall in the battle, for each way the choice goes.
TEST_F(DeadHuman, AFallenHumanGetsTheDirectionHisPocketRollAndHandicapGive) {
    struct Case {
        const char* what;
        bool grimPeeper;
        bool zeroRoll;
        int handicap;
        bool death;
        int draws;
    } cases[] = {
        {"a Grim Peeper: death, no draw", true, true, 0, true, 0},
        {"zero roll, handicap 0: angels", false, true, 0, false, 1},
        {"zero roll, handicap 1: death", false, true, 1, true, 1},
        {"non-zero roll: angels", false, false, 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::HeldBattle held({0, 4});
        ASSERT_NE(held.Start([this](const auto& s) { return EnterWithPreload(s); }), nullptr);
        FillPocket(0);
        if (c.grimPeeper) {
            Player(0).item = {kGrimPeeper, 1, 3};
            Player(0).n_item = 3;
        }
        GameWork::PevInstance().SetHandicap(0, c.handicap);
        NextRollIs(0, c.zeroRoll);
        Battle::SetBattleSpeed(0x101);

        const FallRun run = RunFall(held);

        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.death, c.death);
        EXPECT_EQ(run.angel, !c.death);
        // The roll is the only draw: the direction's jitter is the C library's.
        EXPECT_EQ(run.draws, c.draws);
        EXPECT_EQ(SpeedSetting, Battle::kBattleSpeed) << "the battle's own speed at the end";
        EXPECT_GE(run.mostObjects, c.death ? 5u : 7u) << "the direction's objects were made";
        EXPECT_EQ(run.stageHidden, c.death);
        EXPECT_EQ(run.leadMotions, (std::vector<int>{47, 48, 49})) << "coming down, lifting the soul, rising";
        if (!c.death) {
            EXPECT_GT(run.mostParticles, 0u) << "particles rose";
        }
        ExpectNothingLeft(run);
        // The death direction costs all items, field magic and money; the angels take nothing.
        EXPECT_EQ(Player(0).n_item, c.death ? 0u : 2u);
        EXPECT_EQ(Player(0).n_magic, c.death ? 0u : 1u);
        EXPECT_EQ(Player(0).p.money, c.death ? 0 : 1234);
        // The fallen fighter is left hidden.
        auto body = Battle::SlotModelObject(0);
        if (body) {
            EXPECT_EQ(body->GetAttr() & QXFramework::S3DObject::kVisible, 0u);
        }
        LeaveBoard();
    }
}

// The short-fall flag: the fall only, the flag cleared, no draw, no direction, no loss.
TEST_F(DeadHuman, TheShortFallFlagOnlyFalls) {
    TestSupport::HeldBattle held({0, 4});
    ASSERT_NE(held.Start([this](const auto& s) { return EnterWithPreload(s); }), nullptr);
    Player(0).flg = 0x80 | 0x4;
    Battle::SetBattleSpeed(0x101);
    const FallRun run = RunFall(held);
    ASSERT_TRUE(run.finished);
    EXPECT_FALSE(run.angel || run.death);
    EXPECT_EQ(run.draws, 0);
    EXPECT_EQ(Player(0).flg, 0x4u);
    EXPECT_EQ(SpeedSetting, 0x101) << "the speed is left alone";
    EXPECT_EQ(Player(0).n_item, 2u);
    EXPECT_EQ(Player(0).p.money, 1234);
    ExpectNothingLeft(run);
}

// A direction dropped half-way (its stack cut back) releases what it made and gives the stage back.
TEST_F(DeadHuman, ADirectionDroppedHalfWayLeavesNothingBehind) {
    for (const bool death : {false, true}) {
        SCOPED_TRACE(death ? "death" : "angels");
        TestSupport::HeldBattle held({0, 4});
        ASSERT_NE(held.Start([this](const auto& s) { return EnterWithPreload(s); }), nullptr);
        FillPocket(0);
        GameWork::PevInstance().SetHandicap(0, death ? 1 : 0);
        NextRollIs(0, true);
        const FallRun run = RunFall(held, 400);
        ASSERT_TRUE(run.finished);
        EXPECT_TRUE(death ? run.death : run.angel);
        EXPECT_GT(run.mostObjects, 0u);
        ExpectNothingLeft(run);
        EXPECT_EQ(Player(0).p.money, 1234) << "dropped before the losses";
        LeaveBoard();
    }
}

// The emitter: a particle on the first step and then every F steps, at most 128; the fade-in
// reaches full alpha after 64 steps at frame divisor 1; a risen particle goes and the others
// keep their order.
TEST_F(DeadHuman, TheParticleEmitterSpawnsFadesCapsAndDrops) {
    TestSupport::HeldBattle held({0, 4});
    auto b = held.Start([this](const auto& s) { return EnterWithPreload(s); });
    ASSERT_NE(b, nullptr);
    Battle::PutSpriteEntry(*b, 3, Battle::Resources().deathSprite);
    ASSERT_NE(Battle::Resources().deathSprite, nullptr);
    Battle::SetBattleSpeed(0x103);
    auto emitter = CoBddInitDeadHuman::ParticleObject::Create();
    auto& list = emitter->Particles();

    struct Step {
        int steps; // emitter steps taken before the checks
        std::size_t count;
    } spawns[] = {{1, 1}, {1, 1}, {1, 1}, {1, 2}, {3, 3}, {60, 23}};
    for (const Step& s : spawns) {
        for (int i = 0; i < s.steps; ++i)
            emitter->Update(*b, 100.0f, 0.0f, 50.0f);
        EXPECT_EQ(list.size(), s.count);
    }
    // The first particle: 4 alpha per step, full after 64 steps; jitter within a byte of the point.
    const std::uint32_t alpha = list.front()->GetColor() >> 24;
    EXPECT_EQ(alpha, 255u);
    EXPECT_EQ(list.back()->GetColor() >> 24, 4u)
        << "a new particle starts clear and gains 4 in its first step";
    for (const auto& p : list) {
        EXPECT_LE(p->position[1], 0.0f);
        EXPECT_GE(p->position[1], -255.0f);
        EXPECT_GE(p->position[0], 100.0f - 128.0f);
        EXPECT_LE(p->position[0], 100.0f + 127.0f);
        EXPECT_LT(p->velocity[1], 0.0f) << "rising";
        EXPECT_GE(p->velocity[1], -25.0f / 3.0f);
        EXPECT_LE(p->velocity[1], -10.0f / 3.0f);
    }
    // A full list spawns nothing until one has risen.
    while (list.size() < CoBddInitDeadHuman::ParticleObject::kMaxParticles)
        emitter->Update(*b, 100.0f, 0.0f, 50.0f);
    for (int i = 0; i < 9; ++i)
        emitter->Update(*b, 100.0f, 0.0f, 50.0f);
    EXPECT_EQ(list.size(), CoBddInitDeadHuman::ParticleObject::kMaxParticles);
    const auto second = list[1], third = list[2], fourth = list[3];
    list[2]->position[1] = -1200.0f;
    emitter->Update(*b, 100.0f, 0.0f, 50.0f);
    ASSERT_EQ(list.size(), CoBddInitDeadHuman::ParticleObject::kMaxParticles - 1);
    EXPECT_EQ(list[1], second);
    EXPECT_EQ(list[2], fourth) << "the rest close up in order";
    EXPECT_TRUE(std::find(list.begin(), list.end(), third) == list.end());
    Battle::SetBattleSpeed(Battle::kBattleSpeed);
}

} // namespace DeadHumanTestLocal
