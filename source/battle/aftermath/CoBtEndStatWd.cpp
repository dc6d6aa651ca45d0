/*
 * Opens the two status windows one after the other: each call starts one child coroutine and
 * yields, and m_resume picks the side for the next call.
 */
#include "battle/aftermath/CoBtEndStatWd.h"

#include "battle/rules/state/BattleState.h"
#include "battle/state/CoBsPlStatWd.h"
#include "game/script/GameBehaviour.h"

namespace Battle {

namespace CoBtEndStatWdLocal {

enum Step : int { kSide0 = 0, kSide1, kDone };

constexpr QXFramework::WinType kSide0Window = 5;
constexpr QXFramework::WinType kSide1Window = 6;
// Slide in from the left (3) or the right (4) without waiting for the slide.
constexpr int kFromLeft = 0x8003;
constexpr int kFromRight = 0x8004;

} // namespace CoBtEndStatWdLocal

bool CoBtEndStatWd::operator()(QXFramework::Behaviour::Ptr self) {
    switch (m_resume) {
    case CoBtEndStatWdLocal::kSide0:
        // Columns -4 and 24 in English stand 28 apart, against 22 for 1 and 23 otherwise.
        m_column = StatusWindowInEnglish() ? -4 : 1;
        m_row = 2;
        m_resume = CoBtEndStatWdLocal::kSide1;
        self->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoBsPlStatWd>(
            GetSlot(0)->fighter, std::array<int, 2>{m_column, m_row}, CoBtEndStatWdLocal::kSide0Window, CoBtEndStatWdLocal::kFromLeft));
        return true;
    case CoBtEndStatWdLocal::kSide1:
        m_column = StatusWindowInEnglish() ? 24 : 23;
        m_row = 2;
        m_resume = CoBtEndStatWdLocal::kDone;
        self->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoBsPlStatWd>(
            GetSlot(1)->fighter, std::array<int, 2>{m_column, m_row}, CoBtEndStatWdLocal::kSide1Window, CoBtEndStatWdLocal::kFromRight));
        return true;
    // kDone arrives here once side 1's coroutine has ended; this step only reports the end, and
    // the windows stay open.
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Battle
