/*
 * Binds each maker to its default, mostly a lambda that builds a fresh coroutine on every call.
 * The caller starts that coroutine and afterwards reads its result from a shared word or through
 * the roll pointer it passed in. Singletons and the current player are looked up when a maker is
 * called or its step runs, not when the maker is set up. The computer player's thinking and speech
 * are methods of Cpu, so CoCpuStep wraps them to run like the other coroutines.
 */
#include "game/menu/MenuSteps.h"

#include "foundation/records/WorldRecord.h"
#include "game/checks/CoCheckGirls.h"
#include "game/checks/CoPlayerCheckStatus.h"
#include "game/data/CoData.h"
#include "game/map/CoGoPlace.h"
#include "game/menu/CoPurpose.h"
#include "game/menu/MenuWords.h"
#include "game/mode/GameFlags.h"
#include "game/options/CoSetting.h"
#include "game/rules/SquareChecks.h"
#include "game/script/GameBehaviour.h"
#include "game/sprites/CoInitSprite.h"
#include "game/story/AreaScenes.h"
#include "game/walk/CoPlMove.h"
#include "gamework/cpu/CoCpLeave.h"
#include "gamework/cpu/CoCpuStep.h"
#include "gamework/cpu/Cpu.h"
#include "gamework/devil/CoDevilEvent.h"
#include "gamework/goods/CoCheckBlackmail.h"
#include "gamework/goods/CoCheckMogumogu.h"
#include "gamework/goods/CoCheckPocket.h"
#include "gamework/goods/CoUseItem.h"
#include "gamework/goods/CoUseMagic.h"

#include <algorithm>

namespace Game::MenuSteps {

namespace MenuStepsLocal {

// A devil (character type 8) meets only the players on its square, no monster.
constexpr unsigned kDevilType = 8;

} // namespace MenuStepsLocal

// Fighter and player are passed on as plain pointers, so they must stay valid while the check
// runs.
Maker<CoPtr(GameWork::Param*, GameWork::PlayerParam*)> playerCheckStatus{
    [](GameWork::Param* fighter, GameWork::PlayerParam* player) -> CoPtr {
        return GameBehaviour::MakeCo<CoPlayerCheckStatus>(fighter, player);
    }};
Maker<CoPtr()> checkBlackmail{[]() -> CoPtr { return GameBehaviour::MakeCo<GameWork::CoCheckBlackmail>(); }};
Maker<CoPtr()> checkMogumogu{[]() -> CoPtr { return GameBehaviour::MakeCo<GameWork::CoCheckMogumogu>(); }};
Maker<CoPtr()> checkPocket{[]() -> CoPtr { return GameBehaviour::MakeCo<GameWork::CoCheckPocket>(); }};
// The caller's roll is passed by address and may be written while the coroutine runs, so it must
// outlive it. The same holds for useItem.
Maker<CoPtr(int*)> checkGirls{[](int* roll) -> CoPtr { return GameBehaviour::MakeCo<CoCheckGirls>(roll); }};

Maker<CoPtr(int)> plMove{[](int roll) -> CoPtr { return GameBehaviour::MakeCo<CoPlMove>(roll); }};
Maker<CoPtr(int)> cpuLeave{
    [](int roll) -> CoPtr { return GameBehaviour::MakeCo<GameWork::CoCpLeave>(roll); }};
Maker<CoPtr(int, int, int)> goPlace{[](int direction, int steps, int mode) -> CoPtr {
    return GameBehaviour::MakeCo<CoGoPlace>(direction, steps, mode);
}};
Maker<CoPtr()> dataScreen{[]() -> CoPtr { return GameBehaviour::MakeCo<CoData>(); }};
Maker<CoPtr()> purposeScreen{[]() -> CoPtr { return GameBehaviour::MakeCo<CoPurpose>(); }};
Maker<CoPtr()> settingScreen{[]() -> CoPtr { return CoSetting::Create(CoSetting::kBoard); }};
// The event gets whoever is the current player at the moment of the call.
Maker<CoPtr()> devilEvent{
    []() -> CoPtr { return GameBehaviour::MakeCo<GameWork::CoDevilEvent>(GameWork::World().currentPlayer); }};
Maker<CoPtr(int, int*)> useItem{
    [](int item, int* roll) -> CoPtr { return GameBehaviour::MakeCo<GameWork::CoUseItem>(item, roll); }};
Maker<CoPtr(int)> useMagic{
    [](int magic) -> CoPtr { return GameBehaviour::MakeCo<GameWork::CoUseMagic>(magic); }};

// The player number is not used: the Cpu instance sets up the turn without it.
Maker<void(int)> cpuInitTurn{[](int) { GameWork::Cpu::GetInstance().InitTurn(); }};
// The first function is the thinking itself. The second copies the chosen command into
// CpuTurnCommand, where the menu can read it without knowing Cpu.
Maker<CoPtr()> cpuThinking1{[]() -> CoPtr {
    return GameBehaviour::MakeCo<GameWork::CoCpuStep>(
        [](const QXFramework::Behaviour::Ptr& self) {
            return GameWork::Cpu::GetInstance().CpThinking1(self);
        },
        [] { CpuTurnCommand = GameWork::Cpu::GetInstance().GetTurnCommand(); });
}};
// The roll is captured by value because the step runs after this maker has returned.
Maker<CoPtr(int)> cpuThinking2{[](int roll) -> CoPtr {
    return GameBehaviour::MakeCo<GameWork::CoCpuStep>([roll](const QXFramework::Behaviour::Ptr& self) {
        return GameWork::Cpu::GetInstance().CpThinking2(roll, self);
    });
}};
Maker<CoPtr(int)> cpuVoice{[](int line) -> CoPtr {
    return GameBehaviour::MakeCo<GameWork::CoCpuStep>([line](const QXFramework::Behaviour::Ptr& self) {
        return GameWork::Cpu::GetInstance().CpVoice2(line, self);
    });
}};
// The list number is not passed on to Cpu.
Maker<void(int)> cpuKeyCommand{[](int) { GameWork::Cpu::GetInstance().CpKeyCommand(); }};

Maker<void(int)> updateBattleMarks{&GameBehaviour::UpdateBattleMarks};
Maker<std::vector<int>(int)> battleOpponents{[](int player) {
    // The battle marks left the targets of another player: collect the acting player's own.
    const GameWork::Param& p = GameWork::GetPlayerParam(player).p;
    // Collecting works from the board cursor, so the cursor is moved to the player's square first
    // and stays there afterwards.
    BoardCursor = {static_cast<std::int32_t>(p.cx), static_cast<std::int32_t>(p.cy)};
    // Characters of a type below 8 pass 1 here and a devil 0: type 3 gives 1, type 8 gives 0.
    CollectTargets(5 | kTargetStrict, p.type < MenuStepsLocal::kDevilType ? 1 : 0, LoadedMapId);
    // The count is limited to the array before it is used as an iterator offset: -1 gives an empty
    // list, too large a count the whole array.
    const int count = std::clamp(TargetList.count, 0, static_cast<int>(TargetList.fighters.size()));
    return std::vector<int>(TargetList.fighters.begin(), TargetList.fighters.begin() + count);
}};
Maker<bool()> inTheDark{[] { return GameWork::World().turn.dark != 0; }};
Maker<CoPtr()> initSprite{[]() -> CoPtr { return GameBehaviour::MakeCo<CoInitSprite>(true); }};

// The entrance comes from the general makers and takes no player, so the number is dropped.
Maker<CoPtr(int)> hellIn{[](int) { return Makers::hellIn(); }};

} // namespace Game::MenuSteps
