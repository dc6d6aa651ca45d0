#include "game/board/BoxWindowCoEnd.h"

#include "foundation/records/WorldRecord.h"
#include "game/mode/CpuKeys.h"
#include "game/script/GameBehaviour.h"

namespace Game {

namespace {

enum Step : int { kBegin = 0, kKey, kBright, kDone };

constexpr int kCpuPressFrames = 30;
constexpr int kBrightenFrames = 3;

} // namespace

bool BoxWindow::CoEnd::operator()(QXFramework::Behaviour::Ptr self) {
    for (;;) {
        switch (m_resume) {
        case kBegin:
            CpuKeyPush(int(0x10), kCpuPressFrames);
            self->KeyWait(kCloseKeys, ActingPlayerOf(GameWork::World().currentPlayer), 0);
            m_resume = kKey;
            return true;
        case kKey:
            if (m_window) m_window->SetVisible(false);
            self->RemoveObjectEntry(kRemovedObject);
            m_resume = kBright;
            if (auto* game = dynamic_cast<GameBehaviour*>(self.get()); game && game->FieldBrighten(kBrightenFrames))
                return true;
            continue;
        case kBright:
            // One more frame.
            m_resume = kDone;
            return true;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game
