/*
 * Decides whether a waiting text may go on, from this machine's key or, during a decision sync,
 * from a press shared between machines. SyncButtonStart and SyncButtonStop bracket that sync, and
 * CheckMessageKey uses it in between.
 */
#include "shell/OnlineMessageInput.h"

#include "net/FrameworkBehaviour.h"
#include "net/QXMatching.h"
#include "net/SyncGamepad.h"

bool OnlineMessageInput::CheckMessageKey(bool keyWait) {
    net::SyncGamepad* sync = net::QXMatchingInstance().GetSyncGamepad();
    // No synchroniser, a local window or no running sync all lead to the plain local key check.
    net::SyncGamepad::SyncButton* decision = sync && !sync->localWindow ? sync->GetSyncButton() : nullptr;
    if (!decision) return String::IMessageInput::CheckMessageKey(keyWait);
    // Index 0 is the press at a key-wait point, 1 the press that skips the typing.
    const int index = keyWait ? 0 : 1;
    // A shared press is looked for first and returns at once, so it is not sent out again.
    if (decision->PollKey(index)) return true;
    const bool pressed = String::IMessageInput::CheckMessageKey(keyWait);
    if (pressed) decision->SendKey(index);
    return pressed;
}

bool OnlineMessageInput::IsSyncButtonActive() {
    const net::SyncGamepad* sync = net::QXMatchingInstance().GetSyncGamepad();
    return sync && sync->IsSyncButtonActive();
}

bool OnlineMessageInput::SyncButtonStart(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    net::SyncGamepad* sync = net::QXMatchingInstance().GetSyncGamepad();
    return sync && !sync->localWindow && sync->SyncButtonStart(net::AsOnline(behaviour));
}

bool OnlineMessageInput::SyncButtonStop(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    // Unlike the start, the stop ignores localWindow, so a sync begun before a local window opened
    // can still be ended.
    net::SyncGamepad* sync = net::QXMatchingInstance().GetSyncGamepad();
    return sync && sync->SyncButtonStop(net::AsOnline(behaviour));
}
