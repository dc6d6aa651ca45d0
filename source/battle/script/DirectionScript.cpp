// The direction script set. The fixed scripts are written out instruction by instruction; the class
// and monster tables are filled from a few templates (walk in and strike, multi-hit finisher,
// counter with its jump, cast with animation steps, skill with its wind-up, self-blow, throw), each
// fitted to the motions its fighters' models have: a template plays no more animation steps than the
// pose's motion group holds and holds the script for a few frames instead.
#include "battle/script/DirectionScript.h"

#include "battle/rules/MonsterTable.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/script/ScriptBuilder.h"
#include "battle/script/FighterMotions.h"
#include "foundation/records/Param.h"

#include <algorithm>
#include <array>

namespace Battle {

using namespace ScriptOp;

namespace DirectionScriptLocal {

// The hit sound that stands for the attack effect's own sound.
constexpr int kAttackSound = 173;
constexpr int kThrowSound = 116;
constexpr int kLandingSound = 114;

// Monster poses.
constexpr int kMonsterCastPose = 2;
constexpr int kMonsterSkillPose = 3;
constexpr int kMonsterAttackPose = 6;
constexpr int kMonsterFinisherPose = 7;
constexpr int kMonsterCounterPose = 8;

// The first monster row drawn with a boss model.
constexpr int kFirstBossRow = 150;
// Monsters whose special-skill entry is empty.
constexpr std::array<int, 21> kNoSkillMonsters{9,  10, 14, 20,  23,  44,  59,  60,  62,  64, 70,
                                               73, 94, 109, 110, 112, 114, 120, 123, 144, 181};
// The skills whose scene ends on the strike of the user's action.
constexpr int kSkillIronSlicingSword = 27;
constexpr int kSkillSteal = 28;
// The monster that has only its special skill.
constexpr int kSkillOnlyMonster = 175;
// The monster without a cast.
constexpr int kNoCastMonster = 181;

struct Tables {
    const ScriptWord* stance = nullptr;
    const ScriptWord* receiveA = nullptr;
    const ScriptWord* receiveB = nullptr;
    const ScriptWord* receiveEnd = nullptr;
    const ScriptWord* cast = nullptr;
    const ScriptWord* unionCast = nullptr;
    const ScriptWord* magicDefence = nullptr;
    const ScriptWord* weaponSpecial = nullptr;
    std::array<std::array<const ScriptWord*, 4>, kClassTypes> classMotion{};
    std::array<std::array<const ScriptWord*, kClassPoses>, kClassTypes> classFinisher{};
    std::array<std::array<const ScriptWord*, kClassPoses>, kClassTypes> classCounter{};
    std::array<const ScriptWord*, kClassTypes> classSkill{};
    std::array<std::array<const ScriptWord*, kMonsterEntries>, 256> monster{};
};

// ---- fixed scripts ----

void BuildFixed(Tables& t) {
    t.receiveEnd = ScriptBuilder().AwaitNumber().Finish();
    t.stance = ScriptBuilder().Stance().StraightMove(false).AwaitHit().AwaitNumber().Finish();
    t.receiveA = ScriptBuilder().Step().AwaitHit().AwaitNumber().Finish();
    t.receiveB = ScriptBuilder().Step().AwaitHitDefending().AwaitNumber().Finish();
    t.cast = ScriptBuilder()
                 .Step()
                 .Effect(kMcCharge)
                 .AwaitAnime()
                 .Step()
                 .AwaitAnime()
                 .Step()
                 .AwaitAnime()
                 .WhiteFlash(10)
                 .Effect(kMcMagic)
                 .AwaitMagicImpact()
                 .Finish();
    t.unionCast = ScriptBuilder()
                      .StepWithPartner()
                      .Effect(kMcUnionCharge)
                      .AwaitAnimeWithPartner()
                      .StepWithPartner()
                      .AwaitAnimeWithPartner()
                      .StepWithPartner()
                      .AwaitAnimeWithPartner()
                      .WhiteFlash(10)
                      .Effect(kMcUnionMagic)
                      .AwaitMagicImpact()
                      .Finish();
    // The magic hit's third word is the wait for the number that a defence magic of kind 1 goes on
    // with.
    t.magicDefence = ScriptBuilder()
                         .Effect(kMcBarrier)
                         .Step()
                         .AwaitMagicHit(t.receiveEnd)
                         .AwaitNumber()
                         .AwaitEffect()
                         .ReturnOtherHome()
                         .Camera(72)
                         .LoadDefenceMagic()
                         .Step()
                         .AwaitAnime()
                         .Effect(kMcDefenceMagic)
                         .Finish();
    t.weaponSpecial = ScriptBuilder()
                          .DarkenAndLoadEffect()
                          .Step()
                          .Step()
                          .AwaitAnime()
                          .Step()
                          .AwaitAnime()
                          .Step()
                          .WhiteFlash(10)
                          .Voice(0)
                          .AwaitAnime()
                          .Effect(kMcWeaponSpecial)
                          .Finish();
}

// ---- templates ----

// Walk in and strike.
const ScriptWord* WalkInAndStrike(int budget, int speed, int camera, int voice) {
    ScriptBuilder b(budget);
    b.BeatLoop().RunTo(speed, 0).AwaitArrival().Camera(camera).Beat().WeaponTrails();
    if (voice >= 0) b.Voice(voice);
    b.AwaitBeat();
    if (budget < 0 || budget >= 4) b.Beat().AwaitBeat();
    b.Beat().Blow(2, kAttackSound).AwaitBeat();
    return b.Finish();
}

// A throw from the slot's place.
const ScriptWord* ThrowFromPlace(int budget, int camera, int voice) {
    ScriptBuilder b(budget);
    b.Camera(camera).Beat();
    if (voice >= 0) b.Voice(voice);
    b.AwaitBeat().Beat().Throw(2, kThrowSound, kLandingSound).CameraShot(78, 0).AwaitBeat();
    return b.Finish();
}

// A blow that the striker takes itself.
const ScriptWord* SelfBlow(int budget, int camera, int voice, bool shake) {
    ScriptBuilder b(budget);
    if (budget < 0 || budget >= 4) b.Beat();
    b.Beat().AwaitBeat().Beat();
    if (voice >= 0) b.Voice(voice);
    b.Camera(camera);
    if (shake) b.ShakeCamera();
    b.AwaitBeat().Beat().Blow(6, kAttackSound).AwaitNumber();
    return b.Finish();
}

// Run in, strike glancing blows, the last one hard, and leap back.
const ScriptWord* MultiHitFinisher(const Tables& t, int budget, int speed, int glances, int camera, int voice) {
    ScriptBuilder b(budget);
    b.BeatLoop().RunTo(speed, 0).AwaitArrival().Beat().CounterJump(t.stance).WeaponTrails();
    if (voice >= 0) b.Voice(voice);
    b.Camera(camera).AwaitBeat();
    for (int i = 0; i < glances; ++i)
        b.Beat().Blow(1, kAttackSound).AwaitBeat();
    b.Beat().Blow(2, kAttackSound).GoHome(speed, -100).AwaitBeat();
    return b.Finish();
}

// Two throws from the slot's place: a glancing one, then the hard one.
const ScriptWord* ThrowFinisher(const Tables& t, int budget, int camera, int voice) {
    ScriptBuilder b(budget);
    b.Camera(camera).Beat().CounterJump(t.stance);
    if (voice >= 0) b.Voice(voice);
    b.AwaitBeat().Beat().Throw(1, kThrowSound, kLandingSound).AwaitBeat();
    b.Beat().Throw(2, kThrowSound, kLandingSound).CameraShot(78, 0).AwaitBeat();
    return b.Finish();
}

// Take the blow; a counter start goes on with glancing blows, each followed by a recovering beat,
// and the hard one.
const ScriptWord* Counter(const Tables& t, int budget, int glances, int camera) {
    ScriptBuilder b(budget);
    b.Beat().AwaitHitOrCounter(t.receiveEnd).WeaponTrails().Camera(camera).Beat().AwaitBeat();
    for (int i = 0; i < glances; ++i)
        b.Beat().Blow(1, kAttackSound).AwaitBeat().Beat().AwaitBeat();
    b.Beat().Blow(2, kAttackSound).AwaitBeat();
    return b.Finish();
}

// The wind-up, then the ability.
const ScriptWord* Skill(int budget, int camera, bool runIn) {
    ScriptBuilder b(budget);
    b.WindUp();
    if (runIn) b.RunTo(30, 0).AwaitArrival();
    b.Beat().AwaitBeat();
    if (camera >= 0) b.Camera(camera);
    b.Effect(kMcAbility).Beat().AwaitBeat();
    if (runIn) b.GoHome(30, 0).AwaitArrival();
    return b.Finish();
}

// The wind-up, the ability, then the strike that the ability's scene waits for (a blow of phase 2
// carrying the action's damage): the skills that take something off the opponent with a blow.
const ScriptWord* SkillStrike(int budget, int camera) {
    ScriptBuilder b(budget);
    b.WindUp().Beat().AwaitBeat();
    if (camera >= 0) b.Camera(camera);
    b.Effect(kMcAbility).Beat().AwaitBeat().Beat().Blow(2, kAttackSound).AwaitBeat();
    return b.Finish();
}

// A cast with its animation steps (two in the common form).
const ScriptWord* Cast(int budget, bool shake) {
    ScriptBuilder b(budget);
    b.Beat().Effect(kMcCharge).AwaitBeat();
    if (shake) b.ShakeCamera();
    b.Beat().AwaitBeat().WhiteFlash(10).Effect(kMcMagic).AwaitMagicImpact();
    return b.Finish();
}

int MinClassCount(int type, int firstPose, int lastPose) {
    int n = 1 << 20;
    for (int pose = firstPose; pose <= lastPose; ++pose)
        n = std::min(n, ClassMotionCount(type, pose));
    return n;
}

// ---- the tables ----

void BuildClasses(Tables& t) {
    constexpr std::array<int, kClassPoses> kFinisherCameras{38, 40, 45, 53, 56, 67};
    constexpr std::array<int, kClassPoses> kCounterCameras{52, 51, 55, 60, 62, 69};
    for (int type = 0; type < kClassTypes; ++type) {
        const auto ty = std::size_t(type);
        const int speed = type == 5 ? 35 : 40;
        const int attackBudget = MinClassCount(type, kFirstAttackPose, kThrowPose - 1);
        const int throwBudget = ClassMotionCount(type, kThrowPose);
        t.classMotion[ty][kClassAttack] = WalkInAndStrike(attackBudget, speed, 57, 0);
        t.classMotion[ty][kClassAttackThrow] = ThrowFromPlace(throwBudget, 64, 0);
        t.classMotion[ty][kClassSelfBlow] = SelfBlow(attackBudget, 36, 0, false);
        t.classMotion[ty][kClassSelfBlowThrow] = SelfBlow(throwBudget, 36, 0, type <= 1);
        for (int i = 0; i < kClassPoses; ++i) {
            const auto pi = std::size_t(i);
            const int finisherBudget = ClassMotionCount(type, kFirstFinisherPose + i);
            t.classFinisher[ty][pi] =
                i == kClassPoses - 1
                    ? ThrowFinisher(t, finisherBudget, 64, 1)
                    : MultiHitFinisher(t, finisherBudget, speed, 1 + (type + i + 1) % 3, kFinisherCameras[pi], 1);
            const int counterBudget = ClassMotionCount(type, kFirstCounterPose + i);
            t.classCounter[ty][pi] = Counter(t, counterBudget, 1 + (type + i + 1) % 2, kCounterCameras[pi]);
        }
        const int skillBudget = ClassMotionCount(type, 5);
        t.classSkill[ty] = type == 3   ? Skill(skillBudget, 72, false)
                           : type == 6 ? Skill(skillBudget, 73, false)
                           : type == 7 ? Skill(skillBudget, -1, true)
                                       : Skill(skillBudget, -1, false);
    }
}

void BuildMonsters(Tables& t) {
    for (int row = 0; row < 256; ++row) {
        auto& entries = t.monster[std::size_t(row)];
        const auto budget = [&](int pose) { return MonsterMotionCount(row, pose); };
        const bool boss = row >= kFirstBossRow;
        const bool throws = MonsterThrows(row);

        const int skill = ENE_DATA[std::size_t(row)].skill;
        if (skill == kSkillIronSlicingSword)
            // The sword skill plays the motions of the attack group in the skill's place.
            entries[kMonsterSkill] = SkillStrike(std::min(budget(kMonsterSkillPose), budget(kMonsterAttackPose)),
                                                 boss ? 74 : -1);
        else if (skill == kSkillSteal)
            entries[kMonsterSkill] = SkillStrike(budget(kMonsterSkillPose), boss ? 74 : -1);
        else
            entries[kMonsterSkill] = Skill(budget(kMonsterSkillPose), boss ? 74 : -1, false);
        if (std::find(kNoSkillMonsters.begin(), kNoSkillMonsters.end(), row) != kNoSkillMonsters.end())
            entries[kMonsterSkill] = nullptr;
        if (row == kSkillOnlyMonster) continue;

        const int castBudget = budget(kMonsterCastPose);
        if (row == kNoCastMonster) entries[kMonsterCast] = nullptr;
        else if (row % 7 == 0 && (castBudget < 0 || castBudget >= 3)) entries[kMonsterCast] = t.cast;
        else entries[kMonsterCast] = Cast(castBudget, boss);

        const int attackBudget = budget(kMonsterAttackPose);
        entries[kMonsterAttack] = throws ? ThrowFromPlace(attackBudget, 64, -1)
                                         : WalkInAndStrike(attackBudget, 40, boss ? 50 : 57, -1);
        const int finisherBudget = budget(kMonsterFinisherPose);
        entries[kMonsterFinisher] = throws ? ThrowFinisher(t, finisherBudget, 64, -1)
                                           : MultiHitFinisher(t, finisherBudget, 40, 1 + row % 3, boss ? 46 : 38, -1);
        entries[kMonsterCounter] = Counter(t, budget(kMonsterCounterPose), 1, boss ? 58 : 51);
        entries[kMonsterSelfBlow] = SelfBlow(attackBudget, 36, -1, boss);
    }
}

const Tables& ScriptTables() {
    static const Tables tables = [] {
        Tables t;
        BuildFixed(t);
        BuildClasses(t);
        BuildMonsters(t);
        return t;
    }();
    return tables;
}

// The class type of a player-model slot: a player's own class, or the class a monster has taken.
int SlotClassType(const BattleSlot& s) {
    if (s.param == nullptr) return 0;
    return s.kind == 1 ? int(s.param->type) : int(s.param->bt_stat.target);
}

// The attack poses by attack kind; 8-15 the finisher poses.
constexpr std::array<int, 16> kAttackMotionPoses{9, 10, 10, 11, 12, 12, 13, 14, 15, 16, 16, 17, 18, 18, 19, 20};

} // namespace DirectionScriptLocal

int ScriptInstructionLength(ScriptWord code) {
    switch (code) {
    case kActEffect:
    case kActPlayStepAt:
    case kActPause:
    case kActPlayOnOther:
    case kActPlaceOtherOnDamage:
    case kActStraightMove:
    case kActSetMoving:
    case kActWhiteFlash:
    case kActSound:
    case kActVoice:
    case kActCounterJump:
    case kActSmoke:
    case kActFieldOfView:
    case kWaitFallTo:
    case kWaitHitOrCounter:
    case kWaitOtherAbove: return 2;
    case kActRunTo:
    case kActRunToTop:
    case kActGoHome:
    case kActMoveOutward:
    case kActBlow:
    case kActCameraFrames:
    case kActCameraShot: return 3;
    case kActRunToOffset:
    case kActThrow: return 4;
    case kActMoveBeside: return 5;
    // The magic hit's third word is an instruction of its own (the wait a defence magic goes on with).
    case kWaitMagicHit: return 2;
    default: return 1;
    }
}

const ScriptWord* StanceScript() { return DirectionScriptLocal::ScriptTables().stance; }
const ScriptWord* ReceiveScriptA() { return DirectionScriptLocal::ScriptTables().receiveA; }
const ScriptWord* ReceiveScriptB() { return DirectionScriptLocal::ScriptTables().receiveB; }
const ScriptWord* CastScript() { return DirectionScriptLocal::ScriptTables().cast; }
const ScriptWord* UnionCastScript() { return DirectionScriptLocal::ScriptTables().unionCast; }
const ScriptWord* MagicDefenceScript() { return DirectionScriptLocal::ScriptTables().magicDefence; }
const ScriptWord* WeaponSpecialAttackScript() { return DirectionScriptLocal::ScriptTables().weaponSpecial; }
const ScriptWord* ReceiveEndScript() { return DirectionScriptLocal::ScriptTables().receiveEnd; }

const ScriptWord* ClassMotionScripts(int type, int entry) {
    if (type < 0 || type >= kClassTypes || entry < 0 || entry > kClassSelfBlowThrow) return nullptr;
    return DirectionScriptLocal::ScriptTables().classMotion[std::size_t(type)][std::size_t(entry)];
}

const ScriptWord* ClassFinisherScripts(int type, int pose) {
    const int i = pose - kFirstFinisherPose;
    if (type < 0 || type >= kClassTypes || i < 0 || i >= kClassPoses) return nullptr;
    return DirectionScriptLocal::ScriptTables().classFinisher[std::size_t(type)][std::size_t(i)];
}

const ScriptWord* ClassCounterScripts(int type, int pose) {
    const int i = pose - kFirstCounterPose;
    if (type < 0 || type >= kClassTypes || i < 0 || i >= kClassPoses) return nullptr;
    return DirectionScriptLocal::ScriptTables().classCounter[std::size_t(type)][std::size_t(i)];
}

const ScriptWord* ClassSkillScripts(int type) {
    if (type < 0 || type >= kClassTypes) return nullptr;
    return DirectionScriptLocal::ScriptTables().classSkill[std::size_t(type)];
}

const ScriptWord* MonsterScripts(int row, int entry) {
    if (row < 0 || row >= 256 || entry < 0 || entry >= kMonsterEntries) return nullptr;
    return DirectionScriptLocal::ScriptTables().monster[std::size_t(row)][std::size_t(entry)];
}

int AttackMotionPose(int attackKind) {
    return DirectionScriptLocal::kAttackMotionPoses[std::size_t(std::clamp(attackKind, 0, 15))];
}

const ScriptWord* GetSlotAttackMotion(int slot, int& kind) {
    const BattleSlot& s = *GetSlot(slot);
    if (s.playerModel == 1) {
        kind = AttackMotionPose(GetSlotAttackKind(slot));
        const int code = State().effectCode;
        if (code >= 3 && code <= 5) return WeaponSpecialAttackScript();
        return ClassMotionScripts(DirectionScriptLocal::SlotClassType(s), kind == kThrowPose ? kClassAttackThrow : kClassAttack);
    }
    kind = DirectionScriptLocal::kMonsterAttackPose;
    return s.param ? MonsterScripts(int(s.param->type), kMonsterAttack) : nullptr;
}

} // namespace Battle
