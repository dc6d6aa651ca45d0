/*
 * Builds the menu in resumable steps that run into one another through a loop. Each step stores
 * the next one in m_resume before a call that may ask to wait, so a true return yields and the
 * next call goes on behind it. The slots are published in the shared TakeWork state first, and the
 * window is created before rows are typed into it and a selection is allocated on it.
 */
#include "battle/aftermath/CoSdtWdInit.h"

#include "battle/aftermath/BedTakeWork.h"
#include "battle/aftermath/CoBedMain.h"
#include "battle/aftermath/TakeMenuTables.h"
#include "battle/present/TextLayoutLanguage.h"
#include "framework/window/VariousWindow.h"
#include "game/script/GameBehaviour.h"

#include <algorithm>

namespace Battle {

namespace CoSdtWdInitLocal {

enum Step : int { kStatus = 0, kPrompt, kCreate, kRows, kOpen };

constexpr QXFramework::WinType kMenuWindow = 7;
constexpr int kMenuRows = 8;
constexpr float kEnglishTextScale = 0.7f;

} // namespace CoSdtWdInitLocal

// Copies the caller's arrays, so they need not outlive the call. A null array gives colour 0 or
// default text ids, and a negative count becomes an empty menu.
CoSdtWdInit::CoSdtWdInit(int winner, int loser, const int* colours, const TextID* texts, int count)
    : m_winner(winner), m_loser(loser), m_count(std::max(0, count)) {
    for (int i = 0; i < m_count; ++i) {
        m_colours.push_back(colours ? colours[i] : 0);
        m_texts.push_back(texts ? texts[i] : TextID{});
    }
}

bool CoSdtWdInit::operator()(QXFramework::Behaviour::Ptr self) {
    // Without a GameBehaviour there is neither prompt nor selection, so the sequence ends before
    // any window is made.
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    // The menu takes the layout of the language its rows are shown in.
    const bool english = TextLayoutLanguage(m_texts) == kLayoutEnglish;
    for (;;) {
        switch (m_resume) {
        case CoSdtWdInitLocal::kStatus:
            // The help line reads the winner from the take state.
            TakeWork().takerSlot = m_winner;
            TakeWork().loserSlot = m_loser;
            m_resume = CoSdtWdInitLocal::kPrompt;
            if (CoBedMain::BtEndStatWd(self)) return true;
            continue;
        case CoSdtWdInitLocal::kPrompt:
            m_resume = CoSdtWdInitLocal::kCreate;
            if (game->MessageWait(TakeText::kChooseTarget, 1)) return true;
            continue;
        case CoSdtWdInitLocal::kCreate: {
            const int cells = english ? 8 : 6;
            // The width is 24 per cell: 8 cells make 192 for English, 6 make 144 otherwise.
            self->WindowCreate(CoSdtWdInitLocal::kMenuWindow, english ? 544 : 568, 48, unsigned(24 * cells), 432, 0);
            m_row = 0;
            m_resume = CoSdtWdInitLocal::kRows;
            continue;
        }
        case CoSdtWdInitLocal::kRows:
            while (m_row < m_count) {
                // m_row advances before the row is typed, so a wait inside this call resumes with
                // the next row instead of typing this one twice.
                const int row = m_row++;
                if (self->WindowTextOutStringTimedId(CoSdtWdInitLocal::kMenuWindow, m_texts[std::size_t(row)],
                                                     m_colours[std::size_t(row)]))
                    return true;
            }
            if (english)
                if (const auto menu = QXFramework::Behaviour::GetVariousWindow(CoSdtWdInitLocal::kMenuWindow))
                    for (int row = 0; row < m_count; ++row)
                        menu->SetItemTextParam(std::size_t(row), CoSdtWdInitLocal::kEnglishTextScale);
            TakeWork().menuWindow = game->SelWinAlloc(CoSdtWdInitLocal::kMenuWindow, 1, 1, english ? 6 : 4, CoSdtWdInitLocal::kMenuRows, 0, 0);
            m_resume = CoSdtWdInitLocal::kOpen;
            if (self->WindowEnable(CoSdtWdInitLocal::kMenuWindow, 1)) return true;
            continue;
        case CoSdtWdInitLocal::kOpen:
            self->WindowSetFunc(CoSdtWdInitLocal::kMenuWindow, &CoBedMain::DeadTakeHelpFunc, 0);
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Battle
