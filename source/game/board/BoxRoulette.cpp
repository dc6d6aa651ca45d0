/*
 * Steps through one box sequence as a resumable coroutine: m_resume names the step for the next
 * call, and each window phase is started on the caller's stack before yielding. The subclass hooks
 * supply the contents, and the window carries them from the filling to the selection. The result
 * comes back through the global BoxChoice, which is turned into a content before the closing
 * starts.
 */
#include "game/board/BoxRoulette.h"

#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "game/rules/BoxRules.h"
#include "gamework/rules/Goods.h"

namespace Game {

namespace BoxRouletteLocal {

// kApplied has no case of its own; the default branch handles it as the clean-up step.
enum Step : int { kBegin = 0, kOpened, kSelected, kClosed, kApplied };

} // namespace BoxRouletteLocal

int BoxRoulette::StoryRow(int kind) {
    return BoxRowTable[std::size_t(BoxStoryRow(GameWork::World().turn.story))][std::size_t(kind)];
}

std::string BoxRoulette::GoodsName(int category, int id) {
    const char* name = GameWork::Goods::GetInstance().GetGoodsName(category, id);
    return name ? name : "";
}

bool BoxRoulette::operator()(QXFramework::Behaviour::Ptr self) {
    if (!window) {
        m_resume = kFinished;
        return false;
    }
    // The loop lets a step that has nothing to wait for go on to the next one within the same
    // call.
    for (;;) {
        switch (m_resume) {
        case BoxRouletteLocal::kBegin: {
            const int current = GameWork::World().currentPlayer;
            m_player = current >= 0 && current < GameWork::GetPlayerCount() ? current : -1;
            window->Reset();
            const int row = StoryRow(m_kind);
            for (int a = 0; a < BoxWindow::kBoxes; ++a) {
                const int content = DrawContent(row);
                window->contents[std::size_t(a)] = content;
                window->SetLabel(a, {String::CStringBase::Arg(ContentName(content))});
                window->entries[std::size_t(a)].icon = ContentIcon(content);
            }
            m_resume = BoxRouletteLocal::kOpened;
            return window->StartOpen(*self);
        }
        case BoxRouletteLocal::kOpened:
            // The aim is worked out from the contents, so this has to follow the filling and
            // precede the selection.
            window->ChooseForCpu(m_kind);
            m_resume = BoxRouletteLocal::kSelected;
            return window->StartSelect(*self);
        case BoxRouletteLocal::kSelected:
            if (BoxChoice < 0 || BoxChoice >= BoxWindow::kBoxes) {
                // No choice was made (the connection was lost): nothing is applied.
                m_resume = BoxRouletteLocal::kApplied;
                continue;
            }
            m_content = window->contents[std::size_t(BoxChoice)];
            QXFramework::PlaySE(ContentSound(m_content));
            m_resume = BoxRouletteLocal::kClosed;
            return window->StartEnd(*self);
        case BoxRouletteLocal::kClosed:
            // m_resume stays at kClosed while Apply returns true, so the next resume calls Apply
            // again. With m_player at -1 nothing is applied.
            if (m_player >= 0 && Apply(*self, m_content)) return true;
            m_resume = BoxRouletteLocal::kApplied;
            continue;
        default:
            window->SetActive(false);
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game
