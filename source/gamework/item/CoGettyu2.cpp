/*
 * Brings the launch's robot back, or skips straight to the closing when it is lost. It loads
 * nothing itself: it takes the note left by CoGettyu, looks the set up in the owner's list and
 * erases it once Closing is done. Closing's own EraseSets has no load to work on here, which is
 * why EraseRobotSet exists.
 */
#include "gamework/item/CoGettyu2.h"

#include "gamework/item/CoGettyu.h"
#include "graphics_core/2d/SpriteAnime.h"

#include <algorithm>

namespace GameWork {

namespace CoGettyu2Local {

constexpr int kStartY = -132;
constexpr int kStep = 2;
constexpr int kAttributes = 274;

} // namespace CoGettyu2Local

int CoGettyu2::FindRobotSet(const QXFramework::Behaviour& self) const {
    const auto& sets = self.GetSpriteAnimes();
    if (const auto set = m_robotSet.lock()) {
        // Looked up by identity rather than by the noted index, so the right set is found even if
        // its place in the list has changed since the launch.
        const auto it = std::find(sets.begin(), sets.end(), set);
        return it == sets.end() ? -1 : int(it - sets.begin());
    }
    // A set that could not be read left an empty entry where the launch put it.
    if (m_robotEmpty && m_robotIndex >= 0 && std::size_t(m_robotIndex) < sets.size() &&
        !sets[std::size_t(m_robotIndex)])
        return m_robotIndex;
    return -1;
}

void CoGettyu2::EraseRobotSet(QXFramework::Behaviour& self) {
    const int index = FindRobotSet(self);
    if (index >= 0) self.EraseSpriteAnime(std::size_t(index));
    // Forgetting the note makes a further call find -1 and erase nothing.
    m_robotSet.reset();
    m_robotEmpty = false;
    m_robotIndex = -1;
}

bool CoGettyu2::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case kBegin: {
            // Taken even when the robot is lost, because the set still has to be erased at the
            // end.
            const CoGettyu::RobotSet robot = CoGettyu::TakeRobotSet();
            m_robotIndex = robot.index;
            m_robotSet = robot.set;
            m_robotEmpty = robot.empty;
            if (m_lost != 0) {
                m_resume = kLanded;
                continue;
            }
            Put(self, kRobot, FindRobotSet(*self), 1, 0, CoGettyu2Local::kStartY,
                CoGettyu2Local::kAttributes);
            m_step = 0;
            m_resume = kDescent;
            continue;
        }
        case kDescent:
            // 70 steps of 2 bring it from -140 to the piece (y 0), each a frame later.
            if (m_step < kDescentFrames) {
                m_resume = kMoveDown;
                return true;
            }
            Hide(*self, kRobot);
            m_resume = kLanded;
            continue;
        case kMoveDown:
            Move(*self, kRobot, 0, CoGettyu2Local::kStep);
            ++m_step;
            m_resume = kDescent;
            continue;
        case kLanded:
        default:
            if (Closing(*game)) return true;
            // Comes after Closing has finished, so the set stays in the list through the
            // brightening.
            EraseRobotSet(*self);
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
