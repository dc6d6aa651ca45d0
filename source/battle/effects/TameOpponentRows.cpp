// The Tame rows that act on the opponent: Steal, Magic Attract, the Iron-Slicing Sword, Tickle,
// Bite, Chomp, Exploit, Vital Strike and Rampage. Their scenes are short; what they do to the
// records comes in their Script or in the closing coroutine it starts.
#include "battle/effects/Tame.h"

#include "battle/effects/CoSCAbareru.h"
#include "battle/effects/CoSCKocho.h"
#include "battle/effects/CoSCMabiki.h"
#include "battle/effects/CoSCNusumu.h"
#include "battle/effects/CoSCTame.h"
#include "battle/effects/CoSCZantetsu.h"
#include "battle/effects/EffectSteps.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleLight.h"
#include "battle/present/BattleModels.h"
#include "battle/rules/ability/CutRules.h"
#include "battle/rules/ability/StealRules.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/rules/status/BST.h"
#include "battle/state/DamageNumber.h"
#include "battle/state/DirectionState.h"
#include "battle/state/ScreenFlash.h"
#include "battle/state/SlotModels.h"
#include "foundation/records/Param.h"
#include "framework/script/SoundPlayer.h"
#include "game/script/FighterServices.h"
#include "game/script/GameBehaviour.h"
#include "random/CRandom.h"

namespace Battle {

namespace TameOpponentRowsLocal {

constexpr int kTintLayer = 0x70000;
// Counters of the instance.
constexpr std::size_t kFirst = 0;
// Of the rows in this file only Magic Attract uses a second counter. The rows share one instance,
// so each Init here clears the counters its own Update reads; otherwise a value left by another
// scene would be taken over.
constexpr std::size_t kSecond = 1;

constexpr int kStealSound = 30;
constexpr int kStealItemsFirstSound = 12;
constexpr int kStealMagicFirstSound = 4;

constexpr int kAttractFlashSound = 9;
constexpr int kAttractSparkSound = 83;
constexpr int kSparkAnimation = 9;
// Fixed point with 4096 as one, so this is a scale of 5, stored as 20480.
constexpr int kSparkScale = 5 * 4096;
constexpr int kSparkSpeed = 30;

constexpr int kSwordSound = 92;
constexpr int kSwordMotionGroup = 6;
constexpr int kSwordFirstAnimation = 12;
constexpr int kSwordMotions = 4;

constexpr int kTickleSound = 100;
constexpr int kBiteSound = 119;
constexpr int kExploitSound = 11;

constexpr int kRampageSound = 105;
constexpr int kRoarOdd = 109;
constexpr int kRoarEven = 115;

// The fighter's chest: its model position raised by half its height.
EffectPoint Chest(int slot) {
    const float* at = SlotModelPosition(slot);
    const int height = GetSlotModelHeight(slot);
    // Smaller y is higher, so half the height is subtracted. The halving is done in integers: a
    // height of 301 raises the point by 150, not 150.5.
    return {at[0], at[1] - float(height / 2), at[2], 1.0f};
}

// The channels are signed: Magic Attract passes -153 for its dark flashes and the sword passes
// negative values for its tint. The scenes pass 0, 0, 0 to bring the tint back to neutral at their
// end. All calls share one layer.
void Flash(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int r, int g, int b, int frames) {
    ScreenFlash(behaviour, {r, g, b}, kTintLayer, frames);
}

// The strobe of the Iron-Slicing Sword: the stage and both sides drawn or not.
void ShowScene(const std::shared_ptr<QXFramework::Behaviour>& behaviour, bool show) {
    // Hides or shows slots 0 and 1 whichever side is acting, so a caller needs no side. Each hide
    // must be followed by a show before the scene is left.
    SetStageDrawMode(behaviour, show ? 3 : 0);
    ShowSlotModels(0, show);
    ShowSlotModels(1, show);
}

// What is written is the slot's inUse field. The sword scene clears it in Init, so it has to be
// set again on both ways out: by Update at the strike, or by the Script when the scene ended
// early.
void SetFootsteps(int slot, bool on) { GetSlot(slot)->inUse = on ? 1 : 0; }

// Exploit and Vital Strike: the cut is taken when the scene is over.
void CutOpponent(MGC_CNTRL* control, int damage) {
    const BattleSlot& user = *GetSlot(control->side);
    // Both sides are read from the slots at the time of the call, and the number shown is the
    // damage passed in, even when that is 0.
    Game::DamageFighter(GetSlot(control->otherSide)->fighter, user.fighter, damage, true);
    ShowDamageNumber(control->otherSide, damage, 0);
}

// The row's rule comes in as a function pointer, so Exploit and Vital Strike differ only in the
// rule they pass. An opponent slot without a record gives a cut of 0.
int FighterHpCut(MGC_CNTRL* control, int (*cut)(const GameWork::Param&)) {
    const GameWork::Param* victim = GetSlot(control->otherSide)->param;
    return victim ? cut(*victim) : 0;
}

} // namespace TameOpponentRowsLocal

// ---- Steal ----

void Tame::InitSteal(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL* control) {
    // Order 0 stands until the strike draws one, and it is what the Script hands on if the scene
    // ends before that.
    GetInstance().counters[TameOpponentRowsLocal::kFirst] = 0;
    QXFramework::PlaySE(TameOpponentRowsLocal::kStealSound);
    MoveCameraToSlot(control->otherSide, 2, 360, 1000.0f, 0);
}

void Tame::UpdateSteal(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL* control) {
    // The strike of the user's action ends the scene.
    if (control->state != 0 || Direction.hitPhase == 0) return;
    // Leaving state 0 first makes this a one-time step: later updates return at the top, so the
    // order is not drawn again and the sound is not repeated.
    control->state = -1;
    const int order = DrawStealOrder();
    GetInstance().counters[TameOpponentRowsLocal::kFirst] = order;
    // Order 1 takes the items sound; every other order takes the magic sound.
    QXFramework::PlaySE(order == 1 ? TameOpponentRowsLocal::kStealItemsFirstSound
                                   : TameOpponentRowsLocal::kStealMagicFirstSound);
    // The view cuts from the opponent, where Init put it, to the user at the moment of the strike.
    MoveCameraToSlot(control->side, 2, 360, 650.0f, 0);
}

void Tame::ScriptSteal(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    // The order is read from the instance and passed on by value before Release, so the coroutine
    // does not depend on the counters afterwards.
    SC_Nusumu(behaviour, control, GetInstance().counters[TameOpponentRowsLocal::kFirst]);
    Release();
}

void Tame::SC_Nusumu(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control, int order) {
    if (!behaviour || !control) return;
    behaviour->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoSCNusumu>(control, order));
}

// ---- Magic Attract ----

void Tame::InitMagicAttract(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL* control) {
    Tame& tame = GetInstance();
    tame.counters[TameOpponentRowsLocal::kFirst] = 0;
    tame.counters[TameOpponentRowsLocal::kSecond] = 0;
    MoveCameraToSlot(control->otherSide, 5, 360, 1000.0f, 0);
    // The move before this has no frames and sets the starting view; this one travels from there
    // over PerFrame(180), while the flashes run.
    MoveCameraToSlot(control->otherSide, 1, 350, 2000.0f, PerFrame(180));
}

// State 0 alternates the flashes and state 1 throws the sparks. Both counters change meaning
// between the two: the first counts dark flashes and then the updates left, the second marks that
// a dark flash is due and then counts the gap between bursts.
void Tame::UpdateMagicAttract(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    std::int32_t& flashes = GetInstance().counters[TameOpponentRowsLocal::kFirst];
    std::int32_t& phase = GetInstance().counters[TameOpponentRowsLocal::kSecond];
    const int flashFrames = SpeedScaledWait10();
    if (control->state == 0) {
        // A new flash starts only when the last one has finished, so the flash length sets the
        // pace of this state.
        if (IsScreenFlashBusy(behaviour)) return;
        // If SpeedScale(3) gives 3, the order is magenta, dark, three times over, and then a last
        // magenta flash without the sound that opens the spark state.
        if (flashes >= SpeedScale(3)) {
            control->state = 1;
            flashes = PerFrame(60);
            phase = SpeedScale(2);
            TameOpponentRowsLocal::Flash(behaviour, 255, 0, 255, flashFrames);
        } else if (phase != 0) {
            // Only the dark flash is counted, so a count stands for a full magenta and dark pair.
            phase = 0;
            TameOpponentRowsLocal::Flash(behaviour, -153, -153, -153, flashFrames);
            ++flashes;
        } else {
            phase = SpeedScale(1);
            TameOpponentRowsLocal::Flash(behaviour, 255, 0, 255, flashFrames);
            QXFramework::PlaySE(TameOpponentRowsLocal::kAttractFlashSound);
        }
        return;
    }
    if (control->state != 1) return;
    if (phase == 0) {
        // With a gap of 2, two updates count down and the third throws three sparks, so a burst
        // comes on every third update.
        phase = SpeedScale(2);
        const EffectPoint chest = TameOpponentRowsLocal::Chest(control->otherSide);
        for (int i = 0; i < 3; ++i)
            LaunchFadingSprite(behaviour, chest, 0, TameOpponentRowsLocal::kSparkAnimation,
                               TameOpponentRowsLocal::kSparkScale, TameOpponentRowsLocal::kSparkSpeed);
        QXFramework::PlaySE(TameOpponentRowsLocal::kAttractSparkSound);
    } else {
        --phase;
    }
    // Tested after the sparks, so a burst can still fall on the last update. A start value of 60
    // is counted down over 60 updates and the scene ends on the 61st.
    if (flashes == 0) {
        WriteHitCode(7);
        control->state = -1;
        TameOpponentRowsLocal::Flash(behaviour, 0, 0, 0, PerFrame(60));
    } else {
        --flashes;
    }
}

void Tame::ScriptMagicAttract(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    SC_Mabiki(behaviour, control);
    Release();
}

void Tame::SC_Mabiki(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    if (!behaviour || !control) return;
    behaviour->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoSCMabiki>(control));
}

// ---- Iron-Slicing Sword ----

void Tame::InitIronSlicingSword(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    GetInstance().counters[TameOpponentRowsLocal::kFirst] = 0;
    SetBattleSpeed(kBattleSpeed);
    const int frames = PerFrame(60);
    // Blue is lowered by less than red and green, which leaves the picture blue.
    TameOpponentRowsLocal::Flash(behaviour, -255, -255, -178, frames);
    // The light goes out while the ambient light turns blue.
    const Int3 ambient{0, 0, 255 * 4096};
    const Int3 dark{0, 0, 0};
    StartLightTween(nullptr, ambient, nullptr, dark, frames);
    TameOpponentRowsLocal::SetFootsteps(control->side, false);
    QXFramework::PlaySE(TameOpponentRowsLocal::kSwordSound);
    // The user's action plays the sword-skill motions.
    for (int i = 0; i < TameOpponentRowsLocal::kSwordMotions; ++i)
        SetAnimeEntry(TameOpponentRowsLocal::kSwordFirstAnimation + i, TameOpponentRowsLocal::kSwordMotionGroup, i);
}

void Tame::UpdateIronSlicingSword(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    if (control->state == 0) {
        // The strobe waits until the tint has fully come in.
        if (!IsScreenFlashBusy(behaviour)) control->state = 1;
        return;
    }
    if (control->state != 1) return;
    std::int32_t& counter = GetInstance().counters[TameOpponentRowsLocal::kFirst];
    const int factor = SpeedScale(1);
    ++counter;
    // With a factor of 1 the scene is hidden at count 1 and shown again at count 4, where the
    // count restarts: hidden for three updates, visible for one. A factor of 2 doubles both spans.
    // The hiding update returns before the strike is looked at.
    if (counter == factor) {
        TameOpponentRowsLocal::ShowScene(behaviour, false);
        return;
    }
    if (counter == 4 * factor) {
        counter = 0;
        TameOpponentRowsLocal::ShowScene(behaviour, true);
    }
    // The strike of the user's action ends the strobe.
    if (Direction.hitPhase == 0) return;
    control->state = -1;
    TameOpponentRowsLocal::Flash(behaviour, 0, 0, 0, PerFrame(60));
    // Undoes the light change begun in Init. The scene is then shown without regard to the
    // counter, because the strike can come while the strobe has it hidden.
    SetLighting(100, 100, 0);
    TameOpponentRowsLocal::ShowScene(behaviour, true);
    TameOpponentRowsLocal::SetFootsteps(control->side, true);
}

void Tame::ScriptIronSlicingSword(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    // A scene ended before the strike leaves no part of the strobe behind.
    if (control->state != -1) {
        // State -1 means Update has already restored these at the strike, so this runs only for a
        // scene cut short.
        SetLighting(100, 100, 0);
        TameOpponentRowsLocal::ShowScene(behaviour, true);
        TameOpponentRowsLocal::SetFootsteps(control->side, true);
    }
    SC_Zantetsu(behaviour, control);
    Release();
}

void Tame::SC_Zantetsu(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    if (!behaviour || !control) return;
    behaviour->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoSCZantetsu>(control));
}

// ---- Tickle, Bite and Chomp ----

void Tame::InitTickle(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) {
    QXFramework::PlaySE(TameOpponentRowsLocal::kTickleSound);
    // This row does not wait for Direction.hitPhase as Steal and the sword do; the scene writes
    // the hit code itself, already in Init.
    WriteHitCode(7);
}

void Tame::UpdateInstant(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL* control) { control->state = -1; }

void Tame::ScriptTickle(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    SC_Kocho(behaviour, control);
    Release();
}

void Tame::SC_Kocho(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    if (!behaviour || !control) return;
    behaviour->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoSCKocho>(control));
}

void Tame::InitBite(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL*) {
    ScreenFade(behaviour, 255, 0, 0, SpeedScaledWait10());
    QXFramework::PlaySE(TameOpponentRowsLocal::kBiteSound);
    WriteHitCode(7);
}

void Tame::ScriptBite(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    SC_Kamitsuki(behaviour, control);
    Release();
}

void Tame::ScriptChomp(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    SC_Gaburi(behaviour, control);
    Release();
}

void Tame::SC_Kamitsuki(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    // Bite and Chomp have no coroutine class of their own here: both start CoSCTame on the
    // opponent and differ only in the status passed. Control is checked because otherSide is read
    // from it.
    if (control) CoSCTame::Start(behaviour, control->otherSide, BST_BITE);
}

void Tame::SC_Gaburi(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    if (control) CoSCTame::Start(behaviour, control->otherSide, BST_SEIZE);
}

// ---- Exploit and Vital Strike ----

void Tame::InitExploit(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL*) {
    ScreenFade(behaviour, 172, 62, 113, SpeedScaledWait10());
    QXFramework::PlaySE(TameOpponentRowsLocal::kExploitSound);
}

void Tame::UpdateExploit(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL* control) {
    // Keeps the hit code to a single write should Update be called again after the scene has
    // ended.
    if (control->state != 0) return;
    WriteHitCode(7);
    control->state = -1;
}

void Tame::ScriptExploit(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL* control) {
    // No coroutine is started: the cut is worked out from the opponent's record as it is now, and
    // taken at once.
    TameOpponentRowsLocal::CutOpponent(control, TameOpponentRowsLocal::FighterHpCut(control, &ExploitCut));
    Release();
}

void Tame::ScriptVitalStrike(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL* control) {
    TameOpponentRowsLocal::CutOpponent(control, TameOpponentRowsLocal::FighterHpCut(control, &VitalStrikeCut));
    Release();
}

// ---- Rampage ----

void Tame::InitRampage(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL* control) {
    SetBattleSpeed(kEffectSpeed);
    QXFramework::PlaySE(TameOpponentRowsLocal::kRampageSound);
    GetInstance().counters[TameOpponentRowsLocal::kFirst] = 0;
    MoveCameraToSlot(control->otherSide, 5, 330, 2000.0f, 0);
    MoveCameraToSlot(control->otherSide, 1, 360, 1000.0f, PerFrame(180));
}

void Tame::UpdateRampage(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    if (control->state != 0) return;
    std::int32_t& countdown = GetInstance().counters[TameOpponentRowsLocal::kFirst];
    // Init leaves 0 here, so the first ring comes on the first update. With a countdown of 5, five
    // updates pass between rings and the next comes on the sixth.
    if (countdown == 0) {
        countdown = SpeedScale(5);
        const bool odd = (CRandom::Rand() & 1u) != 0;
        QXFramework::PlaySE(odd ? TameOpponentRowsLocal::kRoarOdd : TameOpponentRowsLocal::kRoarEven);
        StartCameraShake(5.0f, -10.0f, 10.0f);
        // A ring of eight puffs spreads from the user's feet.
        const float* at = SlotModelPosition(control->side);
        float size[2];
        GetSlotModelSize(control->side, size);
        MgcSmokeRing ring;
        ring.x = std::int32_t(at[0] * 4096.0f);
        ring.y = 0;
        ring.z = std::int32_t(at[2] * 4096.0f);
        // The low four bits give 0 to 15, so the radial speed is 10 to 25 and the normal speed
        // below is -5 to -20. Draws of 7 give 17 and -12.
        ring.radialSpeed = std::int16_t((CRandom::Rand() & 15u) + 10u);
        ring.normalSpeed = std::int16_t(-5 - int(CRandom::Rand() & 15u));
        ring.lifetime = std::int16_t(PerFrame(60));
        ring.scale = std::int16_t((size[0] + size[1]) / 2.0f * 4096.0f);
        // 360 / 45 gives the eight puffs; with a radius of 0 they all start at one point.
        ring.angleStep = 45;
        ring.radius = 0;
        ring.spriteEntry = 0;
        ring.spriteAnimation = 0;
        ring.alpha = 128;
        ring.mode = 3;
        ring.plane = 0;
        EmitMgcSmoke(behaviour, ring);
    } else {
        --countdown;
    }
    // The camera move begun in Init is the clock of this scene: rings keep coming until the camera
    // stands still, and then the sound is stopped and the hit code written in the same update.
    if (GetBattleCamera().mode != kCameraStill) return;
    QXFramework::StopSE(TameOpponentRowsLocal::kRampageSound, 5);
    WriteHitCode(7);
    control->state = -1;
}

void Tame::ScriptRampage(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    SC_Abareru(behaviour, control);
    Release();
}

void Tame::SC_Abareru(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    if (!behaviour || !control) return;
    behaviour->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoSCAbareru>(control));
}

} // namespace Battle
