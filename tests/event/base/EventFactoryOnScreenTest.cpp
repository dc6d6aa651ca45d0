// Every entry of the event factory played on the renderer with computer players only, in each
// language: no frame draws a text out of its window or past the screen's edge, over another text or
// under a window or sprite drawn after it, but for the grudge's cursor, which runs along its row of
// targets over the marks and onto "End" (its picture is 36 pixels across, the targets' 31).
#include "event/character/TravellerFixture.h"

#include "event/base/EventFactoryTable.h"
#include "foundation/records/Est.h"
#include "framework/script/Main.h"
#include "support/BoardRecord.h"
#include "support/GameRun.h"
#include "support/InEachLanguage.h"
#include "support/TextLayoutWatch.h"

#include <string>

namespace EventFactoryOnScreenTestLocal {

constexpr int kGrudge = 20;

class EventsOnScreen : public TravellerEvents {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }
};

class EventFactoryOnScreen : public TestSupport::InEachLanguage<EventsOnScreen> {};

MASU_IN_EACH_LANGUAGE(EventFactoryOnScreen);

TEST_P(EventFactoryOnScreen, EveryEntryKeepsItsTextsInTheirPlaces) {
    for (int eventNo = 0; eventNo < Event::kEventCount; ++eventNo) {
        TestSupport::BoardRecord board;
        const int players = 3 + eventNo % 2;
        for (int p = 0; p < players; ++p)
            board.Computer();
        board.CurrentPlayer(0).Seed(11).Calendar(6, 2).Story(0);
        TestSupport::TextLayoutWatch layout;
        layout.overlapsWhen = [] { return true; };
        if (eventNo == kGrudge)
            layout.known = [](const String::TextLayoutReport::Overlap& o) {
                return o.otherOwner == "sprite" && o.over.width >= 34.0f;
            };
        RunEvent(
            board, [&] { return Event::CreateEvent(eventNo, 8, 0); },
            [] { GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast; },
            [] { TestSupport::TextLayoutWatch::AfterFrame(); }, 20000);
        EXPECT_GT(layout.Frames(), 0) << "event " << eventNo;
        EXPECT_EQ(layout.Faults().substr(0, 800), "") << "event " << eventNo;
        // As the event manager does after an event (under its fade): the event's windows go.
        for (int slot = 0; slot < 10; ++slot)
            QXFramework::Main::ClearWindow(static_cast<QXFramework::WinType>(slot));
    }
}

} // namespace EventFactoryOnScreenTestLocal
