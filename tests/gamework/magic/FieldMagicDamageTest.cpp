// The damage spells in the running board game. One hit (GameWork::Magic::mgc_damage): a boss that the
// hit would kill keeps 1 HP, says its line and goes to the death check as result 10 without losing
// the caster a boss count it did not gain; the devil leaves 1 HP; a Countdown whose author the hit
// kills is lifted. The spells (Magma, Ice, Quake, Volt, the bombs) hit their targets in list order,
// go to the targets' maps and back where they must, leave the board's effect state as they found it,
// and run the same rules with the same CRandom draws whatever C rand() does and whether or not their
// effect files can be read.
#include "gamework/FieldItemFixture.h"
#include "gamework/magic/CastAtKeyboard.h"

#include "foundation/records/EnemyParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/script/Main.h"
#include "game/checks/CoPlChkDeath.h"
#include "game/checks/CoPlChkPrize.h"
#include "game/mode/FieldResources.h"
#include "game/mode/GameFlags.h"
#include "game/rules/SquareChecks.h"
#include "game/script/CoMakers.h"
#include "gamework/item/CoLoadEffectSets.h"
#include "gamework/magic/CoChkNitoro.h"
#include "gamework/magic/CoGorogoro.h"
#include "gamework/magic/CoMgMirror.h"
#include "gamework/magic/Magic.h"
#include "random/CRandom.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace FieldMagicDamageTestLocal {

using CastSupport::Calls;

constexpr int kMagma = 3;
constexpr int kMonster = 14;

class FieldMagicDamage : public FieldItemTest {
protected:
    FieldMagicDamage()
        : m_death(Game::Makers::plChkDeath, [this, previous = Game::Makers::plChkDeath.Get()](int target, int result) {
              deaths.emplace_back(target, result);
              return previous(target, result);
          }) {}

    // A computer caster (player 0) with a strong magic beside a person (player 1).
    void SetUp() override {
        FieldItemTest::SetUp();
        UseRecord(TestSupport::BoardRecord().Computer().Human(4));
        GameWork::World().currentPlayer = 0;
        Caster().p.mgc = 200;
    }
    static GameWork::PlayerParam& Caster() { return GameWork::GetPlayerParam(0); }
    // Monster record kMonster on the caster's map, asleep so that the hit lands.
    static GameWork::EnemyParam& Monster(unsigned row, int rank) {
        GameWork::EnemyParam& e = GameWork::GetEnemy(kMonster - 4);
        e.p.type = row;
        e.rank = rank;
        e.p.hp = 5;
        e.p.max_hp = 50;
        e.p.map = 0;
        e.p.cx = 20;
        e.p.cy = 12;
        e.p.status[1] = 1;
        return e;
    }
    void Hit(int target) {
        // The person reads every message on.
        FieldItemSupport::Keyboard keyboard;
        GameHarness::beforeFrame = [&keyboard] { keyboard.Frame(); };
        Run(Game::GameBehaviour::MakeCo<Calls>([target](QXFramework::Behaviour::Ptr self) {
            GameWork::Magic::GetInstance().mgc_damage(0, target, kMagma, self);
        }));
        GameHarness::beforeFrame = nullptr;
    }

    // The board's effect state and what the scene holds, as a spell found and left it.
    struct Left {
        std::size_t setsBefore = 0, setsAfter = 0;
        std::uint32_t flag20Before = 0, flag20After = 0;
        int drawMode = -1, fxMode = -1;
    };
    // Runs a spell on the caster's board scene (map 0, the board's own draw hooks) to its end, with
    // the person reading every message on; then lets a running shake die away. watch, when set,
    // looks at the scene before every frame.
    Left Spell(const std::function<void(QXFramework::Behaviour::Ptr)>& start) {
        Left left;
        FieldItemSupport::Keyboard keyboard;
        GameHarness::beforeFrame = [&] {
            keyboard.Frame();
            if (watch && scene) watch(*scene);
        };
        scene = TestSupport::BoardScene::Steps({[&](TestSupport::BoardScene& s) {
            s.ReadMap(0);
            s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
            left.setsBefore = s.SpriteAnimeCount();
            left.flag20Before = Game::GameFlags & Game::Flag::kWaitingForInput;
            s.StartCo(Game::GameBehaviour::MakeCo<Calls>(start));
        }});
        EXPECT_NE(Enter(scene), nullptr);
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 40000, "the spell to end");
        TestSupport::FrameWatchdog().RunUntil([] { return GameWork::Magic::GetInstance().fxMode == 0; }, 400,
                                              "the shake to die away");
        GameHarness::beforeFrame = nullptr;
        left.setsAfter = scene->SpriteAnimeCount();
        left.flag20After = Game::GameFlags & Game::Flag::kWaitingForInput;
        left.drawMode = GameWork::Magic::GetInstance().drawMode;
        left.fxMode = GameWork::Magic::GetInstance().fxMode;
        return left;
    }
    static void Targets(std::vector<int> fighters) {
        Game::TargetList = {};
        for (std::size_t k = 0; k < fighters.size(); ++k)
            Game::TargetList.fighters[k] = fighters[k];
        Game::TargetList.count = int(fighters.size());
    }
    // A player target that lives through the spells, asleep so that every hit lands.
    static GameWork::PlayerParam& Tough(int player) {
        GameWork::PlayerParam& p = GameWork::GetPlayerParam(player);
        p.p.hp = 9000;
        p.p.max_hp = 9000;
        p.p.status[1] = 1;
        p.item = {};
        p.n_item = 0;
        p.flg &= ~GameWork::Magic::kFlagProtector;
        return p;
    }

    std::vector<std::pair<int, int>> deaths;
    std::shared_ptr<TestSupport::BoardScene> scene;
    std::function<void(TestSupport::BoardScene&)> watch;

private:
    Game::Maker<std::shared_ptr<Game::CoPlChkDeath>(int, int)>::Scope m_death;
};

TEST_F(FieldMagicDamage, ABossKeepsOneHpSaysItsLineAndGoesToTheDeathCheckAsTen) {
    TestSupport::MessageRecorder log;
    GameWork::EnemyParam& boss = Monster(170, 2);
    Hit(kMonster);
    EXPECT_EQ(boss.p.hp, 1);
    EXPECT_EQ(deaths, (std::vector<std::pair<int, int>>{{kMonster, 10}}));
    EXPECT_EQ(GameWork::Magic::GetInstance().hitResult, 1);
    EXPECT_EQ(Caster().mas_m[2], 0u) << "the defeat the hit counted is taken back";
    ASSERT_FALSE(log.messages.empty());
    EXPECT_EQ(log.messages.front().textId, 2572);

    // A caster whose defeats are not counted keeps its count as it was.
    log.messages.clear();
    deaths.clear();
    Caster().flg |= 0x80;
    Monster(170, 2);
    Hit(kMonster);
    EXPECT_EQ(Caster().mas_m[2], 0u);
    EXPECT_EQ(deaths, (std::vector<std::pair<int, int>>{{kMonster, 10}}));
}

// The villain who takes villages (row 180) survives too; its piece on the board (the scene's sprite
// under the fighter's id + 46) is raised to priority 11 before he speaks.
TEST_F(FieldMagicDamage, TheVillageTakersPieceIsRaisedAboveTheBoardBeforeHeSpeaks) {
    TestSupport::MessageRecorder log;
    GameWork::EnemyParam& boss = Monster(180, 2);
    std::shared_ptr<QXFramework::Object> piece;
    int priorityWhenHeSpoke = -1;
    watch = [&](TestSupport::BoardScene& s) {
        const bool spoke = std::any_of(log.messages.begin(), log.messages.end(),
                                       [](const Game::ShownMessage& m) { return m.textId == 2562; });
        if (piece && spoke && priorityWhenHeSpoke < 0)
            priorityWhenHeSpoke = s.GetMain()->GetObjectPriority(piece);
    };
    Spell([&](QXFramework::Behaviour::Ptr self) {
        // The monster's piece as the board's sprite layers make it: looping, priority 3.
        const auto& sets = Game::GetFieldResources().roadSprites;
        const int first = int(self->SpriteAnimeCount());
        self->AddSpriteAnimes(QXFramework::Behaviour::SpriteAnimeList(sets.begin(), sets.end()));
        piece = self->CreateSpriteObjectAt(kMonster + 46, first, 0, 0, 0, 0x13);
        GameWork::Magic::GetInstance().mgc_damage(0, kMonster, kMagma, self);
    });
    watch = nullptr;
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(boss.p.hp, 1);
    EXPECT_EQ(priorityWhenHeSpoke, 11);
}

TEST_F(FieldMagicDamage, AnOrdinaryMonsterDiesAndTheCountdownGoesWithThePlayerWhoCastIt) {
    GameWork::EnemyParam& monster = Monster(12, 0);
    Hit(kMonster);
    EXPECT_EQ(monster.p.hp, 0);
    EXPECT_EQ(deaths, (std::vector<std::pair<int, int>>{{kMonster, 1}}));
    EXPECT_EQ(GameWork::Magic::GetInstance().hitResult, 1);

    TestSupport::MessageRecorder log;
    deaths.clear();
    GameWork::PlayerParam& author = GameWork::GetPlayerParam(1);
    author.p.hp = 5;
    author.p.status[1] = 1;
    Caster().p.status[30] = (1 << 4) | 3;
    Hit(1);
    EXPECT_EQ(deaths, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(Caster().p.status[30], 0);
    bool lifted = false;
    for (const auto& m : log.messages)
        lifted = lifted || m.textId == 2373;
    EXPECT_TRUE(lifted);
}

TEST_F(FieldMagicDamage, TheDevilLeavesItsTargetOneHp) {
    Caster().p.type = 8;
    GameWork::PlayerParam& target = GameWork::GetPlayerParam(1);
    target.p.hp = 30;
    target.p.status[1] = 1;
    Hit(1);
    EXPECT_EQ(target.p.hp, 1);
    EXPECT_EQ(deaths, (std::vector<std::pair<int, int>>{{1, 0}}));
}

TEST_F(FieldMagicDamage, ACarriedNitroglycerinTakesOneRollPerHitAndGoesOffForNineThousandNineHundredNinetyNine) {
    // A target tough enough to live through the explosion, so that its pocket stays.
    GameWork::PlayerParam& target = GameWork::GetPlayerParam(1);
    target.p.hp = 15000;
    target.p.max_hp = 15000;
    target.item = {};
    target.item[0] = 52;
    target.item[1] = 52;
    target.n_item = 2;
    for (const auto& [next, goesOff] : std::vector<std::pair<std::uint32_t, bool>>{{9, false}, {8, true}}) {
        SCOPED_TRACE(next);
        deaths.clear();
        int counter = 0;
        FieldItemSupport::Keyboard keyboard;
        GameHarness::beforeFrame = [&keyboard] { keyboard.Frame(); };
        Run(Game::GameBehaviour::MakeCo<Calls>([&counter, next = next](QXFramework::Behaviour::Ptr self) {
            Game::DamageValue = 10;
            // The next CRandom::Rand() returns next.
            CRandom::GetInstance()->SetState({std::int32_t(2 * next), 8});
            GameWork::Magic::GetInstance().CHK_NITORO(0, 1, self);
            counter = 8;
        }));
        GameHarness::beforeFrame = nullptr;
        if (!goesOff) {
            EXPECT_EQ(TestSupport::Random().counter - counter, 1) << "one roll";
            EXPECT_EQ(target.n_item, 2u);
            EXPECT_TRUE(deaths.empty());
            continue;
        }
        EXPECT_EQ(deaths, (std::vector<std::pair<int, int>>{{1, 0}}));
        EXPECT_EQ(target.p.hp, 15000 - 9999);
        EXPECT_EQ(target.n_item, 1u) << "one Nitroglycerin is used up";
        EXPECT_EQ(target.item[0], 52u);
        EXPECT_EQ(Game::DamageValue, 9999);
    }
}

using Start = std::function<void(QXFramework::Behaviour::Ptr)>;
GameWork::Magic& M() {
    return GameWork::Magic::GetInstance();
}

// Ice, Volt, Quake and the bombs hit every fighter of their list in list order; Magma only its one
// pick. After each the scene's sprite sets, drawMode, fxMode and bit 0x20 are as before (the bombs
// leave their faded lines in drawMode 8).
TEST_F(FieldMagicDamage, TheSpellsHitTheirListInOrderMagmaItsPickAndLeaveTheBoardAsTheyFoundIt) {
    struct Row {
        std::string name;
        Start start;
        std::vector<std::pair<int, int>> hits;
        int drawMode;
    };
    const std::vector<Row> rows = {
        {"Magma", [](auto self) { M().Magumagu(0, 1, 3, self); }, {{1, 0}}, 0},
        {"Magma+", [](auto self) { M().Magumagu(0, 1, 37, self); }, {{1, 0}}, 0},
        {"Ice", [](auto self) { M().Coticoti(0, 38, self); }, {{kMonster, 0}, {1, 0}}, 0},
        {"Ice DX", [](auto self) { M().Coticoti(0, 5, self); }, {{kMonster, 0}, {1, 0}}, 0},
        {"Volt+", [](auto self) { M().Gorogoro(0, 36, self); }, {{kMonster, 0}, {1, 0}}, 0},
        {"Quake+", [](auto self) { M().Guragura(0, 41, self); }, {{kMonster, 0}, {1, 0}}, 0},
        {"Flash Bomb", [](auto self) { M().Bommer(0, 6, self); }, {{kMonster, 0}, {1, 0}}, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        deaths.clear();
        GameWork::EnemyParam& monster = Monster(12, 0);
        monster.p.hp = 9000;
        monster.p.max_hp = 9000;
        Tough(1);
        Targets({kMonster, 1});
        const Left left = Spell(row.start);
        if (HasFatalFailure()) return;
        EXPECT_EQ(deaths, row.hits);
        EXPECT_EQ(left.setsAfter, left.setsBefore);
        EXPECT_EQ(left.flag20After, left.flag20Before);
        EXPECT_EQ(left.drawMode, row.drawMode);
        EXPECT_EQ(left.fxMode, 0);
        M().drawMode = 0;
    }
}

// Quake and the bombs show each target's map in list order and come back to the caster's map.
TEST_F(FieldMagicDamage, QuakeAndTheBombsVisitEachTargetsMapAndComeBack) {
    UseRecord(TestSupport::BoardRecord().Computer().Human(4).Computer());
    GameWork::World().currentPlayer = 0;
    Caster().p.mgc = 200;
    for (const auto& [name, start] : std::vector<std::pair<std::string, Start>>{
             {"Quake", [](auto self) { M().Guragura(0, 40, self); }},
             {"Crash Bomb", [](auto self) { M().Bommer(0, 43, self); }}}) {
        SCOPED_TRACE(name);
        Caster().p.map = 0;
        Tough(1).p.map = 5;
        Tough(2).p.map = 7;
        Targets({1, 2});
        std::vector<int> maps;
        watch = [&maps](TestSupport::BoardScene&) {
            if (Game::LoadedMapId >= 0 && (maps.empty() || maps.back() != Game::LoadedMapId))
                maps.push_back(Game::LoadedMapId);
        };
        Spell(start);
        watch = nullptr;
        if (HasFatalFailure()) return;
        maps.push_back(Game::LoadedMapId);
        maps.erase(std::unique(maps.begin(), maps.end()), maps.end());
        EXPECT_EQ(maps, (std::vector<int>{0, 5, 7, 0}));
        EXPECT_EQ(deaths.size(), 2u);
        deaths.clear();
        M().drawMode = 0;
    }
}

// With nobody on the list Ice, Volt and Quake play only their poses and the bombs their blast at the
// caster: no hit, no other map, and the scene's sprite sets as before.
TEST_F(FieldMagicDamage, WithNobodyOnTheListNoHitAndNoOtherMap) {
    for (const auto& [name, start] : std::vector<std::pair<std::string, Start>>{
             {"Ice", [](auto self) { M().Coticoti(0, 38, self); }},
             {"Volt", [](auto self) { M().Gorogoro(0, 1, self); }},
             {"Quake", [](auto self) { M().Guragura(0, 40, self); }},
             {"Flash Bomb", [](auto self) { M().Bommer(0, 6, self); }}}) {
        SCOPED_TRACE(name);
        Targets({});
        bool elsewhere = false;
        watch = [&elsewhere](TestSupport::BoardScene&) { elsewhere = elsewhere || Game::LoadedMapId > 0; };
        const Left left = Spell(start);
        watch = nullptr;
        if (HasFatalFailure()) return;
        EXPECT_TRUE(deaths.empty());
        EXPECT_FALSE(elsewhere);
        EXPECT_EQ(left.setsAfter, left.setsBefore);
        M().drawMode = 0;
    }
}

// Magma's kill runs the death check with the dead result and then the prize check of the caster.
TEST_F(FieldMagicDamage, AKillBySpellRunsTheDeathAndPrizeChecks) {
    std::vector<std::vector<int>> prizes;
    Game::Maker<std::shared_ptr<Game::CoPlChkPrize>(int, int, int)>::Scope prize(
        Game::Makers::plChkPrize, [&prizes, previous = Game::Makers::plChkPrize.Get()](int w, int d, int pay) {
            prizes.push_back({w, d, pay});
            return previous(w, d, pay);
        });
    Monster(12, 0);
    Targets({kMonster});
    Spell([](auto self) { M().Magumagu(0, kMonster, 3, self); });
    EXPECT_EQ(deaths, (std::vector<std::pair<int, int>>{{kMonster, 1}}));
    ASSERT_EQ(prizes.size(), 1u);
    EXPECT_EQ(prizes[0][0], 0);
    EXPECT_EQ(prizes[0][1], kMonster);
}

// Ice pushes a landed hit's Nitroglycerin check and goes straight on: the check waits under the
// next target's mirror scene and runs once that has ended.
TEST_F(FieldMagicDamage, IcesNitroglycerinCheckWaitsUnderTheNextTargetsMirror) {
    UseRecord(TestSupport::BoardRecord().Computer().Human(4).Computer());
    GameWork::World().currentPlayer = 0;
    Caster().p.mgc = 200;
    Tough(1);
    GameWork::PlayerParam& mirrored = Tough(2);
    mirrored.item[0] = 20;
    mirrored.n_item = 1;
    Targets({1, 2});
    bool checkUnderMirror = false, mirrorUnderCheck = false;
    watch = [&](TestSupport::BoardScene& s) {
        const auto& stack = s.GetCoroutines();
        int mirror = -1, check = -1;
        for (std::size_t i = 0; i < stack.Size(); ++i) {
            if (std::dynamic_pointer_cast<GameWork::CoMgMirror>(stack.At(i))) mirror = int(i);
            if (std::dynamic_pointer_cast<GameWork::CoChkNitoro>(stack.At(i))) check = int(i);
        }
        checkUnderMirror = checkUnderMirror || (mirror >= 0 && check >= 0 && check < mirror);
        mirrorUnderCheck = mirrorUnderCheck || (mirror >= 0 && check > mirror);
    };
    Spell([](auto self) { M().Coticoti(0, 38, self); });
    watch = nullptr;
    EXPECT_TRUE(checkUnderMirror);
    EXPECT_FALSE(mirrorUnderCheck);
    EXPECT_EQ(deaths, (std::vector<std::pair<int, int>>{{1, 0}})) << "the mirror stopped the second hit";
    EXPECT_EQ(mirrored.n_item, 0u) << "the Magic Mirror is used up";
}

// The rules of a spell draw from CRandom only: another C rand() seed, or an effect file that cannot
// be read (reported with its path; every wait on a sprite that is not there ends), leave the same
// records and the same CRandom state.
TEST_F(FieldMagicDamage, AnotherRandSeedOrAMissingEffectFileLeavesTheSameRecordsAndDraws) {
    struct Row {
        std::string name;
        Start start;
        std::string file;
    };
    const std::vector<Row> rows = {
        {"Magma DX", [](auto self) { M().Magumagu(0, 1, 4, self); }, "EFFECT33_00.spranm"},
        {"Ice+", [](auto self) { M().Coticoti(0, 39, self); }, "EFFECT32_00.spranm"},
        {"Quake DX", [](auto self) { M().Guragura(0, 42, self); }, "EFFECT41_00.spranm"},
        {"Crash Bomb", [](auto self) { M().Bommer(0, 43, self); }, "EFFECT37_00.spranm"},
    };
    struct Outcome {
        int hp;
        CRandom::State random;
        std::vector<std::pair<int, int>> deaths;
        bool operator==(const Outcome& o) const {
            return hp == o.hp && random.state == o.random.state && random.counter == o.random.counter &&
                   deaths == o.deaths;
        }
    };
    for (const Row& row : rows) {
        std::vector<Outcome> outcomes;
        for (const int variant : {0, 1, 2}) {
            SCOPED_TRACE(row.name + " variant " + std::to_string(variant));
            deaths.clear();
            Tough(1);
            Targets({1});
            CRandom::GetInstance()->SetState({12345, 77});
            std::srand(variant == 1 ? 99u : 1u);
            std::string errors;
            {
                Game::Maker<QX2D::ResourceBytes(const std::string&)>::Scope missing(
                    GameWork::readEffectFile,
                    [&row, variant, read = GameWork::readEffectFile.Get()](const std::string& path) {
                        if (variant == 2 && path.ends_with(row.file)) return QX2D::ResourceBytes{};
                        return read(path);
                    });
                testing::internal::CaptureStderr();
                Spell(row.start);
                errors = testing::internal::GetCapturedStderr();
            }
            if (HasFatalFailure()) return;
            M().drawMode = 0;
            if (variant == 2) {
                EXPECT_NE(errors.find("/Field/Effect/" + row.file), std::string::npos) << errors;
            }
            outcomes.push_back({GameWork::GetPlayerParam(1).p.hp, TestSupport::Random(), deaths});
            EXPECT_EQ(outcomes.back(), outcomes.front());
        }
    }
}

// Volt DX's four bolts are four different files: a draw that repeats one is drawn again, and every
// draw counts. Only the Crash Bomb draws from CRandom while it flies: one draw a frame for 62 frames,
// and a second for each spark it leaves.
TEST_F(FieldMagicDamage, VoltDxDrawsFourDistinctBoltsAndOnlyTheCrashBombDrawsInFlight) {
    // A state whose first draws repeat a bolt file.
    for (std::int32_t seed = 1;; ++seed) {
        const std::vector<std::uint32_t> next = TestSupport::DrawsFrom({seed, 8}, 16);
        std::vector<int> expected;
        int used = 0;
        while (expected.size() < 4) {
            const int f = int(next[std::size_t(used++)] % 5 + 1);
            if (std::find(expected.begin(), expected.end(), f) == expected.end()) expected.push_back(f);
        }
        if (used == 4) continue;
        CRandom::GetInstance()->SetState({seed, 8});
        std::array<int, 4> bolts{};
        for (int k = 0; k < 4; ++k)
            bolts[std::size_t(k)] = GameWork::CoGorogoro::DrawBolt(bolts, k);
        EXPECT_EQ(std::vector<int>(bolts.begin(), bolts.end()), expected);
        EXPECT_EQ(TestSupport::Random().counter - 8, used) << "redraws counted";
        break;
    }

    std::vector<int> draws;
    for (const int bomb : {6, 43}) {
        Tough(1);
        Targets({1});
        CRandom::GetInstance()->SetState({4242, 8});
        Spell([bomb](auto self) { M().Bommer(0, bomb, self); });
        draws.push_back(TestSupport::Random().counter - 8);
        M().drawMode = 0;
    }
    EXPECT_GE(draws[1] - draws[0], 62);
    EXPECT_LE(draws[1] - draws[0], 124);
}

// The effects put their pictures under their own object numbers: Magma+'s volley of eight
// fireballs at once, Volt DX's great bolt, Quake DX's falling debris.
TEST_F(FieldMagicDamage, TheEffectsPutTheirPicturesUnderTheirObjectNumbers) {
    struct Row {
        std::string name;
        Start start;
        // The object numbers looked at, and how many of them stand at once at most: at least
        // `least`, no more than `limit`.
        int first, count, least, limit;
    };
    const std::vector<Row> rows = {
        {"Magma+", [](auto self) { M().Magumagu(0, 1, 37, self); }, 350, 10, 8, 8},
        {"Volt DX", [](auto self) { M().Gorogoro(0, 2, self); }, 354, 1, 1, 1},
        {"Quake DX", [](auto self) { M().Guragura(0, 42, self); }, 410, 10, 1, 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameWork::EnemyParam& monster = Monster(12, 0);
        monster.p.hp = 9000;
        monster.p.max_hp = 9000;
        Tough(1);
        Targets({kMonster, 1});
        int most = 0;
        watch = [&](TestSupport::BoardScene& s) {
            int shown = 0;
            for (int id = row.first; id < row.first + row.count; ++id)
                if (s.GetObject(id)) ++shown;
            most = std::max(most, shown);
        };
        Spell(row.start);
        watch = nullptr;
        if (HasFatalFailure()) return;
        EXPECT_GE(most, row.least);
        EXPECT_LE(most, row.limit);
        M().drawMode = 0;
    }
}

// One Magma hit on a player draws, in order: the protector's roll, the damage's spread, the success
// roll and, for a carried Nitroglycerin, its roll.
TEST_F(FieldMagicDamage, OneMagmaHitDrawsTheProtectorTheDamageTheRollAndTheNitroglycerin) {
    for (const bool nitro : {false, true}) {
        SCOPED_TRACE(nitro);
        GameWork::PlayerParam& target = Tough(1);
        if (nitro) {
            target.item[0] = 52;
            target.n_item = 1;
        }
        Targets({1});
        CRandom::GetInstance()->SetState({777, 8});
        Spell([](auto self) { M().Magumagu(0, 1, 3, self); });
        EXPECT_EQ(TestSupport::Random().counter - 8, nitro ? 4 : 3);
    }
}

} // namespace FieldMagicDamageTestLocal
