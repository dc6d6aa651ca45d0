// A computer player's attack choice on the running board, worked out by hand: which spell, stat food
// or attack item it picks, whom the one CPU target word names, and how many CRandom draws each
// routine makes from a generator set just before it.
//
// The layout: player 0 (the computer that acts, rank 1) at (40, 40) of the main board, players 1-3
// at (44, 40), (46, 40) and (48, 40), all with 100 of 100 HP and every stat 5. With magic 5 against
// 5 the damage formula's multiplier is 1 (Magma 6-7, Magma DX 24-29, one draw each); with equal speed
// the chance is 100 less half the distance (98, 97, 96). A target is made "hopeless" (rejected in
// every mode: not wanted, no Nitroglycerin, not ahead, chance below 50) by speed 65.
#include "gamework/CpuBoardFixture.h"

#include "foundation/records/WorldRecord.h"
#include "game/cursor/CoCursorMove.h"
#include "game/rules/BoardAreas.h"
#include "gamework/rules/Goods.h"
#include "random/CRandom.h"
#include "support/RandomDraws.h"
#include "support/ScopedValue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace CpuAttackChoiceTestLocal {

using CpuTest::Cpu;
using CpuTest::Fighter;
using CpuTest::Player;
using TestSupport::BoardScene;

constexpr int kX = 40, kY = 40;
// The same boss goes by two numbers: GetEnemy takes the record index 54, while CpCanBeat and the
// target word use 58, which is 54 + 4.
constexpr int kBossRecord = 54, kBoss = 58;
// Items.
constexpr int kMagicMirror = 20, kMegaMirror = 58, kNitro = 52, kTrap = 18, kBlockRock = 34, kBlockBone = 35;
constexpr int kGrabRobot = 32, kGrabRobotG = 33, kMochi = 29, kNoodles = 30, kHurryHash = 31, kBanana = 39;
constexpr int kFourSpinner = 6; // list price 5500
constexpr int kGagGift = 55;    // list price 100000 (Soul Shuffle costs as much, Mix-up 3000)
// Field magic.
constexpr int kVolt = 1, kMagma = 3, kMagmaDX = 4, kFlashBomb = 6, kSleepyTime = 9, kSquall = 12,
              kTransfer = 13;
constexpr int kAtrophy = 16, kTenderize = 17, kSlow = 18, kDaze = 20, kLocalAssault = 26, kArmyAttack = 27;
constexpr int kVacuum = 31, kMixUp = 33, kMystery = 35, kIce = 38, kQuake = 40, kMeanMissile = 44;
constexpr int kSoulShuffle = 45, kStatusStorm = 46, kGoofyGhost = 47, kMadMirage = 48;

// A fixed start makes the draws repeatable, so an expected choice that hangs on a random number
// can be computed beforehand with StartDraws.
constexpr CRandom::State kStart{1, 4711};

// The number of draws between two states of the generator (-1: more than 1000).
int DrawsBetween(const CRandom::State& from, const CRandom::State& to) {
    // Stepping a copy leaves the shared generator untouched; the seed 0 does not matter because
    // SetState replaces it.
    CRandom copy(0);
    copy.SetState(from);
    for (int n = 0; n <= 1000; ++n) {
        CRandom::State now{};
        copy.GetState(now);
        // The comparison comes before the step, so two equal states give 0. State and counter must
        // both match.
        if (now.state == to.state && now.counter == to.counter) return n;
        copy.Step();
    }
    return -1;
}

// Runs a routine from kStart and returns how many draws it made.
int CountDraws(const std::function<void()>& routine) {
    // The generator is set here, after a case's set-up has run, so draws made while preparing the
    // board do not enter the count.
    CRandom::GetInstance()->SetState(kStart);
    routine();
    return DrawsBetween(kStart, TestSupport::Random());
}

// The draws the generator gives from kStart.
std::vector<std::uint32_t> StartDraws(int n) {
    return TestSupport::DrawsFrom(kStart, n);
}

// Replaces all that the player holds. Both lists are packed from slot 0 in the order given and the
// counts are set to match, so pocket order is under the test's control. The lists must fit the
// player's arrays.
void Give(int player, std::initializer_list<int> items, std::initializer_list<int> magic) {
    GameWork::PlayerParam& p = Player(player);
    p.item = {};
    p.magic = {};
    std::size_t i = 0;
    for (const int id : items)
        p.item[i++] = unsigned(id);
    p.n_item = unsigned(i);
    i = 0;
    for (const int id : magic)
        p.magic[i++] = unsigned(id);
    p.n_magic = unsigned(i);
}

// Speed 65 against 5 takes 60 points off the chance: 98, 97 and 96 become 38, 37 and 36, all below
// 50. This holds while the player has no other reason to be chosen, such as Nitroglycerin.
void Hopeless(int player) {
    Fighter(player).spd = 65;
}

// Fixture for the tests below. Layout gives a neutral board on which no choice arises by itself, a
// case then changes the few values it is about, and Run compares the outcome. Layout must come
// first, since it overwrites what a case sets.
class CpuAttackChoice : public CpuTest::CpuBoardTest {
protected:
    // The layout of the file comment; nothing held, no boss on the board, no villages owned.
    static void Layout() {
        GameWork::WorldRecord& world = GameWork::World();
        world.currentPlayer = 0;
        // Story 1 keeps Mystery out, which needs a story after 2 and no event. Week 1 puts the
        // money bound of the Grab Robot G at 11000.
        world.turn.story = 1;
        world.turn.event = 0;
        world.turn.week = 1;
        // Owner 4 stands for nobody, as the players are 0 to 3.
        for (auto& v : world.villages) {
            v.owner = 4;
            v.lv = 0;
            v.continent = 0;
        }
        // A zero position marks a trap or rock record as free; the cases that fill the records set
        // cx to 1.
        for (auto& t : world.traps)
            t.cx = t.cy = 0;
        for (auto& r : world.rocks)
            r.cx = r.cy = r.map = 0;
        // Map 99 and 0 HP take all enemies out of play, so Boss can afterwards put a single one
        // back.
        for (auto& e : world.enemies) {
            e.m_param.p.map = 99;
            e.m_param.p.hp = 0;
        }
        const unsigned columns[] = {kX, 44, 46, 48};
        for (int i = 0; i < 4; ++i) {
            GameWork::PlayerParam& pp = Player(i);
            GameWork::Param& p = pp.p;
            p.hp = p.max_hp = 100;
            p.atk = p.def = p.spd = p.mgc = 5;
            p.money = 0;
            p.map = 0;
            p.cx = columns[i];
            p.cy = kY;
            p.status = TestSupport::FixturePlayer::DefaultStatus();
            // Ranks run 1 to 4 with player 0 first, so nobody is ahead of the acting player unless
            // a case changes the ranks.
            pp.rank = unsigned(i + 1);
            pp.union_p = -1;
            pp.ufo = 0;
            pp.flg = 0;
            pp.ct = 0;
            pp.comType = GameWork::PlayerParam::ComType::Cautious;
            pp.weapon = pp.armor = pp.shield = 0;
            Give(i, {}, {});
        }
        // The evaluators give up at once when a choice is already stored, so it has to be cleared
        // between cases. A target of -1 afterwards shows that the routine named nobody.
        Cpu().chosenGoods = 0;
        Game::CpuChosenTarget = -1;
    }
    // The final boss, 40 of 40 HP, on (x, y) of the main board.
    static GameWork::Param& Boss(unsigned x, unsigned y) {
        // Call this after Layout, which would send the boss back to map 99. The returned reference
        // is the live record, so a case can go on to change single stats.
        GameWork::Param& boss = GameWork::GetEnemy(kBossRecord).p;
        boss.status = TestSupport::FixturePlayer::DefaultStatus();
        boss.hp = boss.max_hp = 40;
        boss.atk = boss.def = boss.spd = boss.mgc = 5;
        boss.map = 0;
        boss.cx = x;
        boss.cy = y;
        boss.m_atk = boss.m_def = 0;
        return boss;
    }

    // One row of a test table: a set-up applied on top of Layout and the three results expected
    // from it.
    struct Case {
        std::string what;
        std::function<void()> setUp;
        // The goods id expected both as the return value and in Cpu().chosenGoods; 0 means that
        // nothing was chosen.
        int chosen;
        int target; // the CPU target word afterwards
        int draws;
    };
    // Runs each case from the layout on the board (paint, when given, paints after the case's set-up)
    // and checks what routine chose.
    void Run(const std::vector<Case>& cases,
             const std::function<int(const QXFramework::Behaviour::Ptr&)>& routine,
             const std::function<void(const Game::BoardCells&)>& paint = {}) {
        UseRecord(Record());
        OnBoard(0, kX, kY, [&](BoardScene& s, const Game::BoardCells& cells) {
            // With the first village bound at 20, villages 0 to 19 are open and number 25 is not,
            // which the Local Assault case relies on. The old value comes back when the scope
            // ends.
            TestSupport::ScopedValue<std::int32_t> villages(Game::AreaFirstVillage, 20);
            const QXFramework::Behaviour::Ptr self = s.shared_from_this();
            for (const Case& c : cases) {
                SCOPED_TRACE(c.what);
                // The layout is renewed for each case, so changes made by one row cannot leak into
                // the next.
                Layout();
                c.setUp();
                // Painting follows the set-up because a set-up may pick the square that paint then
                // writes.
                if (paint) paint(cells);
                int chosen = -1;
                EXPECT_EQ(CountDraws([&] { chosen = routine(self); }), c.draws);
                EXPECT_EQ(chosen, c.chosen);
                EXPECT_EQ(Cpu().chosenGoods, c.chosen);
                EXPECT_EQ(Game::CpuChosenTarget, c.target);
            }
        });
    }
};

TEST_F(CpuAttackChoice, TheAttackMagicStepsInOrder) {
    const std::vector<std::uint32_t> d = StartDraws(4);
    // Sleepy Time on player 2 (wanted, so any mode) and player 3 (ahead at 69 %: only mode 5);
    // player 3 is chosen when the second mode draw % 3 + 3 is 5.
    const int sleepTarget = d[1] % 3 == 2 ? 3 : 2;
    // Many rows that choose nothing still expect target 3: the stat-down step writes each valid
    // target into the word as it goes, and player 3 is the last. The word stays at -1 when no
    // target is valid and stops at 2 when player 3 is away.
    const std::vector<Case> cases = {
        {"nothing held (the stat-down step names every valid target in turn)", [] {}, 0, 3, 0},
        {"a mirror is broken with the last castable cheap spell",
         [] {
             // Slow is expected although Magma lies later in the pocket, and the count of 0 shows
             // that Magma is not tried once the mirror step has chosen.
             Give(0, {}, {kVolt, kSlow, kMagma});
             Give(2, {kMagicMirror}, {});
         },
         kSlow, 2, 0},
        {"only the first mirror holder counts: out of reach, the stat-down step follows (player 2 is Down)",
         [] {
             // Player 1 is the first mirror holder but is away, and player 2's mirror is not
             // looked at in his place. With player 2 Down as well, player 3 is the one left for
             // the stat-down step.
             Give(0, {}, {kSlow});
             Give(1, {kMegaMirror}, {});
             Player(1).ufo = 1;
             Give(2, {kMagicMirror}, {});
             Fighter(2).status[22] = 1;
         },
         kSlow, 3, 0},
        {"stat-down: the fastest is slowed, Daze skipped when its magic is already down",
         [] {
             // Speed 9 makes player 2 the one to slow. Magic 9 would point Daze at player 1, but
             // status 19 is set on all three opponents, so Slow is not overwritten.
             Give(0, {}, {kSlow, kDaze});
             Fighter(2).spd = 9;
             Fighter(1).mgc = 9;
             Fighter(1).status[19] = 1;
             Fighter(2).status[19] = 1;
             Fighter(3).status[19] = 1;
         },
         kSlow, 2, 0},
        {"stat-down: attack and defence above 7 and ranked first, the later overwriting",
         [] {
             // Attack and defence of 8 pass the bound of 7 and top the others' 5, so both spells
             // qualify and Tenderize, tried later, replaces Atrophy.
             Give(0, {}, {kAtrophy, kTenderize});
             Fighter(3).atk = 8;
             Fighter(3).def = 8;
         },
         kTenderize, 3, 0},
        {"stat-down spells are not cast from the pocket step",
         [] {
             // Statuses 13 and 19 rule out Slow and Daze, and attack and defence of 5 are not
             // above 7. The stat-down step therefore takes nothing, and the result 0 shows that no
             // later step casts these spells.
             Give(0, {}, {kAtrophy, kTenderize, kSlow, kDaze});
             for (int i = 1; i < 4; ++i)
                 Fighter(i).status[13] = Fighter(i).status[19] = 1;
         },
         0, 3, 0},
        {"Magma: a target behind a mirror is never chosen; every valid target draws a mode and a damage",
         [] {
             // Player 2 would be accepted for the Nitroglycerin if it were not for the mirror. All
             // three targets are still evaluated, at two draws each, which gives 6.
             Give(0, {}, {kMagma});
             Hopeless(1);
             Give(2, {kNitro, kMagicMirror}, {});
             Hopeless(3);
         },
         0, 3, 6},
        {"Magma: out-of-reach targets draw nothing, the last accepted one wins",
         [] {
             // Players 1 and 3 both qualify, and the later one stays in the target word. Player 2
             // is away, so the count is 2 x 2 = 4.
             Give(0, {}, {kMagma});
             Give(1, {kNitro}, {});
             Player(2).ufo = 1;
             Fighter(3).status[14] = 1;
             Fighter(3).hp = 5;
         },
         kMagma, 3, 4},
        {"Magma: an ally, a vanished and another map's player are no targets",
         [] {
             // All three hold Nitroglycerin, so only being an invalid target can keep them from
             // being chosen. The stat-down step names none of them either, hence -1.
             Give(0, {}, {kMagma});
             Player(0).union_p = 1;
             Give(1, {kNitro}, {});
             Give(2, {kNitro}, {});
             Fighter(2).status[27] = 1;
             Give(3, {kNitro}, {});
             Fighter(3).map = 1;
         },
         0, -1, 0},
        {"Sleepy Time: the asleep are skipped, one mode draw (3-5) per target and no damage draw",
         [] {
             // Swapping the ranks puts player 3 ahead of player 0. Player 1 is asleep and draws
             // nothing, so the first draw belongs to player 2 and the second, d[1], to player 3.
             // If player 3 is rejected, player 2 remains.
             Give(0, {}, {kSleepyTime});
             Player(0).rank = 4;
             Player(3).rank = 1;
             Fighter(1).status[1] = 1;
             Fighter(2).status[14] = 1;
             Fighter(3).spd = 5 + 27; // 96 - 27 = 69 %
         },
         kSleepyTime, sleepTarget, 2},
        {"Quake: all three others in play, the walk ends at the first accepted",
         [] {
             // Player 3 would be accepted too, but the walk has already ended at player 2; a later
             // overwrite would leave 3 in the target word.
             Give(0, {}, {kQuake});
             Hopeless(1);
             Give(2, {kNitro}, {});
             Give(3, {kNitro}, {});
         },
         kQuake, 2, 3},
        {"Quake: one player away, no test",
         [] {
             // Player 1 would be accepted if the spell were tested, so 0 draws prove that the
             // count rule stops it first. Target 2 is left over from the stat-down step.
             Give(0, {}, {kQuake});
             Give(1, {kNitro}, {});
             Player(3).ufo = 1;
         },
         0, 2, 0},
        {"Flash Bomb: the same count rule",
         [] {
             Give(0, {}, {kFlashBomb});
             Give(1, {kNitro}, {});
         },
         kFlashBomb, 1, 2},
        {"Volt: tested at each other player with company within reach, one mode draw each",
         [] {
             // Players 1 and 2 stand two columns apart and are both tested. Moving player 3 to
             // column 70 takes that player out of the test, which leaves 4 draws for the two.
             Give(0, {}, {kVolt});
             Give(1, {kNitro}, {});
             Fighter(3).cx = 70;
         },
         kVolt, 1, 4},
        {"Ice: tested at each other player's square",
         [] {
             Give(0, {}, {kIce});
             Hopeless(1);
             Hopeless(2);
             Give(3, {kNitro}, {});
         },
         kIce, 3, 6},
        {"Vacuum: a wanted player within reach, no draw",
         [] {
             // Status 14 marks player 2 as wanted. The other two are hopeless, so no other player
             // can account for the choice.
             Give(0, {}, {kVacuum});
             Hopeless(1);
             Fighter(2).status[14] = 1;
             Hopeless(3);
         },
         kVacuum, 2, 0},
        {"Mystery after story 2 with no event",
         [] {
             Give(0, {}, {kMystery});
             GameWork::World().turn.story = 3;
         },
         kMystery, 3, 0},
        {"no Mystery in story 2",
         [] {
             Give(0, {}, {kMystery});
             GameWork::World().turn.story = 2;
         },
         0, 3, 0},
        {"Mystery overwrites an earlier choice",
         [] {
             // Magma is accepted on player 1 after 2 draws for each of the three targets. Mystery
             // then replaces the goods id but leaves the target word, so 1 remains there instead
             // of 3.
             Give(0, {}, {kMagma, kMystery});
             Give(1, {kNitro}, {});
             Hopeless(2);
             Hopeless(3);
             GameWork::World().turn.story = 3;
         },
         kMystery, 1, 6},
        {"Squall on the players at the final boss's square",
         [] {
             // Column 44 is player 1's square, which makes player 1 the target.
             Give(0, {}, {kSquall});
             Boss(44, kY);
         },
         kSquall, 1, 0},
        {"no Squall without a player at the boss",
         [] {
             Give(0, {}, {kSquall});
             Boss(60, kY);
         },
         0, 3, 0},
        {"Transfer when the player would beat the boss",
         [] {
             // The boss shares column 46 with player 2, and with 1 HP the fight counts as won for
             // that player.
             Give(0, {}, {kTransfer});
             Boss(46, kY).hp = 1;
         },
         kTransfer, 2, 0},
        {"no Transfer against a boss it would not beat",
         [] {
             Give(0, {}, {kTransfer});
             GameWork::Param& boss = Boss(46, kY);
             boss.hp = boss.max_hp = 9999;
             boss.atk = boss.def = 999;
         },
         0, 3, 0},
        {"Local Assault on the last open level-2 village of another player",
         [] {
             // The target word for a village is 100 plus its index, so village 5 gives 105.
             // Village 3 also qualifies but is overwritten by the later one; 7 is the caster's own
             // and 19 is at level 1.
             Give(0, {}, {kLocalAssault});
             GameWork::World().villages[3].owner = 2;
             GameWork::World().villages[3].lv = 2;
             GameWork::World().villages[5].owner = 1;
             GameWork::World().villages[5].lv = 2;
             GameWork::World().villages[7].owner = 0;
             GameWork::World().villages[7].lv = 2;
             GameWork::World().villages[19].owner = 3;
             GameWork::World().villages[19].lv = 1;
             GameWork::World().villages[25].owner = 3; // not open
             GameWork::World().villages[25].lv = 2;
         },
         kLocalAssault, 105, 0},
        {"Army Attack when every village of the continent belongs to others",
         [] {
             // Village 4 belongs to nobody but is moved to continent 1, so it does not count. The
             // next case leaves it on continent 0, and that alone prevents the spell.
             Give(0, {}, {kArmyAttack});
             for (int v = 0; v < 20; ++v)
                 GameWork::World().villages[v].owner = 1;
             GameWork::World().villages[4].owner = 4;
             GameWork::World().villages[4].continent = 1;
         },
         kArmyAttack, 3, 0},
        {"no Army Attack where a village is nobody's",
         [] {
             Give(0, {}, {kArmyAttack});
             for (int v = 0; v < 20; ++v)
                 GameWork::World().villages[v].owner = 1;
             GameWork::World().villages[4].owner = 4;
         },
         0, 3, 0},
        {"Mix-up and Soul Shuffle for the poorest in money, equipment, goods and villages",
         [] {
             // Player 0's two spells are worth 3000 + 100000 = 103000, so each rival needs two Gag
             // Gifts, 200000 together, to be richer in goods. A single one would leave player 0
             // ahead.
             Give(0, {}, {kMixUp, kSoulShuffle});
             for (int i = 1; i < 4; ++i) {
                 Fighter(i).money = 100;
                 Player(i).weapon = 1;
                 Give(i, {kGagGift, kGagGift}, {});
                 GameWork::World().villages[i].owner = unsigned(i);
             }
         },
         kSoulShuffle, 3, 0},
        {"Mix-up when only the villages are even (a tie of 0 is first place)",
         [] {
             // Nobody owns a village here, so all four share first place with 0 and player 0 is no
             // longer the poorest in villages. That rules out Soul Shuffle, while Mix-up still
             // goes through.
             Give(0, {}, {kMixUp, kSoulShuffle});
             for (int i = 1; i < 4; ++i) {
                 Fighter(i).money = 100;
                 Player(i).weapon = 1;
                 Give(i, {kGagGift, kGagGift}, {});
             }
         },
         kMixUp, 3, 0},
    };
    Run(cases, [](const auto&) { return Cpu().CpChooseAttackMagic(); });
}

TEST_F(CpuAttackChoice, TheSpiteSpellsSkipTheirImmuneTargets) {
    // Everyone is ahead of player 0 (rank 4) at 96 % or more: mode 3 accepts the first one tried.
    auto spite = [](int magic, std::function<void()> immuneOne) {
        // The returned set-up runs long after spite has ended, so it captures the spell and the
        // immunity by copy.
        return [=] {
            Give(0, {}, {magic});
            Player(0).rank = 4;
            Player(1).rank = 1;
            Player(2).rank = 2;
            Player(3).rank = 3;
            immuneOne();
        };
    };
    // Mean Missile with no immunity is the baseline and picks player 1, the first one tried. A row
    // expecting player 2 shows that the status or flag set on player 1 made the walk go on.
    const std::vector<Case> cases = {
        {"Mean Missile", spite(kMeanMissile, [] {}), kMeanMissile, 1, 0},
        {"Status Storm", spite(kStatusStorm, [] { Player(1).flg = 0x400; }), kStatusStorm, 2, 0},
        {"Goofy Ghost: curse 2", spite(kGoofyGhost, [] { Fighter(1).status[5] = 2; }), kGoofyGhost, 2, 0},
        {"Goofy Ghost: possession 2", spite(kGoofyGhost, [] { Fighter(1).status[6] = 2; }), kGoofyGhost, 2,
         0},
        {"Goofy Ghost: curse 1 is no bar", spite(kGoofyGhost, [] { Fighter(1).status[5] = 1; }), kGoofyGhost,
         1, 0},
        {"Mad Mirage", spite(kMadMirage, [] { Fighter(1).status[4] = 1; }), kMadMirage, 2, 0},
    };
    Run(cases, [](const auto&) { return Cpu().CpChooseAttackMagic(); });
}

TEST_F(CpuAttackChoice, TheBossMagicStatFoodAndAChoiceAlreadyMade) {
    const std::vector<Case> boss = {
        {"stat-down on a stronger boss, the later overwriting",
         [] {
             // The boss's speed of 50 and attack of 20 against 5 justify both spells, and Atrophy
             // replaces Slow. Column 60 is used because a player on the boss's square would block
             // boss magic.
             Give(0, {}, {kSlow, kAtrophy});
             GameWork::Param& b = Boss(60, kY);
             b.spd = 50;
             b.atk = 20;
         },
         kAtrophy, kBoss, 0},
        {"a boss already at attack down is slowed",
         [] {
             // Status 11 is attack down, so Atrophy drops out and Slow is kept.
             Give(0, {}, {kSlow, kAtrophy});
             GameWork::Param& b = Boss(60, kY);
             b.spd = 50;
             b.atk = 20;
             b.status[11] = 1;
         },
         kSlow, kBoss, 0},
        {"no boss magic with a player on the boss's square",
         [] {
             Give(0, {}, {kSlow});
             Boss(44, kY).spd = 50;
         },
         0, -1, 0},
        {"sleep in mode 4, then Magma DX in mode 8 (40 HP, 24-29 damage) overwrites",
         [] {
             // Damage of 24 to 29 leaves 11 to 16 of 40 HP, below the half of 20, so any draw
             // gives the same result. The one draw is Magma DX's damage; the sleep test makes
             // none.
             Give(0, {}, {kSleepyTime, kMagmaDX});
             Boss(60, kY);
         },
         kMagmaDX, kBoss, 1},
        {"an asleep boss is not put to sleep; Magma DX does not halve a boss already at half",
         [] {
             // With 19 of 40 HP the boss is already under half, so Magma DX is refused, but only
             // after its damage has been drawn. That is why the count is 1 although nothing is
             // chosen.
             Give(0, {}, {kSleepyTime, kMagmaDX});
             GameWork::Param& b = Boss(60, kY);
             b.status[1] = 1;
             b.hp = 19;
         },
         0, -1, 1},
    };
    Run(boss, [](const auto&) { return Cpu().CpChooseBossMagic(); });

    const std::vector<Case> food = {
        {"the opponent is quicker and stronger: Mochi overwrites Hurry Hash",
         [] {
             // CpCanBeat comes last in the set-up so that it sees the boss's changed stats, and
             // any draws it makes fall outside the count.
             Give(0, {kHurryHash, kMochi, kNoodles}, {});
             GameWork::Param& b = Boss(60, kY);
             b.spd = 6;
             b.atk = 6;
             Cpu().CpCanBeat(kBoss);
         },
         kMochi, -1, 0},
        {"statuses already up and stats below 5 hold nothing back but themselves",
         [] {
             Give(0, {kHurryHash, kMochi, kBanana}, {});
             GameWork::Param& b = Boss(60, kY);
             b.spd = b.atk = b.mgc = 50;
             Fighter(0).status[15] = 1;
             Fighter(0).spd = 4;
             Cpu().CpCanBeat(kBoss);
         },
         kBanana, -1, 0},
    };
    Run(food, [](const auto&) { return Cpu().CpChooseStatFood(); });

    // Every evaluator returns 0 at once when a choice is already made.
    UseRecord(Record());
    OnBoard(0, kX, kY, [&](BoardScene& s, const Game::BoardCells&) {
        Layout();
        // The goods, player 1's Nitroglycerin and the fast boss give the evaluators something to
        // choose, so their zeros come from the stored choice and not from a lack of options.
        Give(0, {kHurryHash}, {kMagma, kSlow});
        Give(1, {kNitro}, {});
        Boss(60, kY).spd = 50;
        // The 99 is a marker that must survive all four calls, which share one draw count so that
        // a draw in any of them would show.
        Cpu().chosenGoods = 99;
        EXPECT_EQ(CountDraws([&] {
                      EXPECT_EQ(Cpu().CpChooseAttackMagic(), 0);
                      EXPECT_EQ(Cpu().CpChooseBossMagic(), 0);
                      EXPECT_EQ(Cpu().CpChooseStatFood(), 0);
                      EXPECT_EQ(Cpu().CpChooseAttackItem(s.shared_from_this()), 0);
                  }),
                  0);
        EXPECT_EQ(Cpu().chosenGoods, 99);
        EXPECT_EQ(Game::CpuChosenTarget, -1);
    });
}

TEST_F(CpuAttackChoice, TheAttackItems) {
    constexpr int kWarp = 180, kCastle = 50, kRoad = 10, kOwnVillage = 125;
    // Shared by reference between the set-ups and the paint function at the end: a set-up stores
    // the square wanted and Run paints it under player 0 before the routine runs. Cases that do
    // not set it keep the value already there.
    int square = kWarp;
    const std::vector<std::uint32_t> d = StartDraws(1);
    const std::vector<Case> cases = {
        {"stat foods for a player ranked third or worse, the later overwriting",
         [] {
             // Two players at 9 against 5 put player 0 third in speed and in defence, so Hurry
             // Hash is chosen first and Noodles then replaces it.
             Give(0, {kHurryHash, kBanana, kNoodles}, {});
             Fighter(1).spd = Fighter(2).spd = 9;
             Fighter(1).def = Fighter(2).def = 9;
         },
         kNoodles, -1, 0},
        {"second place is not enough",
         [] {
             Give(0, {kHurryHash}, {});
             Fighter(1).spd = 9;
         },
         0, -1, 0},
        {"a trap on a warp square, no draw",
         [&] {
             square = kWarp;
             Give(0, {kTrap}, {});
         },
         kTrap, -1, 0},
        {"no trap when all 20 records are in use",
         [&] {
             square = kWarp;
             Give(0, {kTrap}, {});
             for (auto& t : GameWork::World().traps)
                 t.cx = 1;
         },
         0, -1, 0},
        {"a trap at the castle: one draw % 6",
         [&] {
             // The draw is made whether or not the trap is laid. The expectation follows from the
             // first draw after kStart: a remainder of 0 lays it and the other five do not.
             square = kCastle;
             Give(0, {kTrap}, {});
         },
         d[0] % 6 == 0 ? kTrap : 0, -1, 1},
        {"a trap on the player's own level-2 village: one draw % 2",
         [&] {
             // Square 125 goes with village 5, which must be player 0's own and at level 2 for the
             // draw to take place.
             square = kOwnVillage;
             Give(0, {kTrap}, {});
             GameWork::World().villages[5].owner = 0;
             GameWork::World().villages[5].lv = 2;
         },
         d[0] % 2 == 0 ? kTrap : 0, -1, 1},
        {"no trap on a road square",
         [&] {
             square = kRoad;
             Give(0, {kTrap}, {});
         },
         0, -1, 0},
        {"a rock when a record is free",
         [&] {
             square = kWarp;
             Give(0, {kBlockRock}, {});
         },
         kBlockRock, -1, 0},
        {"no rock where one of the first four lies",
         [&] {
             // The other records among the first four are free, so the refusal comes from the
             // rock's position and not from a shortage.
             square = kWarp;
             Give(0, {kBlockRock}, {});
             GameWork::World().rocks[2].cx = kX;
             GameWork::World().rocks[2].cy = kY;
         },
         0, -1, 0},
        {"no rock when the first four are in use",
         [&] {
             square = kWarp;
             Give(0, {kBlockRock}, {});
             for (int r = 0; r < 4; ++r)
                 GameWork::World().rocks[r].cx = 1;
         },
         0, -1, 0},
        {"a bone for another player on the square",
         [&] {
             // Changing the column is enough, since the layout already puts all players in row kY.
             square = kRoad;
             Give(0, {kBlockBone}, {});
             Fighter(2).cx = kX;
         },
         kBlockBone, -1, 0},
        {"no bone alone",
         [&] {
             square = kRoad;
             Give(0, {kBlockBone}, {});
         },
         0, -1, 0},
        {"the Grab Robot for goods above 5000",
         [&] {
             // The Four Spinner's 5500 passes the bound of 5000. All players have no money, so the
             // Grab Robot G has no reason to replace the choice.
             square = kRoad;
             Give(0, {kGrabRobot, kGrabRobotG}, {});
             Give(3, {kMagicMirror, kFourSpinner}, {});
         },
         kGrabRobot, -1, 0},
        {"not for 5000 itself; the Grab Robot G for money above (week + 10) x 1000",
         [&] {
             // The mirror is worth exactly 5000 and does not pass. In week 2 the money bound is (2
             // + 10) x 1000 = 12000, which 12001 exceeds by one.
             square = kRoad;
             Give(0, {kGrabRobot, kGrabRobotG}, {});
             Give(3, {kMagicMirror}, {});
             GameWork::World().turn.week = 2;
             Fighter(1).money = 12001;
         },
         kGrabRobotG, -1, 0},
        {"not for 12000 in week 2",
         [&] {
             // Exactly 12000 in week 2 equals the bound and is refused, so the comparison is
             // strict.
             square = kRoad;
             Give(0, {kGrabRobotG}, {});
             GameWork::World().turn.week = 2;
             Fighter(1).money = 12000;
         },
         0, -1, 0},
    };
    Run(
        cases, [](const QXFramework::Behaviour::Ptr& self) { return Cpu().CpChooseAttackItem(self); },
        [&square](const Game::BoardCells& cells) { cells.Set(kX, kY, std::uint16_t(square)); });
}

TEST_F(CpuAttackChoice, TheRanksShareTiesAndCountOnlyStrictlyGreater) {
    UseRecord(Record());
    OnBoard(0, kX, kY, [&](BoardScene&, const Game::BoardCells&) {
        Layout();
        // A rank is one plus the number of players with strictly more. The two with 100 share rank
        // 1, 50 has two above it and ranks 3, and 10 has three above it and ranks 4; no one gets
        // rank 2.
        const int money[] = {100, 50, 100, 10};
        for (int i = 0; i < 4; ++i)
            Fighter(i).money = money[i];
        // Players 1 and 3 share first place in equipment, and the two without any both rank third.
        Player(1).weapon = 1;
        Player(3).weapon = 1;
        Give(0, {1}, {});
        Give(2, {}, {kMagma});
        Give(3, {1}, {});
        // Player 2 owns two villages and player 1 owns one, so players 0 and 3 share third place
        // with none.
        GameWork::World().villages[0].owner = 2;
        GameWork::World().villages[1].owner = 2;
        GameWork::World().villages[2].owner = 1;
        // The prices are looked up, not written down, so the expected order of goods follows the
        // price table. The first argument is 256 for a spell and 0 for an item.
        const int magmaPrice = GameWork::Goods::GetInstance().GetGoodsPrice(256, kMagma, 0);
        const int potionPrice = GameWork::Goods::GetInstance().GetGoodsPrice(0, 1, 0);
        // The two expected goods orders assume that one price is higher. With equal prices players
        // 0, 2 and 3 would tie and neither order would fit, so the test stops here.
        ASSERT_NE(magmaPrice, potionPrice);
        const bool magmaDearer = magmaPrice > potionPrice;
        struct Row {
            const char* what;
            // A pointer to member lets one loop check the four rank functions against their
            // expected rows.
            int (GameWork::Cpu::*rank)(int);
            std::vector<int> ranks;
        };
        const std::vector<Row> rows = {
            {"money", &GameWork::Cpu::RankByMoney, {1, 3, 1, 4}},
            {"equipment", &GameWork::Cpu::RankByEquipment, {3, 1, 3, 1}},
            {"goods", &GameWork::Cpu::RankByGoods,
             magmaDearer ? std::vector<int>{2, 4, 1, 2} : std::vector<int>{1, 4, 3, 1}},
            {"villages", &GameWork::Cpu::RankByVillages, {3, 2, 1, 3}},
        };
        for (const Row& row : rows)
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ((Cpu().*row.rank)(i), row.ranks[std::size_t(i)]) << row.what << " " << i;
    });
}

} // namespace CpuAttackChoiceTestLocal
