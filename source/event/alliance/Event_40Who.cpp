/*
 * Lets the acting player pick one of the other participants from a window and leaves the choice in
 * goddessPartner, -1 for none. who() starts the CoWho coroutine, which lists the rows, starts the
 * pad sync, waits for a decision, then closes the window and stops the sync. m_resume names the
 * step to enter next: it is already set when a call may have to wait, and the step then returns
 * true, or loops straight on when there is nothing to wait for.
 */
#include "event/alliance/Event_40CoWho.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "game/mode/CpuKeys.h"
#include "game/script/CoCommandKeyWait.h"
#include "game/script/GameBehaviour.h"
#include "game/script/KeyWait.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"
#include "random/CRandom.h"

namespace Event {

namespace Event_40WhoLocal {

enum Step : int { kOpen = 0, kRows, kPadSynced, kChosen, kClosed, kPadReleased };

constexpr int kX = 808, kY = 168, kStyle = 0;
constexpr unsigned kEnglishWidth = 384, kWidth = 288;
constexpr int kRowHeight = 48;
constexpr int kEnglishCursorWidth = 14, kCursorWidth = 10;
constexpr int kExtensionMark = 61;
constexpr TextID kExtension = 2175, kPlayerRow = 2185;
constexpr int kOpenNoWait = 0x8000;
constexpr int kCloseNoWait = 0x4000;
constexpr int kControllerStatus = 29;

bool English() {
    return CurrentLanguage == 1 || CurrentLanguage == 4;
}

} // namespace Event_40WhoLocal

bool Event_40::who(const QXFramework::Behaviour::Ptr& self) {
    if (!self) return false;
    self->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoWho>(*this));
    return true;
}

// With participants 0, 2 and 3 and acting player 2, m_rows becomes 0, 3 and m_rowCount 2, so a row
// number is not a player number.
Event_40::CoWho::CoWho(Event_40& event) : m_event(event), m_acting(GameWork::World().currentPlayer) {
    // The other participants, in list order (an acting player outside the list leaves all of them).
    for (int i = 0; i < event.participantCount; ++i) {
        const int player = event.participants[std::size_t(i)];
        if (player != m_acting) m_rows[std::size_t(m_rowCount++)] = player;
    }
}

bool Event_40::CoWho::operator()(QXFramework::Behaviour::Ptr self) {
    namespace L = Event_40WhoLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) return false;
    for (;;) {
        switch (m_resume) {
        case L::kOpen:
            // Reset first, so that the early end below leaves no partner from an earlier choice.
            m_event.goddessPartner = -1;
            if (m_rowCount == 0) {
                m_resume = kFinished;
                return false;
            }
            game->WindowCreate(kSlot, L::kX, L::kY, L::English() ? L::kEnglishWidth : L::kWidth,
                               unsigned(L::kRowHeight * m_event.participantCount), L::kStyle);
            m_line = 0;
            m_resume = L::kRows;
            continue;
        case L::kRows: {
            const unsigned speed = QXFramework::Behaviour::GetMessageSpeed();
            const int partner = GameWork::GetPlayerParam(m_acting).union_p;
            while (m_line < m_rowCount) {
                // m_line moves on before the text starts, so a call resumed after typing goes on
                // with the next row instead of printing this one again.
                const int row = m_line++;
                const int player = m_rows[std::size_t(row)];
                bool typing = false;
                // The current partner's row shows the extension mark and text in place of the
                // name.
                if (player == partner) {
                    game->WindowAddMark(kSlot, 0, row * L::kRowHeight, L::kExtensionMark, nullptr);
                    typing = game->WindowTextOutStringId(kSlot, L::kExtension, speed, 0, 0.0f, 0.0f);
                } else {
                    const GameWork::Param& p = GameWork::GetPlayerParam(player).p;
                    game->WindowAddMark(kSlot, 0, row * L::kRowHeight, int(p.type), &p);
                    typing = game->WindowTextOutIdLayout(kSlot, L::kPlayerRow, {QXFramework::String_Arg(p.name)},
                                                         speed, 0, 0.0f, 0.0f);
                }
                if (typing) return true;
            }
            game->WindowEnable(kSlot, L::kOpenNoWait);
            const int controller = GameWork::GetPlayerParam(m_acting).p.status[L::kControllerStatus];
            m_resume = L::kPadSynced;
            // A status entry of 0 or more selects that controller; a negative one falls back to
            // the acting player's own number.
            if (net::SyncGamepadInstance().Start(net::AsOnline(self), controller >= 0 ? controller : m_acting, false))
                return true;
            continue;
        }
        case L::kPadSynced:
            m_window = game->SelWinAlloc(kSlot, 1, 1, L::English() ? L::kEnglishCursorWidth : L::kCursorWidth,
                                         m_rowCount, 0, 0);
            // The random row lies in 0 to m_rowCount - 1. The modulo cannot divide by 0, because
            // kOpen has already ended the coroutine when there are no rows.
            if (Game::IsComputerControlled(m_acting))
                Game::GameBehaviour::SetCpuChoice(int(CRandom::Rand() % std::uint32_t(m_rowCount)));
            m_resume = L::kChosen;
            if (game->CommandKeyWait(m_window, 0)) return true;
            continue;
        case L::kChosen: {
            const Game::KeyWaitRecord result = Game::GetKeyWaitResult();
            const bool chosen =
                result.code == Game::KeyWaitCode::kDecided && result.cursor >= 0 && result.cursor < m_rowCount;
            // Only a decided cursor inside the list becomes a player: with rows 0, 3 a cursor of 1
            // gives player 3. Every other outcome stores -1.
            m_event.goddessPartner = chosen ? m_rows[std::size_t(result.cursor)] : -1;
            Game::GameBehaviour::SelWinFree(m_window);
            m_resume = L::kClosed;
            if (game->WindowDisable(kSlot, L::kCloseNoWait)) return true;
            continue;
        }
        case L::kClosed:
            // Set before Stop, so the coroutine ends through the last step whether or not stopping
            // has to wait.
            m_resume = L::kPadReleased;
            if (net::SyncGamepadInstance().Stop(net::AsOnline(self))) return true;
            continue;
        case L::kPadReleased:
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Event
