// The shared input of acknowledgements every player sees: offline every pad counts; online the room
// owner's player operates the screen, unless only computers play.
#include "event/base/EventBehaviour.h"

#include "foundation/records/WorldRecord.h"
#include "game/mode/CpuKeys.h"
#include "net/QXMatching.h"
#include "net/SyncGamepad.h"

namespace Event {

void BeginCommonInput() {
    if (!net::QXMatchingInstance().IsInGroup()) {
        Game::BeginSharedInput();
        return;
    }
    if (!AllPlayersCpu()) net::SyncGamepadInstance().BeginOwnerOperation();
}

void EndCommonInput() {
    if (!net::QXMatchingInstance().IsInGroup()) {
        Game::EndSharedInput();
        return;
    }
    if (!AllPlayersCpu()) net::SyncGamepadInstance().EndOwnerOperation();
}

void BeginLocalSharedInput() {
    if (!net::QXMatchingInstance().IsInGroup()) Game::BeginSharedInput();
}

void EndLocalSharedInput() {
    if (!net::QXMatchingInstance().IsInGroup()) Game::EndSharedInput();
}

bool AllPlayersCpu() {
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
        if (GameWork::GetPlayerParam(i).com == 0) return false;
    return true;
}

} // namespace Event
