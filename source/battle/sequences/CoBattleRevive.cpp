#include "battle/sequences/CoBattleRevive.h"

#include "battle/magic/EffectPieces.h"
#include "battle/influence/InfluenceSupport.h"
#include "battle/rules/state/BattleState.h"
#include "battle/present/SlotPresentation.h"
#include "battle/state/ScreenFlash.h"
#include "foundation/records/Param.h"
#include "framework/script/SoundPlayer.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/GoodsCategory.h"

namespace Battle {

namespace CoBattleReviveLocal {

constexpr unsigned int kRevival = 3;
constexpr unsigned int kResurrector = 59;
constexpr int kRevivalItemUsedUp = 2;
constexpr int kResurrectorBroke = 4;
constexpr TextID kBackToLifeText = 528;
constexpr TextID kVanishedText = 529;

} // namespace CoBattleReviveLocal

unsigned int CoBattleRevive::RevivalItem(int restoreCode) {
    return restoreCode == CoBattleReviveLocal::kRevivalItemUsedUp ? CoBattleReviveLocal::kRevival : CoBattleReviveLocal::kResurrector;
}

bool CoBattleRevive::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    const GameWork::Param* param = GetSlot(m_slot)->param;
    const QXFramework::String_Arg item = Influence::GoodsArg(GameWork::kGoodsItem, unsigned(RevivalItem(m_restoreCode)));
    for (;;) {
        switch (m_resume) {
        case kBegin:
            // The two revival models, their animations, the outline tween and the camera move
            // belong to the presentation; on the null presentation each has ended at once.
            DarkenScreen(self);
            QXFramework::PlaySE(1);
            QXFramework::PlaySE(2);
            m_resume = kCameraDone;
            return true;
        case kCameraDone:
            ClearScreenTint(self);
            m_resume = kNamed;
            if (game && param &&
                game->MessageWait(CoBattleReviveLocal::kBackToLifeText, 1, {QXFramework::String_Arg(param->name), item}))
                return true;
            continue;
        case kNamed:
            m_resume = kClosed;
            if (game) {
                if (m_restoreCode == CoBattleReviveLocal::kResurrectorBroke) {
                    if (game->MessageWait(CoBattleReviveLocal::kVanishedText, 2, {item})) return true;
                } else if (game->MessageWindowClose(true)) {
                    return true;
                }
            }
            continue;
        case kClosed:
            if (IsScreenFlashBusy(self)) return true;
            [[fallthrough]];
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Battle
