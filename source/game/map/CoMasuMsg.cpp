/*
 * Plays the refusal sound, closes the status window and shows the reason, resuming after each wait
 * at the step stored in m_resume. The step is stored before the call that may wait; a call that
 * needs no wait goes straight on in the loop.
 */
#include "game/map/CoMasuMsg.h"

#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"

namespace Game {

namespace CoMasuMsgLocal {
constexpr int kRefusalSound = 60;
constexpr int kClosedSlot = 8;
enum Step { kSound = 0, kMessage, kEnd };
} // namespace CoMasuMsgLocal

bool CoMasuMsg::operator()(QXFramework::Behaviour::Ptr self) {
    auto* board = dynamic_cast<GameBehaviour*>(self.get());
    for (;;) {
        switch (m_resume) {
        case CoMasuMsgLocal::kSound:
            QXFramework::PlaySE(CoMasuMsgLocal::kRefusalSound);
            m_resume = CoMasuMsgLocal::kMessage;
            if (self->WindowDisable(CoMasuMsgLocal::kClosedSlot, 0)) return true;
            break;
        case CoMasuMsgLocal::kMessage: {
            m_resume = CoMasuMsgLocal::kEnd;
            // The name is looked up only when the message is shown; without a fighter record the
            // text gets an empty name.
            const GameWork::Param* fighter = GetFighterParams(GameWork::World().currentPlayer).second;
            const GameBehaviour::TextArgs args{
                QXFramework::String_Arg(fighter ? fighter->name : std::string())};
            // On a behaviour that is no GameBehaviour the message is left out and the script
            // simply ends.
            if (board && board->MessageWait(m_text, 0, args)) return true;
            break;
        }
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game
