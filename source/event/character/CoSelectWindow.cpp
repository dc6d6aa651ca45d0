/*
 * Runs a selection window as a step machine that can be left and entered again. m_resume names the
 * step to run next; operator() returns true when the call it has just made must be waited for, and
 * loops straight on to the next step when it need not. The steps go from opening and typing
 * through pad synchronisation to the choice, which may circle through kAskAgain before the window
 * closes and the pad is released.
 */
#include "event/character/CoSelectWindow.h"

#include "game/script/CoCommandKeyWait.h"
#include "game/script/GameBehaviour.h"
#include "game/script/KeyWait.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"

namespace Event {

namespace CoSelectWindowLocal {

constexpr int kSlot = 5;

enum Step : int {
    kOpen = 0,
    kTyped,
    kPadSynced,
    kChosen,
    kAskAgain,
    kClosed,
    kPadReleased,
};

} // namespace CoSelectWindowLocal

bool CoSelectWindow::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    // On any other behaviour the window never opens, and Row() and Code() keep the 0 they start
    // with.
    if (!game) return false;
    for (;;) {
        switch (m_resume) {
        case CoSelectWindowLocal::kOpen:
            game->WindowCreate(CoSelectWindowLocal::kSlot, m_layout.x, m_layout.y, m_layout.width, m_layout.height, 0);
            for (const RowMark& mark : m_marks)
                game->WindowAddMark(CoSelectWindowLocal::kSlot, mark.x, mark.y, mark.mark, mark.fighter);
            // The next step is stored before the call that may wait. Set after it, the return
            // would skip the assignment and the next entry would create the window and its marks a
            // second time.
            m_resume = CoSelectWindowLocal::kTyped;
            if (game->WindowTextOut(CoSelectWindowLocal::kSlot, m_text, m_args, QXFramework::Behaviour::GetMessageSpeed(), 0, 0,
                                    0.0f, 0.0f))
                return true;
            continue;
        case CoSelectWindowLocal::kTyped:
            game->WindowEnable(CoSelectWindowLocal::kSlot, 0x8000);
            m_resume = CoSelectWindowLocal::kPadSynced;
            if (net::SyncGamepadInstance().Start(net::AsOnline(self), m_player, false)) return true;
            continue;
        case CoSelectWindowLocal::kPadSynced:
            m_window = game->SelWinAlloc(CoSelectWindowLocal::kSlot, 1, 1, m_layout.columns, m_layout.rows, 0, 0);
            if (m_cpuRow >= 0) Game::GameBehaviour::SetCpuChoice(m_cpuRow);
            m_resume = CoSelectWindowLocal::kChosen;
            if (game->CommandKeyWait(m_window, 0)) return true;
            continue;
        case CoSelectWindowLocal::kChosen: {
            const Game::KeyWaitRecord result = Game::GetKeyWaitResult();
            m_row = result.cursor;
            m_code = result.code;
            // Row and code are stored before the check runs, so a repeated question can put the
            // cursor back on m_row.
            if (m_check) {
                const AskAgain next = m_check(m_row, m_code);
                if (next.again) {
                    m_againCpuRow = next.cpuRow;
                    m_resume = CoSelectWindowLocal::kAskAgain;
                    if (next.message >= 0 && game->MessageWait(next.message, 3)) return true;
                    continue;
                }
            }
            // Reached with an accepted answer only: a repeated question goes on using the same
            // m_window, so it must not be freed earlier.
            Game::GameBehaviour::SelWinFree(m_window);
            m_resume = CoSelectWindowLocal::kClosed;
            if (game->WindowDisable(CoSelectWindowLocal::kSlot, 0x4000)) return true;
            continue;
        }
        case CoSelectWindowLocal::kAskAgain:
            // A computer player's earlier preset went with the first wait: it needs a new one.
            if (m_againCpuRow >= 0) Game::GameBehaviour::SetCpuChoice(m_againCpuRow);
            m_resume = CoSelectWindowLocal::kChosen;
            if (game->CommandKeyWait(m_window, m_row)) return true;
            continue;
        case CoSelectWindowLocal::kClosed:
            m_resume = CoSelectWindowLocal::kPadReleased;
            if (net::SyncGamepadInstance().Stop(net::AsOnline(self))) return true;
            continue;
        case CoSelectWindowLocal::kPadReleased:
            m_resume = kFinished;
            return false;
        default:
            return false;
        }
    }
}

} // namespace Event
