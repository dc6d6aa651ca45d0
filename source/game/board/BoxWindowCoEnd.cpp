/*
 * Closes the box window in steps: it waits for a key, hides the window and removes a board object,
 * brightens the field and lets one more frame pass before it finishes.
 */
#include "game/board/BoxWindowCoEnd.h"

#include "foundation/records/WorldRecord.h"
#include "game/mode/CpuKeys.h"
#include "game/script/GameBehaviour.h"

namespace Game {

namespace BoxWindowCoEndLocal {

enum Step : int { kBegin = 0, kKey, kBright, kDone };

constexpr int kCpuPressFrames = 30;
constexpr int kBrightenFrames = 3;

} // namespace BoxWindowCoEndLocal

bool BoxWindow::CoEnd::operator()(QXFramework::Behaviour::Ptr self) {
    for (;;) {
        switch (m_resume) {
        case BoxWindowCoEndLocal::kBegin:
            // The pushed key 0x10 is one of the two bits in kCloseKeys (0x30), so it can satisfy
            // the wait started on the next line.
            CpuKeyPush(int(0x10), BoxWindowCoEndLocal::kCpuPressFrames);
            self->KeyWait(kCloseKeys, ActingPlayerOf(GameWork::World().currentPlayer), 0);
            m_resume = BoxWindowCoEndLocal::kKey;
            return true;
        case BoxWindowCoEndLocal::kKey:
            if (m_window) m_window->SetVisible(false);
            self->RemoveObjectEntry(kRemovedObject);
            // Set before FieldBrighten, so the window is hidden and the object removed once, even
            // when brightening takes several frames.
            m_resume = BoxWindowCoEndLocal::kBright;
            if (auto* game = dynamic_cast<GameBehaviour*>(self.get()); game && game->FieldBrighten(BoxWindowCoEndLocal::kBrightenFrames))
                return true;
            continue;
        case BoxWindowCoEndLocal::kBright:
            // One more frame.
            m_resume = BoxWindowCoEndLocal::kDone;
            return true;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game
