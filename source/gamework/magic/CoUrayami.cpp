/*
 * Builds up a darkness and a veil sprite, runs an illusion of 300 steps, then writes the illusion
 * status and shows the message. Each step passes through kStep, which waits one frame, kStepBody,
 * which puts ghosts and the shade, and kStepStruck, which handles the sound and advances m_step.
 * m_step decides what happens when, while m_tick only spaces the repeated sound.
 */
#include "gamework/magic/CoUrayami.h"

#include "foundation/records/Param.h"
#include "foundation/text/GameText.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "gamework/rules/SpiteRules.h"

#include <array>

namespace GameWork {

namespace CoUrayamiLocal {

constexpr int kMadMirage = 48;
constexpr int kDarknessSprite = 350;
constexpr int kVeilSprite = 351;
constexpr int kFirstGhost = 352;
// Lies clear of the six ghost sprites, which take 352 to 357.
constexpr int kShade = 360;
constexpr int kIllusionSteps = 300;
constexpr int kGhostSteps = 250;
constexpr int kSoundSteps = 240;
constexpr int kSoundSpacing = 40;
constexpr int kIllusionSe = 148;
constexpr int kIllusion = 4;
constexpr int kIllusionTurns = 15;
constexpr TextID kPlagued = 2559;

} // namespace CoUrayamiLocal

CoUrayami::CoUrayami(int caster, int target) : CoSpiteSpell(caster, target, CoUrayamiLocal::kMadMirage) {}

bool CoUrayami::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoUrayamiLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case kBegin:
            if (Opening(*game, "Read F_EF_46", {"EFFECT46_00.spranm"})) return true;
            QXFramework::PlaySE(33);
            Put(*game, kDarknessSprite, S, 4, 0, 0, 0x1502);
            m_resume = kDarkness;
            if (game->AnimeWait(kDarknessSprite, false)) return true;
            continue;
        case kDarkness:
            Put(*game, kDarknessSprite, S, 5, 0, 0, 0x1112);
            m_frames = 30;
            m_resume = kDarknessWait;
            continue;
        case kDarknessWait:
            if (Waiting()) return true;
            Put(*game, kVeilSprite, S, 0, 0, 0, 0x1501);
            m_resume = kVeil;
            if (game->AnimeWait(kVeilSprite, false)) return true;
            continue;
        case kVeil:
            Put(*game, kVeilSprite, S, 1, 0, 0, 0x1111);
            m_frames = 30;
            m_resume = kVeilWait;
            continue;
        case kVeilWait:
            if (Waiting()) return true;
            QXFramework::PlaySE(kIllusionSe);
            m_tick = 0;
            m_lastSound = 0;
            m_step = 0;
            m_resume = kStep;
            continue;
        case kStep:
            // Each step first waits one frame.
            if (m_step >= kIllusionSteps) {
                m_resume = kPosedBack;
                if (Game::PlayerObject(*game, m_target, kNormalPose, 2)) return true;
                continue;
            }
            // Goes up once per step, so in the step's body it is m_step + 1. Extra frames spent
            // waiting for the pose at step 180 are counted by neither.
            ++m_tick;
            m_resume = kStepBody;
            return true;
        case kStepBody:
            if (m_step < kGhostSteps) {
                std::array<bool, 6> shown{};
                // A place counts as taken while its sprite still exists, so a ghost that has gone
                // frees its place for a new one.
                for (std::size_t j = 0; j < shown.size(); ++j)
                    shown[j] = !Gone(*game, kFirstGhost + int(j));
                // Puts at most one new ghost per step, and none when the draw returns nothing.
                // After step 249 no more are added.
                if (const auto ghost = SpiteRules::DrawMirageGhost(shown))
                    Put(*game, kFirstGhost + ghost->place, S, 3, ghost->at.x, ghost->at.y, 0x1100);
            }
            if (m_step == 100) Put(*game, kShade, S, 8, 0, 0, 0x1111);
            if (m_step == 180) {
                QXFramework::PlaySE(9);
                Put(*game, kShade, S, 9, 0, 0, 0x1101);
                Put(*game, kVeilSprite, S, 2, 0, 0, 0x1101);
                // Set before the pose, so that a wait resumes in kStepStruck and does not repeat
                // the sound and sprites of step 180.
                m_resume = kStepStruck;
                if (Game::PlayerObject(*game, m_target, kStruckPose, 5)) return true;
            }
            m_resume = kStepStruck;
            continue;
        case kStepStruck:
            if (m_step == kGhostSteps) Put(*game, kDarknessSprite, S, 6, 0, 0, 0x1102);
            // The comparison is strict, so the sound repeats at ticks 41, 82, 123, 164 and 205.
            // The next would be tick 246, at step 245, which is past kSoundSteps.
            if (m_step < kSoundSteps && m_tick > m_lastSound + kSoundSpacing) {
                QXFramework::SoundPlayerInstance().PlaySE(kIllusionSe, false, 1.0f, false);
                m_lastSound = m_tick;
            }
            ++m_step;
            m_resume = kStep;
            continue;
        case kPosedBack: {
            // Replaces any illusion count already there with 15, before EntryStatusObject is
            // called for the target.
            if (Param* target = TargetParam()) target->status[kIllusion] = kIllusionTurns;
            m_resume = kEntered;
            if (game->EntryStatusObject(m_target)) return true;
            continue;
        }
        case kEntered: {
            m_resume = kSaid;
            const Param* target = TargetParam();
            if (target && game->MessageWait(kPlagued, 0, {QXFramework::String_Arg(target->name)})) return true;
            continue;
        }
        case kSaid:
            m_resume = kEnd;
            continue;
        case kEnd:
            if (Closing(*game, m_caster)) return true;
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
