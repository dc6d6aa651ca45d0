// The computer's command choice over a player in slot 0 and a monster in slot 1, worked out by hand
// with the exact draws.
//
// The two fighters of every case, unless a case changes them:
//   player 0 (slot 0, class 8: special skill 0): atk 100, def 60, spd 50, mgc 40, hp 500/500;
//   monster fighter 4 (slot 1, row 10, rank 3: always reasons): atk 80, def 100, spd 50, mgc 20,
//   hp 400/400; its row is never weak to a weapon or an element.
// Estimates between them (all above 0, so none draws):
//   ATK(0,1,2) = (200-100) x 2.0 = 200          FIN(0,1,2) = (300-100) x 2.0 = 400
//   FIN(0,1,counter) = ((100+80) x 2 - 60) x 2.25 = 675
//   ATK(1,0,r) = (160-60) x {2.25, 2.75, 2.0, 2.5} = 225, 275, 200, 250 for r = 0-3
//   FIN(1,0,2) = (240-60) x 2.0 = 360           FIN(1,0,0) = 180 x 2.75 = 495
// Without attack magic every magic estimate is -1 and draws nothing.
#include "battle/rules/BattleFixture.h"
#include "battle/rules/MonsterTable.h"
#include "battle/rules/ScriptedRandom.h"
#include "battle/rules/choice/CpuCommand.h"

#include <functional>
#include <string>
#include <vector>

namespace BattleTest {
namespace CpuCommandTestLocal {

using namespace Battle;

constexpr int kRow = 10;
constexpr int kMonster = 4;

class BattleChoiceCpu : public BattleFixture {
protected:
    BattleChoiceCpu() : m_rows(ENE_DATA) {
        EneRow& row = ENE_DATA[kRow];
        row = EneRow{};
        row.weakType = 8;
        row.offenceWeights = 12; // 12, 25, 51, 255
        row.defenceWeights = 12; // 12, 38, 51, 255

        GameWork::Param& me = Player(0).p;
        Stats(me, 100, 60, 50, 40, 500);
        me.type = 8;
        GameWork::EnemyParam& e = MakeEnemy(kMonster, 400);
        Stats(e.p, 80, 100, 50, 20, 400);
        e.p.type = kRow;
        e.rank = 3;
        Fill(0, 0);
        Fill(1, kMonster);
        GetSlot(0)->controller = kControlCom;
        GetSlot(1)->controller = kControlCom;
    }
    ~BattleChoiceCpu() override { ENE_DATA = m_rows; }

    static void Stats(GameWork::Param& p, int atk, int def, int spd, int mgc, int hp) {
        p.atk = atk;
        p.def = def;
        p.spd = spd;
        p.mgc = mgc;
        p.hp = p.max_hp = hp;
    }
    GameWork::Param& Me() { return Player(0).p; }
    GameWork::Param& Mon() { return Enemy(kMonster).p; }
    // Side `acting` acts, the other defends; the disabled-command masks of sides 0 and 1.
    static void Sides(int acting, int mask0, int mask1) {
        GetSide(acting).defending = 0;
        GetSide(acting ^ 1).defending = 1;
        GetSide(0).disabledCommands = mask0;
        GetSide(1).disabledCommands = mask1;
    }
    // The command of side s with the coming draws scripted; checks the number of draws made.
    static int Decide(int s, const std::vector<Draw>& draws) {
        ScriptRandom(draws);
        const int c = BtCpuCommand(s);
        EXPECT_EQ(DrawsSinceScript(), int(draws.size()));
        return c;
    }

private:
    std::array<EneRow, kMonsterRows> m_rows;
};

// A draw whose low byte lies in [lo, hi].
Draw ByteIn(int lo, int hi) { return {0xFFu, std::uint32_t(lo), std::uint32_t(hi)}; }

TEST_F(BattleChoiceCpu, WeightedPickTakesTheFirstThresholdAtOrAboveTheByte) {
    struct Case {
        const char* what;
        const CpuWeightRow& row;
        int mask;
        std::vector<Draw> draws;
        int command;
    };
    const CpuWeightRow& offence15 = CpuOffenceWeights[15]; // 51, 89, 204, 255
    const std::vector<Case> cases = {
        {"byte 51: magic", offence15, 0, {Byte(51)}, 0},
        {"byte 52: finisher", offence15, 0, {Byte(52)}, 1},
        {"byte 89: finisher", offence15, 0, {Byte(89)}, 1},
        {"byte 90: attack", offence15, 0, {Byte(90)}, 2},
        {"byte 204: attack", offence15, 0, {Byte(204)}, 2},
        {"byte 205: skill", offence15, 0, {Byte(205)}, 3},
        {"byte 255: skill", offence15, 0, {Byte(255)}, 3},
        {"defence row 8 reaches 255 at defend", CpuDefenceWeights[8], 0, {Byte(255)}, 2},
        {"a disabled pick: uniform over 1, 2, 3, entry 4 of the repeated list", offence15, 1,
         {Byte(0), Masked(511, 4)}, 2},
        {"a disabled pick: entry 0 of 2, 3", offence15, 3, {Byte(60), Masked(511, 0)}, 2},
        {"an enabled pick draws once", offence15, 1, {Byte(60)}, 1},
        {"nothing enabled: 4 after the one byte", offence15, 15, {Byte(0)}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptRandom(c.draws);
        EXPECT_EQ(BtCpuWeightedPick(c.row, c.mask), c.command);
        EXPECT_EQ(DrawsSinceScript(), int(c.draws.size()));
    }
}

TEST_F(BattleChoiceCpu, TablesAsGiven) {
    EXPECT_EQ(CpuOffenceWeights[0], (CpuWeightRow{204, 216, 242, 255}));
    EXPECT_EQ(CpuDefenceWeights[10], (CpuWeightRow{22, 124, 252, 255}));
    for (int r = 0; r < kCpuWeightRows; ++r) {
        EXPECT_EQ(CpuOffenceWeights[std::size_t(r)][3], 255) << r;
        EXPECT_EQ(CpuDefenceWeights[std::size_t(r)][3], 255) << r;
    }
    const std::vector<std::pair<int, int>> threats = {
        {0, 0},  {1, 0},  {9, 0},  {15, 1}, {17, 1}, {18, 1}, {26, 1}, {12, 2}, {16, 2}, {25, 2},
        {30, 2}, {10, 3}, {13, 3}, {22, 3}, {27, 3}, {11, 4}, {34, 4}, {19, 5}, {14, 0}, {36, 0},
    };
    for (const auto& [magic, category] : threats)
        EXPECT_EQ(AttackMagicThreat(unsigned(magic)), category) << "magic " << magic;
}

// An acting monster either reasons (here: a finisher that kills a player who cannot counter, no
// draw) or takes its offence row 12 (byte 200: special skill). The chance byte is drawn first in
// every case.
TEST_F(BattleChoiceCpu, AMonsterReasonsByTheChanceOfItsRank) {
    Me().hp = 300; // FIN(1,0,2) = 360 kills
    Sides(1, 2, 1);
    struct Case {
        int rank;
        int chanceByte;
        int command;
    };
    const std::vector<Case> cases = {
        {0, 0, 3},   {7, 0, 3},   {1, 127, 1}, {1, 128, 3}, {2, 191, 1},
        {2, 192, 3}, {3, 255, 1}, {6, 255, 1}, {-1, 0, 3},  {8, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rank " + std::to_string(c.rank) + " byte " + std::to_string(c.chanceByte));
        Enemy(kMonster).rank = c.rank;
        const bool reasons = c.command == 1;
        const std::vector<Draw> draws =
            reasons ? std::vector<Draw>{Byte(c.chanceByte)} : std::vector<Draw>{Byte(c.chanceByte), Byte(200)};
        EXPECT_EQ(Decide(1, draws), c.command);
    }
}

TEST_F(BattleChoiceCpu, TheMonsterOfRow175AlwaysTakesItsSkillAndAlwaysSurrenders) {
    const int row = 175;
    ENE_DATA[row] = ENE_DATA[kRow];
    Mon().type = row;
    // Acting, even with its skill disabled: the chance byte, then the finisher's estimate (below 0 on
    // a player of def 1000: one draw for 1 or 3; its magic is disabled and not estimated).
    Me().def = 1000;
    Sides(1, 0, 1 | 8);
    EXPECT_EQ(Decide(1, {Any(), Any()}), 3);

    // Defending while surrender is enabled: nothing before the rule fires (the player's blow of 200
    // does not kill hp 400, the player has no magic and the monster can counter).
    Me().def = 60;
    Sides(0, 1, 0);
    EXPECT_EQ(Decide(1, {Any()}), 3);
    // Surrender disabled: hp 400 > D1 = ATK(0,1,1) = 275 and M1 = -1: counter.
    Sides(0, 1, 8);
    EXPECT_EQ(Decide(1, {Any()}), 1);
}

TEST_F(BattleChoiceCpu, OffenceMaskAddsTheUselessCommands) {
    // The monster (slot 1) acts on the player (slot 0); its skill comes from its row.
    struct Case {
        const char* what;
        std::function<void()> setUp;
        int sideMask;
        int mask;
    };
    auto monsterMagic = [this](unsigned int m) { Mon().m_atk = m, Mon().m_atk_n = 3; };
    auto skill = [](int f) { ENE_DATA[kRow].skill = f; };
    const std::vector<Case> cases = {
        {"nothing useless", [] {}, 0, 0},
        {"cursed: no finisher", [this] { Mon().status[5] = 1; }, 0, 2},
        {"they vanished: no finisher, no attack", [this] { Me().bt_stat.disapear = 1; }, 0, 6},
        {"they play dumb: no magic", [this] { Me().bt_stat.playdumb = 1; }, 0, 1},
        {"Seal Magic A on 4 uses", [&] { monsterMagic(10), Me().m_atk = 1, Me().m_atk_n = 4; }, 0, 1},
        {"Seal Magic A on 5 uses", [&] { monsterMagic(10), Me().m_atk = 1, Me().m_atk_n = 5; }, 0, 0},
        {"Seal Magic D on no defence magic", [&] { monsterMagic(11); }, 0, 1},
        {"Sleepy Time on a sleeper", [&] { monsterMagic(13), Me().status[1] = 2; }, 0, 1},
        {"Pickpocket on no money", [&] { monsterMagic(15); }, 0, 1},
        {"Troll Toll on money", [&] { monsterMagic(30), Me().money = 1; }, 0, 0},
        {"Drain while healthy", [&] { monsterMagic(17); }, 0, 1},
        {"Drain at a third of hp against a healthy foe",
         [&] { monsterMagic(17), Mon().hp = 133, Me().hp = 334; }, 0, 0},
        {"Swap from more hp", [&] { monsterMagic(18), Me().hp = 400; }, 0, 1},
        {"Swap from less hp", [&] { monsterMagic(18), Me().hp = 401; }, 0, 0},
        {"Rust on nothing worn", [&] { monsterMagic(22); }, 0, 1},
        {"Quake on a worn shield", [&] { monsterMagic(27), Player(0).w_shield = 2; }, 0, 0},
        {"Tornado on no treasure", [&] { monsterMagic(25); }, 0, 1},
        {"Tornado on a treasure", [&] { monsterMagic(25), Player(0).trs[40] = 1; }, 0, 0},
        {"Tidal Wave on items without field magic", [&] { monsterMagic(26), Player(0).n_item = 3; }, 0, 1},
        {"Tidal Wave on both", [&] { monsterMagic(26), Player(0).n_item = 3, Player(0).n_magic = 1; }, 0, 0},
        {"a mask of exactly 14 keeps its magic", [&] { monsterMagic(15); }, 14, 14},
        {"Power Bide when the attack kills", [&] { skill(1), Me().hp = 200; }, 0, 8},
        {"Power Bide when it does not", [&] { skill(1), Me().hp = 201; }, 0, 0},
        {"Power Bide stored up", [&] { skill(1), Mon().bt_stat.accum = 7; }, 0, 8},
        {"Perfect Health at half hp", [&] { skill(2), Mon().hp = 200; }, 0, 8},
        {"Perfect Health below half", [&] { skill(2), Mon().hp = 199; }, 0, 0},
        {"Play Dumb against no magic", [&] { skill(5); }, 0, 8},
        {"Play Dumb against Banish", [&] { skill(5), Me().m_atk = 19, Me().m_atk_n = 1; }, 0, 0},
        {"Tickle against no equipment", [&] { skill(23); }, 0, 8},
        {"Tickle against a weapon", [&] { skill(23), Player(0).weapon = 1; }, 0, 0},
        {"Steal from empty pockets", [&] { skill(28); }, 0, 8},
        {"Healing Light at full hp", [&] { skill(32); }, 0, 8},
        {"Copycat with a raised stat", [&] { skill(7), Mon().bt_stat.spd = 1; }, 0, 8},
        {"Bite on a bitten foe", [&] { skill(17), Me().bt_stat.bite = true; }, 0, 8},
        {"skill 31 never", [&] { skill(31); }, 0, 0},
        {"a mask of exactly 7 keeps its skill", [&] { skill(2); }, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GameWork::Param savedMe = Me(), savedMon = Mon();
        const GameWork::PlayerParam savedPlayer = Player(0);
        const EneRow savedRow = ENE_DATA[kRow];
        c.setUp();
        EXPECT_EQ(BtCpuOffenceMask(c.sideMask, 1, 0), c.mask);
        Player(0) = savedPlayer;
        Me() = savedMe;
        Mon() = savedMon;
        ENE_DATA[kRow] = savedRow;
    }
}

TEST_F(BattleChoiceCpu, DefenceMaskAddsTheUselessCommands) {
    // The player (slot 0) defends against the monster (slot 1).
    struct Case {
        const char* what;
        std::function<void()> setUp;
        int theirMask;
        int mask;
    };
    auto monsterMagic = [this](unsigned int m) { Mon().m_atk = m, Mon().m_atk_n = 3; };
    const std::vector<Case> cases = {
        {"nothing useless", [] {}, 0, 0},
        {"they cannot use a finisher: no counter", [] {}, 2, 2},
        {"they cannot cast: no magic defence", [] {}, 1, 1},
        {"they have only their skill: no surrender either", [] {}, 7, 11},
        {"all of theirs disabled: defend stays", [] {}, 15, 11},
        {"vanished: no defend", [this] { Me().bt_stat.disapear = 1; }, 0, 4},
        {"solid: no defend", [this] { Me().bt_stat.hard = 1; }, 0, 4},
        {"playing dumb: no magic defence", [this] { Me().bt_stat.playdumb = 1; }, 0, 1},
        {"a Revival in the pockets", [this] { Player(0).item[1] = 3, Player(0).n_item = 2; }, 0, 8},
        {"a Resurrector in the pockets", [this] { Player(0).item[0] = 59, Player(0).n_item = 1; }, 0, 8},
        {"a Revival past the item count", [this] { Player(0).item[2] = 3, Player(0).n_item = 2; }, 0, 0},
        {"Seal Magic A on no uses", [&] { monsterMagic(10); }, 0, 1},
        {"Curse on the cursed", [&] { monsterMagic(12), Me().status[5] = 1; }, 0, 1},
        {"Mug on money", [&] { monsterMagic(16), Me().money = 5; }, 0, 0},
        {"Swap by as much hp", [&] { monsterMagic(18), Me().hp = 400; }, 0, 1},
        {"Swap by less hp", [&] { monsterMagic(18); }, 0, 0},
        {"Rust on worn armour", [&] { monsterMagic(22), Player(0).w_armor = 4; }, 0, 0},
        {"Tornado on no treasure", [&] { monsterMagic(25); }, 0, 1},
        {"Tidal Wave on field magic only", [&] { monsterMagic(26), Player(0).n_magic = 2; }, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GameWork::Param savedMon = Mon();
        const GameWork::PlayerParam savedPlayer = Player(0);
        c.setUp();
        Sides(1, 0, c.theirMask);
        EXPECT_EQ(BtCpuDefenceMask(0, 0, 1), c.mask);
        Player(0) = savedPlayer;
        Mon() = savedMon;
    }
    // A defending monster holds no items and no field magic: Tidal Wave is useless against it.
    Me().m_atk = 26;
    Me().m_atk_n = 3;
    Sides(0, 0, 0);
    EXPECT_EQ(BtCpuDefenceMask(0, 1, 0), 1);
}

// The computer player (slot 0) acts on the monster (slot 1); its magic and its skill are disabled
// unless a case says otherwise.
TEST_F(BattleChoiceCpu, OffenceChoiceByTheEstimates) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        int ownMask, theirMask;
        std::vector<Draw> draws;
        int command;
    };
    // With mgc 60 and Meteor (power 5): (90 - 20) x 5 = 350, x 2.25 = 787 against defend, x 2.0 = 700
    // against magic defence.
    auto meteor = [this] { Me().mgc = 60, Me().m_atk = 1, Me().m_atk_n = 3; };
    auto hp = [this](int now, int max) { Mon().hp = now, Mon().max_hp = max; };
    const std::vector<Case> cases = {
        {"a finisher of 400 kills hp 400 that cannot counter", [] {}, 1 | 8, 2, {}, 1},
        {"not when they are 25 faster: the last coin gives the attack", [this] { Mon().spd = 75; }, 1 | 8, 2,
         {Masked(1, 1)}, 2},
        {"24 faster still: the finisher", [this] { Mon().spd = 74; }, 1 | 8, 2, {}, 1},
        {"an attack of half their max hp", [] {}, 1 | 8, 0, {}, 2},
        {"an attack short of half: no opinion, the coin", [&] { hp(400, 500); }, 1 | 8, 0, {Masked(1, 1)}, 2},
        {"a partner's attack adds 200",
         [&] {
             hp(400, 500);
             Stats(Player(1).p, 100, 60, 50, 0, 500);
             Fill(2, 1);
             State().partnerPresent[0] = 1;
         },
         1 | 8, 0, {}, 2},
        {"magic of half their max hp against magic defence", [&] { meteor(), hp(900, 900); }, 8, 0, {}, 0},
        {"not when it bounces back: the coin gives the attack",
         [&] { meteor(), hp(900, 900), Mon().m_def = 15; }, 8, 0, {Masked(1, 1)}, 2},
        {"they cannot cast: magic of half at their guard, bounce or not",
         [&] { meteor(), hp(900, 900), Mon().m_def = 15; }, 8, 1, {}, 0},
        {"a lethal finisher they could counter: one in sixteen", [&] { hp(400, 1000), Stats(Me(), 100, 60, 50, 40, 700); },
         1 | 8, 0, {Masked(15, 0)}, 1},
        {"a lethal finisher they could counter: fifteen in sixteen not",
         [&] { hp(400, 1000), Stats(Me(), 100, 60, 50, 40, 700); }, 1 | 8, 0, {Masked(15, 3), Masked(1, 0), Byte(60)},
         1},
        {"no risk when their counter of 675 would kill hp 500", [&] { hp(400, 1000); }, 1 | 8, 0,
         {Masked(1, 1)}, 2},
        {"magic and finisher both kill: odd, magic", [&] { meteor(), hp(400, 2000); }, 8, 0, {Masked(1, 1)}, 0},
        {"magic and finisher both kill: even, finisher", [&] { meteor(), hp(400, 2000); }, 8, 0, {Masked(1, 0)}, 1},
        {"a skill worth using", [&] { hp(5000, 5000); }, 1, 0, {}, 3},
        {"Curse: one in four",
         [&] { Me().mgc = 60, Me().m_atk = 12, Me().m_atk_n = 3, hp(5000, 5000); }, 8, 0, {Masked(3, 0)}, 0},
        {"Curse: three in four not",
         [&] { Me().mgc = 60, Me().m_atk = 12, Me().m_atk_n = 3, hp(5000, 5000); }, 8, 0,
         {Masked(3, 2), Masked(1, 1)}, 2},
        {"Swap when they have more", [&] { Me().m_atk = 18, Me().m_atk_n = 3, hp(5000, 5000); }, 8, 0, {}, 0},
        {"no opinion: the coin, then row 15", [&] { hp(5000, 5000); }, 1 | 8, 0, {Masked(1, 0), ByteIn(90, 204)},
         2},
        {"cursed: no finisher and no attack coin, straight to row 15", [&] { hp(5000, 5000), Me().status[5] = 1; },
         1 | 8, 0, {ByteIn(90, 204)}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GameWork::Param savedMe = Me(), savedMon = Mon();
        c.setUp();
        Sides(0, c.ownMask, c.theirMask);
        EXPECT_EQ(Decide(0, c.draws), c.command);
        Me() = savedMe;
        Mon() = savedMon;
        State().partnerPresent[0] = 0;
    }
}

TEST_F(BattleChoiceCpu, AClassSevenNormalPlayerWithoutOpinionDrawsRowZeroFourOrEight) {
    // Class 7's skill is Slip Away (8): not worth it while hp 500 outlasts ATK 200, FIN 360 and no magic.
    Me().type = 7;
    Player(0).comType = GameWork::PlayerParam::ComType::Normal;
    Mon().hp = Mon().max_hp = 5000;
    // Its magic is enabled but it has none: every magic estimate is -1 and no magic rule fires.
    Sides(0, 0, 0);
    // The attack coin says nothing; row (d mod 3) x 4; then the row's byte 100.
    EXPECT_EQ(Decide(0, {Masked(1, 0), Modulo(3, 0), Byte(100)}), 0); // row 0: 100 <= 204
    EXPECT_EQ(Decide(0, {Masked(1, 0), Modulo(3, 1), Byte(100)}), 1); // row 4: 12 < 100 <= 216
    EXPECT_EQ(Decide(0, {Masked(1, 0), Modulo(3, 2), Byte(100)}), 2); // row 8: 38 < 100 <= 242
    // A cautious one keeps row 15 without the row draw: 210 is above 204. (Its Slip Away is worth
    // using while their hp outlasts its finisher against magic defence, 550: here it does not.)
    Player(0).comType = GameWork::PlayerParam::ComType::Cautious;
    Mon().hp = 550;
    EXPECT_EQ(Decide(0, {Masked(1, 0), Byte(210)}), 3);
}

TEST_F(BattleChoiceCpu, SkillWorthUsing) {
    // The monster (slot 1) with the skill of its row against the player; ATK(0,1,2) = 200, so its hp
    // must be above 220 for the calm cases.
    struct Case {
        const char* what;
        int skill;
        std::function<void()> setUp;
        bool worth;
    };
    auto hp = [this](int now) { Mon().hp = now; };
    const std::vector<Case> cases = {
        {"Perfect Health at a third of hp, however threatened", 2, [&] { hp(133); }, true},
        {"Perfect Health just above a third and threatened", 2, [&] { hp(220); }, false},
        {"Perfect Health calm", 2, [&] { hp(221); }, true},
        {"Transform against a stronger foe, however threatened", 30,
         [&] { hp(10), Me().mgc = 41; }, true},
        {"skill 31 against more hp", 31, [&] { hp(10); }, true},
        {"Healing Light below two thirds, however threatened", 32, [&] { hp(200); }, true},
        {"Magic Bide with a damaging magic", 3, [this] { Mon().m_atk = 1; }, true},
        {"Magic Bide with Sleepy Time", 3, [this] { Mon().m_atk = 13; }, false},
        {"Copycat against a foe stronger in all four", 7, [this] { Stats(Mon(), 99, 59, 49, 39, 400); }, true},
        {"Copycat against one who is not faster", 7, [this] { Stats(Mon(), 99, 59, 50, 39, 400); }, false},
        {"Slip Away while the foe outlasts its finisher", 8, [this] { Me().hp = 496; }, true},
        {"Slip Away when its finisher would finish the foe", 8, [this] { Me().hp = 495; }, false},
        {"Brace at 80 % against a foe that hits hard", 10, [&] { Stats(Mon(), 80, 149, 50, 20, 400), hp(320); },
         true},
        {"Brace below 80 %", 10, [&] { Stats(Mon(), 80, 149, 50, 20, 400), hp(319); }, false},
        {"Brace when its def holds", 10, [this] { Stats(Mon(), 80, 150, 50, 20, 400); }, false},
        {"skill 33 against a fresh foe", 33, [] {}, true},
        {"skill 33 against a worn foe", 33, [this] { Me().hp = 333; }, false},
        {"Vanish calm", 19, [] {}, true},
        {"Vanish threatened", 19, [&] { hp(220); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GameWork::Param savedMe = Me(), savedMon = Mon();
        ENE_DATA[kRow].skill = c.skill;
        c.setUp();
        ScriptRandom({});
        EXPECT_EQ(BtCpuSkillWorthUsing(1, 0), c.worth);
        EXPECT_EQ(DrawsSinceScript(), 0);
        Me() = savedMe;
        Mon() = savedMon;
    }
}

// The computer player (slot 0) defends against the monster (slot 1).
TEST_F(BattleChoiceCpu, DefenceChoiceByTheEstimates) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        int ownMask, theirMask;
        std::vector<Draw> draws;
        int command;
    };
    using ComType = GameWork::PlayerParam::ComType;
    auto cautious = [this] { Player(0).comType = ComType::Cautious; };
    // Meteor with mgc 100: (150 - 40) x 5 = 550, x 2.25 = 1237 (TM).
    auto meteor = [this] { Mon().mgc = 100, Mon().m_atk = 1, Mon().m_atk_n = 3; };
    const std::vector<Case> cases = {
        {"their Neck Strike aims at me", [this] { Mon().bt_stat.neck = true, Mon().bt_stat.target = 0; }, 0, 1, {},
         3},
        {"a cautious player gives up before a lethal attack", [&] { cautious(), Me().hp = 200; }, 0, 1, {}, 3},
        {"a normal player: below 50 it gives up", [this] { Me().hp = 200; }, 0, 1, {Modulo(100, 49)}, 3},
        {"a normal player: at 50 it counters", [this] { Me().hp = 200; }, 0, 1, {Modulo(100, 50)}, 1},
        {"a Revival holder never gives up: it counters", [this] { Me().hp = 200, Player(0).item[0] = 3, Player(0).n_item = 1; },
         0, 1, {}, 1},
        {"a lethal finisher that cannot be countered", [this] { Me().hp = 360; }, 2, 1, {}, 3},
        {"a cautious player outmatched gives up", [&] { cautious(), Mon().hp = 900; }, 0, 1, {}, 3},
        {"a normal player outmatched counters", [this] { Mon().hp = 900; }, 0, 1, {}, 1},
        // M0 = 550 x 2.0 = 1100 against magic defence.
        {"a lethal magic not bounced", [&] { meteor(), Me().hp = Me().max_hp = 1100; }, 0, 0, {}, 3},
        {"a lethal magic that would bounce back: no surrender, magic defence",
         [&] { meteor(), Me().hp = Me().max_hp = 1100, Me().m_def = 15; }, 0, 0, {}, 0},
        {"magic defence against magic that outdoes the attack", [&] { meteor(); }, 8, 0, {}, 0},
        {"both lethal behind a safe attack: odd, magic defence", [&] { meteor(), Me().hp = 400; }, 8, 0,
         {Masked(1, 1)}, 0},
        {"both lethal behind a safe attack: even, counter", [&] { meteor(), Me().hp = 400; }, 8, 0,
         {Masked(1, 0)}, 1},
        {"defend when the attack against a counter would kill", [this] { Me().hp = 250; }, 8, 1, {}, 2},
        {"nothing reasons: defend", [] {}, 8 | 2, 1, {}, 2},
        {"nothing enabled: no opinion, and row 15 finds nothing either", [] {}, 8 | 4 | 2, 1, {Any()}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GameWork::Param savedMe = Me(), savedMon = Mon();
        const GameWork::PlayerParam savedPlayer = Player(0);
        c.setUp();
        Sides(1, c.ownMask, c.theirMask);
        EXPECT_EQ(Decide(0, c.draws), c.command);
        Player(0) = savedPlayer;
        Me() = savedMe;
        Mon() = savedMon;
    }
}

TEST_F(BattleChoiceCpu, DefenceEstimatesDrawInTheirOrder) {
    // Against def 1000 each of the monster's four attack estimates is below 0 and draws; a vanished
    // player skips all four.
    Me().def = 1000;
    Sides(1, 8, 1);
    ScriptRandom({Any(), Any(), Any(), Any()});
    BtCpuDefenceChoice(0, 1, BtCpuDefenceMask(8, 0, 1));
    EXPECT_EQ(DrawsSinceScript(), 4);
    Me().bt_stat.disapear = 1;
    ScriptRandom({});
    // No defend (vanished), no magic defence (they cannot cast): counter, as hp 500 > -1.
    EXPECT_EQ(BtCpuDefenceChoice(0, 1, BtCpuDefenceMask(8, 0, 1)), 1);
    EXPECT_EQ(DrawsSinceScript(), 0);
}

TEST_F(BattleChoiceCpu, ControllerKindsOfADefendingPlayer) {
    using ComType = GameWork::PlayerParam::ComType;
    struct Case {
        const char* what;
        int controller;
        std::function<void()> setUp;
        int ownMask, theirMask;
        std::vector<Draw> draws;
        int command;
    };
    const std::vector<Case> cases = {
        // Controlled by another fighter: its own mask, not the useless commands.
        {"controlled, a lethal attack: magic defence, though they cannot cast", kControlByFighter,
         [this] { Me().hp = 200; }, 0, 1, {}, 0},
        {"controlled, a lethal attack, no magic defence: defend", kControlByFighter, [this] { Me().hp = 200; }, 1, 1,
         {}, 2},
        {"controlled, Banish without uses: defend", kControlByFighter,
         [this] { Mon().m_atk = 19, Mon().m_atk_n = 0; }, 0, 0, {}, 2},
        {"controlled, lethal magic above the attack: defend", kControlByFighter,
         [this] { Mon().mgc = 100, Mon().m_atk = 1, Mon().m_atk_n = 3; }, 0, 0, {}, 2},
        {"controlled, nothing feared: surrender", kControlByFighter, [] {}, 0, 1, {}, 3},
        {"controlled, no surrender: row 15 with its own mask", kControlByFighter, [] {}, 8, 1, {Byte(100)}, 1},
        // A sober side decided by a human or a drunk controller: the weighted pick of row 15.
        {"human-controlled: row 15, byte 100 counters", kControlHuman, [] {}, 0, 0, {Byte(100)}, 1},
        {"drunk controller: row 15, byte 100 counters", kControlDrunk, [] {}, 0, 0, {Byte(100)}, 1},
        {"row 15 with the useless commands out", kControlHuman, [] {}, 0, 2, {Byte(100), Masked(511, 1)}, 2},
        // Drunk itself: the defence row of the monster row of its class (class 8: row 12 here).
        {"drunk: row 12, byte 100 surrenders", kControlCom,
         [this] { Me().status[28] = 1, ENE_DATA[8].defenceWeights = 12; }, 0, 0, {Byte(100)}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GameWork::Param savedMe = Me(), savedMon = Mon();
        GetSlot(0)->controller = c.controller;
        Player(0).comType = ComType::Normal;
        c.setUp();
        Sides(1, c.ownMask, c.theirMask);
        EXPECT_EQ(Decide(0, c.draws), c.command);
        Me() = savedMe;
        Mon() = savedMon;
    }
}

TEST_F(BattleChoiceCpu, AnActingSideUnderControlTakesTheOffenceRowOfItsType) {
    // The player is class 8: the monster table's row 8 gives the offence row.
    ENE_DATA[8].offenceWeights = 12; // 12, 25, 51, 255
    Sides(0, 0, 0);
    for (const int controller : {kControlByFighter, kControlDrunk}) {
        GetSlot(0)->controller = controller;
        EXPECT_EQ(Decide(0, {Byte(100)}), 3) << controller;
        EXPECT_EQ(Decide(0, {Byte(20)}), 1) << controller;
    }
}

TEST_F(BattleChoiceCpu, NoFighterNoCommand) {
    Sides(0, 0, 0);
    GetSlot(1)->param = nullptr;
    EXPECT_EQ(Decide(0, {}), 4);
    EXPECT_EQ(Decide(2, {}), 4);
}

TEST_F(BattleChoiceCpu, TheSameStateGivesTheSameChoice) {
    Mon().m_atk = 1;
    Mon().m_atk_n = 3;
    Enemy(kMonster).rank = 1;
    for (int seed = 0; seed < 32; ++seed) {
        for (int acting = 0; acting < 2; ++acting) {
            Sides(acting, 0, 0);
            CRandom::GetInstance()->SetState({seed * 7919, seed + 1});
            const BT_C first = BtCpuCommand(0);
            const BT_C second = BtCpuCommand(1);
            CRandom::State after{};
            CRandom::GetInstance()->GetState(after);
            CRandom::GetInstance()->SetState({seed * 7919, seed + 1});
            EXPECT_EQ(BtCpuCommand(0), first);
            EXPECT_EQ(BtCpuCommand(1), second);
            CRandom::State again{};
            CRandom::GetInstance()->GetState(again);
            EXPECT_EQ(again.state, after.state);
            EXPECT_EQ(again.counter, after.counter);
        }
    }
}

} // namespace CpuCommandTestLocal
} // namespace BattleTest
