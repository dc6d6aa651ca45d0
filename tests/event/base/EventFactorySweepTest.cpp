// Every entry of the event factory played through the real game loop with computer players only:
// each event is made by its entry once the board is in place, as the event manager makes it, and
// its script ends within its budget. Three and four players take turns from entry to entry, so that
// each entry runs on a player list of its own. The backgrounds go through one landing event each, since the
// events share the background loading.
#include "event/character/TravellerFixture.h"

#include "event/base/EventFactoryTable.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "support/BoardRecord.h"

#include <string>
#include <vector>

namespace EventFactorySweepTestLocal {

constexpr int kBackgrounds = 54;
constexpr int kLandingEvent = 12;

class EventFactorySweep : public TravellerEvents {
protected:
    static TestSupport::BoardRecord Computers(int story, int players) {
        TestSupport::BoardRecord board;
        for (int p = 0; p < players; ++p)
            board.Computer();
        board.CurrentPlayer(0).Seed(11).Calendar(6, 2).Story(story);
        return board;
    }

    // Plays entry eventNo on background bgNo; the money of the records in place before and after.
    struct Played {
        int frames = 0;
        std::vector<int> before, after;
    };
    Played Play(int story, int players, int eventNo, int bgNo) {
        Played played;
        const auto money = [] {
            std::vector<int> all;
            for (int p = 0; p < GameWork::GetPlayerCount(); ++p)
                all.push_back(GameWork::GetPlayerParam(p).p.money);
            return all;
        };
        played.frames = RunEvent(
            Computers(story, players), [&] { return Event::CreateEvent(eventNo, bgNo, 0); },
            [&] {
                GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
                played.before = money();
            },
            {}, 20000);
        played.after = money();
        return played;
    }
};

TEST_F(EventFactorySweep, EveryEntryEndsWithComputersOnly) {
    for (const int story : {0, 9})
        for (int eventNo = 0; eventNo < Event::kEventCount; ++eventNo) {
            SCOPED_TRACE("story " + std::to_string(story) + " event " + std::to_string(eventNo));
            const int players = 3 + eventNo % 2;
            const Played played = Play(story, players, eventNo, 0);
            EXPECT_GE(played.frames, 0);
            ASSERT_EQ(played.after.size(), std::size_t(players));
            if (eventNo == 10 && story == 0) {
                // The god's gift reaches the current player of the records the event runs on.
                EXPECT_EQ(played.after[0] - played.before[0], 2000);
                EXPECT_EQ(played.after[1] - played.before[1], 500);
            }
        }
}

TEST_F(EventFactorySweep, EveryBackgroundLoadsForALandingEvent) {
    for (int bgNo = 0; bgNo < kBackgrounds; ++bgNo) {
        SCOPED_TRACE("background " + std::to_string(bgNo));
        EXPECT_GE(Play(4, 3 + bgNo % 2, kLandingEvent, bgNo).frames, 0);
    }
}

} // namespace EventFactorySweepTestLocal
