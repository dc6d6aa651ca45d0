/*
 * Runs the spell as a state machine over m_resume, returning true while a step waits and false at
 * the end. Frame counts in m_frames space the sounds and the two ghost sprites, then a flash leads
 * to the effect itself. There is no damage step and no hit test: both statuses are written
 * straight into the target's record, and the poses and the message follow from that.
 */
#include "gamework/magic/CoUramizuko.h"

#include "foundation/records/Param.h"
#include "foundation/text/GameText.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "gamework/item/Item.h"

namespace GameWork {

namespace CoUramizukoLocal {

constexpr int kGoofyGhost = 47;
constexpr int kFirstGhostSprite = 350;
constexpr int kSecondGhostSprite = 351;
// This and kPossess are indexes into the status array of Param.
constexpr int kCurse = 5;
constexpr int kPossess = 6;
// Curse and possession of 2 are lifted by death only.
constexpr int kUntilDeath = 2;
constexpr TextID kPossessedAndCursed = 2476;

} // namespace CoUramizukoLocal

CoUramizuko::CoUramizuko(int caster, int target) : CoSpiteSpell(caster, target, CoUramizukoLocal::kGoofyGhost) {}

bool CoUramizuko::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoUramizukoLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case kBegin:
            // The state moves on only once Opening returns false, so the hurt pose and the first
            // sound cannot start before that.
            if (Opening(*game, "Read F_EF_23", {"EFFECT23_00.spranm", "EFFECT23_01.spranm"})) return true;
            m_resume = kHurt;
            if (Game::PlayerObject(*game, m_target, kHurtPose, 3)) return true;
            continue;
        case kHurt:
            QXFramework::PlaySE(48);
            m_frames = 10;
            m_resume = kFirstWait;
            continue;
        case kFirstWait:
            if (Waiting()) return true;
            QXFramework::PlaySE(41);
            Put(*game, kFirstGhostSprite, S + 1, 0, -30, -60, 0x1101);
            m_frames = 12;
            m_resume = kFirstGhost;
            continue;
        case kFirstGhost:
            if (Waiting()) return true;
            QXFramework::PlaySE(9);
            m_frames = 40;
            m_resume = kSecondWait;
            continue;
        case kSecondWait:
            if (Waiting()) return true;
            QXFramework::PlaySE(41);
            Put(*game, kSecondGhostSprite, S + 1, 1, 30, -30, 0x1101);
            m_frames = 12;
            m_resume = kSecondGhost;
            continue;
        case kSecondGhost:
            if (Waiting()) return true;
            QXFramework::PlaySE(9);
            m_resume = kGhosts;
            // Only the second ghost is waited for. The first was put about 52 frames earlier (12 +
            // 40) and has that much of a lead.
            if (game->AnimeWait(kSecondGhostSprite, false)) return true;
            continue;
        case kGhosts:
            m_resume = kFlashed;
            // Red and blue go up by 100 while green goes down by 150, which gives the violet tint.
            if (game->Flash(100, -150, 100, 0, 8, 8)) return true;
            continue;
        case kFlashed:
            m_frames = 4;
            m_resume = kFlashWait;
            continue;
        case kFlashWait: {
            if (Waiting()) return true;
            Item::SetMainObjectPriority3(*game);
            if (Param* target = TargetParam()) {
                // Both values are overwritten whatever they were before. Without a target record
                // nothing is written, and the rest of the scene still plays.
                target->status[kCurse] = kUntilDeath;
                target->status[kPossess] = kUntilDeath;
            }
            m_resume = kEntered;
            // Comes after the write, so the record already holds the new statuses when this runs.
            if (game->EntryStatusObject(m_target)) return true;
            continue;
        }
        case kEntered:
            m_resume = kStruck;
            if (Game::PlayerObject(*game, m_target, kStruckPose, 1)) return true;
            continue;
        case kStruck:
            m_resume = kHurtAgain;
            if (Game::PlayerObject(*game, m_target, kHurtPose, 3)) return true;
            continue;
        case kHurtAgain: {
            m_resume = kSaid;
            const Param* target = TargetParam();
            if (target && game->MessageWait(kPossessedAndCursed, 0, {QXFramework::String_Arg(target->name)})) return true;
            continue;
        }
        case kSaid:
            m_resume = kEnd;
            continue;
        case kEnd:
            // Repeated from kEnd on each call until Closing returns false; only then does the
            // spell report that it is finished.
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
