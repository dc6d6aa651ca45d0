// The effect player's own programs in a running battle: the charge, the union charge, the special
// wind-up, the barrier, the two endings and the mirror play in the battle behaviour of a board
// battle, their records stepped by the action's per-frame callback as in any action. The first
// action's direction runs the programs phase by phase (one call a frame), then the action's own
// small scripts so that the battle ends as usual.
#include "game/BoardModeFixture.h"

#include "battle/direction/CoDirection.h"
#include "battle/magic/BtMagic.h"
#include "battle/present/BattleModels.h"
#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/BattleMakers.h"
#include "battle/state/DamageNumber.h"
#include "battle/state/DirectionState.h"
#include "battle/state/SlotModels.h"
#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "game/mode/BattleState.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "graphics/3d/Model.h"
#include "graphics_core/draw/SharedBuffers.h"
#include "graphics/3d/S3DObject.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/memory/QXAllocator.h"
#include "support/NoGraphicsDevice.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BuiltinProgramsTestLocal {

using Battle::BtMagic;
using Battle::MGC_CNTRL;
using Battle::ScriptWord;
using Ptr = QXFramework::Behaviour::Ptr;
using QXFramework::S3DObject;
using Commands = std::array<std::int32_t, 2>;

// One part of a probe: called once a frame with the battle behaviour until it answers true.
struct Phase {
    std::string name;
    std::function<bool(const Ptr&)> step;
    int frameBound = 600;
};

// The first action's direction: the phases in order, then the action's own direction.
class CoProbe : public QXFramework::Behaviour::Co {
public:
    CoProbe(std::vector<Phase>& phases, std::shared_ptr<QXFramework::Behaviour::Co> direction, bool& done)
        : m_phases(phases), m_direction(std::move(direction)), m_done(done) {}

    bool operator()(Ptr self) override {
        if (m_resume == kStart) {
            while (m_phase < m_phases.size()) {
                Phase& phase = m_phases[m_phase];
                if (!phase.step(self)) {
                    if (++m_frames <= phase.frameBound) return true;
                    ADD_FAILURE() << phase.name << ": not over within " << phase.frameBound << " frames";
                }
                ++m_phase;
                m_frames = 0;
                // The next phase starts in the next frame.
                if (m_phase < m_phases.size()) return true;
            }
            m_done = true;
            m_resume = 1;
            self->GetCoroutines().Start(m_direction);
            return true;
        }
        m_resume = kFinished;
        return false;
    }

private:
    std::vector<Phase>& m_phases;
    std::shared_ptr<QXFramework::Behaviour::Co> m_direction;
    bool& m_done;
    std::size_t m_phase = 0;
    int m_frames = 0;
};

GameWork::EnemyParam& Enemy(int record) { return GameWork::World().enemies[record].m_param; }

// Attack: the acting script strikes once and waits for its motion; the defence script takes the
// blow and waits for the number.
constexpr ScriptWord kAttackScript[] = {2, 20, 2, 173, 8002, 8018};
constexpr ScriptWord kReceiveScript[] = {2, 8009, 8008, 8018};

bool InMain(const Ptr& behaviour, const std::shared_ptr<S3DObject>& object) {
    return object && behaviour->GetMain()->FindRegistered3D(object) != nullptr;
}

const std::array<float, 4>& Scale(const std::shared_ptr<S3DObject>& object) {
    return object->GetModel()->coordinate[0].scale;
}

float SlotWidthScale(int slot) {
    float size[2] = {0.0f, 0.0f};
    Battle::GetSlotModelSize(slot, size);
    return size[0];
}
float SlotHeightScale(int slot) {
    float size[2] = {0.0f, 0.0f};
    Battle::GetSlotModelSize(slot, size);
    return size[1];
}

MGC_CNTRL& Control(int n) { return BtMagic::Instance().Controls()[std::size_t(n)]; }

// A phase that runs once and is over.
Phase Once(std::string name, std::function<void(const Ptr&)> job) {
    return {std::move(name), [job = std::move(job)](const Ptr& self) {
                job(self);
                return true;
            }};
}

class BattleMagicPrograms : public BoardModeTest {
protected:
    void SetUp() override { Prepare(); }

    // The records of a battle: player 0 and a monster that stand a few blows.
    void Prepare() {
        UseRecord(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer());
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        for (int p = 0; p < 4; ++p)
            GameWork::GetPlayerParam(p).p.hp = GameWork::GetPlayerParam(p).p.max_hp = 999;
        const int at[2] = {5, 5};
        GameWork::EnemyParam::InitFromMonster(12, &Enemy(0), 0, at);
        Enemy(0).p.hp = Enemy(0).p.max_hp = 999;
        Enemy(0).p.atk = Enemy(0).p.b_atk = 1;
        Hold({{4, 0x10}});
    }

    // One battle between player 0 (slot 0) and the monster (slot 1); the first action's direction
    // plays the phases first.
    void Fight(std::vector<Phase> phases, bool withoutDevice = false) {
        bool done = false, probed = false;
        DirectionMaker::Scope direction{
            Battle::Makers::direction, [&](Battle::PL_ODER* action, int damage) -> std::shared_ptr<QXFramework::Behaviour::Co> {
                Battle::Direction.actorScript = kAttackScript;
                Battle::Direction.otherScript = kReceiveScript;
                auto own = std::allocate_shared<Battle::CoDirection>(QX::Allocator<Battle::CoDirection>(), action, damage);
                if (probed) return own;
                probed = true;
                return std::make_shared<CoProbe>(phases, own, done);
            }};
        // The battle starts once the board runs (and the device has gone, for a run without one).
        // Shared with the scene, which may still run a frame after this function has returned.
        struct Start {
            bool go = false, started = false;
        };
        const auto start = std::make_shared<Start>();
        auto scene = TestSupport::BoardScene::Make([start](TestSupport::BoardScene& s, const Ptr&) {
            if (!start->go) return true;
            if (!start->started) {
                start->started = true;
                const std::int32_t fighters[] = {0, 4};
                Battle::BtStartBattle(s, 2, fighters);
                return true;
            }
            s.SetFinished();
            return true;
        });
        ASSERT_NE(Enter(scene), nullptr);
        std::optional<TestSupport::NoGraphicsDevice> noDevice;
        if (withoutDevice) {
            // The shared draw buffers belong to the device that goes: the next use without one
            // makes none.
            QX2D::ReleaseSharedBuffers();
            noDevice.emplace();
        }
        start->go = true;
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 6000, "the battle");
        if (withoutDevice) {
            EXPECT_EQ(Kernel::Graphics::GetObject(), nullptr);
        }
        noDevice.reset();
        EXPECT_TRUE(done) << "every phase ran";
        EXPECT_EQ(Game::BattleActive, 0) << "the battle has ended";
    }

private:
    using DirectionMaker = Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(Battle::PL_ODER*, int)>;
    Game::Maker<int()>::Scope m_first{Battle::Makers::firstMove, [] { return 0; }};
    Game::Maker<std::uint8_t()>::Scope m_fight{Battle::Makers::skipFight, [] { return std::uint8_t(0); }};
    Game::Maker<std::optional<Commands>(int)>::Scope m_commands{
        Battle::Makers::commands, [](int) -> std::optional<Commands> { return Commands{2, 2}; }};
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(
        std::string_view, int, const std::vector<QXFramework::String_Arg>&, int)>::Scope m_messages{
        Game::Makers::messageWait, [](std::string_view, int, const std::vector<QXFramework::String_Arg>&,
                                      int) { return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>(); }};
};

// A charge takes over the countdown the previous charge left: left at 5, its first fade-colour
// pair starts in its sixth update, the next S(10) + 1 updates later. Its end takes the hum, the
// outline and the absorb cloud down and ends the record.
TEST_F(BattleMagicPrograms, AChargeGoesOnFromTheCountdownTheLastOneLeftAndItsEndTakesItDown) {
    std::vector<int> countdowns;
    bool endedActive = true, outlineLeft = true, absorbLeft = true;
    Fight({Once("start",
                [&](const Ptr& self) {
                    Battle::SetBattleSpeed(Battle::kEffectSpeed);
                    BtMagic::Instance().ChargeCountdown() = 5;
                    BtMagic::Instance().StartControl(self, 0, 0, 10, 2, &BtMagic::ChargeInit, &BtMagic::ChargeUpdate,
                                                     &BtMagic::ChargeEnd);
                }),
           {"count", [&](const Ptr&) {
                countdowns.push_back(BtMagic::Instance().ChargeCountdown());
                return countdowns.size() == 8;
            }},
           Once("end", [&](const Ptr& self) {
               auto caster = Battle::SlotModelObject(0);
               ASSERT_TRUE(caster);
               // As the outline work leaves it.
               caster->SetAttr(caster->GetAttr() | S3DObject::kLights12);
               MGC_CNTRL& charge = Control(0);
               charge.script(self, &charge);
               endedActive = charge.active != 0;
               outlineLeft = (caster->GetAttr() & S3DObject::kLights12) != 0;
               absorbLeft = false;
               for (auto* slot : BtMagic::Instance().CasterAbsorb())
                   absorbLeft = absorbLeft || slot != nullptr;
               Battle::SetBattleSpeed(Battle::kBattleSpeed);
           })});
    // S(10) at the effect speed (fast mode, factor 3).
    EXPECT_EQ(countdowns, (std::vector<int>{4, 3, 2, 1, 0, 30, 29, 28}));
    EXPECT_FALSE(endedActive);
    EXPECT_FALSE(outlineLeft) << "the outline is switched off";
    EXPECT_FALSE(absorbLeft) << "the absorb cloud is taken down";
}

// The union charge's Script returns at once with record 0 still running; its coroutine ends the
// record in the next pass, takes both clouds down and leaves only the target on screen.
TEST_F(BattleMagicPrograms, TheUnionChargeEndsItsRecordThroughItsCoroutine) {
    bool activeAfterScript = false, activeAfterCoroutine = true;
    bool casterShown = true, targetShown = false;
    std::vector<int> countdowns;
    Fight({Once("start",
                [&](const Ptr& self) {
                    Battle::SetBattleSpeed(Battle::kEffectSpeed);
                    BtMagic::Instance().ChargeCountdown() = 1;
                    BtMagic::Instance().StartControl(self, 0, 0, 10, 31, &BtMagic::UnionChargeInit,
                                                     &BtMagic::UnionChargeUpdate, &BtMagic::MC_UnionMgcPrprtn);
                }),
           {"count", [&](const Ptr&) {
                countdowns.push_back(BtMagic::Instance().ChargeCountdown());
                return countdowns.size() == 3;
            }},
           // The Script pushes the coroutine: this frame yields so that it runs on top.
           Once("script",
                [&](const Ptr& self) {
                    MGC_CNTRL& charge = Control(0);
                    charge.script(self, &charge);
                    activeAfterScript = charge.active != 0;
                }),
           Once("after", [&](const Ptr&) {
               activeAfterCoroutine = Control(0).active != 0;
               casterShown = (Battle::SlotModelObject(0)->GetAttr() & S3DObject::kVisible) != 0;
               targetShown = (Battle::SlotModelObject(1)->GetAttr() & S3DObject::kVisible) != 0;
               Battle::ShowPartnerModels(1, true);
               Battle::SetBattleSpeed(Battle::kBattleSpeed);
           })});
    EXPECT_EQ(countdowns, (std::vector<int>{0, 30, 29}));
    EXPECT_TRUE(activeAfterScript) << "the Script returns before the record ends";
    EXPECT_FALSE(activeAfterCoroutine);
    EXPECT_FALSE(casterShown) << "the chargers leave the screen";
    EXPECT_TRUE(targetShown);
}

// The wind-up model plays its opening once, then its loop, fades out and is taken out of the scene
// as the record reaches -1; also with no graphics device at all.
TEST_F(BattleMagicPrograms, TheWindUpPlaysItsModelThroughAndEnds) {
    for (const bool withoutDevice : {false, true}) {
        SCOPED_TRACE(withoutDevice ? "no graphics device" : "the test device");
        Prepare();
        std::vector<int> states, animations;
        bool inMainAtStart = false, inMainAtEnd = true, drawnAhead = false;
        Fight({Once("start",
                    [&](const Ptr& self) {
                        BtMagic::Instance().StartControl(self, 0, 0, 0, 0, &BtMagic::SpecialInit,
                                                         &BtMagic::SpecialUpdate, &BtMagic::SpecialScript);
                        const auto& model = BtMagic::Instance().SpecialModel();
                        inMainAtStart = InMain(self, model);
                        drawnAhead = model && self->GetMain()->GetObjectPriority3D(model) == 0x30000 &&
                                     (model->depthFlags & 3u) == 0u;
                    }),
               {"to its end", [&](const Ptr& self) {
                    const int state = Control(0).state;
                    if (states.empty() || states.back() != state) {
                        states.push_back(state);
                        const auto& model = BtMagic::Instance().SpecialModel();
                        animations.push_back(model ? model->GetUserValue() : -1);
                    }
                    if (state != -1) return false;
                    inMainAtEnd = InMain(self, BtMagic::Instance().SpecialModel());
                    Control(0).active = 0;
                    return true;
                }}},
              withoutDevice);
        EXPECT_TRUE(inMainAtStart);
        EXPECT_TRUE(drawnAhead) << "priority 0x30000, no depth test or write";
        EXPECT_EQ(states, (std::vector<int>{0, 1, 2, -1}));
        EXPECT_EQ(animations, (std::vector<int>{45, 46, 46, 46}));
        EXPECT_FALSE(inMainAtEnd);
        LeaveBoard();
    }
}

// The barrier: nothing while record 2 is idle; put up at half width, it pulses until the blow's
// hit phase 3 brings its burst, which closes it. One that never sees phase 3 stays up until the
// defence side closes it.
TEST_F(BattleMagicPrograms, TheBarrierPulsesUntilTheBlowAndClosesByItsBurstOrFromOutside) {
    struct Seen {
        bool upWhileIdle = true;
        bool inMain = false;
        int animation = -1;
        bool flag = false;
        std::array<float, 3> scale{}, expected{};
        bool grew = false;
        bool pulsed = false;
        bool secondBeforeHit = false;
        int secondAnimation = -1;
        std::vector<int> burstStates;
        bool takenDown = false;
        bool closedFromOutside = false;
    } seen;
    float lastWidth = 0.0f;
    int frames = 0;
    std::shared_ptr<S3DObject> barrier, second;
    const auto start = [&](const Ptr& self) {
        Battle::Direction.hitPhase = 0;
        BtMagic::Instance().StartControl(self, 2, 1, 10, 0, &BtMagic::BarrierInit, &BtMagic::BarrierUpdate,
                                         &BtMagic::BarrierEnd);
        barrier = BtMagic::Instance().Barrier().object;
    };
    Fight({Once("idle",
                [&](const Ptr& self) {
                    Control(2) = MGC_CNTRL{};
                    BtMagic::ShowBarrier(self, true, 1);
                    seen.upWhileIdle = BtMagic::Instance().Barrier().object != nullptr;
                }),
           Once("up",
                [&](const Ptr& self) {
                    start(self);
                    seen.inMain = InMain(self, barrier);
                    if (!barrier) return;
                    seen.animation = barrier->GetUserValue();
                    seen.flag = (barrier->GetAttr() & 0x400) != 0;
                    seen.scale = {Scale(barrier)[0], Scale(barrier)[1], Scale(barrier)[2]};
                    seen.expected = {SlotWidthScale(1) * 0.5f, SlotHeightScale(1), SlotWidthScale(1) * 0.5f};
                    lastWidth = Scale(barrier)[0];
                }),
           {"pulse",
            [&](const Ptr&) {
                if (!barrier) return true;
                seen.secondBeforeHit = seen.secondBeforeHit || BtMagic::Instance().SecondBarrier() || Control(2).state != 0;
                const float width = Scale(barrier)[0];
                seen.grew = seen.grew || width > lastWidth;
                lastWidth = width;
                // Hidden by its fade, it is shown again at width 0.5.
                seen.pulsed = width == 0.5f;
                return seen.pulsed;
            },
            200},
           Once("hit", [&](const Ptr&) { Battle::Direction.hitPhase = 3; }),
           {"burst",
            [&](const Ptr& self) {
                Battle::Direction.hitPhase = 0;
                const MGC_CNTRL& record = Control(2);
                if (seen.burstStates.empty() || seen.burstStates.back() != record.state) {
                    seen.burstStates.push_back(record.state);
                    second = BtMagic::Instance().SecondBarrier();
                    if (record.state == 1 && second) seen.secondAnimation = second->GetUserValue();
                }
                if (record.active) return false;
                seen.takenDown = !InMain(self, barrier) && !InMain(self, second) &&
                                 !BtMagic::Instance().Barrier().object && !BtMagic::Instance().SecondBarrier();
                return true;
            }},
           Once("again", start),
           {"no blow",
            [&](const Ptr& self) {
                if (++frames < 40) return false;
                const bool up = Control(2).active && Control(2).state == 0 && InMain(self, barrier);
                BtMagic::Instance().RunPendingCallback(self);
                seen.closedFromOutside = up && !Control(2).active && !InMain(self, barrier);
                return true;
            }}});
    EXPECT_FALSE(seen.upWhileIdle) << "ShowBarrier does nothing while record 2 is idle";
    EXPECT_TRUE(seen.inMain);
    EXPECT_EQ(seen.animation, 40);
    EXPECT_TRUE(seen.flag);
    for (std::size_t axis = 0; axis < 3; ++axis)
        EXPECT_FLOAT_EQ(seen.scale[axis], seen.expected[axis]) << "half the width, the height";
    EXPECT_GT(seen.expected[1], 0.0f);
    EXPECT_TRUE(seen.grew) << "it widens while it fades";
    EXPECT_TRUE(seen.pulsed) << "hidden by its fade, it comes back at width 0.5";
    EXPECT_FALSE(seen.secondBeforeHit) << "no burst before hit phase 3";
    EXPECT_EQ(seen.burstStates, (std::vector<int>{1, 2})) << "the burst, then its fade; the ending closes the record";
    EXPECT_EQ(seen.secondAnimation, 41);
    EXPECT_TRUE(seen.takenDown);
    EXPECT_TRUE(seen.closedFromOutside) << "without a blow the barrier stays up until the defence side closes it";
}

// The no-effect ending writes hit phase 3 once the flash is over; the special-miss ending shows the
// miss over the side and writes hit phase 4 once the number has gone.
TEST_F(BattleMagicPrograms, TheEndingsReachTheirEndAndWriteTheirHitPhase) {
    struct Case {
        const char* name;
        MGC_CNTRL::Function init, update;
        int hitPhase;
    };
    const Case cases[] = {{"no effect", &BtMagic::NoEffectInit, &BtMagic::NoEffectUpdate, 3},
                          {"special miss", &BtMagic::SpecialMissInit, &BtMagic::SpecialMissUpdate, 4}};
    std::vector<Phase> phases;
    struct Seen {
        int hitPhase = -1;
        bool ended = false;
        int missValue = 0, missColour = -1;
    };
    std::array<Seen, 2> seen{};
    for (std::size_t i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        phases.push_back(Once(c.name, [&, i](const Ptr& self) {
            Battle::Direction.hitPhase = 0;
            BtMagic::Instance().StartControl(self, 1, 0, -1, 0, c.init, c.update, nullptr);
            seen[i].missValue = Battle::DamageNumber().value;
            seen[i].missColour = Battle::DamageNumber().colour;
        }));
        phases.push_back({std::string(c.name) + " to its end", [&, i](const Ptr&) {
                              if (Control(1).state != -1) return false;
                              seen[i].ended = true;
                              seen[i].hitPhase = Battle::Direction.hitPhase;
                              Control(1).active = 0;
                              Battle::Direction.hitPhase = 0;
                              return true;
                          }});
    }
    Fight(std::move(phases));
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_TRUE(seen[i].ended);
        EXPECT_EQ(seen[i].hitPhase, cases[i].hitPhase);
    }
    EXPECT_EQ(seen[1].missValue, -1) << "the miss mark over the side";
    EXPECT_EQ(seen[1].missColour, 1);
}

// The mirror opens mirror A, turns the magic with mirror B while the defender moves, and ends by
// starting the step that plays on: the no-effect ending for a magic that did nothing (value -1),
// else the magic again, thrown back.
TEST_F(BattleMagicPrograms, TheMirrorOpensTurnsAndHandsOnToTheNextStep) {
    struct Seen {
        int mirrorA = -1;
        float scaleA = 0.0f;
        int mirrorB = -1;
        float scaleB = 0.0f, expectedB = -1.0f;
        bool aGoneFirst = false;
        int defenderSteps = 0;
        bool ended = false;
    };
    for (const int value : {-1, 7}) {
        SCOPED_TRACE(value);
        Prepare();
        Seen seen;
        int stepsBefore = 0;
        Fight({Once("start",
                    [&](const Ptr& self) {
                        // The player keeps the mirrors of an earlier battle until new ones replace them.
                        BtMagic::Instance().MirrorA().reset();
                        BtMagic::Instance().MirrorB().reset();
                        // The attack magic of record 0: a row that plays at once.
                        BtMagic::Instance().StartControl(self, 0, 0, value, 10, nullptr, nullptr, nullptr);
                        stepsBefore = Battle::GetSlot(1)->animationStep;
                        BtMagic::Instance().StartControl(self, 3, 1, value, 15, &BtMagic::MirrorInit,
                                                         &BtMagic::MS_Mirror, nullptr);
                    }),
               {"mirror",
                [&](const Ptr&) {
                    BtMagic& player = BtMagic::Instance();
                    if (player.MirrorA() && seen.mirrorA < 0) {
                        seen.mirrorA = player.MirrorA()->GetUserValue();
                        seen.scaleA = Scale(player.MirrorA())[0];
                    }
                    if (player.MirrorB() && seen.mirrorB < 0) {
                        seen.mirrorB = player.MirrorB()->GetUserValue();
                        seen.scaleB = Scale(player.MirrorB())[0];
                        seen.expectedB = (SlotWidthScale(1) + SlotHeightScale(1)) / 2.0f * 1.5f;
                        seen.aGoneFirst = player.MirrorA() && player.MirrorA()->GetAttr() == 0;
                        seen.defenderSteps = Battle::GetSlot(1)->animationStep - stepsBefore;
                    }
                    if (Control(3).active) return false;
                    seen.ended = true;
                    return true;
                }},
               Once("next step", [&](const Ptr&) {
                   // Played in record 1 by the player's step.
                   const MGC_CNTRL& played = Control(1);
                   if (played.update) {
                       EXPECT_EQ(played.update == &BtMagic::NoEffectUpdate, value == -1);
                   }
                   Control(0).active = 0;
                   Battle::Direction.hitPhase = 0;
               })});
        EXPECT_EQ(seen.mirrorA, 44);
        EXPECT_FLOAT_EQ(seen.scaleA, 3.0f);
        EXPECT_EQ(seen.mirrorB, 43);
        EXPECT_TRUE(seen.aGoneFirst) << "mirror B comes once mirror A's animation has hidden it";
        EXPECT_FLOAT_EQ(seen.scaleB, seen.expectedB);
        EXPECT_EQ(seen.defenderSteps, 1) << "the defender plays its next animation step";
        EXPECT_TRUE(seen.ended);
        LeaveBoard();
    }
}

} // namespace BuiltinProgramsTestLocal
