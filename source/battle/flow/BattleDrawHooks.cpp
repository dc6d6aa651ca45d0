#include "battle/flow/BattleDrawHooks.h"

#include "battle/flow/BattleBehaviour.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleWorks.h"
#include "game/mode/CpuKeys.h"

namespace Battle {

void BeginDrawHook(QXFramework::Behaviour::Ptr) {
    StepTextureScrolls();
    StepPaletteCycles();
    UpdateSlotShadows();
}

void EndDrawHook(QXFramework::Behaviour::Ptr behaviour) {
    Game::CpuKeyUpdate();
    auto* battle = dynamic_cast<BattleBehaviour*>(behaviour.get());
    if (!battle) return;
    // A callback may add or remove callbacks: run over a copy of the list as it stood.
    const BattleBehaviour::FrameCallbackList callbacks = battle->FrameCallbacks();
    for (BattleBehaviour::FrameCallback callback : callbacks)
        if (callback) callback(behaviour);
}

void BattleExecHook(QXFramework::Main&) {
    UpdateBattleCamera();
    UpdateBattleWorks();
}

} // namespace Battle
