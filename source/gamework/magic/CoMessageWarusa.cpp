#include "gamework/magic/CoMessageWarusa.h"

#include "game/script/GameBehaviour.h"

namespace GameWork {

bool CoMessageWarusa::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (m_resume != 0 || !game) {
        m_resume = kFinished;
        return false;
    }
    m_resume = 1;
    if (m_row >= 0 && m_row < int(WarusaVoiceTable.size())) Game::MessageFaceVoice = WarusaVoiceTable[std::size_t(m_row)];
    // Mode 0: the window opens, types, waits for a key and closes.
    return game->MessageFace(m_text, 0, kVillainFace, int(m_flags) | kVoiceFirst);
}

} // namespace GameWork
