/*
 * Applies the weapon specials to one action and reports the changed commands and the lights to
 * show. DecideWeaponEffects copies both commands into the outcome, ActingWeapon then edits that
 * copy and the acting fighter's AT, and the defender's rod is tested last. The order of the tests
 * decides which random bytes are used, so moving a condition shifts later draws. AT is multiplied
 * in place, so a second call for the same action would apply it twice.
 */
#include "battle/rules/WeaponEffects.h"

#include "random/CRandom.h"

#include <cstdint>

namespace Battle {

namespace WeaponEffectsLocal {

constexpr int kFinisher = 1;
constexpr int kAttack = 2;
constexpr int kNothing = 4;
// A command number depends on the side: 1 is the finisher when acting and the counter when
// defending.
constexpr int kCounter = 1;
constexpr int kSurrender = 3;
constexpr int kEffectRaised = 1;

int RandomByte() { return static_cast<int>(CRandom::Rand() & 0xFFu); }

bool Physical(int command) { return command == kFinisher || command == kAttack; }

void ActingWeapon(const Combatant& acting, WeaponEffectOutcome& out) {
    GameWork::Param& p = *acting.param;
    switch (acting.weapon) {
    case kWeaponToyHammer:
        // The byte is drawn before the command is looked at, so a command that is not physical
        // still uses one. 31 of 256 values pass, about 12%.
        if (RandomByte() <= 30 && Physical(out.actingCommand)) {
            out.effectCode = kEffectRaised;
            p.atk *= 2;
        }
        break;
    case kWeaponDennisRod:
        if (RandomByte() <= 63 && Physical(out.actingCommand)) {
            out.effectCode = kEffectRaised;
            p.atk *= 2;
        }
        break;
    case kWeaponKaiserFist:
        if (RandomByte() <= 63 && Physical(out.actingCommand)) {
            out.effectCode = kEffectRaised;
            // The cast drops the fraction: AT 33 becomes 39.
            p.atk = static_cast<int>(static_cast<float>(p.atk) * 1.2f);
        }
        break;
    case kWeaponMadAxe: {
        // Unlike the hammer, the axe checks the command first and draws nothing for one that is
        // not physical.
        if (!Physical(out.actingCommand)) break;
        const int r = RandomByte();
        // The thresholds are cumulative: 0-11 quarters, 12-49 halves, 50-87 doubles, 88-99
        // triples, and 100-255 changes nothing.
        if (r < kMadAxeThresholds[0]) {
            out.effectCode = 6;
            p.atk /= 4;
        } else if (r < kMadAxeThresholds[1]) {
            out.effectCode = 7;
            p.atk /= 2;
        } else if (r < kMadAxeThresholds[2]) {
            out.effectCode = 8;
            p.atk *= 2;
        } else if (r < kMadAxeThresholds[3]) {
            out.effectCode = 9;
            p.atk *= 3;
        }
        break;
    }
    case kWeaponHitmanKnife:
        if (RandomByte() <= 15 && out.actingCommand != kFinisher) {
            out.actingCommand = kFinisher;
            out.actingLight = kTextLightMuscles;
        }
        break;
    case kWeaponAnubisSword:
        if (RandomByte() <= 15) {
            const std::uint32_t v = CRandom::Rand();
            const bool noMagic = p.m_atk == 0 || p.m_atk_n == 0;
            // Without usable attack magic the new command is 1-3, which leaves out 0; otherwise it
            // is 0-3. It may equal the command already chosen, and the light is still reported.
            out.actingCommand = noMagic ? static_cast<int>(v % 3) + 1 : static_cast<int>(v & 3u);
            out.actingLight = kTextLightMuscles;
        }
        break;
    case kWeaponVisionSword:
        if (out.actingCommand == kFinisher && out.defendingCommand == kCounter) {
            out.actingCommand = kNothing;
            out.actingLight = kTextLightWarning;
        }
        break;
    default: break;
    }
}

} // namespace WeaponEffectsLocal

WeaponEffectOutcome DecideWeaponEffects(const Combatant& acting, const Combatant& defending, int actingCommand,
                                        int defendingCommand, int defendingDisabled) {
    WeaponEffectOutcome out;
    out.actingCommand = actingCommand;
    out.defendingCommand = defendingCommand;
    if (!acting.player) return out;
    WeaponEffectsLocal::ActingWeapon(acting, out);
    if (!defending.player) return out;
    // The byte comes last in the test, so none is drawn when surrender is disabled; 16 of 256
    // values pass.
    if (defending.weapon == kWeaponDennisRod && (defendingDisabled & (1 << WeaponEffectsLocal::kSurrender)) == 0 && WeaponEffectsLocal::RandomByte() <= 15) {
        out.defendingCommand = WeaponEffectsLocal::kSurrender;
        out.forcedSurrender = true;
        out.defendingLight = kTextLightSurrender;
    }
    return out;
}

} // namespace Battle
