/*
 * Writes a direction script word by word through chained calls, each appending an instruction's
 * code and then its operands. Beats are animation steps charged to a budget; once it is spent they
 * add no step, and the wait that follows becomes a short pause, so one template fits models with
 * few motions. Finish closes the script and passes it to the script library, whose pointer other
 * scripts may then take as a jump target.
 */
#include "battle/script/ScriptBuilder.h"

#include "battle/script/ScriptLibrary.h"

namespace Battle {

using namespace ScriptOp;

// All instructions are written through here, and operands carry no mark of their own. The number
// of words a method appends must therefore agree with ScriptInstructionLength, or a reader would
// take an operand for a code.
ScriptBuilder& ScriptBuilder::Word(ScriptWord w) {
    m_words.push_back(w);
    return *this;
}

// A negative budget never runs out and is left unchanged. With a budget of 2, a run-in loop and
// one beat use it up, and the third beat gets no step.
bool ScriptBuilder::TakeStep() {
    if (m_budget < 0) return true;
    if (m_budget == 0) return false;
    --m_budget;
    return true;
}

ScriptBuilder& ScriptBuilder::Effect(int step) { return Word(kActEffect).Word(step); }
ScriptBuilder& ScriptBuilder::PlayStepAt(int step) { return Word(kActPlayStepAt).Word(step); }
// Appends the step without charging the budget, as the fixed scripts need; templates fitted to a
// model go through Beat instead.
ScriptBuilder& ScriptBuilder::Step() { return Word(kActStep); }
ScriptBuilder& ScriptBuilder::StepWithPartner() { return Word(kActStepWithPartner); }
ScriptBuilder& ScriptBuilder::StepLoop() { return Word(kActStepLoop); }
ScriptBuilder& ScriptBuilder::Stance() { return Word(kActStance); }
ScriptBuilder& ScriptBuilder::Pause(int frames) { return Word(kActPause).Word(frames); }
ScriptBuilder& ScriptBuilder::PlayOnOther(int animation) { return Word(kActPlayOnOther).Word(animation); }
ScriptBuilder& ScriptBuilder::ReturnOtherHome() { return Word(kActReturnOtherHome); }
ScriptBuilder& ScriptBuilder::PlaceOtherOnDamage(int lift) { return Word(kActPlaceOtherOnDamage).Word(lift); }
ScriptBuilder& ScriptBuilder::MoveBeside(int speed, int lift, int dx, int dy) {
    return Word(kActMoveBeside).Word(speed).Word(lift).Word(dx).Word(dy);
}
ScriptBuilder& ScriptBuilder::RunTo(int speed, int lift) { return Word(kActRunTo).Word(speed).Word(lift); }
ScriptBuilder& ScriptBuilder::RunToTop(int speed, int lift) { return Word(kActRunToTop).Word(speed).Word(lift); }
ScriptBuilder& ScriptBuilder::RunToOffset(int speed, int lift, int dx) {
    return Word(kActRunToOffset).Word(speed).Word(lift).Word(dx);
}
ScriptBuilder& ScriptBuilder::GoHome(int speed, int lift) { return Word(kActGoHome).Word(speed).Word(lift); }
ScriptBuilder& ScriptBuilder::MoveOutward(int speed, int lift) { return Word(kActMoveOutward).Word(speed).Word(lift); }
ScriptBuilder& ScriptBuilder::StraightMove(bool straight) { return Word(kActStraightMove).Word(straight ? 1 : 0); }
ScriptBuilder& ScriptBuilder::SetMoving(bool moving) { return Word(kActSetMoving).Word(moving ? 1 : 0); }
ScriptBuilder& ScriptBuilder::OtherFollows() { return Word(kActOtherFollows); }
ScriptBuilder& ScriptBuilder::OtherStopsFollowing() { return Word(kActOtherStopsFollowing); }
ScriptBuilder& ScriptBuilder::Blow(int phase, int sound) { return Word(kActBlow).Word(phase).Word(sound); }
ScriptBuilder& ScriptBuilder::WhiteFlash(int frames) { return Word(kActWhiteFlash).Word(frames); }
ScriptBuilder& ScriptBuilder::LoadDefenceMagic() { return Word(kActLoadDefenceMagic); }
ScriptBuilder& ScriptBuilder::WindUp() { return Word(kActWindUp); }
ScriptBuilder& ScriptBuilder::DarkenAndLoadEffect() { return Word(kActDarkenAndLoadEffect); }
ScriptBuilder& ScriptBuilder::ShakeCamera() { return Word(kActShakeCamera); }
ScriptBuilder& ScriptBuilder::Sound(int sound) { return Word(kActSound).Word(sound); }
ScriptBuilder& ScriptBuilder::ClearTint() { return Word(kActClearTint); }
ScriptBuilder& ScriptBuilder::ScriptedAbility() { return Word(kActScriptedAbility); }
ScriptBuilder& ScriptBuilder::Voice(int kind) { return Word(kActVoice).Word(kind); }
// The target's address is stored in the script itself, so the target has to be finished before
// this call and stay in place as long as this script is used.
ScriptBuilder& ScriptBuilder::CounterJump(const ScriptWord* target) {
    return Word(kActCounterJump).Word(ScriptAddress(target));
}
ScriptBuilder& ScriptBuilder::Throw(int kind, int launchSound, int landingSound) {
    return Word(kActThrow).Word(kind).Word(launchSound).Word(landingSound);
}
ScriptBuilder& ScriptBuilder::WeaponTrails() { return Word(kActWeaponTrails); }
ScriptBuilder& ScriptBuilder::CameraFrames(int code, int frames) {
    return Word(kActCameraFrames).Word(code).Word(frames);
}
ScriptBuilder& ScriptBuilder::CameraShot(int shot, int slot) { return Word(kActCameraShot).Word(shot).Word(slot); }
// The camera code is the whole instruction, with no operand. It has to lie between kActCameraFirst
// and kActCameraLast, since a value such as 20 would be read as a blow.
ScriptBuilder& ScriptBuilder::Camera(int code) { return Word(code); }
ScriptBuilder& ScriptBuilder::FieldOfView(int degrees) { return Word(kActFieldOfView).Word(degrees); }
ScriptBuilder& ScriptBuilder::WideFieldOfView() { return Word(kActWideFieldOfView); }

ScriptBuilder& ScriptBuilder::NextFrame() { return Word(kWaitNextFrame); }
ScriptBuilder& ScriptBuilder::AwaitAnime() { return Word(kWaitAnime); }
ScriptBuilder& ScriptBuilder::AwaitAnimeWithPartner() { return Word(kWaitAnimeWithPartner); }
ScriptBuilder& ScriptBuilder::AwaitArrival() { return Word(kWaitArrival); }
ScriptBuilder& ScriptBuilder::AwaitLanding() { return Word(kWaitLanding); }
ScriptBuilder& ScriptBuilder::AwaitFall() { return Word(kWaitFall); }
ScriptBuilder& ScriptBuilder::AwaitFallTo(int height) { return Word(kWaitFallTo).Word(height); }
ScriptBuilder& ScriptBuilder::AwaitNumber() { return Word(kWaitNumber); }
ScriptBuilder& ScriptBuilder::AwaitHit() { return Word(kWaitHit); }
ScriptBuilder& ScriptBuilder::AwaitHitDefending() { return Word(kWaitHitDefending); }
ScriptBuilder& ScriptBuilder::AwaitMagicImpact() { return Word(kWaitMagicImpact); }
// Writes two words only; the caller appends the third, an instruction in its own right, directly
// afterwards.
ScriptBuilder& ScriptBuilder::AwaitMagicHit(const ScriptWord* target) {
    return Word(kWaitMagicHit).Word(ScriptAddress(target));
}
ScriptBuilder& ScriptBuilder::AwaitHitOrCounter(const ScriptWord* target) {
    return Word(kWaitHitOrCounter).Word(ScriptAddress(target));
}
ScriptBuilder& ScriptBuilder::AwaitCamera() { return Word(kWaitCamera); }
ScriptBuilder& ScriptBuilder::AwaitEffect() { return Word(kWaitEffect); }
ScriptBuilder& ScriptBuilder::AwaitControl() { return Word(kWaitControl); }
ScriptBuilder& ScriptBuilder::AwaitOtherAbove(int height) { return Word(kWaitOtherAbove).Word(height); }

ScriptBuilder& ScriptBuilder::Beat() {
    // The result is kept even when no step was left, because AwaitBeat chooses its wait by the
    // latest beat alone.
    m_lastBeatAnimated = TakeStep();
    return m_lastBeatAnimated ? Step() : *this;
}

// Costs one step of the budget however long it loops. The templates follow it with a run and
// AwaitArrival, so the movement and not the animation ends the wait.
ScriptBuilder& ScriptBuilder::BeatLoop() {
    m_lastBeatAnimated = TakeStep();
    return m_lastBeatAnimated ? StepLoop() : *this;
}

ScriptBuilder& ScriptBuilder::AwaitBeat() {
    // Without a step of its own the beat lasts a few frames.
    if (m_lastBeatAnimated) return AwaitAnime();
    // Gives the words 6, 8, 8001. Waiting for an animation here would refer to a step this beat
    // never started.
    return Pause(8).NextFrame();
}

// Call it once and last: the words are moved from, so the builder's contents can't be relied on
// afterwards. Keep the returned pointer, as it is the script's address for tables and jumps.
const ScriptWord* ScriptBuilder::Finish() {
    m_words.push_back(kScriptEnd);
    return ScriptLibrary::Instance().Keep(std::move(m_words));
}

} // namespace Battle
