// The words the event system leaves for the square dispatch and the battles it starts.
#pragma once

#include <cstdint>

namespace Event {

// What the last event run left in Event::Work.lastFollowUp for the square dispatch: 0 no event ran,
// -1 an event ran and asks for nothing more, -2 a fight with the event monster, -3 a fight with the
// shadow, -4 the player becomes the devil.
inline constexpr std::int32_t kNoEvent = 0;
inline constexpr std::int32_t kEventDone = -1;
inline constexpr std::int32_t kEventMonsterFight = -2;
inline constexpr std::int32_t kEventShadowFight = -3;
inline constexpr std::int32_t kEventBecomeDevil = -4;
// Not 0 when an event asks for the event battle of the players it flagged (flg bit 0x80).
extern std::int32_t EventBattleRequest;
// The casino table of board event 49: 0 the first, 1 the second.
extern std::int32_t CasinoKind;

} // namespace Event
