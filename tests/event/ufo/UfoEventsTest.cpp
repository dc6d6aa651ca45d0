// The UFO sighting (event 31) and the UFO scene: the sighting's pulse and its hand-over to the
// abduction through the real game loop, the scene carrying the acting player off through the real
// manager, and the abducted player brought back by the start-of-turn status check with its gain.
#include "event/character/EventFrameFixture.h"

#include "event/landing/Event_39.h"
#include "foundation/records/GameState.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/mode/GameFlags.h"
#include "support/MessageRecorder.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace UfoEventsTestLocal {

using TestSupport::BoardRecord;

constexpr int kEvent = 31;
constexpr int kBackground = 23;
constexpr int kSeason = 2;
constexpr int kBudget = 6000;

std::shared_ptr<Event::Event_39> MakeSighting(int eventNo = kEvent) {
    return std::static_pointer_cast<Event::Event_39>(Event::Event_39::Create(eventNo, kBackground, 0));
}

BoardRecord Computers() {
    return BoardRecord().Computer().Computer().Computer().CurrentPlayer(0).Calendar(5, 1, kSeason).Seed(7);
}

class UfoEvents : public EventFrameTest {};

// The sighting draws nothing and changes only the loaded map: the season's board, whatever season map
// was loaded before. Its light rises from 0 to 170 in steps of 10, turns, falls to -70, rests 10
// frames and rises again; the closing flash comes during a rise or once the fall has reached -70.
TEST_F(UfoEvents, SightingPulsesSetsTheSeasonMapAndAsksForTheAbduction) {
    auto event = MakeSighting();
    TestSupport::MessageRecorder messages;
    std::vector<std::array<int, 2>> pulse;
    std::optional<DrawCounter> draws;
    RunEvent(
        Computers(), event,
        [&] {
            Game::LoadedMapId = 1;
            draws.emplace();
        },
        [&] { pulse.push_back({event->GetPulseStep(), event->GetPulseLevel()}); }, kBudget);
    EXPECT_EQ(draws->Draws(), 0);
    EXPECT_EQ(Game::LoadedMapId, kSeason);
    EXPECT_EQ(event->FollowUp(), Event::kUfoFollowUp);
    EXPECT_EQ(TextIds(messages), (std::vector<int>{2164, 2165, 2166}));

    // The levels of the first rise, frame by frame, and the shape of the pulse.
    std::vector<int> levels;
    for (const auto& p : pulse)
        if (p[0] != 0 || p[1] != 0) levels.push_back(p[1]);
    ASSERT_GE(levels.size(), 17u + 2 + 24 + 10u) << "the lines outlast one pulse";
    for (int i = 0; i < 17; ++i) EXPECT_EQ(levels[std::size_t(i)], 10 * (i + 1)) << i;
    EXPECT_EQ(levels[17], 170) << "the turning frame keeps the level";
    for (int i = 0; i < 24; ++i) EXPECT_EQ(levels[std::size_t(18 + i)], 160 - 10 * i) << i;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(levels[std::size_t(42 + i)], -70) << "rest " << i;
    if (levels.size() > 52) {
        EXPECT_EQ(levels[52], -60);
    }

    // Where the pulse stopped: never part-way down.
    for (std::size_t i = 1; i < pulse.size(); ++i)
        if (pulse[i][0] == 0 && pulse[i - 1][0] != 0) {
            EXPECT_TRUE(pulse[i - 1][0] > 0 || pulse[i][1] <= Event::Event_39::kPulseBottom)
                << "stopped at " << pulse[i][1] << " while falling";
            break;
        }
}

// Another C rand() seed changes neither the record nor the generator; a missing glitter sheet is
// reported with its path and the event still ends with its follow-up.
TEST_F(UfoEvents, SightingIgnoresTheCSeedAndEndsWithoutItsSheet) {
    std::vector<std::array<std::uint8_t, 16>> digests;
    std::vector<CRandom::State> states;
    for (const unsigned seed : {1u, 977u}) {
        std::srand(seed);
        RunEvent(Computers(), MakeSighting(), {}, {}, kBudget);
        digests.push_back(GameWork::StateDigest(GameWork::CurrentState()));
        states.emplace_back();
        CRandom::GetInstance()->GetState(states.back());
        LeaveBoard();
    }
    EXPECT_EQ(digests[0], digests[1]);
    EXPECT_EQ(std::make_pair(states[0].state, states[0].counter), std::make_pair(states[1].state, states[1].counter));

    testing::internal::CaptureStderr();
    auto event = MakeSighting(30);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("EV38PI/"), std::string::npos) << log;
    EXPECT_NE(log.find("N_O_28.spranm"), std::string::npos) << log;
    EXPECT_GT(RunEvent(Computers(), event, {}, {}, kBudget), 0);
    EXPECT_EQ(event->FollowUp(), Event::kUfoFollowUp);
}

} // namespace UfoEventsTestLocal
