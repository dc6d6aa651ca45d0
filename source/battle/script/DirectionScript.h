// Direction scripts: arrays of signed 64-bit words that the direction steps frame by frame. Values
// 8001-8017 are wait codes, 8018 ends a script, values below 8000 are action codes followed by
// their operands. A jump operand or a record operand holds the address of a word or record
// (ScriptAddress); the scripts are built once, at start-up, from their readable form.
#pragma once

#include <cstdint>

namespace Battle {

using ScriptWord = std::int64_t;

inline constexpr ScriptWord kScriptWaitFirst = 8001;
inline constexpr ScriptWord kScriptWaitLast = 8017;
inline constexpr ScriptWord kScriptEnd = 8018;

inline ScriptWord ScriptAddress(const void* p) { return ScriptWord(reinterpret_cast<std::intptr_t>(p)); }
inline const ScriptWord* ScriptTarget(ScriptWord word) { return reinterpret_cast<const ScriptWord*>(std::intptr_t(word)); }

// Named codes: the actions below 8000 and the waits (in a namespace of their own, so that code
// with names of its own for them stays unambiguous).
namespace ScriptOp {
enum Code : ScriptWord {
    kActEffect = 0,
    kActPlayStepAt = 1,
    kActStep = 2,
    kActStepWithPartner = 3,
    kActStepLoop = 4,
    kActStance = 5,
    kActPause = 6,
    kActPlayOnOther = 7,
    kActReturnOtherHome = 8,
    kActPlaceOtherOnDamage = 9,
    kActMoveBeside = 10,
    kActRunTo = 11,
    kActRunToTop = 12,
    kActRunToOffset = 13,
    kActGoHome = 14,
    kActMoveOutward = 15,
    kActStraightMove = 16,
    kActSetMoving = 17,
    kActOtherFollows = 18,
    kActOtherStopsFollowing = 19,
    kActBlow = 20,
    kActWhiteFlash = 21,
    kActLoadDefenceMagic = 22,
    kActWindUp = 23,
    kActDarkenAndLoadEffect = 24,
    kActShakeCamera = 25,
    kActSound = 26,
    kActClearTint = 27,
    kActScriptedAbility = 28,
    kActVoice = 29,
    kActCounterJump = 30,
    kActThrow = 31,
    kActWeaponTrails = 32,
    kActSmoke = 33,
    kActCameraFrames = 34,
    kActCameraShot = 35,
    kActCameraFirst = 36,
    kActCameraLast = 79,
    kActFieldOfView = 80,
    kActWideFieldOfView = 81,
    kWaitNextFrame = 8001,
    kWaitAnime = 8002,
    kWaitAnimeWithPartner = 8003,
    kWaitArrival = 8004,
    kWaitLanding = 8005,
    kWaitFall = 8006,
    kWaitFallTo = 8007,
    kWaitNumber = 8008,
    kWaitHit = 8009,
    kWaitHitDefending = 8010,
    kWaitMagicImpact = 8011,
    kWaitMagicHit = 8012,
    kWaitHitOrCounter = 8013,
    kWaitCamera = 8014,
    kWaitEffect = 8015,
    kWaitControl = 8016,
    kWaitOtherAbove = 8017,
};
} // namespace ScriptOp

// The number of words of the instruction that starts with code (the code included); 1 for a code
// no table names.
int ScriptInstructionLength(ScriptWord code);

// The effect steps that script action 0 starts (the step kinds of the effect player).
inline constexpr int kMcCharge = 0;
inline constexpr int kMcBarrier = 100;
inline constexpr int kMcMagic = 1000;
inline constexpr int kMcMagicAtOnce = 1001;
inline constexpr int kMcDefenceMagic = 1002;
inline constexpr int kMcUnionCharge = 1003;
inline constexpr int kMcUnionMagic = 1004;
inline constexpr int kMcNoEffect = 1005;
inline constexpr int kMcBounced = 1006;
inline constexpr int kMcWindUp = 1007;
inline constexpr int kMcAbility = 1008;
inline constexpr int kMcAbilityMiss = 1009;
inline constexpr int kMcWeaponSpecial = 1010;

// The poses (animation variants) that pick scripts.
inline constexpr int kFirstAttackPose = 9;
inline constexpr int kThrowPose = 14;
inline constexpr int kFirstFinisherPose = 15;
inline constexpr int kFirstCounterPose = 21;
inline constexpr int kClassPoses = 6;
inline constexpr int kClassTypes = 9;

// Entries of ClassMotionScripts.
enum ClassMotionEntry : int { kClassAttack = 0, kClassAttackThrow = 1, kClassSelfBlow = 2, kClassSelfBlowThrow = 3 };
// Entries of MonsterScripts.
enum MonsterEntry : int {
    kMonsterCast = 0,
    kMonsterFinisher,
    kMonsterAttack,
    kMonsterSkill,
    kMonsterCounter,
    kMonsterSelfBlow,
    kMonsterEntries
};

// The fixed scripts.
const ScriptWord* StanceScript();
const ScriptWord* ReceiveScriptA();
const ScriptWord* ReceiveScriptB();
const ScriptWord* CastScript();
const ScriptWord* UnionCastScript();
const ScriptWord* MagicDefenceScript();
// The attack of a battle whose effect code is 3, 4 or 5 (a weapon special).
const ScriptWord* WeaponSpecialAttackScript();

// A receiving script's end after a hit: wait for the number, end.
const ScriptWord* ReceiveEndScript();

// The script tables. A class type is 0-8, a pose of a finisher 15-20 and of a counter 21-26; a
// monster row 0-255. Null for an empty entry or an index outside a table.
const ScriptWord* ClassMotionScripts(int type, int entry);
const ScriptWord* ClassFinisherScripts(int type, int pose);
const ScriptWord* ClassCounterScripts(int type, int pose);
const ScriptWord* ClassSkillScripts(int type);
const ScriptWord* MonsterScripts(int row, int entry);

// The pose of a player-model attack by attack kind 0-15 (8-15: the finisher poses).
int AttackMotionPose(int attackKind);

// The direction script of the slot's plain attack and its pose (kind).
const ScriptWord* GetSlotAttackMotion(int slot, int& kind);

} // namespace Battle
