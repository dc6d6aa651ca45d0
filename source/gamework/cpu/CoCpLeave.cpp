/*
 * Walks the current player along a searched route towards the square under BoardCursor, updating
 * the spaces-left window after each step. The route is worked out once into RouteMasks; a loop
 * then turns each mask into StepButtons, waits for the step and reads StepResult. A refused step
 * ends the walk, while a step without a direction only lowers the count.
 */
#include "gamework/cpu/CoCpLeave.h"

#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "game/map/BoardMap.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Fighters.h"
#include "game/rules/RouteSearch.h"
#include "game/rules/SquareChecks.h"
#include "game/script/GameBehaviour.h"
#include "game/walk/CoPlMove.h"
#include "game/walk/WalkWords.h"

#include <algorithm>

namespace GameWork {

namespace CoCpLeaveLocal {

enum Resume : int {
    kRoute = 1,
    kRouted,
    kStep,
    kStepped,
    kCounted,
    kLastFrames,
};

constexpr int kSpacesLeftText = 2660;
constexpr int kEndFrames = 2;

} // namespace CoCpLeaveLocal

// Clamped because each step reads its own entry of RouteMasks; zero or a negative number makes no
// step at all.
CoCpLeave::CoCpLeave(int steps) : steps(std::clamp(steps, 0, Game::kMaxSearchSteps)) {}

bool CoCpLeave::Finish() {
    m_resume = kFinished;
    return false;
}

bool CoCpLeave::operator()(QXFramework::Behaviour::Ptr self) {
    auto* owner = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (owner == nullptr) return Finish();
    Game::GameBehaviour& game = *owner;

    for (;;) {
        switch (m_resume) {
        case kStart:
            m_resume = CoCpLeaveLocal::kRoute;
            return true;
        case CoCpLeaveLocal::kRoute: {
            // Cleared first, so that a missing fighter or an invalid board leaves no directions
            // and the count merely runs down.
            Game::RouteMasks.fill(0);
            const Param* fighter = Game::GetFighterParams(World().currentPlayer).second;
            const Game::BoardCells board = Game::LoadedBoardCells(game.GetMain());
            if (fighter != nullptr && board.Valid()) {
                // The rock blocks must be in place during the search and are lifted again whatever
                // its result.
                game.ApplyRockBlocks();
                if (Game::RouteSearch(board, static_cast<int>(fighter->cx), static_cast<int>(fighter->cy),
                                      Game::BoardCursor.column, Game::BoardCursor.row, -1, steps, true) != 0)
                    Game::RouteMasks.fill(0);
                game.RestoreRockBlocks();
            }
            m_step = 0;
            m_resume = CoCpLeaveLocal::kRouted;
            return true;
        }
        case CoCpLeaveLocal::kRouted:
        case CoCpLeaveLocal::kStep: {
            if (m_step >= steps) {
                m_frames = 0;
                m_resume = CoCpLeaveLocal::kLastFrames;
                continue;
            }
            // The lowest set bit wins: mask 12 skips bits 0 and 1 and gives StepButtons 4.
            const int mask = Game::RouteMasks[static_cast<std::size_t>(m_step)];
            int bit = 0;
            while (bit < 4 && !(mask & (1 << bit)))
                ++bit;
            if (bit == 4) {
                // No direction for this step: it is only counted.
                Game::StepButtons = 0;
                // An old -1 would be taken for a refusal in kStepped.
                Game::StepResult = 0;
                m_resume = CoCpLeaveLocal::kStepped;
                continue;
            }
            Game::StepButtons = 1 << bit;
            m_resume = CoCpLeaveLocal::kStepped;
            // The previous direction is given as -1, so no step of this walk counts as a reversal.
            if (game.PlMvOne(steps - m_step, -1, 0)) return true;
            continue;
        }
        case CoCpLeaveLocal::kStepped: {
            if (Game::StepResult < 0) {
                // The move refused the step: the rest of the route starts elsewhere.
                m_frames = 0;
                m_resume = CoCpLeaveLocal::kLastFrames;
                continue;
            }
            // StepButtons still holds the request here and tells a real step from one that was
            // only counted, so it may be cleared only afterwards.
            if (Game::StepButtons != 0) ++walked;
            Game::StepButtons = 0;
            ++m_step;
            game.WindowClear(Game::CoPlMove::kSpacesSlot);
            m_resume = CoCpLeaveLocal::kCounted;
            // m_step is already raised: with 3 steps the window shows 2 after the first.
            if (game.WindowTextOut(Game::CoPlMove::kSpacesSlot, GetText(CoCpLeaveLocal::kSpacesLeftText),
                                   {QXFramework::String_Arg::FromNumber(steps - m_step)},
                                   QXFramework::Behaviour::GetMessageSpeed(), 0, 0, 0.0f, 0.0f))
                return true;
            continue;
        }
        case CoCpLeaveLocal::kCounted:
            m_resume = CoCpLeaveLocal::kStep;
            continue;
        case CoCpLeaveLocal::kLastFrames:
            // Waits on two calls and finishes on the third.
            if (m_frames++ < CoCpLeaveLocal::kEndFrames) return true;
            return Finish();
        default:
            return Finish();
        }
    }
}

} // namespace GameWork
