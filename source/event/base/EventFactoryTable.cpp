/*
 * Maps an event number to the creator of its class and makes events through that table. The
 * position in EventFactoryTable is the event number, which differs from the number in the class
 * name: entry 5 makes Event_11, entry 32 Event_40 and entry 50 Event_71. EventFolderTable in
 * EventPaths.cpp follows the same order, so an entry that is added, removed or moved here needs
 * the same change there, or an event would get another event's folder. The table is writable and
 * is read on each call of CreateEvent, so a replaced entry counts from the next call.
 */
#include "event/base/EventFactoryTable.h"

#include "event/alliance/Event_17.h"
#include "event/alliance/Event_40.h"
#include "event/casino/Event_70.h"
#include "event/character/Event_20.h"
#include "event/character/Event_21.h"
#include "event/character/Event_22.h"
#include "event/character/Event_23.h"
#include "event/character/Event_24.h"
#include "event/character/Event_25.h"
#include "event/character/Event_26.h"
#include "event/character/Event_27.h"
#include "event/character/Event_28.h"
#include "event/character/Event_29.h"
#include "event/character/Event_30.h"
#include "event/character/Event_31.h"
#include "event/character/Event_32.h"
#include "event/character/Event_33.h"
#include "event/landing/Event_34.h"
#include "event/landing/Event_35.h"
#include "event/landing/Event_36.h"
#include "event/landing/Event_37.h"
#include "event/landing/Event_38.h"
#include "event/landing/Event_39.h"
#include "event/landing/Event_41.h"
#include "event/ranking/Event_Rank.h"
#include "event/reward/Event_12.h"
#include "event/season/Event_00.h"
#include "event/season/Event_01.h"
#include "event/season/Event_02.h"
#include "event/season/Event_03.h"
#include "event/standins/StubEvent.h"
#include "event/story/Event_13.h"
#include "event/story/Event_14.h"
#include "event/story/Event_15.h"
#include "event/story/Event_16.h"
#include "event/story/Event_71.h"
#include "event/village/Event_11.h"
#include "event/world/Event_50.h"
#include "event/world/Event_51.h"
#include "event/world/Event_52.h"
#include "event/world/Event_53.h"
#include "event/world/Event_54.h"
#include "event/world/Event_55.h"
#include "event/world/Event_56.h"
#include "event/world/Event_57.h"
#include "event/world/Event_60.h"
#include "event/world/Event_61.h"
#include "event/world/Event_62.h"
#include "event/world/Event_63.h"
#include "event/world/Event_64.h"
#include "event/world/Event_65.h"
#include "event/world/Event_66.h"

namespace Event {

namespace EventFactoryTableLocal {

// Hands out StubEvent::Create in the function type that an entry holds, without creating an event.
// An entry can be built from the result in the same way as from the Create functions of the other
// events.
Game::Maker<EventCreator>::Function Stub() {
    return &StubEvent::Create;
}

} // namespace EventFactoryTableLocal

// 0 ranking; 1-4 seasons; 5 village freed; 6-11 story; 12-33 characters and landing events;
// 34-48 weekly world events; 49 casino; 50 closing event.
Game::Maker<EventCreator> EventFactoryTable[kEventCount] = {
    // 0-9
    Game::Maker<EventCreator>{&Event_Rank::Create}, Game::Maker<EventCreator>{&Event_00::Create},
    Game::Maker<EventCreator>{&Event_01::Create}, Game::Maker<EventCreator>{&Event_02::Create},
    Game::Maker<EventCreator>{&Event_03::Create}, Game::Maker<EventCreator>{&Event_11::Create},
    Game::Maker<EventCreator>{&Event_12::Create}, Game::Maker<EventCreator>{&Event_13::Create},
    Game::Maker<EventCreator>{&Event_14::Create}, Game::Maker<EventCreator>{&Event_15::Create},
    // 10-19
    Game::Maker<EventCreator>{&Event_16::Create}, Game::Maker<EventCreator>{&Event_17::Create}, Game::Maker<EventCreator>{&Event_20::Create},
    Game::Maker<EventCreator>{&Event_21::Create}, Game::Maker<EventCreator>{&Event_22::Create}, Game::Maker<EventCreator>{&Event_23::Create},
    Game::Maker<EventCreator>{&Event_24::Create}, Game::Maker<EventCreator>{&Event_25::Create}, Game::Maker<EventCreator>{&Event_26::Create},
    Game::Maker<EventCreator>{&Event_27::Create},
    // 20-29
    Game::Maker<EventCreator>{&Event_28::Create}, Game::Maker<EventCreator>{&Event_29::Create}, Game::Maker<EventCreator>{&Event_30::Create},
    Game::Maker<EventCreator>{&Event_31::Create}, Game::Maker<EventCreator>{&Event_32::Create}, Game::Maker<EventCreator>{&Event_33::Create},
    Game::Maker<EventCreator>{&Event_34::Create}, Game::Maker<EventCreator>{&Event_35::Create}, Game::Maker<EventCreator>{&Event_36::Create},
    Game::Maker<EventCreator>{&Event_37::Create},
    // 30-39
    Game::Maker<EventCreator>{&Event_38::Create}, Game::Maker<EventCreator>{&Event_39::Create}, Game::Maker<EventCreator>{&Event_40::Create},
    Game::Maker<EventCreator>{&Event_41::Create}, Game::Maker<EventCreator>{&Event_50::Create}, Game::Maker<EventCreator>{&Event_51::Create},
    Game::Maker<EventCreator>{&Event_52::Create}, Game::Maker<EventCreator>{&Event_53::Create}, Game::Maker<EventCreator>{&Event_54::Create},
    Game::Maker<EventCreator>{&Event_55::Create},
    // 40-50
    Game::Maker<EventCreator>{&Event_56::Create}, Game::Maker<EventCreator>{&Event_57::Create}, Game::Maker<EventCreator>{&Event_60::Create},
    Game::Maker<EventCreator>{&Event_61::Create}, Game::Maker<EventCreator>{&Event_62::Create}, Game::Maker<EventCreator>{&Event_63::Create},
    Game::Maker<EventCreator>{&Event_64::Create}, Game::Maker<EventCreator>{&Event_65::Create}, Game::Maker<EventCreator>{&Event_66::Create},
    Game::Maker<EventCreator>{&Event_70::Create}, Game::Maker<EventCreator>{&Event_71::Create},
};

// Only the event number is checked here; bgNo and extra reach the creator as they came in. The
// caller has to be ready for a null pointer, which is the only sign that the number had no entry.
std::shared_ptr<EventBehaviour> CreateEvent(int eventNo, int bgNo, int extra) {
    // The negative follow-up values, kNoFollowUp (-1) down to kWeeklyAgain (-6), end here too, so
    // passing one in gives null instead of reading in front of the table. At the upper end 50 is
    // the last number accepted and 51 is refused.
    if (eventNo < 0 || eventNo >= kEventCount) return nullptr;
    // The number both selects the entry and is passed on: 32 calls Event_40::Create with 32 as its
    // first argument, so the creator is told the number it was chosen by.
    return EventFactoryTable[eventNo](eventNo, bgNo, extra);
}

} // namespace Event
