/*
 * Runs the launch as a state machine over one sprite, kRobot, which is put anew for each phase of
 * the flight. Unlike a scene that ends through Closing, it gives up its load at the end and leaves
 * a note of the set in a static slot. The return scene collects that note with TakeRobotSet, so
 * the launch must have finished before the return begins.
 */
#include "gamework/item/CoGettyu.h"

#include "framework/object/Position.h"
#include "framework/script/SoundPlayer.h"
#include "graphics_core/2d/SpriteAnime.h"

#include <string>
#include <utility>

namespace GameWork {

namespace CoGettyuLocal {

constexpr int kPiecePriority = 2;
constexpr int kStep = 4;
// Equals the 32 flight steps of kClimb: 32 * 4 = 128, so the flight ends at y 0.
constexpr int kStartY = 128;
constexpr int kClimb = 4;
constexpr int kRiseBy = 8;
constexpr int kPoseFrames = 30;
constexpr int kStandAttributes = 0x1502, kFlyAttributes = 0x111, kPoseAttributes = 0x501;
constexpr float kGrowStep = 1.0f / 32.0f;

// One slot for the whole program: a later launch overwrites a note not yet taken. The set is held
// weakly, so the note alone does not keep it loaded.
CoGettyu::RobotSet s_robotSet;

} // namespace CoGettyuLocal

// The sign of m_dx decides the side: +4 flies rightwards from the left, -4 leftwards from the
// right.
CoGettyu::CoGettyu(int which)
    : m_which(which), m_dx(which == 1 ? -CoGettyuLocal::kStep : CoGettyuLocal::kStep) {}

CoGettyu::RobotSet CoGettyu::TakeRobotSet() {
    // Taking empties the slot, so a second take gets index -1 and no set.
    return std::exchange(CoGettyuLocal::s_robotSet, RobotSet{});
}

bool CoGettyu::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoGettyuLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    const int set = Set(0);
    for (;;) {
        switch (m_resume) {
        case kBegin: {
            const std::string base = m_which == 1 ? "EFFECT35" : "EFFECT34";
            Open(*game, kPiecePriority, "Read " + base, {base + "_00.spranm"});
            m_resume = kLoaded;
            return true;
        }
        case kLoaded:
            QXFramework::PlaySE(1);
            Put(self, kRobot, set, 0, 0, 0, kStandAttributes);
            Wait(kPoseFrames);
            m_resume = kShown;
            // Goes straight on to kShown, which counts the first of the 30 waiting frames in this
            // same call.
            continue;
        case kShown:
            if (Waiting()) return true;
            QXFramework::PlaySE(23);
            m_resume = kPosed;
            if (game->AnimeWait(kRobot, false)) return true;
            continue;
        case kPosed:
            // The start lies 32 steps back from the middle: x is -128 for m_dx 4 and 128 for m_dx
            // -4. The 32 here must match kFlightFrames, or the robot misses x 0.
            Put(self, kRobot, set, 2, -32 * m_dx, kStartY, kFlyAttributes);
            SetScale(*self, kRobot, 0.0f, 0.0f);
            m_step = 0;
            m_resume = kFlight;
            return true;
        case kFlight:
            Move(*self, kRobot, m_dx, -kClimb);
            // Grows from 0 by 1/32 a frame, reaching full size on the step that reaches the
            // middle.
            AddScale(*self, kRobot, kGrowStep, kGrowStep);
            if (++m_step < kFlightFrames) return true;
            QXFramework::PlaySE(24);
            Put(self, kRobot, set, 3, 0, 0, kPoseAttributes);
            m_resume = kArrived;
            if (game->AnimeWait(kRobot, false)) return true;
            continue;
        case kArrived:
            QXFramework::PlaySE(23);
            Put(self, kRobot, set, 2, 0, 0, kFlyAttributes);
            m_step = 0;
            m_resume = kRise;
            return true;
        case kRise: {
            const QXFramework::Position* at = At(*self, kRobot);
            // The robot was put at x 0, and twice 0 adds nothing, so it rises straight: 48 steps
            // of 8 take it up 384 while its scale gains 1.5.
            Move(*self, kRobot, at ? 2 * at->GetX() : 0, -kRiseBy);
            AddScale(*self, kRobot, kGrowStep, kGrowStep);
            if (++m_step < kRiseFrames) return true;
            Hide(*self, kRobot);
            Wait(kPoseFrames);
            m_resume = kGone;
            continue;
        }
        case kGone:
        default: {
            if (Waiting()) return true;
            // The field stays dark and the set loaded: the return ends both.
            RobotSet robot;
            robot.index = set;
            const auto& sets = self->GetSpriteAnimes();
            if (set >= 0 && std::size_t(set) < sets.size()) {
                robot.set = sets[std::size_t(set)];
                // An empty entry and a set freed later both leave the weak pointer without an
                // object; this flag tells the return which of the two it has.
                robot.empty = !sets[std::size_t(set)];
            }
            // Handing over clears m_load, so this scene's destructor finds nothing to erase. The
            // note is stored only if there was a load to give.
            if (HandOverSets()) s_robotSet = robot;
            m_resume = kFinished;
            return false;
        }
        }
    }
}

} // namespace GameWork
