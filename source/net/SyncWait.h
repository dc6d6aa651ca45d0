// The barrier of an online game: every machine stops at the same script point and goes on only
// when it has heard from every other member. Passing it, every machine takes over the room
// owner's random state, and every machine learns the pad layout kinds of the other machines'
// players.
#pragma once

#include "net/QXMatching.h"

#include <cstdint>
#include <functional>
#include <string_view>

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
// combined or shared. step names the point of the caller's flow that the barrier guards (the setup
// flows name theirs); it goes to the barrier log with the barrier's sequence number.
bool SyncWait(const BehaviourPtr& behaviour, QXMatching& matching = QXMatchingInstance(),
              std::string_view step = {});
bool SyncWait(const BehaviourPtr& behaviour, std::string_view step);

// One line of the barrier log: a barrier started or passed on the machine of member self. step is
// the name the caller gave, caller the step that ran on top of the behaviour's stack when the
// barrier was asked for (empty when the behaviour cannot name it).
struct SyncWaitEntry {
    enum class Event { Start, Pass };
    Event event = Event::Start;
    std::int32_t sequence = 0;
    std::string_view step;
    std::string_view caller;
    std::uint64_t self = 0;
    bool owner = false;
};

// The barrier log: called as every barrier starts and as it is passed (not when the connection is
// lost meanwhile). Empty by default; a machine that must show where the machines of a group stand
// (the multi-machine tests and their tools) binds it.
extern std::function<void(const SyncWaitEntry&)> syncWaitLog;

} // namespace net
