/*
 * Leads from the entry check through the route search and the question to the walk, as a loop over
 * resume points. A call that returns true suspends the coroutine; one that returns false lets the
 * loop go straight on to the next case. Answers are read from shared game variables
 * (SquareEntryResult, YesNoResult, StepResult), and the walk takes its directions from RouteMasks.
 * The ends inside operator() pass through Finish, which restores the no-skip stack and publishes
 * the result.
 */
#include "game/pieces/CoPlLeave.h"

#include "foundation/records/WorldRecord.h"
#include "game/map/BoardMap.h"
#include "game/map/CheckMasuEntry.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/rules/DirectionTable.h"
#include "game/rules/Fighters.h"
#include "game/rules/RouteSearch.h"
#include "game/rules/SquareChecks.h"
#include "game/script/GameBehaviour.h"
#include "game/cursor/CursorSteps.h"
#include "game/walk/WalkWords.h"

#include <cstdint>

namespace Game {

namespace CoPlLeaveLocal {

enum Resume : int {
    kChecked = 1,
    kNoRouteFrame,
    kNoRouteShown,
    kAsked,
    kScrolled,
    kStep,
    kStepped,
    kRefused,
};

constexpr int kFirstRouteMarker = 850;
// The mark on the target square while the piece walks there.
constexpr int kTargetMark = 4;
constexpr int kTargetMarkList = 0;
constexpr int kTargetMarkSequence = 1;
constexpr std::uint32_t kTargetMarkPriority = 51;
constexpr int kMaxSteps = 40;

} // namespace CoPlLeaveLocal

CoPlLeave::CoPlLeave(int firstDirection, int steps) : firstDirection(firstDirection), steps(steps) {}

CoPlLeave::~CoPlLeave() {
    TakeNoSkipBack();
}

void CoPlLeave::TakeNoSkipBack() {
    // m_popped lets Finish and then the destructor both come here: one pop is answered by one
    // push, and a second call does nothing.
    if (!m_popped) return;
    m_popped = false;
    PushNoSkipFlag();
}

bool CoPlLeave::Finish(int outcome) {
    TakeNoSkipBack();
    result = outcome;
    CursorSteps::LeaveMoved = outcome == 0;
    m_resume = kFinished;
    return false;
}

bool CoPlLeave::Arrive(GameBehaviour& game, int outcome) {
    if (m_marked) game.RemoveObject(CoPlLeaveLocal::kTargetMark);
    m_marked = false;
    return Finish(outcome);
}

bool CoPlLeave::operator()(QXFramework::Behaviour::Ptr self) {
    auto* owner = dynamic_cast<GameBehaviour*>(self.get());
    if (owner == nullptr) return Finish(-1);
    GameBehaviour& game = *owner;
    const GameWork::Param* fighter = GetFighterParams(GameWork::World().currentPlayer).second;
    if (fighter == nullptr) return Finish(-1);

    for (;;) {
        switch (m_resume) {
        case kStart:
            m_resume = CoPlLeaveLocal::kChecked;
            if (CheckMasuEntry(game, kEntrySquareItself, BoardCursor.column, BoardCursor.row,
                               kEntryShowReason))
                return true;
            continue;
        case CoPlLeaveLocal::kChecked: {
            if (SquareEntryResult != 0) return Finish(-1);
            const BoardCells board = LoadedBoardCells(game.GetMain());
            // The step count is checked before the search: 0 to 40 are accepted, while 41 or -1
            // counts as no route without calling RouteSearch.
            const bool found = steps >= 0 && steps <= CoPlLeaveLocal::kMaxSteps &&
                               RouteSearch(board, static_cast<int>(fighter->cx), static_cast<int>(fighter->cy),
                                           BoardCursor.column, BoardCursor.row, firstDirection, steps,
                                           AutoInputFlag != 0) == 0;
            if (!found) {
                // Returning here puts one suspension between the failed search and the refusal
                // message, which the next call shows.
                m_resume = CoPlLeaveLocal::kNoRouteFrame;
                return true;
            }
            m_resume = CoPlLeaveLocal::kAsked;
            if (game.MessageWait(2488, 0x40)) return true;
            continue;
        }
        case CoPlLeaveLocal::kNoRouteFrame:
            m_resume = CoPlLeaveLocal::kRefused;
            if (game.MessageWait(2487, 0x20)) return true;
            continue;
        case CoPlLeaveLocal::kRefused:
            return Finish(-1);
        case CoPlLeaveLocal::kAsked:
            if (YesNoResult != 0) return Finish(-1);
            // Route markers carry the ids from 850 up, one per step, so a route of 3 steps clears
            // 850, 851 and 852.
            for (int i = 0; i < steps; ++i)
                game.RemoveObject(CoPlLeaveLocal::kFirstRouteMarker + i);
            game.CreateSpriteObjectAt(CoPlLeaveLocal::kTargetMark, CoPlLeaveLocal::kTargetMarkList, CoPlLeaveLocal::kTargetMarkSequence,
                                      BoardCursor.column * 24 - 148, BoardCursor.row * 24 - 108,
                                      CoPlLeaveLocal::kTargetMarkPriority);
            m_marked = true;
            // The walk itself may be fast-forwarded.
            if (NoSkipDepth() > 0) {
                PopNoSkipFlag();
                m_popped = true;
            }
            m_resume = CoPlLeaveLocal::kScrolled;
            game.ScrollBGHandle(static_cast<int>(fighter->cx) * 24 - 148, static_cast<int>(fighter->cy) * 24 - 108, 12);
            return true;
        case CoPlLeaveLocal::kScrolled:
            m_step = 0;
            m_resume = CoPlLeaveLocal::kStep;
            continue;
        case CoPlLeaveLocal::kStep: {
            if (m_step >= steps) return Arrive(game, 0);
            const int mask = RouteMasks[static_cast<std::size_t>(m_step)];
            int bit = 0;
            // The lowest set bit of the mask picks the direction: mask 6 gives bit 1 and
            // StepButtons 2. A mask with none of the four low bits set ends the walk with -1.
            while (bit < 4 && !(mask & (1 << bit)))
                ++bit;
            if (bit == 4) return Arrive(game, -1);
            StepButtons = 1 << bit;
            m_resume = CoPlLeaveLocal::kStepped;
            // Hands over the steps still to go, this one included: 3, 2, 1 for a route of three.
            if (game.PlMvOne(steps - m_step, -1, 0)) return true;
            continue;
        }
        case CoPlLeaveLocal::kStepped:
            // A negative StepResult breaks the walk off where the piece stands; steps already made
            // are not undone here.
            if (StepResult < 0) return Arrive(game, -1);
            ++m_step;
            m_resume = CoPlLeaveLocal::kStep;
            continue;
        default:
            return Finish(-1);
        }
    }
}

} // namespace Game
