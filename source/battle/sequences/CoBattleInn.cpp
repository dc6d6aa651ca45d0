#include "battle/sequences/CoBattleInn.h"

#include "battle/magic/EffectPieces.h"
#include "battle/rules/state/BattleState.h"
#include "battle/present/SlotPresentation.h"
#include "foundation/records/Param.h"
#include "framework/script/SoundPlayer.h"
#include "game/script/GameBehaviour.h"

namespace Battle {

namespace CoBattleInnLocal {

constexpr int kSleepEntry = 1;
constexpr TextID kWokeUpText = 455;
constexpr int kBeastAppears = 12;
constexpr int kBeastBites = 13;
constexpr int kBeastChews = 3;
constexpr int kBeastLeaves = 4;

} // namespace CoBattleInnLocal

bool CoBattleInn::operator()(QXFramework::Behaviour::Ptr self) {
    GameWork::Param* param = GetSlot(m_slot)->param;
    switch (m_resume) {
    case kBegin:
        // The beast's model, its animations and the camera around it belong to the presentation;
        // on the null presentation each animation has ended at once.
        DarkenScreen(self);
        QXFramework::PlaySE(CoBattleInnLocal::kBeastAppears);
        QXFramework::PlaySE(CoBattleInnLocal::kBeastBites);
        QXFramework::PlaySE(CoBattleInnLocal::kBeastChews);
        QXFramework::PlaySE(CoBattleInnLocal::kBeastLeaves);
        if (param) param->status[CoBattleInnLocal::kSleepEntry] = 0;
        QXFramework::StopSE(CoBattleInnLocal::kBeastChews, 60);
        ClearScreenTint(self);
        m_resume = kAwake;
        return true;
    case kAwake: {
        m_resume = kDone;
        auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
        if (game && param && game->MessageWait(CoBattleInnLocal::kWokeUpText, 0, {QXFramework::String_Arg(param->name)})) return true;
        [[fallthrough]];
    }
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Battle
