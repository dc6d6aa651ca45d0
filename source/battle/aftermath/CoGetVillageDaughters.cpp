/*
 * Moves the loser's girl bits to the winner, then lets the girls who moved speak one after another
 * in a single message window. The whole transfer is done in the first pass, before anything is
 * shown; later passes work from m_girls, the copy of the moved bits, and m_girlIndex, which
 * remembers how far the speaking has come. If the winner may not take girls or the loser has none,
 * the coroutine ends without opening the window.
 */
#include "battle/aftermath/CoGetVillageDaughters.h"

#include "battle/aftermath/PushedAbove.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/records/PlayerParam.h"
#include "framework/window/CWindowMessage.h"
#include "game/script/GameBehaviour.h"

namespace Battle {

namespace CoGetVillageDaughtersLocal {

enum Step : int { kMove = 0, kSpeak, kClosed };

// The girls' bits in a player's flg word: bit 3 Zozaduz, 4 Radize, 5 Zodod, 6 Vaviv.
constexpr unsigned kGirlsMask = 0x78;
constexpr int kGirlsShift = 3;
constexpr int kGirlCount = 4;
// Each girl's words to her new companion, in bit order.
constexpr TextID kTextGirl[kGirlCount] = {463, 464, 465, 466};
constexpr unsigned kFirstDevilType = 8;

} // namespace CoGetVillageDaughtersLocal

bool CoGetVillageDaughters::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    switch (m_resume) {
    case CoGetVillageDaughtersLocal::kMove: {
        const BattleSlot& winner = *GetSlot(m_winner);
        // With slots numbered from 0 to 3, the bit test turns away 2 and 3.
        if ((winner.param && winner.param->type >= CoGetVillageDaughtersLocal::kFirstDevilType) || (m_winner & 2) != 0) break;
        GameWork::PlayerParam* taker = GetSlotPlayerParam(m_winner);
        GameWork::PlayerParam* giver = GetSlotPlayerParam(m_loser);
        if (!taker || !giver) break;
        const unsigned girls = giver->flg & CoGetVillageDaughtersLocal::kGirlsMask;
        if (girls == 0) break;
        giver->flg &= ~girls;
        taker->flg |= girls;
        // Loser bits of 0x50 give 10, binary 1010, so the girls at index 1 and 3 speak, with texts
        // 464 and 466. Girls the winner already had are not in it and stay silent.
        m_girls = int(girls >> CoGetVillageDaughtersLocal::kGirlsShift);
        m_girlIndex = 0;
        m_resume = CoGetVillageDaughtersLocal::kSpeak;
        constexpr int kDefault = Window::CWindowMessage::kDefault;
        self->MessageWindowOpen({kDefault, kDefault}, {kDefault, kDefault});
        if (PushedAbove(*self, this)) return true;
        [[fallthrough]];
    }
    case CoGetVillageDaughtersLocal::kSpeak:
        while (m_girlIndex < CoGetVillageDaughtersLocal::kGirlCount) {
            // The index moves on before the message starts; otherwise the next pass would repeat
            // the same girl.
            const int girl = m_girlIndex++;
            if ((m_girls & (1 << girl)) == 0) continue;
            const GameWork::Param* param = GetSlot(m_winner)->param;
            const Game::GameBehaviour::TextArgs args{
                QXFramework::String_Arg(param ? param->name : std::string())};
            if (game && game->MessageWaitString(GetText(CoGetVillageDaughtersLocal::kTextGirl[girl]), 3, args)) return true;
        }
        m_resume = CoGetVillageDaughtersLocal::kClosed;
        if (self->MessageWindowClose(false)) return true;
        break;
    default:
        break;
    }
    m_resume = kFinished;
    return false;
}

} // namespace Battle
