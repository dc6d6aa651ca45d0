/*
 * Starts the choice of what to take from a player who surrendered, and writes the help for the
 * menu row under the cursor. The help function finds the menu window and the loser's money in the
 * shared TakeWork record, so both must be filled in before it runs.
 */
#include "battle/aftermath/BedTakeWork.h"
#include "battle/aftermath/CoBedMain.h"
#include "battle/aftermath/CoSelectSrrndrTake.h"
#include "battle/aftermath/TakeMenuSupport.h"
#include "battle/aftermath/TakeMenuTables.h"
#include "game/script/GameBehaviour.h"

namespace Battle {

namespace SelectSrrndrTakeLocal {

constexpr int kRowMoney = 2;

} // namespace SelectSrrndrTakeLocal

bool CoBedMain::SelectSrrndrTake(const BehaviourPtr& behaviour, int winner, int loser) {
    if (!behaviour) return false;
    behaviour->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoSelectSrrndrTake>(winner, loser));
    return true;
}

void CoBedMain::SrrndrTakeHelpFunc(BehaviourPtr behaviour) {
    if (!behaviour) return;
    QXFramework::Behaviour& b = *behaviour;
    const BedTakeWork& work = TakeWork();
    const int row = Game::GameBehaviour::GetSelCursor(work.menuWindow);
    // Handled ahead of the table because this row's text depends on the loser's money and carries
    // it as an argument.
    if (row == SelectSrrndrTakeLocal::kRowMoney) {
        if (work.loserMoney > 0)
            ShowMenuHelp(b, TakeText::kHelpHalfMoney, {QXFramework::String_Arg::FromNumber(work.loserMoney)});
        else
            ShowMenuHelp(b, TakeText::kNothingToSteal);
        return;
    }
    // The bound keeps a cursor outside the options, including a negative one, from indexing the
    // table.
    if (row >= 0 && row < kSrrndrTakeOptions) ShowMenuHelp(b, SrrndrTakeHelpTable[std::size_t(row)]);
}

} // namespace Battle
