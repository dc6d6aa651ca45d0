/*
 * Carries the state of a computer player's turn from its reset to the queued menu presses.
 * InitTurn finds the current fighter's records, then clears the work block and choices and loads
 * the levels that fill the story table. CpKeyCommand later reads the row indexes left in the same
 * work block and turns them into virtual pad presses.
 */
#include "gamework/cpu/Cpu.h"

#include "foundation/records/WorldRecord.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "gamework/cpu/CpuWork.h"

namespace GameWork {

namespace CpuLocal {

// Buttons of the virtual pad.
constexpr int kButtonDown = 2;
constexpr int kButtonRight = 8;
constexpr int kButtonConfirm = 16;
constexpr int kButtonPage = 512;

} // namespace CpuLocal

int Cpu::CurrentFighter() {
    return World().currentPlayer;
}

Param& Cpu::FighterParam(int n) {
    return n > 3 ? GetEnemy(n - 4).p : GetPlayerParam(n).p;
}

CpuWork& Cpu::Work() {
    return CpuWorkBlock;
}

void Cpu::SetOwnFighter() {
    const int n = CurrentFighter();
    param = &FighterParam(n);
    playerParam = n > 3 ? nullptr : &GetPlayerParam(n);
}

void Cpu::InitTurn() {
    SetOwnFighter();
    Work().ResetTurn();
    chosenItem = -1;
    chosenMagic = -1;
    chosenDevilEvent = -1;
    // Needs SetOwnFighter first; an enemy has no PlayerParam and gets the levels of type 0.
    levels = MakeCpuLevels(playerParam ? static_cast<int>(playerParam->comType) : 0);
    storyTable = CpuStoryTable;
    for (int i = 0; i < kCpuStoryRows; ++i)
        storyTable[static_cast<std::size_t>(i)].level = levels.story[static_cast<std::size_t>(i)];
}

void Cpu::CpKeyCommand() {
    const CpuWork& work = Work();
    if (work.useItemIndex >= 0) {
        const int a = work.useItemIndex;
        // Rows lie in two columns: index 5 gives one Right, then 5 / 2 = 2 Downs, then Confirm.
        if (a % 2 != 0) Game::CpuKeyPush(CpuLocal::kButtonRight, 10);
        for (int i = 0; i < a / 2; ++i)
            Game::CpuKeyPush(CpuLocal::kButtonDown, 10);
        Game::CpuKeyPush(CpuLocal::kButtonConfirm, 20);
    } else if (work.useMagicIndex >= 0) {
        const int b = work.useMagicIndex;
        Game::CpuKeyPush(CpuLocal::kButtonPage, 40);
        if (b % 2 != 0) Game::CpuKeyPush(CpuLocal::kButtonRight, 30);
        for (int i = 0; i < b / 2; ++i)
            Game::CpuKeyPush(CpuLocal::kButtonDown, i == 0 ? 20 : 10);
        Game::CpuKeyPush(CpuLocal::kButtonConfirm, 20);
    } else {
        // With no row chosen, nothing is queued and the answer word is left alone.
        return;
    }
    Game::CpuAnswerNo = 0;
}

} // namespace GameWork
