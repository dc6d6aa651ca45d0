// The scenes of Perfect Health, Healing Light, Blood Siphon, Caltrops, Copycat, Vanish and Sing,
// played by the effect player's control records in a battle held on the board (the real battle
// behaviour, camera, models and coroutine stack), stepped by the running game's frames; the
// records change as the rows say, with the draws they make.
#include "game/BoardModeFixture.h"

#include "battle/present/ImageObjects.h"
#include "battle/state/DamageNumber.h"
#include "graphics/3d/PolyObject.h"

#include "battle/magic/HeldEffectBattle.h"
#include "battle/magic/InstantMessages.h"

#include "battle/effects/EffectTables.h"
#include "battle/effects/Tame.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/magic/BtMagic.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattlePresentation.h"
#include "battle/rules/state/BattleSlot.h"
#include "battle/rules/state/BattleState.h"
#include "battle/state/DirectionState.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/text/GameText.h"
#include "framework/script/Main.h"
#include "game/rules/Fighters.h"
#include "graphics/3d/S3DObject.h"
#include "random/CRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace HealAbilityScenesTestLocal {

using Battle::BtMagic;
using Battle::MGC_CNTRL;
using Battle::Tame;

// The game started, a battle between players 0 and 1 held once its introduction has run, the
// effect player's update and the floating number's among its frame callbacks, as in an action;
// messages end at once and are noted.
class Scene : public BoardModeTest {
public:
    Scene() {
        SetUpTestSuite();
        UseRecord(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer());
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        for (int p = 0; p < 2; ++p) {
            GameWork::PlayerParam& player = GameWork::GetPlayerParam(p);
            player.p.hp = player.p.max_hp = 999;
            player.p.name = p == 0 ? "User" : "Foe";
        }
        Hold({{4, 0x10}});
        battle = m_held.Start([this](const auto& s) { return Enter(s); });
        if (battle) battle->AddFrameCallback(&BtMagic::UpdateAll);
        if (battle) battle->AddFrameCallback(&Battle::UpdateDamageNumber);
    }
    ~Scene() override {
        if (battle) BtMagic::Instance().ResetEffects(battle);
        battle.reset();
        TearDown();
        TearDownTestSuite();
    }
    void TestBody() override {}

    // Starts ability row `ability` for slot 0 against slot 1 as the effect player does (the loader
    // entry first, the camera from the command view).
    MGC_CNTRL* Start(int ability) {
        Battle::ApplyStandardCamera();
        GameHarness::Frame();
        const Battle::AbilityEntry& row = *Battle::AbilityEffectRow(ability);
        if (row.loadResource) row.loadResource(0);
        objects = battle->GetMain()->GetObjects3D().size();
        start = Random();
        hits.clear();
        m_frame = 0;
        return BtMagic::Instance().StartControl(battle, 1, 0, 0, ability, row.init, row.update, row.script);
    }

    // Frames until the record's state is -1 (at most limit); each hit code written is noted with
    // the scene's frame (0: by Init) and put back to 0, as the direction does when it answers.
    int RunToEnd(MGC_CNTRL* control, int limit) {
        int frames = 0;
        if (m_frame == 0) NoteHit(0);
        while (control->state != -1 && frames < limit) {
            ++frames;
            GameHarness::Frame();
            NoteHit(++m_frame);
        }
        drawn = Random().counter - start.counter;
        return frames;
    }

    // Ends the effect as the direction does; true when a closing coroutine was pushed. Runs the
    // frames it needs, before anything else of the battle moves on.
    bool Finish() {
        const bool closing = BtMagic::Instance().FinishAllControls(battle);
        for (int i = 0; i < 60 && !m_held.BackToHold(); ++i)
            GameHarness::Frame();
        EXPECT_TRUE(m_held.BackToHold()) << "the closing coroutine has ended";
        EXPECT_EQ(Tame::GetInstancePointer(), nullptr) << "the Script released the instance";
        // The floating number is the direction's to wait out; it is not the scene's to take away.
        std::size_t left = battle->GetMain()->GetObjects3D().size();
        if (Battle::DamageNumber().object &&
            battle->GetMain()->FindRegistered3D(
                std::shared_ptr<QXFramework::Object>(Battle::DamageNumber().object)))
            --left;
        EXPECT_LE(left, objects) << "the scene left nothing in Main";
        return closing;
    }

    static CRandom::State Random() {
        CRandom::State s{};
        CRandom::GetInstance()->GetState(s);
        return s;
    }
    static GameWork::Param& Param(int slot) { return *Battle::GetSlot(slot)->param; }
    static std::string Line(int text, std::initializer_list<const char*> names) {
        std::string line = GetText(text);
        for (const char* name : names)
            line += std::string(" [") + name + "]";
        return line;
    }

    std::shared_ptr<Battle::BattleBehaviour> battle;
    std::vector<std::pair<int, int>> hits;
    int drawn = 0;
    std::size_t objects = 0;
    CRandom::State start{};
    std::vector<std::string> shown;

private:
    void NoteHit(int frame) {
        if (Battle::Direction.hitPhase == 0) return;
        hits.emplace_back(frame, Battle::Direction.hitPhase);
        Battle::Direction.hitPhase = 0;
    }

    int m_frame = 0;
    TestSupport::HeldEffectBattle m_held;
    TestSupport::InstantMessages m_messages{shown};
};

// Perfect Health: the opponent leaves the view while the particles gather and the camera turns
// (120 frames), then the user heals 9999 (capped) and the scene ends when the sparkles are gone,
// with hit code 4 once; no draw, no closing coroutine.
TEST(AbilityScenes, PerfectHealthHealsTheUserUpToItsMaximumAfterTheCameraTurn) {
    Scene s;
    ASSERT_TRUE(s.battle);
    const int full = Scene::Param(0).max_hp;
    Scene::Param(0).hp = 12;
    Scene::Param(1).hp = 50;
    MGC_CNTRL* control = s.Start(2);
    const auto opponent = Battle::SlotModelObject(1);
    ASSERT_TRUE(opponent);
    EXPECT_GT(opponent->hideCounter, 0);
    const int frames = s.RunToEnd(control, 600);
    EXPECT_GT(frames, 120);
    EXPECT_LT(frames, 400);
    ASSERT_EQ(s.hits.size(), 1u);
    EXPECT_EQ(s.hits[0], std::make_pair(frames, 4));
    EXPECT_EQ(Scene::Param(0).hp, full) << "9999 capped at the maximum";
    EXPECT_EQ(Scene::Param(1).hp, 50);
    EXPECT_EQ(s.drawn, 0);
    EXPECT_FALSE(s.Finish());
    EXPECT_EQ(opponent->hideCounter, 0);
}

// Healing Light: hit code 4 at once; the user heals, then (after its number and sparkles) the
// camera goes to the opponent, who heals too.
TEST(AbilityScenes, HealingLightHealsTheUserThenTheOpponent) {
    Scene s;
    ASSERT_TRUE(s.battle);
    const int userFull = Scene::Param(0).max_hp, opponentFull = Scene::Param(1).max_hp;
    Scene::Param(0).hp = 10;
    Scene::Param(1).hp = 20;
    MGC_CNTRL* control = s.Start(32);
    int userHealedAt = 0, opponentHealedAt = 0, frames = 0;
    while (control->state != -1 && frames < 1000) {
        frames += s.RunToEnd(control, 1);
        if (!userHealedAt && Scene::Param(0).hp == userFull) userHealedAt = frames;
        if (!opponentHealedAt && Scene::Param(1).hp == opponentFull) opponentHealedAt = frames;
    }
    EXPECT_EQ(control->state, -1);
    EXPECT_LT(frames, 800);
    EXPECT_GE(userHealedAt, 45) << "after the camera's circle (90 frames in the stretched form)";
    EXPECT_GT(opponentHealedAt, userHealedAt + 30) << "the opponent's turn comes after the user's number";
    ASSERT_EQ(s.hits.size(), 1u);
    EXPECT_EQ(s.hits[0].second, 4);
    EXPECT_EQ(s.hits[0].first, 0) << "written by Init";
    EXPECT_EQ(s.drawn, 0);
    EXPECT_FALSE(s.Finish());
}

// Blood Siphon: half the opponent's HP (rounded down) at once with hit code 7, the user gains it
// after the number, capped at its maximum; at 1 HP both numbers are 0.
TEST(AbilityScenes, BloodSiphonDrainsHalfTheOpponentsHpIntoTheUser) {
    Scene s;
    ASSERT_TRUE(s.battle);
    const int full = Scene::Param(0).max_hp;
    ASSERT_EQ(Scene::Param(1).max_hp, full);
    const struct {
        int user, opponent, userAfter, opponentAfter;
    } cases[] = {{10, 41, 30, 21}, {full - 5, full, full, full - full / 2}, {5, 1, 5, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opponent);
        Scene::Param(0).hp = c.user;
        Scene::Param(1).hp = c.opponent;
        MGC_CNTRL* control = s.Start(31);
        EXPECT_EQ(Scene::Param(1).hp, c.opponentAfter) << "taken in Init";
        const int frames = s.RunToEnd(control, 600);
        EXPECT_LT(frames, 400);
        EXPECT_EQ(Scene::Param(0).hp, c.userAfter);
        EXPECT_EQ(Scene::Param(1).hp, c.opponentAfter);
        ASSERT_EQ(s.hits.size(), 1u);
        EXPECT_EQ(s.hits[0], std::make_pair(0, 7));
        EXPECT_EQ(s.drawn, 0);
        EXPECT_FALSE(s.Finish());
    }
}

// Caltrops: 24 caltrops with three draws each; they land, the red flash ends the scene with hit
// code 7 once; the closing coroutine halves the opponent's HP and gives the caltrop status.
TEST(AbilityScenes, CaltropsLandThenTheClosingCoroutineHalvesTheOpponentsHp) {
    Scene s;
    ASSERT_TRUE(s.battle);
    Scene::Param(1).hp = 101;
    Scene::Param(1).bt_stat.maki = false;
    MGC_CNTRL* control = s.Start(4);
    EXPECT_EQ(Scene::Random().counter - s.start.counter, 72) << "three draws per caltrop, in Init";
    const auto& caltrops = Tame::GetInstance().caltrops;
    for (const auto& caltrop : caltrops)
        EXPECT_TRUE(caltrop.active && caltrop.object);
    const int frames = s.RunToEnd(control, 600);
    EXPECT_GT(frames, 60 + 20) << "the flight, then the flash";
    EXPECT_LT(frames, 300);
    ASSERT_EQ(s.hits.size(), 1u);
    EXPECT_EQ(s.hits[0].second, 7);
    EXPECT_GT(s.hits[0].first, 20);
    EXPECT_EQ(s.drawn, 72);
    EXPECT_EQ(Scene::Param(1).hp, 101) << "nothing before the closing coroutine";
    EXPECT_TRUE(s.Finish());
    EXPECT_EQ(Scene::Param(1).hp, 51);
    EXPECT_TRUE(Scene::Param(1).bt_stat.maki);
    EXPECT_EQ(s.shown, std::vector<std::string>{Scene::Line(512, {"Foe"})});
}

// A scene ended before its end takes its caltrops and notes down with it.
TEST(AbilityScenes, CaltropsAndNotesEndedEarlyLeaveNothingBehind) {
    Scene s;
    ASSERT_TRUE(s.battle);
    for (const int ability : {4, 26}) {
        SCOPED_TRACE(ability);
        MGC_CNTRL* control = s.Start(ability);
        s.RunToEnd(control, 30);
        EXPECT_NE(control->state, -1);
        s.Finish();
    }
}

// Copycat: six preset cuts (162 frames), the back and forth (420), the close shot (30) and the
// white flash; hit code 4 at the end; both fighters in view again. The closing coroutine copies.
TEST(AbilityScenes, CopycatCutsAroundThenCopiesAHigherStat) {
    Scene s;
    ASSERT_TRUE(s.battle);
    GameWork::Param& user = Scene::Param(0);
    GameWork::Param& foe = Scene::Param(1);
    user.atk = user.b_atk = 10;
    foe.atk = foe.b_atk = 300;
    user.def = foe.def = user.spd = foe.spd = user.mgc = foe.mgc = 50;
    user.b_def = foe.b_def = user.b_spd = foe.b_spd = user.b_mgc = foe.b_mgc = 50;
    user.bt_stat.atk = 0;
    MGC_CNTRL* control = s.Start(7);
    const int frames = s.RunToEnd(control, 1200);
    EXPECT_GE(frames, 162 + 420 + 30);
    EXPECT_LT(frames, 162 + 420 + 30 + 80);
    ASSERT_EQ(s.hits.size(), 1u);
    EXPECT_EQ(s.hits[0], std::make_pair(frames, 4));
    EXPECT_EQ(s.drawn, 0);
    for (const int slot : {0, 1})
        EXPECT_EQ(Battle::SlotModelObject(slot)->hideCounter, 0);
    EXPECT_TRUE(s.Finish());
    EXPECT_EQ(user.bt_stat.atk, 300) << "the one higher stat is always copied";
    EXPECT_EQ(user.atk, 300) << "and the stats are recomputed";
    const int draws = Scene::Random().counter - s.start.counter;
    EXPECT_TRUE(draws == 1 || draws == 2) << draws;
    EXPECT_EQ(s.shown, std::vector<std::string>{Scene::Line(521, {"User", "Foe"})});
}

// Copycat with no higher stat: "Nothing happened." and nothing changes.
TEST(AbilityScenes, CopycatWithoutAHigherStatSaysNothingHappened) {
    Scene s;
    ASSERT_TRUE(s.battle);
    GameWork::Param& user = Scene::Param(0);
    user.bt_stat.atk = user.bt_stat.dfc = user.bt_stat.spd = user.bt_stat.mgc = 0;
    const GameWork::Param& foe = Scene::Param(1);
    user.atk = foe.atk;
    user.def = foe.def;
    user.spd = foe.spd;
    user.mgc = foe.mgc;
    MGC_CNTRL* control = s.Start(7);
    s.RunToEnd(control, 1200);
    EXPECT_TRUE(s.Finish());
    EXPECT_EQ(Scene::Random().counter, s.start.counter);
    EXPECT_EQ(user.bt_stat.atk + user.bt_stat.dfc + user.bt_stat.spd + user.bt_stat.mgc, 0);
    EXPECT_EQ(s.shown, std::vector<std::string>{GetText(568)});
}

// Vanish: 61 frames brightening (half blend from the frame the white is reached), 61 darkening,
// hit code 4 at the end; the closing coroutine makes the user invisible for 2 or 3 turns (one draw).
TEST(AbilityScenes, VanishGlowsThenTheUserTurnsInvisible) {
    Scene s;
    ASSERT_TRUE(s.battle);
    Scene::Param(0).bt_stat.disapear = 0;
    // The fades of the introduction on the fighters' models have ended.
    for (int i = 0; i < 120; ++i)
        GameHarness::Frame();
    MGC_CNTRL* control = s.Start(19);
    const auto user = Battle::SlotModelObject(0);
    ASSERT_TRUE(user);
    EXPECT_NE(user->GetAttr() & QXFramework::S3DObject::kAmbient, 0u);
    const int brighten = s.RunToEnd(control, 60);
    EXPECT_EQ(control->state, 0) << "60 steps of 68/4096 do not reach white";
    EXPECT_EQ(brighten, 60);
    const int rest = s.RunToEnd(control, 200);
    EXPECT_EQ(60 + rest, 122);
    ASSERT_EQ(s.hits.size(), 1u);
    EXPECT_EQ(s.hits[0], std::make_pair(122, 4));
    EXPECT_EQ(user->ambient[0], 0.0f);
    EXPECT_EQ(Scene::Random().counter, s.start.counter);
    EXPECT_TRUE(s.Finish());
    const int disappear = Scene::Param(0).bt_stat.disapear;
    EXPECT_TRUE(disappear == 2 || disappear == 3) << disappear;
    EXPECT_EQ(Scene::Random().counter - s.start.counter, 1);
    EXPECT_EQ(s.shown, std::vector<std::string>{Scene::Line(500, {"User"})});
}

// Sing: notes with two draws each, hit code 7 when the spin starts, the spin's 92 frames;
// the closing coroutine confuses the opponent.
TEST(AbilityScenes, SingSendsEightNotesThenConfusesTheOpponent) {
    Scene s;
    ASSERT_TRUE(s.battle);
    Scene::Param(1).bt_stat.confusion = 0;
    MGC_CNTRL* control = s.Start(26);
    // Notes leave every seven frames until eight fly at once (a note that has landed and faded frees
    // its record); each one that leaves draws twice.
    const auto& notes = Tame::GetInstance().notes;
    int frames = 0, sent = 0;
    std::array<int, 8> before{};
    while (control->state != -1 && frames < 1500) {
        frames += s.RunToEnd(control, 1);
        for (std::size_t i = 0; i < notes.size(); ++i) {
            if (before[i] == 0 && notes[i].state != 0) ++sent;
            before[i] = notes[i].state;
        }
    }
    EXPECT_EQ(control->state, -1);
    EXPECT_LT(frames, 1000);
    EXPECT_GE(sent, 8);
    EXPECT_EQ(s.drawn, 2 * sent);
    ASSERT_EQ(s.hits.size(), 1u);
    EXPECT_EQ(s.hits[0].second, 7);
    EXPECT_EQ(frames - s.hits[0].first, 92) << "the spin lasts 92 frames after the hit code";
    for (const auto& note : notes)
        EXPECT_EQ(note.state, 0);
    EXPECT_TRUE(s.Finish());
    EXPECT_EQ(Scene::Param(1).bt_stat.confusion, 2);
    EXPECT_EQ(s.shown, std::vector<std::string>{Scene::Line(496, {"Foe"})});
}

} // namespace HealAbilityScenesTestLocal
