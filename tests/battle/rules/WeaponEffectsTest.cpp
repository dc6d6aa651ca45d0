// The weapon specials before a blow at their byte thresholds, with the draws they make.
#include "battle/rules/BattleRulesFixture.h"
#include "battle/rules/WeaponEffects.h"

namespace BattleTest {
namespace WeaponEffectsTestLocal {

using namespace Battle;

class WeaponEffects : public BattleRulesFixture {};

// Commands of the acting side. The defending side numbers its own below, so the same value means
// different things: 1 is a finisher here but a counter there. Pass each set only to its own
// argument of DecideWeaponEffects.
constexpr int kMagic = 0, kFinisher = 1, kAttack = 2, kSkill = 3, kNothing = 4;
// These numbers are also bit positions in the mask of disabled commands, so surrender is disabled
// by 1 << 3.
constexpr int kCounter = 1, kDefend = 2, kSurrender = 3;
// A weapon without a special, for cases where the acting weapon must neither draw nor change
// anything.
constexpr int kClub = 3;

TEST_F(WeaponEffects, ActingWeapon) {
    struct Case {
        const char* what;
        int weapon, command, defence;
        bool hasMagic;
        std::vector<Draw> draws;
        // The expected effect code, the attacker's AT from a start of 100, the command that is
        // finally carried out and the light text; 0 means no effect or no text.
        int effect, atkAfter, commandAfter, light;
    };
    // Rows sit in pairs on both sides of a threshold. The Mad Axe splits one byte into bands: up
    // to 11 a quarter, 12 to 49 a half, 50 to 87 double, 88 to 99 triple, and nothing from 100,
    // with codes 6 to 9 in that order. Toy Hammer and Kaiser Fist draw before they look at the
    // command, so an unsuitable command still costs a byte; the Mad Axe with magic costs none. The
    // Anubis Sword makes its second draw only once its byte, at most 15, has passed.
    const std::vector<Case> cases = {
        {"Toy Hammer, byte 30, attack: AT doubled", kWeaponToyHammer, kAttack, kDefend, false, {Byte(30)}, 1, 200, kAttack,
         0},
        {"Toy Hammer, byte 31: nothing", kWeaponToyHammer, kAttack, kDefend, false, {Byte(31)}, 0, 100, kAttack, 0},
        {"Toy Hammer with magic: drawn, nothing", kWeaponToyHammer, kMagic, kDefend, false, {Byte(0)}, 0, 100, kMagic, 0},
        {"Dennis Rod, byte 63, finisher: AT doubled", kWeaponDennisRod, kFinisher, kDefend, false, {Byte(63)}, 1, 200,
         kFinisher, 0},
        {"Dennis Rod, byte 64: nothing", kWeaponDennisRod, kFinisher, kDefend, false, {Byte(64)}, 0, 100, kFinisher, 0},
        {"Kaiser Fist, byte 63: AT x 1.2", kWeaponKaiserFist, kAttack, kDefend, false, {Byte(63)}, 1, 120, kAttack, 0},
        {"Kaiser Fist, byte 64: nothing", kWeaponKaiserFist, kAttack, kDefend, false, {Byte(64)}, 0, 100, kAttack, 0},
        {"Kaiser Fist with a skill: drawn, nothing", kWeaponKaiserFist, kSkill, kDefend, false, {Byte(0)}, 0, 100, kSkill,
         0},
        {"Mad Axe 11: a quarter", kWeaponMadAxe, kAttack, kDefend, false, {Byte(11)}, 6, 25, kAttack, 0},
        {"Mad Axe 12: a half", kWeaponMadAxe, kAttack, kDefend, false, {Byte(12)}, 7, 50, kAttack, 0},
        {"Mad Axe 49: a half", kWeaponMadAxe, kFinisher, kDefend, false, {Byte(49)}, 7, 50, kFinisher, 0},
        {"Mad Axe 50: double", kWeaponMadAxe, kAttack, kDefend, false, {Byte(50)}, 8, 200, kAttack, 0},
        {"Mad Axe 87: double", kWeaponMadAxe, kAttack, kDefend, false, {Byte(87)}, 8, 200, kAttack, 0},
        {"Mad Axe 88: triple", kWeaponMadAxe, kAttack, kDefend, false, {Byte(88)}, 9, 300, kAttack, 0},
        {"Mad Axe 99: triple", kWeaponMadAxe, kAttack, kDefend, false, {Byte(99)}, 9, 300, kAttack, 0},
        {"Mad Axe 100: nothing", kWeaponMadAxe, kAttack, kDefend, false, {Byte(100)}, 0, 100, kAttack, 0},
        {"Mad Axe with magic: no draw", kWeaponMadAxe, kMagic, kDefend, false, {}, 0, 100, kMagic, 0},
        {"Hitman Knife, byte 15: attack becomes finisher", kWeaponHitmanKnife, kAttack, kDefend, false, {Byte(15)}, 0, 100,
         kFinisher, kTextLightMuscles},
        {"Hitman Knife, byte 15: nothing becomes finisher", kWeaponHitmanKnife, kNothing, kDefend, false, {Byte(15)}, 0,
         100, kFinisher, kTextLightMuscles},
        {"Hitman Knife, byte 16: nothing", kWeaponHitmanKnife, kAttack, kDefend, false, {Byte(16)}, 0, 100, kAttack, 0},
        {"Hitman Knife on a finisher: drawn, nothing", kWeaponHitmanKnife, kFinisher, kDefend, false, {Byte(0)}, 0, 100,
         kFinisher, 0},
        {"Anubis Sword without spells: v mod 3 = 2 gives special skill", kWeaponAnubisSword, kAttack, kDefend, false,
         {Byte(15), Modulo(3, 2)}, 0, 100, kSkill, kTextLightMuscles},
        {"Anubis Sword without spells: v mod 3 = 0 gives finisher", kWeaponAnubisSword, kMagic, kDefend, false,
         {Byte(0), Modulo(3, 0)}, 0, 100, kFinisher, kTextLightMuscles},
        {"Anubis Sword with spells: v AND 3 = 0 gives magic", kWeaponAnubisSword, kAttack, kDefend, true,
         {Byte(15), Masked(3, 0)}, 0, 100, kMagic, kTextLightMuscles},
        {"Anubis Sword with spells: v AND 3 = 2 gives attack", kWeaponAnubisSword, kFinisher, kDefend, true,
         {Byte(15), Masked(3, 2)}, 0, 100, kAttack, kTextLightMuscles},
        {"Anubis Sword, byte 16: one draw, nothing", kWeaponAnubisSword, kAttack, kDefend, true, {Byte(16)}, 0, 100,
         kAttack, 0},
        {"Vision Sword: a finisher against a counter is held off", kWeaponVisionSword, kFinisher, kCounter, false, {}, 0,
         100, kNothing, kTextLightWarning},
        {"Vision Sword: an attack against a counter goes on", kWeaponVisionSword, kAttack, kCounter, false, {}, 0, 100,
         kAttack, 0},
        {"Vision Sword: a finisher against defend goes on", kWeaponVisionSword, kFinisher, kDefend, false, {}, 0, 100,
         kFinisher, 0},
        {"any other weapon: nothing", kClub, kAttack, kDefend, false, {}, 0, 100, kAttack, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh records for each case, because the call changes AT in the attacker's record
        // itself; a shared one would carry a doubled 200 into the next row.
        GameWork::Param a = Stats(100, 0), b = Stats(0, 0);
        // The Anubis Sword chooses from a different set of commands depending on whether magic can
        // be cast: with spells it takes the draw AND 3, without them the draw modulo 3.
        if (c.hasMagic) {
            a.m_atk = 2;
            a.m_atk_n = 1;
        } else {
            a.m_atk = 2; // a spell with no uses left is no spell
        }
        Next(c.draws);
        // The last argument is the mask of disabled commands; 0 leaves all of them allowed.
        const WeaponEffectOutcome out = DecideWeaponEffects(PlayerOf(a, c.weapon), MonsterOf(b), c.command, c.defence, 0);
        EXPECT_EQ(out.effectCode, c.effect);
        EXPECT_EQ(a.atk, c.atkAfter);
        EXPECT_EQ(out.actingCommand, c.commandAfter);
        // No acting weapon may touch the defender's command, not even the Vision Sword, which
        // reads it to decide.
        EXPECT_EQ(out.defendingCommand, c.defence);
        EXPECT_EQ(out.actingLight, c.light);
        // The defender is a monster here, so the Dennis Rod's forced surrender cannot come into
        // play.
        EXPECT_FALSE(out.forcedSurrender);
        // The number of draws is part of the rule: one too many or too few would shift every later
        // random result of the battle.
        EXPECT_EQ(Draws(), int(c.draws.size()));
    }
}

TEST_F(WeaponEffects, DefendersDennisRod) {
    struct Case {
        const char* what;
        bool actingMonster, defendingMonster;
        // The acting weapon, then the mask of disabled commands, one bit for each defending
        // command.
        int actingWeapon, disabled;
        std::vector<Draw> draws;
        bool forced;
        int effect;
    };
    // The rod forces a surrender up to byte 15. Mask 1 << 3 disables surrender itself and stops
    // the roll, while 0x7 covers only commands 0 to 2 and changes nothing. With a Toy Hammer
    // acting, two bytes are drawn: 0 doubles AT for effect code 1 and 15 forces the surrender. A
    // monster's action leaves out both rolls.
    const std::vector<Case> cases = {
        {"byte 15: forced to surrender", false, false, kClub, 0, {Byte(15)}, true, 0},
        {"byte 16: nothing", false, false, kClub, 0, {Byte(16)}, false, 0},
        {"surrender disabled: no draw", false, false, kClub, 1 << 3, {}, false, 0},
        {"other commands disabled do not matter", false, false, kClub, 0x7, {Byte(0)}, true, 0},
        {"after the acting Toy Hammer's byte", false, false, kWeaponToyHammer, 0, {Byte(0), Byte(15)}, true, 1},
        {"a monster's action: no draw at all", true, false, kWeaponToyHammer, 0, {}, false, 0},
        {"a monster defender has no weapon to draw for", false, true, kWeaponToyHammer, 0, {Byte(0)}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameWork::Param a = Stats(100, 0), b = Stats(0, 0);
        Combatant acting = c.actingMonster ? MonsterOf(a) : PlayerOf(a, c.actingWeapon);
        // The weapon number is set for monsters as well, so a monster acting with the Toy Hammer's
        // number must be turned away for being a monster, not for having no weapon.
        acting.weapon = c.actingWeapon;
        Combatant defending = c.defendingMonster ? MonsterOf(b) : PlayerOf(b, kWeaponDennisRod);
        // For the same reason a monster defender carries the rod's number here and still must not
        // draw for it.
        defending.weapon = kWeaponDennisRod;
        Next(c.draws);
        const WeaponEffectOutcome out = DecideWeaponEffects(acting, defending, kAttack, kDefend, c.disabled);
        EXPECT_EQ(out.forcedSurrender, c.forced);
        // A forced surrender replaces the chosen defend command in the outcome, so code that goes
        // on from it needs no separate check of the flag.
        EXPECT_EQ(out.defendingCommand, c.forced ? kSurrender : kDefend);
        EXPECT_EQ(out.defendingLight, c.forced ? kTextLightSurrender : 0);
        EXPECT_EQ(out.effectCode, c.effect);
        EXPECT_EQ(Draws(), int(c.draws.size()));
    }
}

} // namespace WeaponEffectsTestLocal
} // namespace BattleTest
