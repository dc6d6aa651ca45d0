/*
 * Stores two callbacks that look up their singletons at each call, not at installation.
 */
#include "net/FrameHooks.h"

#include "foundation/shell/GameMain.h"
#include "net/SyncGamepad.h"

namespace net {

void InstallFrameHooks() {
    GameHooksLoop.networkUpdate = [] { QXMatchingInstance().FrameUpdate(); };
    GameHooksLoop.syncGamepad = [] { SyncGamepadInstance().FrameStep(); };
}

} // namespace net
