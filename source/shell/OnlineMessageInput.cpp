#include "shell/OnlineMessageInput.h"

#include "net/FrameworkBehaviour.h"
#include "net/QXMatching.h"
#include "net/SyncGamepad.h"

bool OnlineMessageInput::IsSyncButtonActive() {
    const net::SyncGamepad* sync = net::QXMatchingInstance().GetSyncGamepad();
    return sync && sync->IsSyncButtonActive();
}

bool OnlineMessageInput::SyncButtonStart(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    net::SyncGamepad* sync = net::QXMatchingInstance().GetSyncGamepad();
    return sync && !sync->localWindow && sync->SyncButtonStart(net::AsOnline(behaviour));
}

bool OnlineMessageInput::SyncButtonStop(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    net::SyncGamepad* sync = net::QXMatchingInstance().GetSyncGamepad();
    return sync && sync->SyncButtonStop(net::AsOnline(behaviour));
}
