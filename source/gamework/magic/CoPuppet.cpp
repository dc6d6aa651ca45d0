/*
 * Runs the effect as a state machine that returns true to wait and picks up at m_resume on the
 * next call. Where a state starts a wait, it sets m_resume to the following state first, so a call
 * that needs no wait goes straight on. Opening and Closing are instead repeated in their own state
 * until they return false. Between frames m_r and m_angle hold the marks' path, which PlaceMarks
 * turns into positions.
 */
#include "gamework/magic/CoPuppet.h"

#include "foundation/records/Param.h"
#include "framework/object/Position.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"

#include <cmath>
#include <numbers>

namespace GameWork {

namespace CoPuppetLocal {

constexpr int kFirstMark = 350;
constexpr int kMarks = 4;
constexpr int kControllerSlot = 29;
constexpr int kBraceFlags = 8;
constexpr int kHoldFrames = 60;
constexpr int kNear = 64;
constexpr int kFar = 260;
constexpr int kTurn = 3;
// Distance times divisor: at r 64 a mark stands 64 from the target, at r 260 about 15.75, so the
// steps inward shrink as r grows.
constexpr double kReach = 4096.0;

double Radians(int degrees) {
    return double(degrees) * std::numbers::pi / 180.0;
}

} // namespace CoPuppetLocal

CoPuppet::CoPuppet(int caster, int target)
    : CoStatTimerSpell(caster, target, "Read F_EF_05", "EFFECT05_00.spranm", CoPuppetLocal::kBraceFlags) {}

int CoPuppet::MarkX(int degrees, int r) {
    const double x = CoPuppetLocal::kReach * std::sin(CoPuppetLocal::Radians(degrees));
    return int(x / double(r));
}

int CoPuppet::MarkY(int degrees, int r) {
    // The minus puts angle 0 above the target: at r 64, angle 0 gives -64 and angle 180 gives 64.
    const double y = -CoPuppetLocal::kReach * std::cos(CoPuppetLocal::Radians(degrees));
    return int(y / double(r));
}

void CoPuppet::PlaceMarks(Game::GameBehaviour& game) const {
    for (int i = 0; i < CoPuppetLocal::kMarks; ++i)
        if (QXFramework::Position* mark = At(game, CoPuppetLocal::kFirstMark + i))
            mark->SetPosition(MarkX(m_angle[std::size_t(i)], m_r), MarkY(m_angle[std::size_t(i)], m_r));
}

bool CoPuppet::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoPuppetLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case kBegin:
            if (Opening(*game)) return true;
            m_r = kNear;
            for (int i = 0; i < kMarks; ++i)
                Put(*game, kFirstMark + i, S, 1, 0, 0, 0x500);
            PlaceMarks(*game);
            m_resume = kShown;
            if (game->AnimeWait(kFirstMark, false)) return true;
            continue;
        case kShown:
            // The second animation starts where each mark stands, so the position is read before
            // CreateAt is given the same object number.
            for (int i = 0; i < kMarks; ++i)
                if (const QXFramework::Position* mark = At(*game, kFirstMark + i))
                    CreateAt(*game, kFirstMark + i, S, 2, mark->GetX(), mark->GetY(), 0x110);
            StartWait(kHoldFrames);
            m_resume = kHeld;
            continue;
        case kHeld:
            if (Waiting()) return true;
            m_resume = kPass;
            continue;
        case kPass:
            // One pass a frame: the marks move to their places and turn on, and they draw in until
            // the divisor reaches 260.
            PlaceMarks(*game);
            // Turned after placing, so the first pass repeats the opening positions. A mark whose
            // object is missing still turns and keeps its spacing.
            for (int& angle : m_angle)
                angle -= kTurn;
            m_resume = kPassed;
            return true;
        case kPassed:
            // Tested after placing, so r 260 is shown too: 197 passes, from 64 to 260.
            if (m_r != kFar) {
                ++m_r;
                m_resume = kPass;
                continue;
            }
            m_resume = kFlashed;
            if (game->Flash(255, 255, 0, 3, 4, 4)) return true;
            continue;
        case kFlashed:
            for (int i = 0; i < kMarks; ++i)
                Hide(*game, kFirstMark + i);
            m_resume = kStand;
            if (Game::PlayerObject(*game, m_target, 22, 9)) return true;
            continue;
        case kStand:
            m_resume = kClose;
            if (Game::PlayerObject(*game, m_target, 1, 2)) return true;
            continue;
        case kClose:
            if (Closing(*game)) return true;
            // CoSelAttack reads this same entry to find whose pad decides; -1 there means nobody
            // controls the fighter.
            if (Param* target = Game::GetFighterParams(m_target).second) target->status[kControllerSlot] = m_caster;
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
