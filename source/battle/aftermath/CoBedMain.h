// The aftermath of a decided battle (end code 1, a defeat, or 2, a surrender): it waits for the
// other machines, lets the winner cheer, installs the aftermath's sprites and model, makes the
// fighter who must choose the acting player, runs the winner's (and the winner's partner's)
// surrender or defeat sequence against the loser, restores the acting player and, after a story
// monster, plays the scenario direction and unlocks the chapter's achievement.
//
// The static methods are the aftermath's sequences. Each makes its own coroutine class (the method
// name with the prefix Co, one file each), pushes it on the behaviour's coroutine stack and returns
// true; the caller yields until the stack is back to it. The help and cursor callbacks are plain
// calls made by the windows. Which file defines each group is given beside it.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"

namespace GameWork {
class PlayerParam;
}

namespace Battle {

class CoBedMain : public QXFramework::Behaviour::Co {
public:
    using BehaviourPtr = QXFramework::Behaviour::Ptr;

    // Made by StartBedMain: also gives a transformed loser its own type back and clears the voice
    // cut of the text player; the destructor sets the voice cut again and fades out a voice still
    // playing.
    CoBedMain(int winner, int loser, int endCode);
    ~CoBedMain() override;
    CoBedMain(const CoBedMain&) = delete;
    CoBedMain& operator=(const CoBedMain&) = delete;

    bool operator()(BehaviourPtr self) override;

    // ---- Surrender and defeat consequences (SurrenderSub.cpp, DeadSub.cpp) ----
    static bool SurrenderSub(const BehaviourPtr& behaviour, int winner, int loser);
    static bool DeadSub(const BehaviourPtr& behaviour, int winner, int loser);

    // ---- Scenario direction after a story monster (ScenarioMain.cpp) ----
    static bool ScenarioMain(const BehaviourPtr& behaviour, int winner);

    // ---- Level-up direction (LevelupDrctn.cpp); 0 levels: nothing pushed, false ----
    static bool LevelupDrctn(const BehaviourPtr& behaviour, int slot, int levels);

    // ---- Take menu windows (TakeMenuWindows.cpp) ----
    static bool BtEndStatWd(const BehaviourPtr& behaviour);
    // colours: one String::CStringBase font colour per row (1 greyed, 0 plain); texts: the rows.
    static bool SdtWdInit(const BehaviourPtr& behaviour, int winner, int loser, const int* colours,
                          const TextID* texts, int count);
    static bool TakeCmdWdClr_(const BehaviourPtr& behaviour);
    // The defeat menu's help line for the row under the cursor.
    static void DeadTakeHelpFunc(BehaviourPtr behaviour);

    // ---- Defeat menu (SelectDeadTake.cpp) ----
    static bool SelectDeadTake(const BehaviourPtr& behaviour, int winner, int loser);
    // ---- Surrender menu and its help line (SelectSrrndrTake.cpp) ----
    static bool SelectSrrndrTake(const BehaviourPtr& behaviour, int winner, int loser);
    static void SrrndrTakeHelpFunc(BehaviourPtr behaviour);

    // ---- Taking the loser's equipment (TakeArms.cpp); the result is TakeWork().armsTaken ----
    static bool TakeArms(const BehaviourPtr& behaviour, int taker, int loser, int windowBase);
    static bool BtaEnd(const BehaviourPtr& behaviour, int selection, int windowBase);
    static void TakeArmsListWd(const BehaviourPtr& behaviour, const GameWork::PlayerParam& player, int window,
                               bool filled[5]);
    static void TakeArmsParamWd(const BehaviourPtr& behaviour, int taker, int loser, int row, int window);
    static void TakeArmsCursorFunc(BehaviourPtr behaviour);

    // ---- Choosing and taking belongings (SelectBelong.cpp); the results are
    // TakeWork().pickedCount with the ids at out, and TakeWork().takenCount ----
    static bool SelectBelong(const BehaviourPtr& behaviour, int chooser, int owner, int limit, int windowBase,
                             bool isMagic, int* out);
    static bool TakeBelong(const BehaviourPtr& behaviour, int taker, int loser, int limit, int windowBase,
                           bool isMagic);
    static void SelectBelongItemHelp(BehaviourPtr behaviour);
    static void SelectBelongMagicHelp(BehaviourPtr behaviour);

    // ---- Computer winner's choice of takings (CpuTakeChoice.cpp) ----
    // disabled: the defeat menu's eight flags.
    static void CpuDeadTakeChoice(int taker, int loser, const int* disabled);
    // Writes the value of the chosen piece to *value (0 none) and sets TakeWork().cpuArmsRow.
    static void CpuTakeArmsChoice(int taker, int loser, int* value);

private:
    enum Resume : int { kBegin = 0, kSynced, kLoaded, kWinnerDone, kPartnerDone, kScenarioDone };

    // Makes fighter slot the acting player (current player, automatic input flag, pad, the game
    // flags' low bits and the online turn mark); clearMarks clears the turn marks first.
    void MakeActing(int slot, bool clearMarks);
    // The surrender (code 2) or defeat sequence of taker against the loser; true when pushed.
    bool StartSub(const BehaviourPtr& self, int taker) const;
    // Gives the game flags' low bits back and, when one was saved, the current player with its pad
    // and turn mark.
    void RestoreActing();

    int m_winner;
    int m_loser;
    int m_endCode;
    int m_savedPlayer = -1;
    int m_savedBits = 0;
    bool m_marksCleared = false;
    // The operating player marked on the turn icon (-1 none).
    int m_operating = -1;
    // Set from the switch of the acting player until its restore.
    bool m_restorePending = false;
};

// Makes the aftermath and pushes it on the behaviour's stack; true (the caller yields).
bool StartBedMain(const QXFramework::Behaviour::Ptr& behaviour, int winner, int loser, int endCode);

} // namespace Battle
