#include "game/turn/TurnSteps.h"

#include "foundation/records/WorldRecord.h"
#include "game/mode/GameFlags.h"
#include "game/script/GameBehaviour.h"
#include "game/standins/CoCheckEndGame.h"
#include "game/standins/CoDisMasu.h"
#include "game/standins/CoEnding.h"
#include "game/standins/EndsAtFirstStep.h"
#include "game/standins/StandInCommandMenu.h"
#include "game/turn/CoStartTurn.h"
#include "net/SyncGamepad.h"

namespace Game::Makers {

namespace {

template <class C, class... Args> CoPtr Make(Args... args) {
    return GameBehaviour::MakeCo<C>(args...);
}

// A step whose part has not landed: it ends in its first step.
template <class... Args> CoPtr Nothing(Args...) {
    return GameBehaviour::MakeCo<EndsAtFirstStep>();
}

constexpr int kAutoStatus = 28;
constexpr int kControllerStatus = 29;

int OperatingPlayer(int player) {
    const std::int32_t operating = net::SyncGamepadInstance().operatingPlayer();
    if (operating >= 0) return operating;
    if (player < 0 || player >= GameWork::GetPlayerCount()) return player;
    const int controller = GameWork::GetPlayerParam(player).p.status[kControllerStatus];
    return controller == -1 ? player : controller;
}

int UpdateCpuInput(int player) {
    const int acting = OperatingPlayer(player);
    if (acting >= 0 && acting < GameWork::GetPlayerCount()) {
        const GameWork::PlayerParam& param = GameWork::GetPlayerParam(acting);
        AutoInputFlag = param.com != 0 || param.p.status[kAutoStatus] == 1 ? 1 : 0;
    } else {
        AutoInputFlag = 1;
    }
    return acting;
}

} // namespace

Maker<CoPtr(int, int)> playerIn{&Nothing<int, int>};
Maker<CoPtr()> checkWeekEvent{&Nothing<>};
Maker<CoPtr(ParamPtr, PlayerPtr)> initTurn{&Nothing<ParamPtr, PlayerPtr>};
Maker<CoPtr()> checkRock{&Nothing<>};
Maker<CoPtr()> checkBoss{&Nothing<>};
Maker<CoPtr()> checkEnStatus{&Nothing<>};
Maker<CoPtr()> checkEvDevil{&Nothing<>};
Maker<CoPtr(int, ParamPtr, PlayerPtr, int)> checkHelp{&Nothing<int, ParamPtr, PlayerPtr, int>};
Maker<CoPtr(ParamPtr, PlayerPtr)> startTurn{&Make<CoStartTurn, ParamPtr, PlayerPtr>};
Maker<CoPtr(ParamPtr, PlayerPtr)> plPlay{[](ParamPtr, PlayerPtr) { return Make<StandInCommandMenu>(); }};
Maker<CoPtr(ParamPtr, PlayerPtr)> disMasu{[](ParamPtr, PlayerPtr) { return Make<CoDisMasu>(); }};
Maker<CoPtr()> checkEndGame{&Make<CoCheckEndGame>};
Maker<CoPtr(int)> boardEvent{&Nothing<int>};
Maker<CoPtr(int)> ending{&Make<CoEnding, int>};
Maker<CoPtr()> cpVoice1{&Nothing<>};

Maker<void(GameBehaviour&, int)> readMap{[](GameBehaviour&, int map) { LoadedMapId = map; }};
Maker<void(GameBehaviour&, int)> setPlayerPieceState{[](GameBehaviour&, int) {}};
Maker<void()> setAreaVillageRange{[] {}};
Maker<QXFramework::Behaviour::DrawHookFunction()> fieldFrameUpdate{
    []() -> QXFramework::Behaviour::DrawHookFunction { return [](QXFramework::Behaviour::Ptr) {}; }};
Maker<int(int)> updateCpuInputFlag{&UpdateCpuInput};

} // namespace Game::Makers
