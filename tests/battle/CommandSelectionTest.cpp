// The command plates and the command selection in whole battles on the board: a human takes the
// command of the button pressed on its pad, a fully disabled side takes nothing at once, two humans
// choose one after the other on one pad and at once on two pads, a choice without a human ends after
// the think time, the tutorial flag is set once, the detail panels open and close, and the plates
// show the masks, spin in before the second exchange and are gone after the choice.
#include "game/BoardModeFixture.h"

#include "battle/choice/command/CoBcmdSelCommand.h"
#include "battle/choice/plates/CommandPlatePart.h"
#include "battle/choice/plates/CommandPlates.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleState.h"
#include "battle/direction/CoDirection.h"
#include "battle/flow/BattleMakers.h"
#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "kernel/app/Application.h"
#include "kernel/platform/PadInput.h"
#include "support/TestControllers.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace CommandSelectionTestLocal {

using Battle::CoBcmdSelCommand;
using TestSupport::BoardRecord;
using TestSupport::BoardScene;

constexpr int kKeyboard = 4, kPad0 = 0;
constexpr std::uint32_t kMagicButton = 0x40, kFinisherButton = 0x80, kAttackButton = 0x10,
                        kSkillButton = 0x20;

GameWork::EnemyParam& Enemy(int record) {
    return GameWork::World().enemies[record].m_param;
}

// One action as the direction received it: the acting side and both sides' commands.
struct Action {
    int acting;
    int actingCommand;
    int defendingCommand;
    bool operator==(const Action&) const = default;
};

// What one frame of a battle looked like before the frame ran.
struct Sample {
    std::array<int, 2> commands;
    std::array<int, 2> pulseFlags;
    std::array<float, 2> rootAngle;
    std::array<float, 2> rootSpeed;
    std::array<float, 2> panelAlpha;
    bool choosing;
};

class CommandSelection : public BoardModeTest {
protected:
    void SetUp() override { Prepare(0); }
    // Players 0 and 1 human (keyboard, pad 0), 2 and 3 computers, monster row 12 in enemy record 0.
    void Prepare(std::int32_t seed) {
        UseRecord(BoardRecord().Human(kKeyboard).Human(kPad0).Computer().Computer().Seed(seed));
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        GameWork::EstInstance().SetBattleHelp(true);
        for (int p = 0; p < 4; ++p) {
            GameWork::PlayerParam& player = GameWork::GetPlayerParam(p);
            // Physique 100: the battle's status check keeps the 999 hp.
            player.b_phy = 100;
            player.p.hp = player.p.max_hp = 999;
            player.p.type = 0; // special skill 1
            player.p.m_atk = 1;
            player.p.m_atk_n = 3;
            player.p.m_def = 1;
        }
        const int at[2] = {5, 5};
        GameWork::EnemyParam::InitFromMonster(12, &Enemy(0), 0, at);
        Enemy(0).rank = 0;
        Enemy(0).p.hp = Enemy(0).p.max_hp = 999;
        Enemy(0).p.atk = Enemy(0).p.b_atk = 1;
        Enemy(0).p.mgc = Enemy(0).p.b_mgc = 1;
    }

    // Runs a battle among the fighters; pads: slot -> buttons held (hold and trigger) in every frame.
    void Fight(std::vector<std::int32_t> fighters, std::map<int, std::uint32_t> pads = {}) {
        actions.clear();
        samples.clear();
        ended = false;
        GameHarness::beforeFrame = [this, pads] {
            for (const auto& [slot, buttons] : pads) {
                Gamepad::Words& words = GamepadInstance().Slot(slot);
                words.hold = words.trigger = buttons;
            }
            if (press) press(int(samples.size()));
            // Once the battle has ended, both humans press decide for the forecast's wait.
            if (ended)
                for (const int slot : {kKeyboard, kPad0}) {
                    Gamepad::Words& words = GamepadInstance().Slot(slot);
                    words.hold = words.trigger = kAttackButton;
                }
            samples.push_back(Sampled());
        };
        auto scene = BoardScene::Steps(
            {[fighters](BoardScene& s) { Battle::BtStartBattle(s, int(fighters.size()), fighters.data()); }});
        ASSERT_NE(Enter(scene), nullptr);
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 4500, "the battle");
        GameHarness::beforeFrame = nullptr;
    }

    // The selection running on the battle's stack, or null.
    CoBcmdSelCommand* Selection() const {
        auto b = battle.lock();
        if (!b || b->GetCoroutines().Empty()) return nullptr;
        return dynamic_cast<CoBcmdSelCommand*>(b->GetCoroutines().Top().get());
    }

    Sample Sampled() const {
        Sample s{};
        for (int side = 0; side < 2; ++side) {
            const std::size_t i = std::size_t(side);
            s.commands[i] = Battle::GetSide(side).command;
            s.pulseFlags[i] = CoBcmdSelCommand::pulses[i].flags;
            auto root = Battle::RootPlate(side);
            s.rootAngle[i] = root ? root->rotation[1] : -1000.0f;
            s.rootSpeed[i] = root ? root->angularVelocity[1] : 0.0f;
        }
        const CoBcmdSelCommand* selection = Selection();
        s.choosing = selection != nullptr;
        if (selection) s.panelAlpha = selection->panelAlpha;
        return s;
    }

    // The first sample index at or after `from` that satisfies the test, -1 for none.
    int First(int from, const std::function<bool(const Sample&)>& test) const {
        for (int i = std::max(from, 0); i < int(samples.size()); ++i)
            if (test(samples[std::size_t(i)])) return i;
        return -1;
    }
    // The sample before the n-th selection (0, 1) ran its first step; sample start + k shows the
    // state after its k-th frame.
    int SelectionStart(int n) const {
        int seen = -1;
        bool before = false;
        for (int i = 0; i < int(samples.size()); ++i) {
            const bool now = samples[std::size_t(i)].choosing;
            if (now && !before && ++seen == n) return i;
            before = now;
        }
        return -1;
    }
    // Where the latest selection started, -1 before the first.
    int LatestStart() const {
        for (int i = int(samples.size()) - 1; i >= 0; --i)
            if (samples[std::size_t(i)].choosing && (i == 0 || !samples[std::size_t(i - 1)].choosing))
                return i;
        return -1;
    }
    // The sample in which the side's command of the n-th selection is first taken.
    int Taken(int n, int side) const {
        const int start = SelectionStart(n);
        if (start < 0) return -1;
        return First(start + 1, [side](const Sample& s) { return s.commands[std::size_t(side)] != 5; });
    }

    std::vector<Action> actions;
    std::vector<Sample> samples;
    // Called before each frame with the sample index; a test presses buttons here.
    std::function<void(int)> press;
    std::weak_ptr<QXFramework::Behaviour> battle;
    // Whether the battle has reported its end.
    bool ended = false;
    // Called when the fighters are in their slots (the board clears battle statuses on entry).
    std::function<void()> atIntroduction;

private:
    using BattleMaker =
        Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int, const Battle::FighterList&)>;
    using DirectionMaker = Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(Battle::PL_ODER*, int)>;
    BattleMaker::Scope m_real{Battle::Makers::battle, &Battle::BattleBehaviour::MakeHost};
    // Side 0 moves first without a coin toss (the toss has its own tests); the plates are built.
    Game::Maker<int()>::Scope m_first{Battle::Makers::firstMove, [] { return 0; }};
    DirectionMaker::Scope m_direction{
        Battle::Makers::direction, [this](Battle::PL_ODER* action, int damage) {
            actions.push_back({action->actingSide, Battle::GetSide(action->actingSide).command,
                               Battle::GetSide(action->otherSide).command});
            return std::allocate_shared<Battle::CoDirection>(QX::Allocator<Battle::CoDirection>(), action,
                                                             damage);
        }};
    Game::Maker<void(int, const Battle::PL_ODER&)>::Scope m_end{
        Battle::Makers::battleEnd, [this](int, const Battle::PL_ODER&) { ended = true; }};
    Game::Maker<void(QXFramework::Behaviour&)>::Scope m_seen{Battle::Makers::introduction,
                                                             [this](QXFramework::Behaviour& b) {
                                                                 battle = b.shared_from_this();
                                                                 if (atIntroduction) atIntroduction();
                                                             }};
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(
        std::string_view, int, const std::vector<QXFramework::String_Arg>&, int)>::Scope m_messages{
        Game::Makers::messageWait, [](std::string_view, int, const std::vector<QXFramework::String_Arg>&,
                                      int) { return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>(); }};
};

TEST_F(CommandSelection, AHumanTakesTheCommandOfItsButtonAndTheComputerSideIsChosenAfterIt) {
    const struct {
        std::uint32_t button;
        int command;
    } cases[] = {{kMagicButton, 0}, {kFinisherButton, 1}, {kAttackButton, 2}, {kSkillButton, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "button 0x" << std::hex << c.button);
        Prepare(0);
        Fight({0, 4}, {{kKeyboard, c.button}});
        ASSERT_FALSE(actions.empty());
        EXPECT_EQ(actions[0].acting, 0);
        EXPECT_EQ(actions[0].actingCommand, c.command);
        EXPECT_LT(actions[0].defendingCommand, 5) << "the monster's command was chosen";
        // The human's command in the loop's first frame; the monster's only after the plates left.
        EXPECT_EQ(Taken(0, 0), SelectionStart(0) + 1);
        EXPECT_GT(Taken(0, 1), Taken(0, 0));
        if (actions.size() > 1) {
            // Defending, the same button takes the defence command of the same place.
            EXPECT_EQ(actions[1].acting, 1);
            EXPECT_EQ(actions[1].defendingCommand, c.command);
            EXPECT_LT(actions[1].actingCommand, 5);
        }
    }
}

TEST_F(CommandSelection, ADisabledButtonTakesNothingAndASideWithNoCommandTakesNothingAtOnce) {
    // Without attack magic the magic button does nothing: the attack button pressed later decides.
    GameWork::GetPlayerParam(0).p.m_atk = 0;
    int attackFrom = -1;
    press = [&](int frame) {
        const int start = LatestStart();
        const bool late = start >= 0 && frame >= start + 20;
        if (late && attackFrom < 0) attackFrom = frame;
        Gamepad::Words& words = GamepadInstance().Slot(kKeyboard);
        words.hold = words.trigger = late ? kAttackButton : kMagicButton;
    };
    Fight({0, 4});
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions[0].actingCommand, 2);
    ASSERT_GE(attackFrom, 0);
    EXPECT_EQ(Taken(0, 0), attackFrom + 1);
    press = nullptr;

    // A stopped fighter has no command at all: it takes nothing in the loop's first frame.
    Prepare(0);
    atIntroduction = [] { GameWork::GetPlayerParam(0).p.bt_stat.stop = 9; };
    Fight({0, 4});
    ASSERT_GE(SelectionStart(0), 0);
    const int taken = Taken(0, 0);
    EXPECT_EQ(taken, SelectionStart(0) + 1);
    ASSERT_GE(taken, 0);
    EXPECT_EQ(samples[std::size_t(taken)].commands[0], 4);
}

TEST_F(CommandSelection, TwoHumansOnOnePadChooseOneAfterTheOther) {
    GameWork::GetPlayerParam(1).pad_slot = kKeyboard;
    Fight({0, 1}, {{kKeyboard, kAttackButton}});
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions[0], (Action{0, 2, 2}));
    const int start = SelectionStart(0);
    ASSERT_GE(start, 0);
    const int side0 = Taken(0, 0);
    const int side1 = Taken(0, 1);
    EXPECT_EQ(side0, start + 1);
    // Side 1's plate starts to pulse with side 0's press; the same button is read for side 1 after
    // the 30-frame pause.
    EXPECT_NE(samples[std::size_t(side0)].pulseFlags[1], 0);
    EXPECT_EQ(side1 - side0, 31);
}

// A controller attached as pad 0 for the scope.
class PadZero {
public:
    PadZero() {
        TestSupport::AttachControllers({TestSupport::TestController(10)}, 2);
    }
    ~PadZero() { TestSupport::AttachControllers({}, 1); }
};

TEST_F(CommandSelection, TwoHumansOnTwoPadsChooseAtOnce) {
    PadZero pad;
    ASSERT_TRUE(GamepadInstance().IsPadConnected(kPad0));
    // Both press in the selection's third frame.
    press = [this](int frame) {
        const int start = LatestStart();
        const bool now = start >= 0 && frame == start + 2;
        Gamepad::Words& keyboard = GamepadInstance().Slot(kKeyboard);
        Gamepad::Words& pad = GamepadInstance().Slot(kPad0);
        keyboard.hold = keyboard.trigger = now ? kAttackButton : 0;
        pad.hold = pad.trigger = now ? kFinisherButton : 0;
    };
    Fight({0, 1});
    ASSERT_FALSE(actions.empty());
    // Side 0 attacks, side 1 counters.
    EXPECT_EQ(actions[0], (Action{0, 2, 1}));
    const int start = SelectionStart(0);
    ASSERT_GE(start, 0);
    EXPECT_EQ(samples[std::size_t(start + 1)].pulseFlags, (std::array<int, 2>{0x88, 0x88}))
        << "both plates pulse from the start";
    EXPECT_EQ(Taken(0, 0), start + 3);
    EXPECT_EQ(Taken(0, 1), start + 3);
}

TEST_F(CommandSelection, WithoutAHumanTheChoiceEndsAfterTheThinkTime) {
    const struct {
        GameWork::Est::Speed speed;
        int think;
    } cases[] = {
        {GameWork::Est::SpeedFast, 30}, {GameWork::Est::SpeedNormal, 40}, {GameWork::Est::SpeedSlow, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.think);
        Prepare(0);
        GameWork::EstInstance().SetMsgSpeed(c.speed);
        Fight({2, 4});
        ASSERT_FALSE(actions.empty());
        const int start = SelectionStart(0);
        ASSERT_GE(start, 0);
        // The plates spin away in the loop's (T + 1)th frame; the commands come once they are gone.
        const int spin = First(start + 1, [](const Sample& s) { return s.rootSpeed[0] != 0.0f; });
        EXPECT_EQ(spin - start, c.think + 1);
        EXPECT_GT(Taken(0, 0), spin + 30);
        EXPECT_EQ(Taken(0, 0), Taken(0, 1));
        EXPECT_LT(actions[0].actingCommand, 5);
        EXPECT_LT(actions[0].defendingCommand, 5);
    }
}

TEST_F(CommandSelection, TheTutorialFlagIsSetOnceForAHumanOnly) {
    GameWork::EstInstance().SetBattleHelp(false);
    GameWork::EstInstance().SetHelp(GameWork::Est::On);
    // A computer player's battle leaves it.
    Fight({2, 4});
    EXPECT_FALSE(GameWork::EstInstance().GetBattleHelp());
    Fight({0, 4}, {{kKeyboard, kAttackButton}});
    EXPECT_TRUE(GameWork::EstInstance().GetBattleHelp());
    // The next battle of the same options has nothing pending.
    bool pending = false;
    press = [&](int) { pending = pending || Battle::State().helpMessage != 0; };
    Fight({0, 4}, {{kKeyboard, kAttackButton}});
    EXPECT_FALSE(pending);
}

TEST_F(CommandSelection, ADetailPanelOpensInFiveFramesAndClosesOnTheNextPress) {
    // Frames after the start of the first selection: open at +2, close at +12, decide at +25.
    press = [this](int frame) {
        const int start = LatestStart();
        std::uint32_t buttons = 0;
        if (start >= 0 && (frame == start + 2 || frame == start + 12)) buttons = 0x100;
        if (start >= 0 && frame == start + 25) buttons = kAttackButton;
        Gamepad::Words& words = GamepadInstance().Slot(kKeyboard);
        words.hold = words.trigger = buttons;
    };
    Fight({0, 4});
    const int start = SelectionStart(0);
    ASSERT_GE(start, 0);
    std::vector<float> alpha;
    for (int i = start + 3; i <= start + 19; ++i)
        alpha.push_back(samples[std::size_t(i)].panelAlpha[0]);
    const std::vector<float> expected{0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                                      1.0f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 0.0f};
    ASSERT_EQ(alpha.size(), expected.size());
    for (std::size_t i = 0; i < alpha.size(); ++i)
        EXPECT_NEAR(alpha[i], expected[i], 1e-5f) << "frame +" << i + 3;
    EXPECT_EQ(samples[std::size_t(start + 3)].panelAlpha[1], 0.0f) << "the other panel stays closed";
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions[0].actingCommand, 2);
}

TEST_F(CommandSelection, AnOpenPanelClosesByItselfWhenTheChoiceIsDecided) {
    press = [this](int frame) {
        const int start = LatestStart();
        std::uint32_t buttons = 0;
        if (start >= 0 && frame == start + 2) buttons = 0x100;
        if (start >= 0 && frame == start + 10) buttons = kAttackButton;
        Gamepad::Words& words = GamepadInstance().Slot(kKeyboard);
        words.hold = words.trigger = buttons;
    };
    Fight({0, 4});
    const int start = SelectionStart(0);
    ASSERT_GE(start, 0);
    EXPECT_FLOAT_EQ(samples[std::size_t(start + 10)].panelAlpha[0], 1.0f);
    EXPECT_NEAR(samples[std::size_t(start + 12)].panelAlpha[0], 0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(samples[std::size_t(start + 16)].panelAlpha[0], 0.0f);
}

TEST_F(CommandSelection, TheDetailTextsNameTheSidesMagicByItsRole) {
    std::array<std::string, 3> labels;
    std::array<std::string, 2> magic;
    press = [&](int) {
        if (const CoBcmdSelCommand* s = Selection(); s && labels[0].empty() && !s->labels[0].empty()) {
            labels = s->labels;
            magic = s->magicNames;
        }
    };
    Fight({0, 4}, {{kKeyboard, kAttackButton}});
    EXPECT_EQ(labels[0], GetText(152));
    EXPECT_EQ(labels[1], GetText(154));
    EXPECT_EQ(labels[2], GetText(153));
    EXPECT_NE(magic[0].find(GetText(36)), std::string::npos) << magic[0];
    EXPECT_EQ(magic[1], "") << "the monster has no defence magic";
}

TEST_F(CommandSelection, ThePlatesShowTheMasksSpinInBeforeTheSecondChoiceAndAreGoneAfterIt) {
    // Player 0 without a special skill (class 8) acts first.
    GameWork::GetPlayerParam(0).p.type = 8;
    struct Seen {
        std::array<int, 4> labels{}, glyphs{}, covers{};
        std::vector<int> counter;
        int mask = -1;
    };
    std::array<Seen, 2> seen;
    press = [&](int) {
        const CoBcmdSelCommand* s = Selection();
        if (!s || seen[0].mask >= 0) return;
        for (int side = 0; side < 2; ++side) {
            Seen& v = seen[std::size_t(side)];
            v.mask = Battle::GetSide(side).disabledCommands;
            for (int k = 0; k < 4; ++k) {
                v.labels[std::size_t(k)] = Battle::PlateLabel(side, k)->main.picture;
                auto glyph = Battle::PlateGlyph(side, k);
                v.glyphs[std::size_t(k)] = glyph->GetVisible() ? glyph->main.picture : -1;
                v.covers[std::size_t(k)] = Battle::PlateCover(side, k)->GetVisible();
            }
            if (side == 0)
                for (const auto& extra : Battle::PlateLabel(0, 0)->extras)
                    v.counter.push_back(extra.picture);
        }
    };
    Fight({0, 4}, {{kKeyboard, kAttackButton}});
    // Offence plate: no skill (8); defence plate of the monster: no defence magic (1).
    EXPECT_EQ(seen[0].mask, 8);
    EXPECT_EQ(seen[0].labels, (std::array<int, 4>{7, 5, 6, 7}));
    EXPECT_EQ(seen[0].glyphs, (std::array<int, 4>{8, 7, 5, -1}));
    EXPECT_EQ(seen[0].covers, (std::array<int, 4>{0, 0, 0, 0})) << "a plate extra hides the glyph only";
    // The counter sign, the digit 3 and the name of magic 1.
    EXPECT_EQ(seen[0].counter, (std::vector<int>{20, 13, 0}));
    EXPECT_EQ(seen[1].labels, (std::array<int, 4>{7, 3, 4, 1}));
    EXPECT_EQ(seen[1].glyphs[0], -1);
    EXPECT_EQ(seen[1].mask & 1, 1);
    // The second selection starts with both cards facing the camera, still.
    const int second = SelectionStart(1);
    ASSERT_GE(second, 0);
    EXPECT_EQ(samples[std::size_t(second)].rootAngle, (std::array<float, 2>{0.0f, 0.0f}));
    EXPECT_EQ(samples[std::size_t(second)].rootSpeed, (std::array<float, 2>{0.0f, 0.0f}));
    // Before it the cards turned in from 180 degrees at 5 degrees a frame.
    const int turning = First(SelectionStart(0) + 2, [](const Sample& s) { return s.rootAngle[0] > 170.0f; });
    ASSERT_GE(turning, 0);
    EXPECT_FLOAT_EQ(samples[std::size_t(turning + 1)].rootAngle[0],
                    samples[std::size_t(turning)].rootAngle[0] - 5.0f);
    EXPECT_EQ(Battle::RootPlate(0), nullptr);
    EXPECT_EQ(Battle::RootPlate(1), nullptr);
}

TEST_F(CommandSelection, AConfusedHumansPressTakesARandomEnabledCommand) {
    std::set<int> taken;
    for (int k = 1; k <= 8; ++k) {
        Prepare(k * 7919 * 7919);
        atIntroduction = [] { GameWork::GetPlayerParam(0).p.bt_stat.confusion = 9; };
        // Without attack magic: finisher, attack and skill stay.
        GameWork::GetPlayerParam(0).p.m_atk = 0;
        Fight({0, 4}, {{kKeyboard, kAttackButton}});
        const int at = Taken(0, 0);
        ASSERT_GE(at, 0);
        taken.insert(samples[std::size_t(at)].commands[0]);
    }
    EXPECT_EQ(taken.count(0), 0u) << "a disabled command is never taken";
    EXPECT_GT(taken.size(), 1u);
    for (int command : taken)
        EXPECT_TRUE(command >= 1 && command <= 3) << command;
}

} // namespace CommandSelectionTestLocal
