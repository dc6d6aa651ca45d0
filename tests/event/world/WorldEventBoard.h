// The event fixture's board for plain tests of the suites that several files share (WorldEvents,
// WeekStates): the game starts with it and stops when it goes; a weekly world event runs through the
// real event manager, with the guide's words, the picture and the frame noted.
#pragma once

#include "event/EventFixture.h"

#include "event/world/WorldEvent.h"
#include "random/CRandom.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace WorldEventTest {

using TestSupport::BoardRecord;

constexpr int kBoardMap = 2;

class Board : public EventFixture {
public:
    using BoardModeTest::LeaveBoard;
    using BoardModeTest::UseRecord;
    using EventFixture::Outcome;
    using EventFixture::Run;

    Board() {
        BoardModeTest::SetUpTestSuite();
        EventFixture::SetUp();
    }
    ~Board() override {
        EventFixture::TearDown();
        BoardModeTest::TearDownTestSuite();
    }
    void TestBody() override {}

    // What one run of a world event left.
    struct Seen {
        Outcome out;
        std::vector<std::string> messages;
        bool picture = false;
        bool frame = false;
        int mapAfter = -1;
    };

    // Runs request n from the board on record (setup changes it further), with the board's map
    // number at kBoardMap.
    Seen RunWorld(int n, const BoardRecord& record, const std::function<void()>& setup = {}) {
        LeaveBoard();
        UseRecord(record);
        Event::Work = Event::EventWork{};
        Seen seen;
        TestSupport::MessageRecorder recorder;
        GameHarness::beforeFrame = [&seen] {
            Game::GameMain* game = Game::GameMain::Current();
            if (!game) return;
            for (const auto& behaviour : game->GetMain().GetBehaviours())
                if (auto* world = dynamic_cast<Event::WorldEvent*>(behaviour.get())) {
                    seen.picture =
                        seen.picture || world->GetBGObject(Event::WorldEvent::kPictureBG) != nullptr;
                    seen.frame = seen.frame || world->GetBGObject(Event::WorldEvent::kFrameBG) != nullptr;
                }
        };
        seen.out = Run(
            n,
            [&setup] {
                Game::LoadedMapId = kBoardMap;
                if (setup) setup();
            },
            6000);
        GameHarness::beforeFrame = nullptr;
        seen.mapAfter = Game::LoadedMapId;
        for (const Game::ShownMessage& message : recorder.messages)
            seen.messages.push_back(TestSupport::MessageRecorder::Describe(message));
        return seen;
    }
};

// Moves CRandom on (set, not drawn) to the first state whose next Rand value is odd or even.
inline void NextRandOdd(bool odd) {
    CRandom::State state = TestSupport::Random();
    while ((TestSupport::DrawsFrom(state, 1)[0] % 2 != 0) != odd)
        ++state.counter;
    CRandom::GetInstance()->SetState(state);
}

} // namespace WorldEventTest
