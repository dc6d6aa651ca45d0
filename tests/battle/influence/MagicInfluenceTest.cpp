// The magic influence: every attack magic's side effect on its target, every defence magic's answer
// to a spell, and Bounce turning a side effect back on its caster, with the records, the draws and
// the messages of each.
#include "battle/influence/InfluenceFixture.h"

#include "battle/influence/Influences.h"

#include <algorithm>

namespace MagicInfluenceTestLocal {

using InfluenceTest::Ptr;
using InfluenceTest::kMonster;

class MagicInfluenceTest : public InfluenceTest::Fixture {
protected:
    // The attack magic's side effect of slot 0's spell on slot 1.
    void Attack(int magic, int damage) {
        Run([&](Game::GameBehaviour&, const Ptr& self) { Battle::Influence::AtkMgcInflnc(self, 0, 1, magic, damage); });
    }
    // Slot 0 casts its attack magic on slot 1, which answered with command.
    void Cast(Battle::BT_C command, int damage) {
        Run([&](Game::GameBehaviour&, const Ptr& self) {
            Battle::Influence::SetMgcInfluence(self, 0, 1, command, damage);
        });
    }
};

// Each attack magic on a player target (player 1) or the monster: the records after it, the draws
// and the texts shown.
TEST_F(MagicInfluenceTest, AttackMagicSideEffects) {
    struct Case {
        const char* name;
        int magic;
        int target;
        std::function<void(MagicInfluenceTest&)> before;
        std::function<void(MagicInfluenceTest&, GameWork::Param& c, GameWork::Param& t)> check;
        int draws;
        std::vector<int> texts;
        int restoreCode = 0;
    };
    auto rival = [](MagicInfluenceTest& f) -> GameWork::PlayerParam& { return f.Player(1); };
    const std::vector<Case> cases{
        {"Seal Magic A", 10, 1, [&](auto& f) { rival(f).p.m_atk = 3, rival(f).p.m_atk_n = 4; },
         [](auto&, auto&, auto& t) { EXPECT_EQ(t.m_atk, 0u); EXPECT_EQ(t.m_atk_n, 0); }, 0, {509}},
        {"Seal Magic A on no magic", 10, 1, nullptr, [](auto&, auto&, auto&) {}, 0, {568}},
        {"Seal Magic D", 11, 1, [&](auto& f) { rival(f).p.m_def = 5; },
         [](auto&, auto&, auto& t) { EXPECT_EQ(t.m_def, 0u); }, 0, {493}},
        {"Seal Magic D on no magic", 11, 1, nullptr, [](auto&, auto&, auto&) {}, 0, {568}},
        {"Curse", 12, kMonster, nullptr, [](auto&, auto&, auto& t) { EXPECT_EQ(t.status[5], 1); }, 0, {497}},
        {"Sleepy Time on a monster", 13, kMonster, nullptr,
         [](auto&, auto&, auto& t) { EXPECT_TRUE(t.status[1] >= 4 && t.status[1] <= 6) << t.status[1]; }, 1, {533}},
        {"Sleepy Time on a player without the beast", 13, 1, nullptr,
         [](auto&, auto&, auto& t) { EXPECT_TRUE(t.status[1] >= 4 && t.status[1] <= 6) << t.status[1]; }, 1, {533}},
        {"Sleepy Time on the beast's carrier", 13, 1,
         [&](auto& f) {
             rival(f).item[0] = 1, rival(f).item[1] = 28, rival(f).n_item = 2;
             rival(f).p.status[1] = 3;
         },
         [&](auto& f, auto&, auto& t) {
             EXPECT_EQ(t.status[1], 0) << "woken by the beast";
             EXPECT_EQ(std::count(rival(f).item.begin(), rival(f).item.end(), 28u), 0);
             EXPECT_EQ(rival(f).n_item, 1u);
         },
         0, {455}},
        {"Pickpocket", 15, kMonster, nullptr,
         [](auto&, auto& c, auto& t) { EXPECT_EQ(c.money, 1150); EXPECT_EQ(t.money, 150); }, 0, {567}},
        {"Mug", 16, 1, [&](auto& f) { rival(f).p.money = 999999999, f.Player(0).p.money = 999999989; },
         [](auto&, auto& c, auto& t) { EXPECT_EQ(c.money, 999999999); EXPECT_EQ(t.money, 0); }, 0, {567}},
        {"Mug on no money", 16, 1, [&](auto& f) { rival(f).p.money = 0; },
         [](auto&, auto& c, auto& t) { EXPECT_EQ(c.money, 1000); EXPECT_EQ(t.money, 0); }, 0, {632}},
        {"Drain", 17, kMonster, [](auto& f) { f.Monster().p.hp = 41; },
         [](auto&, auto& c, auto& t) { EXPECT_EQ(t.hp, 21); EXPECT_EQ(c.hp, 70); }, 0, {505}},
        {"Drain on 1 HP", 17, kMonster, [](auto& f) { f.Monster().p.hp = 1; },
         [](auto&, auto& c, auto& t) { EXPECT_EQ(t.hp, 1); EXPECT_EQ(c.hp, 50); }, 0, {505}},
        {"Swap", 18, kMonster, [](auto& f) { f.Monster().p.hp = 7; },
         [](auto&, auto& c, auto& t) { EXPECT_EQ(c.hp, 7); EXPECT_EQ(t.hp, 40) << "capped at max"; }, 0, {504}},
        {"Banish", 19, kMonster, nullptr, [](auto&, auto& c, auto& t) { EXPECT_EQ(c.hp, 1); EXPECT_EQ(t.hp, 0); },
         0, {}, 1},
        {"Rust", 22, 1, [&](auto& f) { rival(f).armor = 4; },
         [&](auto& f, auto&, auto&) { EXPECT_EQ(rival(f).armor, 0u); }, 1, {530}},
        {"Quake on no equipment", 27, 1, nullptr, [](auto&, auto&, auto&) {}, 0, {531}},
        {"Quake on a monster", 27, kMonster, nullptr, [](auto&, auto&, auto&) {}, 0, {}},
        {"Tornado", 25, 1, [&](auto& f) { rival(f).trs[7] = 0x80 | 2; },
         [&](auto& f, auto&, auto&) {
             EXPECT_EQ(rival(f).trs[7], 0x80u | 1);
             EXPECT_EQ(rival(f).trs[93], 0x80u);
         },
         1, {2396}},
        {"Tornado on a monster", 25, kMonster, nullptr, [](auto&, auto&, auto&) {}, 0, {}},
        {"Tidal Wave", 26, 1,
         [&](auto& f) { rival(f).item[0] = 1, rival(f).n_item = 1, rival(f).magic[0] = 2, rival(f).n_magic = 1; },
         [&](auto& f, auto&, auto&) {
             EXPECT_EQ(rival(f).n_item + rival(f).n_magic, 1u) << "either the items or the magic";
         },
         1, {541}},
        {"Tidal Wave on a monster", 26, kMonster, nullptr, [](auto&, auto&, auto&) {}, 0, {}},
        {"Troll Toll", 30, 1, [&](auto& f) { rival(f).p.money = 12345; },
         [](auto&, auto&, auto& t) { EXPECT_EQ(t.money, 123); }, 0, {498, 519}},
        {"Troll Toll on 99", 30, 1, [&](auto& f) { rival(f).p.money = 99; },
         [](auto&, auto&, auto& t) { EXPECT_EQ(t.money, 0); }, 0, {498, 519}},
        {"Troll Toll on debt", 30, 1, [&](auto& f) { rival(f).p.money = -5; },
         [](auto&, auto&, auto& t) { EXPECT_EQ(t.money, -5); }, 0, {}},
        {"Giga Drain", 34, 1,
         [&](auto& f) { f.Player(0).p.m_atk_n = 97, rival(f).p.m_atk_n = 5, rival(f).p.hp = 31; },
         [](auto&, auto& c, auto& t) {
             EXPECT_EQ(c.m_atk_n, 99); EXPECT_EQ(t.m_atk_n, 0);
             EXPECT_EQ(c.money, 1300); EXPECT_EQ(t.money, 700);
             EXPECT_EQ(c.hp, 80); EXPECT_EQ(t.hp, 1);
         },
         0, {502}},
        {"Meteor has no side effect", 1, kMonster, nullptr,
         [](auto&, auto& c, auto& t) { EXPECT_EQ(c.hp, 50); EXPECT_EQ(t.hp, 40); }, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ready(c.target);
        if (c.before) c.before(*this);
        Attack(c.magic, 10);
        c.check(*this, Fighter(0), Fighter(c.target));
        EXPECT_EQ(Draws(), c.draws);
        EXPECT_TRUE(Shown(c.texts));
        EXPECT_EQ(Battle::Direction.restoreCode, c.restoreCode);
    }
}

// A spell that missed (damage -1) has no side effect at all.
TEST_F(MagicInfluenceTest, AMissedSpellHasNoSideEffect) {
    for (int magic : {10, 13, 17, 18, 19, 26, 30, 34}) {
        SCOPED_TRACE(magic);
        Ready(1);
        Player(1).p.m_atk = 2;
        Player(1).p.money = 500;
        Attack(magic, -1);
        EXPECT_EQ(Player(1).p.hp, 50);
        EXPECT_EQ(Player(0).p.hp, 50);
        EXPECT_EQ(Player(1).p.money, 500);
        EXPECT_EQ(Player(1).p.m_atk, 2u);
        EXPECT_EQ(Draws(), 0);
        EXPECT_TRUE(log.messages.empty());
    }
}

// The messages name the fighters and the amounts.
TEST_F(MagicInfluenceTest, MessagesNameTheFightersAndAmounts) {
    Ready(kMonster);
    Monster().p.hp = 30;
    Attack(17, 5);
    ASSERT_TRUE(Shown({505}));
    EXPECT_EQ(Args(0), "Hero|Kobold|15");
    Ready(1);
    Player(1).p.money = 4321;
    Attack(30, 5);
    ASSERT_TRUE(Shown({498, 519}));
    EXPECT_EQ(Args(0), "Rival|43");
    EXPECT_EQ(Args(1), "43") << "the current cash follows";
}

// Drain and Banish take the target's HP through the damage rule: a player carrying a Revival is
// brought back and the restore code says so; the Revival is used up.
TEST_F(MagicInfluenceTest, ARevivalItemAnswersAFatalSpellWithItsRestoreCode) {
    Ready(1);
    Player(1).item[0] = 3;
    Player(1).n_item = 1;
    Attack(19, 10);
    EXPECT_EQ(Battle::Direction.restoreCode, 2);
    EXPECT_EQ(Player(1).p.hp, 50) << "half of max_hp";
    EXPECT_EQ(Player(1).n_item, 0u);
    EXPECT_EQ(Player(0).p.hp, 1);
}

// The defence magics: a target that answered with magic defence (command 0) gets its defence
// magic's effect; the caster (slot 0) holds attack magic 1 and the target its own attack magic 2.
TEST_F(MagicInfluenceTest, DefenceMagicAnswers) {
    struct Case {
        int defence;
        int targetHp, targetUses;
        int bit;            // the BT_STAT member raised or sealed, see below
        bool onCaster;      // the status went to the caster
        int draws;
        std::vector<int> texts;
    };
    // bit: 0 none, 1 am_seal, 2 am_seal and dm_seal, 3 concent, 4 stood, 5 stop
    const std::vector<Case> cases{
        {0, 50, 4, 0, false, 0, {}},          {1, 50, 4, 0, false, 0, {}},
        {3, 50, 4, 0, false, 0, {}},          {4, 100, 4, 0, false, 0, {}},
        {5, 100, 4, 0, false, 0, {}},         {9, 100, 7, 0, false, 0, {}},
        {10, 50, 4, 1, true, 0, {490}},       {11, 50, 4, 2, true, 0, {490, 501}},
        {12, 50, 4, 3, false, 0, {514}},      {13, 50, 4, 4, false, 0, {499}},
        {14, 50, 4, 5, true, 1, {535}},       {15, 50, 4, 0, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defence);
        Ready(1);
        Player(0).p.m_atk = 1;
        Player(0).p.m_atk_n = 3;
        Player(1).p.m_def = unsigned(c.defence);
        Player(1).p.m_atk = 2;
        Player(1).p.m_atk_n = 4;
        Player(1).p.hp = 50;
        Cast(Battle::BT_C_MAGIC_DEFENCE, 10);
        EXPECT_EQ(Player(1).p.hp, c.targetHp);
        EXPECT_EQ(Player(1).p.m_atk_n, c.targetUses);
        const GameWork::BT_STAT& s = (c.onCaster ? Player(0) : Player(1)).p.bt_stat;
        EXPECT_EQ(s.am_seal, c.bit == 1 || c.bit == 2);
        EXPECT_EQ(s.dm_seal, c.bit == 2);
        EXPECT_EQ(s.concent, c.bit == 3 ? 1 : 0);
        EXPECT_EQ(s.stood, c.bit == 4 ? 1 : 0);
        EXPECT_EQ(s.stop > 0, c.bit == 5);
        EXPECT_EQ(Draws(), c.draws);
        // The goods scene's own messages of the absorbed uses are not counted here.
        if (c.defence != 9) {
            EXPECT_TRUE(Shown(c.texts));
        }
    }
}

// The absorbing defence magics give the target uses of its own attack magic, none without one.
TEST_F(MagicInfluenceTest, AbsorbingDefenceMagicAddsUsesOfTheTargetsOwnMagic) {
    struct Case {
        int defence, ownMagic, uses, expected;
    } cases[] = {{6, 2, 4, 5}, {7, 2, 4, 7}, {8, 2, 4, 9}, {8, 2, 97, 99}, {6, 0, 0, 0}, {9, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defence);
        Ready(1);
        Player(0).p.m_atk = 1;
        Player(0).p.m_atk_n = 3;
        Player(1).p.m_def = unsigned(c.defence);
        Player(1).p.m_atk = unsigned(c.ownMagic);
        Player(1).p.m_atk_n = c.uses;
        Cast(Battle::BT_C_MAGIC_DEFENCE, 10);
        EXPECT_EQ(Player(1).p.m_atk_n, c.expected);
        EXPECT_EQ(Player(1).p.m_atk, unsigned(c.ownMagic));
        EXPECT_EQ(Draws(), 0);
    }
}

// Bounce against Banish: the roles are exchanged, so the Bounce user keeps 1 HP and the caster
// takes 9999 damage. Against a target that did not answer with magic defence, the spell's own
// side effect applies; a target that the spell already felled gets no defence effect.
TEST_F(MagicInfluenceTest, BounceTurnsTheSideEffectBackAndAFallenTargetAnswersNothing) {
    Ready(kMonster);
    Player(0).p.m_atk = 19;
    Player(0).p.m_atk_n = 1;
    Monster().p.m_def = 15;
    Cast(Battle::BT_C_MAGIC_DEFENCE, 10);
    EXPECT_EQ(Monster().p.hp, 1);
    EXPECT_EQ(Player(0).p.hp, 0);
    EXPECT_EQ(Battle::Direction.restoreCode, 1);

    Ready(kMonster);
    Player(0).p.m_atk = 19;
    Player(0).p.m_atk_n = 1;
    Monster().p.m_def = 15;
    Cast(Battle::BT_C_DEFEND, 10);
    EXPECT_EQ(Monster().p.hp, 0) << "banished: no bounce without magic defence";
    EXPECT_EQ(Player(0).p.hp, 1);

    Ready(1);
    Player(0).p.m_atk = 1;
    Player(1).p.m_def = 4;
    Player(1).p.hp = 0;
    Battle::Direction.restoreCode = 1;
    Cast(Battle::BT_C_MAGIC_DEFENCE, 60);
    EXPECT_EQ(Player(1).p.hp, 0) << "no drain for a fallen target";
}

} // namespace MagicInfluenceTestLocal
