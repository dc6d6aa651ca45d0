/*
 * Runs the spell as a resumable state machine: true asks to be called again, false ends it.
 * Progress lives in members because locals are lost at each return. One counter scales the ring up
 * and later down; between the two, a single state runs sparkles and beats side by side, and the
 * cure detours through two pose states before that state hands over to the shrinking.
 */
#include "gamework/magic/CoHelpyu.h"

#include "framework/object/Object.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"
#include "gamework/magic/Magic.h"
#include "gamework/rules/GoodsSpellRules.h"
#include "random/CRandom.h"

namespace GameWork {

namespace CoHelpyuLocal {

constexpr int kSamaritan = 30;
constexpr int kRing = 350;
constexpr int kFirstSparkle = 351;
constexpr int kLastSparkle = 360;
constexpr int kSpareSparkle = 361;
constexpr int kBeatSprite = 370;
constexpr int kSteps = 32;
constexpr float kStep = 0.03125f;
constexpr int kHealPose = 15;
constexpr int kStandPose = 8;

// A sprite that has ended: gone, hidden, or holding its last frame.
bool Ended(const Game::GameBehaviour& game, int id) {
    // An id that holds no object counts as ended, so a slot that was never used is free at once.
    const auto object = game.GetObject(id);
    return !object || object->GetVisible() == 0 || object->GetVisible() == 3;
}

} // namespace CoHelpyuLocal

CoHelpyu::CoHelpyu(int caster, int target) : CoDamageSpell(caster, CoHelpyuLocal::kSamaritan) {
    m_target = target;
}

bool CoHelpyu::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoHelpyuLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case kBegin:
            Effects().InstallDrawHooks(*game);
            m_resume = kOpening;
            continue;
        case kOpening:
            // Approach is called again on each resume until it returns false; only then does the
            // state move on.
            if (Approach(*game, "Read F_EF_28", {"EFFECT28_00.spranm", "EFFECT28_01.spranm", "EFFECT28_02.spranm",
                                     "EFFECT28_03.spranm", "EFFECT28_04.spranm"})) return true;
            m_resume = kLoaded;
            continue;
        case kLoaded:
            if (Brace(*game, kStandPose, false, kNormalPose)) return true;
            CreateAt(*game, kRing, S + 2, 3, 0, -8, 273);
            Scale(*game, kRing, 0.0f, 0.0f);
            m_count = 0;
            m_resume = kGrow;
            continue;
        case kGrow:
            // One step a frame: 16 steps give a scale of 0.5 and all 32 give exactly 1.0.
            if (m_count < kSteps) {
                ++m_count;
                Scale(*game, kRing, float(m_count) * kStep, float(m_count) * kStep);
                return true;
            }
            QXFramework::PlaySE(2);
            m_frames = 0;
            m_beat = 0;
            m_resume = kBeats;
            continue;
        case kBeats:
            // The cure sets m_beat to 5, so this is the way out of the beats. The count restarts
            // at 32 to match the ring's full scale.
            if (m_beat >= 5) {
                m_count = kSteps;
                m_resume = kShrink;
                continue;
            }
            // Every fourth frame, starting with frame 0, the first ended slot from 351 to 360 is
            // reused. If all ten are busy, 361 is taken, so a sparkle is made and two numbers are
            // drawn either way.
            if (m_frames % 4 == 0) {
                int id = kFirstSparkle;
                while (id <= kLastSparkle && !Ended(*game, id))
                    ++id;
                if (id > kLastSparkle) id = kSpareSparkle;
                // Separate statements fix the order of the draws. The first gives a - 36, from -36
                // to 27, and the second b - 32, from -32 to 31.
                const int a = int(CRandom::Rand() % 64u);
                const int b = int(CRandom::Rand() % 64u);
                CreateAt(*game, id, S + 2, 4, b - 32, a - 36, 256);
            }
            // The first beat waits until m_frames is 61; later ones wait for the previous beat's
            // sprite to end.
            if (m_frames > 60 && Ended(*game, kBeatSprite)) {
                if (m_beat < 4) {
                    // Beats 0-3 play animations 0, 1, 1 and 2.
                    const int animation = m_beat == 0 ? 0 : m_beat == 3 ? 2 : 1;
                    CreateAt(*game, kBeatSprite, S + 2, animation, 0, 0, 4352);
                    ++m_beat;
                } else {
                    QXFramework::PlaySE(4);
                    // Without a parameter record the cure is skipped, but the states still run to
                    // their end.
                    if (Param* target = Game::GetFighterParams(m_target).second) GoodsSpellRules::Cure(*target);
                    m_beat = 5;
                    m_resume = kStatusShown;
                    if (Game::IsPlayerFighter(m_target) && game->EntryStatusObject(m_target)) return true;
                    continue;
                }
            }
            ++m_frames;
            return true;
        case kStatusShown:
            // The next state is stored before the call, so a wait resumes in kHealed and does not
            // start the pose again.
            m_resume = kHealed;
            if (Game::PlayerObject(*game, m_target, kHealPose, 9)) return true;
            continue;
        case kHealed:
            Game::PlayerObject(*game, m_target, kNormalPose, kStandPose);
            // The frame of the cure ends here.
            ++m_frames;
            m_resume = kBeats;
            return true;
        case kShrink:
            if (m_count > 0) {
                --m_count;
                Scale(*game, kRing, float(m_count) * kStep, float(m_count) * kStep);
                return true;
            }
            Hide(*game, kRing);
            m_resume = kBrightened;
            if (game->FieldBrighten(3)) return true;
            continue;
        case kBrightened:
            Game::PlayerObject(*game, m_caster, kNormalPose, 0);
            Drop(*game);
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
