// The readable form of a direction script: one named call per instruction, with its operands named
// in the call. A builder collects the words of one script; Finish hands them to the script library,
// which keeps them at a fixed address for the life of the program (identical scripts share one
// copy). Jump operands name scripts that are already finished.
//
// A builder can also be given a budget of animation steps (the motions of the group the script's
// fighters play): Beat plays the next step while the budget lasts and otherwise holds the script for
// a few frames instead, and AwaitBeat waits for whichever it did.
#pragma once

#include "battle/script/DirectionScript.h"

#include <vector>

namespace Battle {

class ScriptBuilder {
public:
    // stepBudget: how many animation steps the script may play (-1: no limit).
    explicit ScriptBuilder(int stepBudget = -1) : m_budget(stepBudget) {}

    // Action codes.
    ScriptBuilder& Effect(int step);                       // 0: start an effect step (kMc*)
    ScriptBuilder& PlayStepAt(int step);                   // 1: play animation step n
    ScriptBuilder& Step();                                 // 2: play the next animation step once
    ScriptBuilder& StepWithPartner();                      // 3: the same for the slot and its partner
    ScriptBuilder& StepLoop();                             // 4: play the next step looping
    ScriptBuilder& Stance();                               // 5
    ScriptBuilder& Pause(int frames);                      // 6: neither script steps
    ScriptBuilder& PlayOnOther(int animation);             // 7
    ScriptBuilder& ReturnOtherHome();                      // 8
    ScriptBuilder& PlaceOtherOnDamage(int lift);           // 9
    ScriptBuilder& MoveBeside(int speed, int lift, int dx, int dy); // 10
    ScriptBuilder& RunTo(int speed, int lift);             // 11
    ScriptBuilder& RunToTop(int speed, int lift);          // 12
    ScriptBuilder& RunToOffset(int speed, int lift, int dx); // 13 (dx in 20.12)
    ScriptBuilder& GoHome(int speed, int lift);            // 14
    ScriptBuilder& MoveOutward(int speed, int lift);       // 15
    ScriptBuilder& StraightMove(bool straight);            // 16
    ScriptBuilder& SetMoving(bool moving);                 // 17
    ScriptBuilder& OtherFollows();                         // 18
    ScriptBuilder& OtherStopsFollowing();                  // 19
    ScriptBuilder& Blow(int phase, int sound);             // 20
    ScriptBuilder& WhiteFlash(int frames);                 // 21
    ScriptBuilder& LoadDefenceMagic();                     // 22
    ScriptBuilder& WindUp();                               // 23
    ScriptBuilder& DarkenAndLoadEffect();                  // 24
    ScriptBuilder& ShakeCamera();                          // 25
    ScriptBuilder& Sound(int sound);                       // 26
    ScriptBuilder& ClearTint();                            // 27
    ScriptBuilder& ScriptedAbility();                      // 28
    ScriptBuilder& Voice(int kind);                        // 29
    ScriptBuilder& CounterJump(const ScriptWord* target);  // 30
    ScriptBuilder& Throw(int kind, int launchSound, int landingSound); // 31
    ScriptBuilder& WeaponTrails();                         // 32
    ScriptBuilder& CameraFrames(int code, int frames);     // 34
    ScriptBuilder& CameraShot(int shot, int slot);         // 35
    ScriptBuilder& Camera(int code);                       // 36-79
    ScriptBuilder& FieldOfView(int degrees);               // 80
    ScriptBuilder& WideFieldOfView();                      // 81

    // Wait codes.
    ScriptBuilder& NextFrame();                            // 8001
    ScriptBuilder& AwaitAnime();                           // 8002
    ScriptBuilder& AwaitAnimeWithPartner();                // 8003
    ScriptBuilder& AwaitArrival();                         // 8004
    ScriptBuilder& AwaitLanding();                         // 8005
    ScriptBuilder& AwaitFall();                            // 8006
    ScriptBuilder& AwaitFallTo(int height);                // 8007
    ScriptBuilder& AwaitNumber();                          // 8008
    ScriptBuilder& AwaitHit();                             // 8009
    ScriptBuilder& AwaitHitDefending();                    // 8010
    ScriptBuilder& AwaitMagicImpact();                     // 8011
    ScriptBuilder& AwaitMagicHit(const ScriptWord* target); // 8012 + target
    ScriptBuilder& AwaitHitOrCounter(const ScriptWord* target); // 8013 + target
    ScriptBuilder& AwaitCamera();                          // 8014
    ScriptBuilder& AwaitEffect();                          // 8015
    ScriptBuilder& AwaitControl();                         // 8016
    ScriptBuilder& AwaitOtherAbove(int height);            // 8017

    // One beat of the fighter's motion: the next animation step while the budget lasts, else a
    // short hold; AwaitBeat waits for the end of that beat.
    ScriptBuilder& Beat();
    ScriptBuilder& BeatLoop();
    ScriptBuilder& AwaitBeat();
    int StepsLeft() const { return m_budget; }

    // Appends the end code and returns the script's first word.
    const ScriptWord* Finish();

private:
    ScriptBuilder& Word(ScriptWord w);
    bool TakeStep();

    std::vector<ScriptWord> m_words;
    int m_budget;
    bool m_lastBeatAnimated = false;
};

} // namespace Battle
