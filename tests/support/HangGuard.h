// How long a test waits for the event of another thread (a decoder, a scheduler thread, a server
// thread) before it takes the event as never coming. Only a hang takes this long: on a machine
// loaded far beyond its cores such an event comes within seconds.
#pragma once

#include <chrono>

namespace TestSupport {

inline constexpr std::chrono::seconds kHangGuard{60};

} // namespace TestSupport
