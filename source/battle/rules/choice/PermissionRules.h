// Whether the monster of battle slot 1 begs the fighter of slot 0 for mercy, and the gift a spared
// monster leaves. Both read the battle slots and draw from the shared CRandom in a fixed order, so
// every machine of an online group reaches the same decision.
#pragma once

namespace Battle {

// The test that lets the fight go on, in the order the tests run:
enum PermissionOutcome : int {
    kPermissionBegs = 0,        // every test passed: the monster begs
    kPermissionNotMonster = 1,  // slot 1 is a player, or a monster whose rank is neither 0 nor 5
    kPermissionLevel = 2,       // slot 0's level does not exceed the monster's by more than 10
    kPermissionCounter = 3,     // the monster's counter blow would take more than slot 0's hp
    kPermissionSurvives = 4,    // the monster would survive slot 0's attack on its defence
    kPermissionStatus = 5,      // slot 0 suffers a status that rules mercy out
    kPermissionMagic = 6,       // only the monster has usable attack magic
    kPermissionChance = 7,      // the monster row's chance failed
};

// Runs the tests on slots 0 and 1. Draws: tests 3 and 4 inside BtCalcAttackDamage (when their damage
// comes out at 0 or less), test 7 always one value (also for a 0 % chance); nothing after test 1 or 2.
PermissionOutcome CheckPermission();

// The gift of a spared monster: one draw, and when its low byte is at most 204 a second one whose
// low byte indexes SpareDropTable. -1 when the monster flees without a gift.
int DrawSpareGift();

} // namespace Battle
