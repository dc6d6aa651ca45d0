#include "gamework/goods/CoUseMagic.h"

#include "foundation/records/WorldRecord.h"
#include "game/menu/MenuSteps.h"
#include "game/menu/MenuWords.h"
#include "game/script/GameBehaviour.h"
#include "game/turn/TurnSteps.h"
#include "gamework/goods/UseSteps.h"
#include "gamework/rules/Goods.h"

namespace GameWork {

namespace {

enum Step {
    kStart = QXFramework::Behaviour::Co::kStart,
    kCast,
    kSprites,
};

// The outcomes: back to the list with the spell kept, used, used and the turn ends in a battle.
constexpr int kCancelled = 0;
constexpr int kUsed = 1;
constexpr int kBattle = 3;

} // namespace

bool CoUseMagic::Finish(int outcome) {
    Goods::GetInstance().SetMagicUseState(outcome);
    Game::GoodsUseState = outcome;
    m_resume = kFinished;
    return false;
}

bool CoUseMagic::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) return Finish(kCancelled);
    Game::GameBehaviour& b = *game;
    for (;;) {
        switch (m_resume) {
        case kStart:
            m_caster = World().currentPlayer;
            UseSteps::MagicEffectResult = kCancelled;
            m_resume = kCast;
            if (b.StartCo(UseSteps::effectMagic(m_magic))) return true;
            continue;
        case kCast: {
            const int result = UseSteps::MagicEffectResult;
            b.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), self);
            if (result == kCancelled || result == kBattle) return Finish(result);
            if (m_magic != kCmere && m_magic != kTelekinesis) return Finish(kUsed);
            m_outcome = kUsed;
            Game::MenuSteps::updateBattleMarks(-1);
            if (m_caster >= 0 && m_caster < 4 && m_caster < GetPlayerCount() && GetPlayerParam(m_caster).battle != 0)
                m_outcome = kBattle;
            Game::MenuSteps::updateBattleMarks(m_caster);
            m_resume = kSprites;
            if (b.StartCo(Game::MenuSteps::initSprite())) return true;
            continue;
        }
        case kSprites:
        default:
            return Finish(m_outcome);
        }
    }
}

} // namespace GameWork
