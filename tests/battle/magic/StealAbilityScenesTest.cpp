// The scenes of Steal, Magic Attract, the Iron-Slicing Sword, Tickle, Bite, Chomp, Exploit, Vital
// Strike and Rampage, played by the effect player's control record in a battle held on the board
// (the real battle behaviour, camera, models and coroutine stack), stepped by the running game's
// frames; their closing coroutines change the records with their messages and draws.
#include "game/BoardModeFixture.h"

#include "battle/magic/HeldEffectBattle.h"

#include "battle/effects/EffectTables.h"
#include "battle/effects/Tame.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/magic/BtMagic.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattlePresentation.h"
#include "battle/rules/state/BattleSlot.h"
#include "battle/rules/state/BattleState.h"
#include "battle/stage/BattleMap.h"
#include "battle/state/DirectionState.h"
#include "battle/state/Explosion.h"
#include "foundation/core/GameGlobals.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/text/GameText.h"
#include "framework/script/Main.h"
#include "game/rules/Fighters.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "graphics/3d/S3DObject.h"
#include "random/CRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace StealAbilityScenesTestLocal {

using Battle::BtMagic;
using Battle::MGC_CNTRL;
using Battle::Tame;

constexpr int kBite = 17, kChomp = 18, kTickle = 23, kIronSlicingSword = 27, kSteal = 28, kMagicAttract = 29,
              kExploit = 33, kVitalStrike = 34, kRampage = 35;

// The game started, a battle of slot 0 against slot 1 held once its introduction has run, the
// effect player's update among its frame callbacks; messages end at once and are noted.
class Scene : public BoardModeTest {
public:
    explicit Scene(std::vector<std::int32_t> fighters = {0, 1}) : m_held(std::move(fighters)) {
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
        shown.clear();
        m_frame = 0;
        Battle::Direction.hitPhase = 0;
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

    // The strike of the user's action, as its direction script writes it; the next frame.
    void Strike() {
        Battle::Direction.hitPhase = 2;
        GameHarness::Frame();
        ++m_frame;
        strikeSeen = Battle::Direction.hitPhase == 2;
        Battle::Direction.hitPhase = 0;
        drawn = Random().counter - start.counter;
    }

    // Ends the effect as the direction does; true when a closing coroutine was pushed. Runs the
    // frames it needs, before anything else of the battle moves on.
    bool Finish() {
        const bool closing = BtMagic::Instance().FinishAllControls(battle);
        for (int i = 0; i < 400 && !m_held.BackToHold(); ++i)
            GameHarness::Frame();
        EXPECT_TRUE(m_held.BackToHold()) << "the closing coroutine has ended";
        EXPECT_EQ(Tame::GetInstancePointer(), nullptr) << "the Script released the instance";
        // The smoke and sparks still in the air end by themselves, as the direction waits for.
        for (int i = 0; i < 120 && !BtMagic::Instance().IsEffectPlayDone(battle); ++i)
            GameHarness::Frame();
        // So do the pieces of broken equipment, once they reach the floor or shrink away.
        const auto flying = [] {
            for (const auto& explosion : Battle::Explosions())
                if (!explosion->pieces.empty()) return true;
            return false;
        };
        for (int i = 0; i < 240 && flying(); ++i)
            GameHarness::Frame();
        EXPECT_FALSE(flying()) << "the pieces are gone";
        EXPECT_LE(battle->GetMain()->GetObjects3D().size(), objects) << "the scene left nothing in Main";
        drawn = Random().counter - start.counter;
        return closing;
    }

    static CRandom::State Random() {
        CRandom::State s{};
        CRandom::GetInstance()->GetState(s);
        return s;
    }
    static GameWork::Param& Param(int slot) { return *Battle::GetSlot(slot)->param; }
    static std::string Line(int text, std::initializer_list<std::string> names) {
        std::string line = GetText(text);
        for (const std::string& name : names)
            line += " [" + name + "]";
        return line;
    }
    static std::string GoodsName(int category, unsigned id) {
        const char* name = GameWork::Goods::GetInstance().GetGoodsName(category, int(id));
        return name ? name : "";
    }

    std::shared_ptr<Battle::BattleBehaviour> battle;
    std::vector<std::pair<int, int>> hits;
    int drawn = 0;
    bool strikeSeen = false;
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

void FillPockets(int player, const std::vector<unsigned>& items, const std::vector<unsigned>& magic) {
    GameWork::PlayerParam& p = GameWork::GetPlayerParam(player);
    p.item.fill(0);
    p.magic.fill(0);
    std::copy(items.begin(), items.end(), p.item.begin());
    std::copy(magic.begin(), magic.end(), p.magic.begin());
    GameWork::Goods::GetInstance().SortItems(player);
    GameWork::Goods::GetInstance().SortMagic(player);
}

// Steal: the scene waits for the strike of the user's action and writes no hit code of its own;
// the strike draws the order; the closing coroutine draws the pick, takes it for good and names
// it. With empty pockets nothing is taken, and the message says so.
TEST(AbilityScenes, StealWaitsForTheStrikeThenItsClosingCoroutineTakesOnePocketEntry) {
    Scene s;
    ASSERT_TRUE(s.battle);
    struct Case {
        std::vector<unsigned> items, magic;
    };
    for (const Case& c : {Case{{5, 7}, {}}, Case{{}, {4}}, Case{{}, {}}}) {
        SCOPED_TRACE(testing::Message() << c.items.size() << " items, " << c.magic.size() << " field magic");
        FillPockets(1, c.items, c.magic);
        const GameWork::PlayerParam before = GameWork::GetPlayerParam(1);
        MGC_CNTRL* control = s.Start(kSteal);
        s.RunToEnd(control, 200);
        EXPECT_EQ(control->state, 0) << "no strike, no end";
        EXPECT_TRUE(s.hits.empty()) << "no hit code of its own";
        EXPECT_EQ(s.drawn, 0);
        s.Strike();
        EXPECT_EQ(control->state, -1) << "the strike ends the scene";
        EXPECT_TRUE(s.strikeSeen) << "the strike is left for the direction to answer";
        EXPECT_EQ(s.drawn, 1) << "the order";
        EXPECT_TRUE(s.Finish());
        const GameWork::PlayerParam& after = GameWork::GetPlayerParam(1);
        const bool empty = c.items.empty() && c.magic.empty();
        EXPECT_EQ(s.drawn, empty ? 1 : 2) << "the pick when something is there";
        EXPECT_EQ(after.n_item + after.n_magic, before.n_item + before.n_magic - (empty ? 0 : 1));
        ASSERT_EQ(s.shown.size(), 1u);
        if (empty) {
            EXPECT_EQ(s.shown[0], Scene::Line(594, {"Foe"}));
        } else {
            const bool item = after.n_item < before.n_item;
            unsigned gone = 0;
            const auto& was = item ? before.item : before.magic;
            const auto& is = item ? after.item : after.magic;
            for (unsigned id : was)
                if (id != 0 && std::count(is.begin(), is.end(), id) < std::count(was.begin(), was.end(), id)) gone = id;
            ASSERT_NE(gone, 0u);
            EXPECT_EQ(s.shown[0],
                      Scene::Line(520, {"User", "Foe", Scene::GoodsName(item ? GameWork::kGoodsItem : GameWork::kGoodsMagic, gone)}));
        }
    }
}

// A monster has no pocket: the order is drawn, no pick, and the message says it had nothing.
TEST(AbilityScenes, StealFromAMonsterFindsNothing) {
    Scene s({0, 4});
    ASSERT_TRUE(s.battle);
    MGC_CNTRL* control = s.Start(kSteal);
    s.Strike();
    EXPECT_EQ(control->state, -1);
    EXPECT_TRUE(s.Finish());
    EXPECT_EQ(s.drawn, 1);
    ASSERT_EQ(s.shown.size(), 1u);
    EXPECT_EQ(s.shown[0], Scene::Line(594, {Scene::Param(1).name}));
}

// Magic Attract: 6f + 1 flashes of 10 frames (f = 2), then 61 frames of sparks; hit code 7 once,
// at the end; no draws; the closing coroutine takes three uses, not below 0.
TEST(AbilityScenes, MagicAttractFlashesSparksAndTakesThreeUses) {
    Scene s;
    ASSERT_TRUE(s.battle);
    for (const auto& [uses, left] : {std::pair{5, 2}, std::pair{2, 0}}) {
        SCOPED_TRACE(uses);
        Scene::Param(1).m_atk_n = uses;
        ::SpeedSetting = 0x102;
        MGC_CNTRL* control = s.Start(kMagicAttract);
        const int frames = s.RunToEnd(control, 600);
        EXPECT_EQ(control->state, -1);
        EXPECT_GE(frames, 13 * 10 + 61);
        EXPECT_LE(frames, 13 * 14 + 61);
        EXPECT_EQ(s.hits, (std::vector<std::pair<int, int>>{{frames, 7}}));
        EXPECT_EQ(Scene::Param(1).m_atk_n, uses) << "nothing before the closing coroutine";
        EXPECT_TRUE(s.Finish());
        EXPECT_EQ(Scene::Param(1).m_atk_n, left);
        EXPECT_EQ(s.drawn, 0);
        EXPECT_EQ(s.shown, std::vector<std::string>{Scene::Line(511, {"Foe"})});
    }
}

// The Iron-Slicing Sword: the battle's speed, the sword motions in animations 12-15, the blue tint
// (60 frames), then the strobe (the scene seen two frames in eight) until the strike, which ends it
// with everything shown again; no hit code of its own. The closing coroutine breaks the opponent's
// only piece, its weapon (one draw).
TEST(AbilityScenes, IronSlicingSwordStrobesUntilTheStrikeAndBreaksAPieceOfEquipment) {
    Scene s;
    ASSERT_TRUE(s.battle);
    GameWork::PlayerParam& foe = GameWork::GetPlayerParam(1);
    foe.weapon = 5;
    foe.shield = 0;
    foe.armor = 0;
    ::SpeedSetting = 0x103;
    MGC_CNTRL* control = s.Start(kIronSlicingSword);
    EXPECT_EQ(::SpeedSetting, 0x102);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Battle::GetAnimeEntry(12 + i).group, 6);
        EXPECT_EQ(Battle::GetAnimeEntry(12 + i).index, i);
    }
    EXPECT_EQ(Battle::GetSlot(0)->inUse, 0) << "no footsteps while the sword skill runs";
    s.RunToEnd(control, 55);
    EXPECT_EQ(control->state, 0) << "the tint takes 60 frames";
    const auto opponent = Battle::SlotModelObject(1);
    ASSERT_TRUE(opponent);
    auto map = std::dynamic_pointer_cast<Battle::BattleMap>(s.battle->GetMain()->GetStage());
    int hidden = 0, frames = 0;
    while (frames < 80) {
        s.RunToEnd(control, 1);
        ++frames;
        if (control->state == 1 && opponent->hideCounter > 0) ++hidden;
    }
    EXPECT_EQ(control->state, 1);
    EXPECT_GE(hidden, 50) << "six frames in eight unseen";
    EXPECT_LE(hidden, 65);
    EXPECT_TRUE(s.hits.empty());
    s.Strike();
    if (control->state != -1) s.Strike(); // the strike is not read in the frame the scene goes dark
    EXPECT_EQ(control->state, -1);
    EXPECT_EQ(opponent->hideCounter, 0);
    EXPECT_EQ(Battle::SlotModelObject(0)->hideCounter, 0);
    if (map) {
        EXPECT_EQ(map->drawFlags, Battle::BattleMap::kDrawBackground | Battle::BattleMap::kDrawModel);
    }
    EXPECT_EQ(Battle::GetSlot(0)->inUse, 1);
    EXPECT_EQ(s.drawn, 0);
    EXPECT_TRUE(s.Finish());
    EXPECT_EQ(foe.weapon, 0u);
    EXPECT_EQ(s.drawn, 1) << "the pick among the equipped pieces";
    EXPECT_EQ(s.shown, std::vector<std::string>{Scene::Line(530, {"Foe", Scene::GoodsName(GameWork::kGoodsWeapon, 5)})});
}

// Tickle: hit code 7 by Init, the scene ends in its first frame; the weapon is dropped for good
// and the stats recomputed without it. No weapon: "Nothing happened." and shield and armour stay.
TEST(AbilityScenes, TickleDropsTheWeaponOrTellsThatNothingHappened) {
    Scene s;
    ASSERT_TRUE(s.battle);
    GameWork::PlayerParam& foe = GameWork::GetPlayerParam(1);
    foe.shield = 2;
    foe.armor = 3;
    for (const unsigned weapon : {9u, 0u}) {
        SCOPED_TRACE(weapon);
        foe.weapon = weapon;
        Game::CalcFighterParam(1);
        const int armed = foe.p.atk;
        foe.weapon = weapon;
        MGC_CNTRL* control = s.Start(kTickle);
        EXPECT_EQ(s.RunToEnd(control, 10), 1);
        EXPECT_EQ(s.hits, (std::vector<std::pair<int, int>>{{0, 7}}));
        EXPECT_EQ(foe.weapon, weapon);
        EXPECT_TRUE(s.Finish());
        EXPECT_EQ(foe.weapon, 0u);
        EXPECT_EQ(foe.shield, 2u);
        EXPECT_EQ(foe.armor, 3u);
        EXPECT_EQ(s.drawn, 0);
        if (weapon != 0) {
            EXPECT_LT(foe.p.atk, armed) << "the stats without the weapon";
            EXPECT_EQ(s.shown, std::vector<std::string>{
                                   Scene::Line(508, {"Foe", Scene::GoodsName(GameWork::kGoodsWeapon, weapon)})});
        } else {
            EXPECT_EQ(s.shown, std::vector<std::string>{GetText(568)});
        }
    }
}

// Bite and Chomp: a red flash with hit code 7 by Init; the closing coroutine makes the opponent
// bleed with the one message. A fighter can carry both.
TEST(AbilityScenes, BiteAndChompMakeTheOpponentBleed) {
    Scene s;
    ASSERT_TRUE(s.battle);
    Scene::Param(1).bt_stat.bite = false;
    Scene::Param(1).bt_stat.seize = false;
    for (const int ability : {kBite, kChomp}) {
        SCOPED_TRACE(ability);
        MGC_CNTRL* control = s.Start(ability);
        EXPECT_EQ(s.RunToEnd(control, 10), 1);
        EXPECT_EQ(s.hits, (std::vector<std::pair<int, int>>{{0, 7}}));
        EXPECT_TRUE(s.Finish());
        EXPECT_EQ(s.drawn, 0);
        EXPECT_EQ(s.shown, std::vector<std::string>{Scene::Line(492, {"Foe"})});
    }
    EXPECT_TRUE(Scene::Param(1).bt_stat.bite);
    EXPECT_TRUE(Scene::Param(1).bt_stat.seize);
}

// Exploit and Vital Strike: hit code 7 in the first Update; the Script cuts three quarters or seven
// eighths of the opponent's HP and shows the number; no closing coroutine.
TEST(AbilityScenes, ExploitAndVitalStrikeCutTheOpponentsHpInTheScript) {
    Scene s;
    ASSERT_TRUE(s.battle);
    struct Case {
        int ability, hp, after;
    };
    for (const Case& c : {Case{kExploit, 999, 250}, Case{kVitalStrike, 999, 125}, Case{kVitalStrike, 8, 1},
                          Case{kExploit, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.ability << " at " << c.hp);
        Scene::Param(1).hp = c.hp;
        const int userHp = Scene::Param(0).hp;
        MGC_CNTRL* control = s.Start(c.ability);
        EXPECT_EQ(s.RunToEnd(control, 10), 1);
        EXPECT_EQ(s.hits, (std::vector<std::pair<int, int>>{{1, 7}}));
        EXPECT_EQ(Scene::Param(1).hp, c.hp);
        EXPECT_FALSE(s.Finish());
        EXPECT_EQ(Scene::Param(1).hp, c.after);
        EXPECT_EQ(Scene::Param(0).hp, userHp);
        EXPECT_EQ(s.drawn, 0);
    }
}

// Rampage: the effect speed (0x103) from Init to past the scene; a ring of smoke with its three
// draws in the first Update and every 16 frames while the camera closes in (180 frames); hit code
// 7 once at the end. The closing coroutine halves the user's HP, then the opponent's.
TEST(AbilityScenes, RampageRoarsWhileTheCameraClosesInThenHalvesBoth) {
    Scene s;
    ASSERT_TRUE(s.battle);
    struct Case {
        int user, opponent, userAfter, opponentAfter;
    };
    for (const Case& c : {Case{999, 301, 500, 151}, Case{1, 999, 1, 500}}) {
        SCOPED_TRACE(c.user);
        ::SpeedSetting = 0x102;
        Scene::Param(0).hp = c.user;
        Scene::Param(1).hp = c.opponent;
        MGC_CNTRL* control = s.Start(kRampage);
        EXPECT_EQ(::SpeedSetting, 0x103);
        const int frames = s.RunToEnd(control, 400);
        EXPECT_EQ(control->state, -1);
        EXPECT_GE(frames, 180);
        EXPECT_LE(frames, 183);
        EXPECT_EQ(s.hits, (std::vector<std::pair<int, int>>{{frames, 7}}));
        EXPECT_EQ(s.drawn, 3 * ((frames - 1) / 16 + 1)) << "three draws a ring";
        EXPECT_EQ(Scene::Param(0).hp, c.user);
        EXPECT_EQ(::SpeedSetting, 0x103) << "until the player's finish step";
        EXPECT_TRUE(s.Finish());
        EXPECT_EQ(::SpeedSetting, 0x102);
        EXPECT_EQ(Scene::Param(0).hp, c.userAfter);
        EXPECT_EQ(Scene::Param(1).hp, c.opponentAfter);
        EXPECT_EQ(s.shown, std::vector<std::string>{Scene::Line(489, {"User", "Foe"})});
    }
}

} // namespace StealAbilityScenesTestLocal
