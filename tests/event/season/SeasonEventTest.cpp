// The four season events through the board mode, as the event manager runs them: without a key for
// computer players, with no CRandom draw and no change to the game record, the spring's pads off
// exactly while its petals are placed, the winter's flight, the ambient sound silenced at the end,
// and the follow-up that asks for another weekly choice.
#include "event/season/OwnEventRun.h"

#include "event/season/Event_01.h"
#include "event/season/Event_03.h"
#include "event/season/SeasonEvent.h"
#include "framework/object/Object.h"
#include "framework/display/S2DObject.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace SeasonEventTestLocal {

using namespace EventRunSupport;
using Event::SeasonEvent;

class SeasonEventTest : public EventRunTest {
protected:
    // A computer player acts; a person at the keyboard plays too and presses nothing.
    void ComputerPlayers() { UseRecord(BoardRecord().Human(kKeyboard).Computer().Computer().CurrentPlayer(1)); }
};

struct Season {
    int eventNo;
    const char* name;
    TextID text;
    std::size_t drifts;
};
constexpr Season kSeasons[] = {
    {1, "spring", 1713, 5},
    {2, "summer", 1714, 0},
    {3, "autumn", 1715, 0},
    {4, "winter", 1716, 40},
};

// Every season, for computer players and no input at all: the season's line is typed into the
// message window, the window closes by itself, the ambient counter stays off while the event is
// still in Main afterwards (longer than any season's interval), and the event asks for another
// weekly choice. Nothing of the game record changes and CRandom is not drawn.
TEST_F(SeasonEventTest, EverySeasonRunsWithoutInputChangesNothingAndAsksForAnotherWeeklyChoice) {
    for (const Season& season : kSeasons) {
        SCOPED_TRACE(season.name);
        ComputerPlayers();
        bool lineShown = false;
        std::size_t drifts = 0;
        std::int16_t ambientAtEnd = 0;
        const std::string line = GetText(season.text);
        const EventRun run = RunEvent(season.eventNo, [&](Event::EventBehaviour& event, int) {
            auto& s = dynamic_cast<SeasonEvent&>(event);
            drifts = s.drifts.size();
            ambientAtEnd = s.ambientTimer;
            const auto window = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
            if (!window || !window->GetTextObject()) return;
            String::CStringBase expected(std::string_view(line), 0, 0, nullptr, nullptr);
            lineShown = lineShown || window->GetTextObject()->GetTokens() == expected.GetTokens();
        }, {}, false, 200);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.followUp, Event::kWeeklyAgain);
        EXPECT_TRUE(lineShown);
        EXPECT_EQ(drifts, season.drifts);
        EXPECT_EQ(ambientAtEnd, SeasonEvent::kAmbientOff);
        EXPECT_EQ(run.after.state, run.before.state);
        EXPECT_EQ(run.after.counter, run.before.counter);
        EXPECT_EQ(RecordDifference(run.recordBefore, run.recordAfter), "");
        const auto window = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
        EXPECT_TRUE(!window || window->GetState() == Window::CWindowMessage::Closed) << "the window closed itself";
    }
}

// Spring reads no pad from the frame its first petal is placed to the frame after its fifth: five
// frames, one petal each; the other seasons never switch the pads off.
TEST_F(SeasonEventTest, SpringReadsNoPadExactlyWhileItsPetalsArePlaced) {
    for (const Season& season : kSeasons) {
        SCOPED_TRACE(season.name);
        ComputerPlayers();
        std::vector<std::size_t> petalsWhileOff;
        std::optional<std::size_t> petalsWhenBackOn;
        bool everOff = false;
        const EventRun run = RunEvent(season.eventNo, [&](Event::EventBehaviour& event, int) {
            const std::size_t petals = dynamic_cast<SeasonEvent&>(event).drifts.size();
            if (!GamepadInstance().IsEnabled()) {
                everOff = true;
                petalsWhileOff.push_back(petals);
            } else if (everOff && !petalsWhenBackOn) {
                petalsWhenBackOn = petals;
            }
        });
        ASSERT_TRUE(run.finished);
        EXPECT_TRUE(GamepadInstance().IsEnabled());
        if (season.eventNo != 1) {
            EXPECT_FALSE(everOff);
            continue;
        }
        EXPECT_EQ(petalsWhileOff, (std::vector<std::size_t>{1, 2, 3, 4, 5}));
        EXPECT_EQ(petalsWhenBackOn, 5u);
    }
}

// With the winter's sheet in place: sprite 350 flies from (160, -48) toward (-64, -88), is hidden on
// the 241st hook call and stays hidden; the flakes still fall afterwards.
TEST_F(SeasonEventTest, WinterFlightEndsOnThe241stHookCallAndTheFlakesFallOn) {
    ComputerPlayers();
    std::vector<std::pair<int, int>> path;
    int hiddenAtFrame = -1, flightFrameWhenHidden = -1;
    bool flakesMovedAfter = false;
    std::optional<int> flakeY;
    const EventRun run = RunEvent(
        4,
        [&](Event::EventBehaviour& event, int frame) {
            auto& winter = dynamic_cast<Event::Event_03&>(event);
            auto flyer = std::dynamic_pointer_cast<QXFramework::S2DObject>(event.GetObject(Event::Event_03::kFlyer));
            if (!flyer) return;
            if (flyer->GetVisible() == 0) {
                if (hiddenAtFrame < 0) {
                    hiddenAtFrame = frame;
                    flightFrameWhenHidden = winter.flight.frame;
                }
                if (auto flake = std::dynamic_pointer_cast<QXFramework::S2DObject>(event.GetObject(100))) {
                    if (flakeY && *flakeY != flake->GetY()) flakesMovedAfter = true;
                    flakeY = flake->GetY();
                }
                return;
            }
            if (winter.flight.frame > 0) path.emplace_back(flyer->GetX(), flyer->GetY());
        },
        UseStandInResources, false, 300);
    ASSERT_TRUE(run.finished);
    ASSERT_GE(path.size(), 2u);
    EXPECT_EQ(path.front(), (std::pair<int, int>{160 - 224 / 240, -48 + 40 / 240}));
    EXPECT_EQ(path.back(), (std::pair<int, int>{-64, -88})) << "the 240th call reaches the end";
    EXPECT_EQ(flightFrameWhenHidden, 241);
    EXPECT_GE(hiddenAtFrame, 0);
    EXPECT_TRUE(flakesMovedAfter);
}

} // namespace SeasonEventTestLocal
