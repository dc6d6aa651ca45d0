#include "battle/influence/CoDeadMonster.h"

#include "battle/influence/InfluenceSupport.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "foundation/records/Param.h"
#include "foundation/records/WorldRecord.h"

namespace Battle {

namespace CoDeadMonsterLocal {

constexpr unsigned int kLordsServant = 180;
constexpr unsigned int kTwoPartSpeaker = 174;
constexpr unsigned int kDecreeingMonster = 178;

enum Step : int { kSecondWords = 1, kBurst = 2, kFinalWait = 3 };

} // namespace CoDeadMonsterLocal

bool CoDeadMonster::operator()(QXFramework::Behaviour::Ptr self) {
    Game::GameBehaviour& game = Influence::AsGame(self);
    const unsigned int type = GetSlot(m_slot)->param->type;
    const GameWork::TURN& turn = GameWork::World().turn;
    switch (m_resume) {
    case kStart:
        m_resume = CoDeadMonsterLocal::kBurst;
        if (type == CoDeadMonsterLocal::kLordsServant && turn.story == 9 && turn.event >= 30) return game.MessageWait(4673, 0);
        if (type == CoDeadMonsterLocal::kTwoPartSpeaker) {
            m_resume = CoDeadMonsterLocal::kSecondWords;
            return game.MessageWait(3303, 1);
        }
        if (type == CoDeadMonsterLocal::kDecreeingMonster) return game.MessageWait(2816, 0);
        [[fallthrough]];
    case CoDeadMonsterLocal::kBurst:
        // The pieces of the model burst on the presentation; then the closing wait.
        m_wait = 60 / FrameDivisor();
        m_resume = CoDeadMonsterLocal::kFinalWait;
        return true;
    case CoDeadMonsterLocal::kSecondWords: m_resume = CoDeadMonsterLocal::kBurst; return game.MessageWait(3304, 2);
    case CoDeadMonsterLocal::kFinalWait:
        if (--m_wait > 0) return true;
        [[fallthrough]];
    default: m_resume = kFinished; return false;
    }
}

} // namespace Battle
