#include "battle/aftermath/BedTakeWork.h"
#include "battle/aftermath/CoBedMain.h"
#include "battle/aftermath/CoSelectSrrndrTake.h"
#include "battle/aftermath/TakeMenuTables.h"
#include "game/script/GameBehaviour.h"

namespace Battle {

namespace {

constexpr QXFramework::WinType kMessageWindow = 0;
constexpr int kRowMoney = 2;

} // namespace

bool CoBedMain::SelectSrrndrTake(const BehaviourPtr& behaviour, int winner, int loser) {
    if (!behaviour) return false;
    behaviour->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoSelectSrrndrTake>(winner, loser));
    return true;
}

void CoBedMain::SrrndrTakeHelpFunc(BehaviourPtr behaviour) {
    if (!behaviour) return;
    QXFramework::Behaviour& b = *behaviour;
    const BedTakeWork& work = TakeWork();
    b.WindowClear(kMessageWindow);
    const int row = Game::GameBehaviour::GetSelCursor(work.menuWindow);
    if (row == kRowMoney) {
        if (work.loserMoney > 0)
            b.WindowTextOut(kMessageWindow, GetText(TakeText::kHelpHalfMoney),
                            {QXFramework::String_Arg::FromNumber(work.loserMoney)}, 0, 0, 0, 0.0f, 0.0f);
        else
            b.WindowTextOutStringId(kMessageWindow, TakeText::kNothingToSteal, 0, 0, 0.0f, 0.0f);
        return;
    }
    if (row >= 0 && row < kSrrndrTakeOptions)
        b.WindowTextOutStringId(kMessageWindow, SrrndrTakeHelpTable[std::size_t(row)], 0, 0, 0.0f, 0.0f);
}

} // namespace Battle
