/*
 * Fills in the default for each step and board service that the turn cycle calls by name. Calling
 * a step maker builds a coroutine and hands it back as a base pointer; nothing runs until the
 * caller starts it on a behaviour. The achievement and board service makers act during the call
 * instead, apart from fieldFrameUpdate, which hands back a hook to install.
 */
#include "game/turn/TurnSteps.h"

#include "event/ending/Ending.h"
#include "event/entrance/CoEvPlayerIn.h"
#include "event/manager/CoEvent.h"
#include "foundation/save/AchievementStore.h"
#include "foundation/save/Achievements.h"
#include "game/checks/CoBossOut.h"
#include "game/checks/CoCheckBoss.h"
#include "game/checks/CoCheckEnStatus.h"
#include "game/checks/CoCheckEndGame.h"
#include "game/checks/CoCheckEvDevil.h"
#include "game/checks/CoCheckHelp.h"
#include "game/checks/CoCheckRock.h"
#include "game/checks/CoCheckWeekEvent.h"
#include "game/map/BoardMap.h"
#include "game/menu/CoPlPlay.h"
#include "game/mode/GameFlags.h"
#include "game/rules/BoardAreas.h"
#include "game/script/GameBehaviour.h"
#include "game/square/CoDisMasu.h"
#include "game/turn/CoEnding.h"
#include "game/turn/CoInitTurn.h"
#include "game/turn/CoStartTurn.h"
#include "gamework/cpu/CoCpuStep.h"
#include "gamework/cpu/Cpu.h"

namespace Game::Makers {

namespace TurnStepsLocal {

// Gives MakeCo a plain function whose address fits a Maker's signature. Arguments pass by value,
// so a fighter or player goes on as a pointer and nothing here copies the object behind it.
template <class C, class... Args> CoPtr Make(Args... args) {
    return GameBehaviour::MakeCo<C>(args...);
}

// The ending ceremony on the behaviour that runs this step: it pushes itself above the step, which
// ends once the ceremony has.
class CoEndingMain : public QXFramework::Behaviour::Co {
public:
    explicit CoEndingMain(int finalWeek) : m_finalWeek(finalWeek) {}
    // The state moves on before EndingMain pushes the ceremony, so the next call, once the
    // ceremony is over, takes the lower branch and finishes. Without that order the ceremony would
    // start again.
    bool operator()(QXFramework::Behaviour::Ptr self) override {
        if (m_resume == kStart) {
            m_resume = 1;
            Event::Ending::EndingMain(self, m_finalWeek != 0);
            return true;
        }
        m_resume = kFinished;
        return false;
    }

private:
    int m_finalWeek;
};

} // namespace TurnStepsLocal

Maker<CoPtr(int, int)> playerIn{&TurnStepsLocal::Make<Event::CoEvPlayerIn, int, int>};
Maker<CoPtr()> checkWeekEvent{&TurnStepsLocal::Make<CoCheckWeekEvent>};
// CoInitTurn is built through its own Create, which the generic Make cannot call, hence the
// lambda; plPlay does the same.
Maker<CoPtr(ParamPtr, PlayerPtr)> initTurn{
    [](ParamPtr fighter, PlayerPtr player) -> CoPtr { return CoInitTurn::Create(fighter, player); }};
Maker<CoPtr()> checkRock{&TurnStepsLocal::Make<CoCheckRock>};
Maker<CoPtr()> checkBoss{&TurnStepsLocal::Make<CoCheckBoss>};
Maker<CoPtr()> checkEnStatus{&TurnStepsLocal::Make<CoCheckEnStatus>};
Maker<CoPtr()> checkEvDevil{&TurnStepsLocal::Make<CoCheckEvDevil>};
Maker<CoPtr(int, ParamPtr, PlayerPtr, int)> checkHelp{
    &TurnStepsLocal::Make<CoCheckHelp, int, ParamPtr, PlayerPtr, int>};
Maker<CoPtr(ParamPtr, PlayerPtr)> startTurn{&TurnStepsLocal::Make<CoStartTurn, ParamPtr, PlayerPtr>};
Maker<CoPtr(ParamPtr, PlayerPtr)> plPlay{
    [](ParamPtr fighter, PlayerPtr player) -> CoPtr { return CoPlPlay::Create(fighter, player); }};
// Accepts the fighter and player to match the signature but drops both, since CoDisMasu is built
// without arguments.
Maker<CoPtr(ParamPtr, PlayerPtr)> disMasu{[](ParamPtr, PlayerPtr) { return TurnStepsLocal::Make<CoDisMasu>(); }};
Maker<CoPtr()> checkEndGame{&TurnStepsLocal::Make<CoCheckEndGame>};
Maker<CoPtr(int)> boardEvent{&TurnStepsLocal::Make<Event::EventManager::CoEvent, int>};
Maker<CoPtr(int)> ending{&TurnStepsLocal::Make<CoEnding, int>};
Maker<CoPtr(int)> endingMain{&TurnStepsLocal::Make<TurnStepsLocal::CoEndingMain, int>};
Maker<CoPtr(ParamPtr)> bossOut{&TurnStepsLocal::Make<CoBossOut, ParamPtr>};
Maker<void(int)> unlockAchievement{[](int n) { UnlockAchievement(AchievementStore::Instance(), n); }};
// The voice call is wrapped in a step: CpVoice1 gets the behaviour that runs the step, not one
// known when the maker is called.
Maker<CoPtr()> cpVoice1{[]() -> CoPtr {
    return GameBehaviour::MakeCo<GameWork::CoCpuStep>(
        [](const QXFramework::Behaviour::Ptr& self) { return GameWork::Cpu::GetInstance().CpVoice1(self); });
}};

Maker<void(GameBehaviour&, int)> readMap{[](GameBehaviour& behaviour, int map) { behaviour.ReadMap(map); }};
Maker<void(GameBehaviour&, int)> setPlayerPieceState{
    [](GameBehaviour& behaviour, int player) { behaviour.SetPlayerPieceState(player); }};
Maker<void()> setAreaVillageRange{&SetAreaVillageRange};
// Returns the address of FieldFrameUpdate without calling it; the caller installs it as a draw
// hook.
Maker<QXFramework::Behaviour::DrawHookFunction()> fieldFrameUpdate{
    []() -> QXFramework::Behaviour::DrawHookFunction { return &FieldFrameUpdate; }};

} // namespace Game::Makers
