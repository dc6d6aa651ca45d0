/*
 * Plays the dodge scene as a step machine: m_resume names the step to run, and a step that has to
 * wait returns to the caller and is taken up again on a later call. A step with nothing to wait
 * for runs on into the next within the same call. The effect sets loaded on the way stay until the
 * last step erases them.
 */
#include "gamework/item/CoYokerunn.h"

#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"

namespace GameWork {

namespace CoYokerunnLocal {

// Numbered on from the base scene's kStart, where the machine begins. kEnd has no case of its own
// and ends in the default branch.
enum Step {
    kStart = CoItemScene::kStart,
    kLoaded,
    kDodged,
    kSnap,
    kSnapped,
    kHitLoaded,
    kStood,
    kStanding,
    kEnd,
};

constexpr int kTrap = 350;
constexpr int kJaws = 351;
constexpr int kDodgePose = 16;
constexpr int kReliefPose = 21;
constexpr int kSnapFrames = 6;
constexpr TextID kHadDodger = 2570;

} // namespace CoYokerunnLocal

bool CoYokerunn::operator()(Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) return Finish();
    for (;;) {
        bool running = false;
        // The base gets each pass first; when it claims the pass, its value of running is the
        // answer and no step here runs.
        if (BaseStep(*game, running)) return running;
        switch (m_resume) {
        case CoYokerunnLocal::kStart:
            // The next step is stored before the load starts, so waiting and going straight on
            // both lead to kLoaded; stored after the return, the load would be started again on
            // every call.
            m_resume = CoYokerunnLocal::kLoaded;
            if (Load(*game, "Read F_EF_03", Files("03", 3), false)) return true;
            continue;
        case CoYokerunnLocal::kLoaded:
            m_resume = CoYokerunnLocal::kDodged;
            if (Game::PlayerObject(*game, m_user, CoYokerunnLocal::kDodgePose,
                                   Game::CoPlayerObject::kPlayOnceWait))
                return true;
            continue;
        case CoYokerunnLocal::kDodged:
            QXFramework::PlaySE(14);
            Put(self, CoYokerunnLocal::kTrap, 2, 0, 8, -8, 4354);
            // Wait is given the following step itself, so m_resume is not written here.
            return Wait(CoYokerunnLocal::kSnapFrames, CoYokerunnLocal::kSnap);
        case CoYokerunnLocal::kSnap:
            Put(self, CoYokerunnLocal::kJaws, 2, 1, 0, -8, 4354);
            m_resume = CoYokerunnLocal::kSnapped;
            if (game->AnimeWait(CoYokerunnLocal::kJaws, false)) return true;
            continue;
        case CoYokerunnLocal::kSnapped:
            m_resume = CoYokerunnLocal::kHitLoaded;
            if (Load(*game, "Read F_EF_02", {"EFFECT02_00.spranm"}, false)) return true;
            continue;
        case CoYokerunnLocal::kHitLoaded:
            Put(self, CoYokerunnLocal::kTrap, 0, 5, 0, 0, 258);
            QXFramework::PlaySE(15);
            m_resume = CoYokerunnLocal::kStood;
            if (Game::PlayerObject(*game, m_user, CoYokerunnLocal::kReliefPose,
                                   Game::CoPlayerObject::kPlayOnceWait))
                return true;
            continue;
        case CoYokerunnLocal::kStood:
            m_resume = CoYokerunnLocal::kStanding;
            if (Game::PlayerObject(*game, m_user, Game::CoPlayerObject::kOrdinaryPose, 0)) return true;
            continue;
        case CoYokerunnLocal::kStanding: {
            // Without a parameter record the message still appears, with an empty name.
            const Param* p = Game::GetFighterParams(m_user).second;
            m_resume = CoYokerunnLocal::kEnd;
            if (game->MessageWait(CoYokerunnLocal::kHadDodger, 0,
                                  {QXFramework::String_Arg(p ? p->name : std::string())}))
                return true;
            continue;
        }
        default:
            EraseSets();
            return Finish();
        }
    }
}

} // namespace GameWork
