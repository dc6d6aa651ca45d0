// The brain of every computer-controlled player. It draws nothing and owns no window: it reads the
// game records, decides, and leaves its decisions in a few words (the menu row to pick, the turn
// command, the use-menu rows, the roulette's preset wheels, the cursor square, the work block's
// wishes) that the turn loop turns into the selections and virtual key presses a person would make.
//
// A decision that may span frames is a coroutine of its own, made by the deciding method and run
// through the given behaviour's coroutine stack, whose first step runs at once; the method returns
// true while it runs and the caller yields until the stack is back to it. Results come back in the
// result words below (0 found, -1 not found). The current fighter is the fighter whose turn it is:
// 0-3 a player, 4 and above enemy record n - 4 (which has no PlayerParam).
#pragma once

#include "foundation/core/Singleton.h"
#include "framework/script/Behaviour.h"
#include "gamework/rules/CpuLevels.h"
#include "gamework/rules/CpuStoryTable.h"

#include <array>
#include <cstdint>

namespace GameWork {

class Param;
class PlayerParam;
struct CpuShopperView;
struct CpuWork;

class Cpu : public Utility::Singleton<Cpu> {
public:
    using BehaviourPtr = QXFramework::Behaviour::Ptr;

    static constexpr int kReachCapacity = 100;

    // ---- Members (each written by InitTurn or by the routine that uses it before it is read) ----
    // The item or field magic an evaluator chose this turn, 0 = none.
    int chosenGoods = 0;
    // The item the CPU uses from the Use menu, -1 = none.
    int chosenItem = -1;
    // The field magic the CPU casts from the Use menu, -1 = none.
    int chosenMagic = -1;
    // The devil event 0-9 the devil triggers, -1 = none.
    int chosenDevilEvent = -1;
    // The kind of the square the last square finder found.
    int foundKind = 0;
    // The reachable squares kept by the waypoint search (cell positions, as Game::DestList).
    std::array<std::int32_t, kReachCapacity> savedReach{};
    int savedReachCount = 0;
    int villageTry = 0;
    // This turn's copy of the story destination table; its markers are replaced by the current
    // coordinates when a row is examined, and its levels are those in force.
    std::array<CpuStoryRow, kCpuStoryRows> storyTable{};
    // The current fighter's records (no PlayerParam for an enemy).
    Param* param = nullptr;
    PlayerParam* playerParam = nullptr;
    // The scratch pair of the evaluators: the acting fighter and its opponent.
    Param* candidateParam = nullptr;
    Param* opponentParam = nullptr;
    // 0 use the chosen item, 1 cast the chosen magic, -1 anything else.
    int turnCommand = -1;
    // CpChkGo: 1 a square was found, 0 an item or magic is used instead, -1 nothing.
    int destResult = -1;
    // CpChk6Masu and CpChk6Place: 0 found, -1 not found.
    int kindResult = -1;
    int placeResult = -1;
    // CpUseItem: the item to use, 0 = none.
    int itemUseResult = 0;
    // The waypoint search: its result (read by CpThinking2), the place and the check results.
    int waypointResult = -1;
    int waypointPlaceResult = -1;
    int waypointCheckResult = -1;
    // The level values in force for the current player's turn (InitTurn).
    CpuLevels levels = MakeCpuLevels(0);
    // The number 0-6 the CPU picks when it calls its roll.
    int preferredMoveCount = 0;

    // The number the CPU picks in the called-roll menu.
    int PreferredMoveCount() const { return preferredMoveCount; }

    // ---- Core ----
    // Resets the work block and the chosen words and loads the story table and the level values
    // in force for the current fighter.
    void InitTurn();
    // Before the command menu: what to do this turn. Leaves the CPU choice (0 Move, 2 Use/Events),
    // the turn command, the use-menu rows, the chosen goods, the target square and the wishes.
    bool CpThinking1(const BehaviourPtr& behaviour);
    // After the roulette: the square to stop on, left on the board cursor.
    bool CpThinking2(int roll, const BehaviourPtr& behaviour);
    int GetTurnCommand() const { return turnCommand; }
    // Queues the presses that pick the chosen row of the Use menu and answer its question yes.
    void CpKeyCommand();

    // ---- Destination choice before the roll ----
    bool CpChkGo(const BehaviourPtr& behaviour);
    bool CpChk6Masu(int firstKind, int kindCount, int itemFlag, const BehaviourPtr& behaviour);
    bool CpChk6Place(int x, int y, int map, int itemFlag, const BehaviourPtr& behaviour);
    bool CpChkVill(const BehaviourPtr& behaviour);
    // Presets the first `wheels` wheels to add up to total: 0, or -1 when not allowed this time.
    int CpPresetRoulette(int wheels, int total);
    // The index of the first reachable square at or after start whose kind lies in
    // [firstKind, firstKind + kindCount), with the board cursor and foundKind on it; -1 none.
    int CpFindKindInReach(int firstKind, int kindCount, int start, const BehaviourPtr& behaviour);
    // The index of the reachable square (x, y) when map is the shown map, with the cursor on it.
    int CpFindPlaceInReach(int x, int y, int map, const BehaviourPtr& behaviour);
    // 1 when the current fighter is expected to beat fighter, else 0.
    int CpCanBeat(int fighter);
    // -1 when a fighter the current fighter cannot beat stands on (x, y) of the shown map, else 0.
    int CpSquareSafe(int x, int y);
    // -1 when kind is a square where fighters meet and one the current fighter cannot beat stands
    // on (x, y) of map, else 0.
    int CpStopSafe(int x, int y, int map, int kind);

    // ---- Command decision ----
    bool CpChkDo(const BehaviourPtr& behaviour);
    // The continent a goal of kind travels to (index -1: the best the player is fit for), or -1.
    int CpChooseContinent(int kind, int index);

    // ---- Holdings and shopping ----
    // flags 1 items, 2 field magic. first 0: half the summed price of what the player would sell;
    // otherwise the slot of the first such item (items first) or field magic, -1 none.
    int CpEvalHoldings(int flags, int first);
    // The continent whose weapon shop (magic shop's battle magic) is worth the trip, or -1 nothing
    // better anywhere, -2 the continent choice refused, -3 too dear.
    int CpChooseArmsShop();
    int CpChooseMagicShop();
    // 0 when the item (field-magic) shop of the player's continent is worth a visit, else -1.
    int CpTestItemShop();
    int CpTestMagicShop();
    int CountWantedItems();
    int CountWantedMagic();
    // The player's place among the players by Param atk, def, spd or mgc: 1 + the number of
    // players with a strictly greater value.
    int RankByAttack(int player);
    int RankByDefence(int player);
    int RankBySpeed(int player);
    int RankByMagic(int player);

    // ---- Item use ----
    // Whether to use a special item before the move (blackmail, White Arrow, pudding, gamble,
    // warps, contract): leaves itemUseResult (0 none) and, for the White Arrow, the target word.
    bool CpUseItem(const BehaviourPtr& behaviour);
    // The first player other than the current one ranked 1, else -1.
    int FindLeader();
    // Points the opponent at the final boss: -2 when it is down, held or on another map; else the
    // board cursor on its square and the players there in Game::TargetList: 0 some, -1 none.
    int AimAtFinalBoss();

    // ---- Attack choice ----
    // Each leaves its choice in chosenGoods and returns it (0 nothing; 0 at once when chosenGoods is
    // already set); an aimed spell also leaves its target in Game::CpuChosenTarget (a fighter, or
    // 100 + village for Local Assault).
    int CpChooseAttackMagic();
    int CpChooseAttackItem(const BehaviourPtr& behaviour);
    // Against the opponent of the last win estimate (the final boss).
    int CpChooseStatFood();
    int CpChooseBossMagic();
    // Walks Game::TargetList and chooses magic for the first fighter worth it in mode (0-10): true
    // when it chose; a first such fighter behind a mirror ends the walk with nothing chosen.
    bool CpTestMagicTarget(int magic, int mode);
    // 0 = place a trap or rock on the square under the current player, non-zero = do not.
    int CpPlacementRoll(const BehaviourPtr& behaviour);
    // A player other than the current one that a spell may aim at: on the current player's map, not
    // away, not its ally, not out of play or vanished.
    bool IsAttackTarget(int target);
    // The current player holds magic and may cast it now.
    bool CanCast(int magic);
    // The player's place by money, by the strength of its equipment, by the list price of its items
    // and field magic, and by its villages (1 best, ties share a place).
    int RankByMoney(int player);
    int RankByEquipment(int player);
    int RankByGoods(int player);
    int RankByVillages(int player);

    // ---- Goal square after the roll ----
    int CpGoalSquare(const BehaviourPtr& behaviour);
    int CpDevilGoalSquare(const BehaviourPtr& behaviour);
    void CpAnySquare(const BehaviourPtr& behaviour);

    // ---- Piece guidance ----
    // The destination search for steps (mode 0-2) from the current fighter's square, then the
    // squares the CPU must not enter struck out.
    bool CpGoPlace(int steps, int mode, const BehaviourPtr& behaviour);
    int CpRejectSquare(int index, const BehaviourPtr& behaviour);
    // Whether to use a spinner before the roll: leaves chosenItem.
    bool CpChkByn(const BehaviourPtr& behaviour);
    // The walk to the board cursor by virtual presses (pushed, not run).
    bool CpLeave(int steps, const BehaviourPtr& behaviour);

    // ---- Speech ----
    // The current player's turn-start line (it draws for its choice), and the line of a situation
    // 0-38 its caller names; each a face message, true while it shows. A player out of action, a
    // devil's named line and a job outside 0-7 say nothing.
    bool CpVoice1(const BehaviourPtr& behaviour);
    bool CpVoice2(int situation, const BehaviourPtr& behaviour);

    // ---- Waypoint toward a far goal ----
    bool CpChkWu(const BehaviourPtr& behaviour);
    bool CpWuplace(int x, int y, int area, const BehaviourPtr& behaviour);
    bool CpWuChk(int steps, int area, const BehaviourPtr& behaviour);
    int CpSafeSquare(int area, const BehaviourPtr& behaviour);

    // ---- The devil ----
    // The devil's goal list (one step), its decision before the roll (0 decided: a devil event in
    // chosenDevilEvent, or a chase; -1 nothing) and its choice of event for comType 0 and 1 (an
    // event 0-9, or -1 / -2 for none).
    void CpChkDoDevil();
    int CpChkGoDevil(const BehaviourPtr& behaviour);
    int CpChooseDevilEvent(const BehaviourPtr& behaviour);
    int CpChooseDevilEventNew(const BehaviourPtr& behaviour);

    // ---- Shared helpers ----
    // Points param and playerParam at the current fighter.
    void SetOwnFighter();
    // The Param of fighter n (0-3 a player, 4 and above enemy record n - 4).
    static Param& FighterParam(int n);
    static int CurrentFighter();
    static CpuWork& Work();

protected:
    // The current fighter as the shopping rules see it.
    CpuShopperView ShopperView();

    Cpu() = default;
    friend class Utility::Singleton<Cpu>;
};

} // namespace GameWork
