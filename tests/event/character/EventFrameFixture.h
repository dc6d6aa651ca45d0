// The board mode with an idle scene, into whose Main a test adds an event built on one of the event
// frames: the event holds the input flag, starts, and runs through the real game loop until its
// script has ended; then it leaves Main and its windows go, as the manager takes them out.
#pragma once

#include "game/BoardModeFixture.h"

#include "event/base/EventBehaviour.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "framework/script/Main.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameMain.h"
#include "support/PadTargetScope.h"

#include <functional>
#include <memory>

class EventFrameTest : public BoardModeTest {
protected:
    void TearDown() override {
        QXFramework::Behaviour::DrawHook0 = {};
        QXFramework::Behaviour::DrawHook1 = {};
        QXFramework::Main::ClearWindows();
        BoardModeTest::TearDown();
    }

    // Enters the board on the record, runs setup, then event until its script has ended (within
    // budget frames, perFrame after each), removes it from Main and returns the frames it ran.
    // An event made before the call must not keep pointers into the records: entering puts a new
    // player list in place. Events that take their speaker when made go through the overload below.
    int RunEvent(const TestSupport::BoardRecord& board, const std::shared_ptr<Event::EventBehaviour>& event,
                 const std::function<void()>& setup = {}, const std::function<void()>& perFrame = {},
                 int budget = 3000) {
        return RunEvent(
            board, [&event] { return event; }, setup, perFrame, budget);
    }

    // The same with the event made by make once the board is entered and setup has run, as the event
    // manager makes it in the game; `made` keeps what make returned.
    int RunEvent(const TestSupport::BoardRecord& board,
                 const std::function<std::shared_ptr<Event::EventBehaviour>()>& make,
                 const std::function<void()>& setup, const std::function<void()>& perFrame, int budget,
                 std::shared_ptr<Event::EventBehaviour>* made = nullptr) {
        UseRecord(board);
        if (!Enter(TestSupport::BoardScene::Idle())) return -1;
        if (setup) setup();
        const std::shared_ptr<Event::EventBehaviour> event = make();
        if (made) *made = event;
        if (!event) {
            ADD_FAILURE() << "no event was made";
            return -1;
        }
        // The event's player holds the input and the pad as at the start of a turn; the pad the game
        // read before is given back after the run.
        TestSupport::PadTargetScope target;
        Game::UpdateCpuInputFlag(GameWork::World().currentPlayer);
        Game::SelectActingPad();
        Game::GameMain* const mode = Game::GameMain::Current();
        mode->GetMain().AddBehaviour(event);
        event->HoldInputFlag();
        event->Start();
        int frames = 0;
        while (!event->GetCoroutines().Empty() && frames < budget) {
            GameHarness::Frame();
            ++frames;
            if (perFrame) perFrame();
        }
        EXPECT_TRUE(event->GetCoroutines().Empty())
            << "the event's script did not end in " << budget << " frames";
        // A lost connection takes the game back to the title: the board mode, and its Main with the
        // event, are gone by then.
        if (Game::GameMain::Current() == mode) mode->GetMain().RemoveBehaviour(event);
        // As the event manager ends a run: the event's windows go with it, so that none is drawn
        // into the next run (in another language, its text would stand outside its frame).
        for (int slot = 0; slot < 10; ++slot)
            QXFramework::Main::ClearWindow(static_cast<QXFramework::WinType>(slot));
        GameHarness::Frame();
        return frames;
    }

    // CRandom draws since the call.
    class DrawCounter {
    public:
        DrawCounter() : m_start(Counter()) {}
        int Draws() const { return Counter() - m_start; }

    private:
        static int Counter() {
            CRandom::State state{};
            CRandom::GetInstance()->GetState(state);
            return state.counter;
        }
        int m_start;
    };

    // Moves CRandom on to the first state whose next Rand value has (value % 3 == 0) == divisible,
    // with the draws of the search undone: the state is set, not drawn.
    static void NextRandDivisibleBy3(bool divisible) {
        CRandom::State state{};
        CRandom::GetInstance()->GetState(state);
        for (;; ++state.counter) {
            CRandom probe(0);
            probe.SetState(state);
            const std::uint32_t value = (probe.Step() % 0xFFFFFFFEu) >> 1;
            if ((value % 3u == 0) == divisible) break;
        }
        CRandom::GetInstance()->SetState(state);
    }
};
