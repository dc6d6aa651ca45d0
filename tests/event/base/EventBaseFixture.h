// An event on the running board: a test event whose script is a list of steps joins the board mode's
// Main as the event manager adds an event (bit 0x20 held, script started) and runs through the real
// game loop; a player at the keyboard presses at key waits and answers questions.
#pragma once

#include "event/base/EventBehaviour.h"
#include "foundation/input/Gamepad.h"
#include "framework/script/Main.h"
#include "framework/window/CWindowMessage.h"
#include "game/BoardModeFixture.h"
#include "game/message/MessageWindow.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "support/MessageRecorder.h"

#include <functional>
#include <memory>
#include <vector>

namespace EventBaseTest {

// An event whose script runs each step once, the next when what the previous one started has
// ended; the test reads the base's state through it.
class StepEvent : public Event::EventBehaviour {
public:
    using Step = std::function<void(StepEvent&)>;

    StepEvent(int eventNo, std::vector<Step> steps) : EventBehaviour(eventNo), m_steps(std::move(steps)) {}

    bool operator()(QXFramework::Behaviour::Ptr) override {
        if (m_next < m_steps.size()) {
            m_steps[m_next++](*this);
            return true;
        }
        m_resume = kFinished;
        return false;
    }

    int KeyWaitActive() const { return keyWaitActive; }
    int TalkHold() const { return talkHold; }
    std::size_t PendingArgs() const { return textArgs.size(); }
    void SetBgNo(int n) { bgNo = n; }
    bool Finished() const { return GetResumePoint() == kFinished; }

private:
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
};

// The player at the keyboard (pad slot 4): presses decide once at every key wait of the message
// window, and answers a question by moving to answerRow and deciding.
struct Keyboard {
    int answerRow = 0;
    // Set: nobody is at the keyboard.
    bool away = false;
    bool pressedLast = false;

    void Frame() {
        Gamepad::Words& w = GamepadInstance().Slot(4);
        w = Gamepad::Words{};
        const auto m = Game::MessageWindow();
        if (!m || away) return;
        constexpr std::uint32_t kDown = 0x2, kDecide = 0x10;
        std::uint32_t button = 0;
        if (m->GetQuestion() && m->GetQuestion()->GetChoice().active)
            button = m->GetQuestion()->GetChoice().GetCursor() == answerRow ? kDecide : kDown;
        else if (((m->GetTextObject() && m->GetTextObject()->NextIsKeyWait()) || m->showMark) && !pressedLast)
            button = kDecide;
        pressedLast = button == kDecide;
        w.trigger = w.repeat = w.hold = button;
    }
};

class EventBaseFixture : public BoardModeTest {
protected:
    void TearDown() override {
        GameHarness::beforeFrame = nullptr;
        if (m_event && Game::GameMain::Current())
            Game::GameMain::Current()->GetMain().RemoveBehaviour(m_event);
        m_event.reset();
        BoardModeTest::TearDown();
        Game::ClearComKeyQueue();
        Game::CpuAnswerNo = 0;
        QXFramework::Behaviour::DrawHook0 = {};
        QXFramework::Behaviour::DrawHook1 = {};
    }

    // A human at the keyboard acting, as the current game.
    static TestSupport::BoardRecord OneHuman() {
        TestSupport::BoardRecord record;
        record.Human(4).Computer();
        return record;
    }

    // Enters the board with an idle scene, adds the event to Main as the manager does and runs frames
    // until its script has ended (watch runs before each frame). The event stays in Main until the
    // test ends.
    std::shared_ptr<StepEvent> Run(std::vector<StepEvent::Step> steps, std::function<void()> watch = nullptr,
                                   int budget = 900) {
        GameHarness::beforeFrame = [this, watch] {
            keyboard.Frame();
            if (watch) watch();
        };
        if (!Enter(TestSupport::BoardScene::Idle())) return nullptr;
        m_event = QXFramework::Behaviour::Create<StepEvent>(12, std::move(steps));
        Game::GameMain::Current()->GetMain().AddBehaviour(m_event);
        m_event->HoldInputFlag();
        m_event->Start();
        const auto event = m_event;
        TestSupport::FrameWatchdog(&log).RunUntil([event] { return event->Finished(); }, budget,
                                                  "the event's script to end");
        return m_event;
    }

    Keyboard keyboard;
    TestSupport::MessageRecorder log;

private:
    std::shared_ptr<StepEvent> m_event;
};

} // namespace EventBaseTest
