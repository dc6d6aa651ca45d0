// The barrier of an online game: every machine stops at the same script point and goes on only
// when it has heard from every other member. Passing it, every machine takes over the room
// owner's random state, and every machine learns the pad layout kinds of the other machines'
// players.
#pragma once

#include "net/QXMatching.h"

namespace net {

// The barrier messages' payloads.
struct HostSendData {
    std::uint8_t random[8];
    std::int32_t layout[3];
};
static_assert(sizeof(HostSendData) == 20);

struct ClientSendData {
    std::int32_t layout[3];
};
static_assert(sizeof(ClientSendData) == 12);

// Starts the barrier on the behaviour's stack; true while it runs (the caller yields until it
// ends). False, with nothing started, when not in a group, or in the board game while the pads are
// combined or shared.
bool SyncWait(const BehaviourPtr& behaviour, QXMatching& matching = QXMatchingInstance());

} // namespace net
