// The weapon specials that act before a blow: they raise or cut the acting fighter's AT for the
// action, change the command the acting side chose, or force the defending side to surrender.
// DecideWeaponEffects draws their bytes in order and applies them to the fighters and commands; the
// battle then shows the lights it reports.
#pragma once

#include "battle/rules/Combatant.h"

namespace Battle {

inline constexpr int kWeaponAnubisSword = 38;
inline constexpr int kWeaponVisionSword = 41;
inline constexpr int kWeaponMadAxe = 49;
inline constexpr int kWeaponToyHammer = 51;
inline constexpr int kWeaponDennisRod = 55;
inline constexpr int kWeaponHitmanKnife = 57;
inline constexpr int kWeaponKaiserFist = 74;

// Texts of the lights shown before the blow.
inline constexpr int kTextLightMuscles = 554;
inline constexpr int kTextLightWarning = 555;
inline constexpr int kTextLightSurrender = 550;

// The Mad Axe's thresholds on its byte: below each, a quarter, a half, double, triple AT.
inline constexpr int kMadAxeThresholds[4] = {12, 50, 88, 100};

struct WeaponEffectOutcome {
    // Effect code of the action: 0 none, 1 AT raised, 6-9 the Mad Axe.
    int effectCode = 0;
    int actingCommand = 0;
    int defendingCommand = 0;
    // The defender's Dennis Rod has forced its side to surrender.
    bool forcedSurrender = false;
    // The text of the light shown at the acting fighter's weapon, 0 none.
    int actingLight = 0;
    // The text of the light shown at the defending fighter's weapon, 0 none.
    int defendingLight = 0;
};

// The acting fighter's weapon (a monster's action has none, and its defender's is not looked at
// either), then the defending fighter's Dennis Rod when surrender is not in the defending side's
// disabled-command mask (bit 3). The acting fighter's `atk` is changed in place.
WeaponEffectOutcome DecideWeaponEffects(const Combatant& acting, const Combatant& defending, int actingCommand,
                                        int defendingCommand, int defendingDisabled);

} // namespace Battle
