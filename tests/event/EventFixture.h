// Board events through the real game loop: a board game of computer players with a fixed seed, a
// board scene that calls Game::GameBehaviour::RunEvent, factory entries bound to dummy events that
// write what they saw into a trace, and the draws of the game's CRandom counted by its counter word.
#pragma once

#include "event/base/EventBehaviour.h"
#include "event/base/EventFactoryTable.h"
#include "event/base/EventWork.h"
#include "framework/object/FlashObject.h"
#include "random/CRandom.h"
#include "framework/script/ScriptHost.h"
#include "game/BoardModeFixture.h"
#include "game/map/BoardMap.h"
#include "game/mode/GameFlags.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace EventTest {

// A board event of a test: on its first step it runs its start hook and writes
// "number:background" (and "+flag" while game-flag bit 0x20 is set) to the trace; it lasts
// `frames` steps and hands back its follow-up.
class DummyEvent : public Event::EventBehaviour {
public:
    using Hook = std::function<void(DummyEvent&)>;
    struct Script {
        Script(Event::EventNo followUp = Event::kNoFollowUp, int frames = 1, Hook onStart = nullptr,
               Hook onMade = nullptr)
            : followUp(followUp), frames(frames), onStart(std::move(onStart)), onMade(std::move(onMade)) {}
        Event::EventNo followUp;
        int frames;
        Hook onStart;
        // Runs in the constructor (on the "Read Event" thread for a first event).
        Hook onMade;
    };

    DummyEvent(int eventNo, int bgNo, Script script, std::vector<std::string>* trace)
        : EventBehaviour(eventNo), m_script(std::move(script)), m_trace(trace) {
        this->bgNo = bgNo;
        if (m_script.onMade) m_script.onMade(*this);
    }

    bool operator()(QXFramework::Behaviour::Ptr) override {
        if (m_resume == kStart) {
            if (m_script.onStart) m_script.onStart(*this);
            std::string line = std::to_string(eventNo) + ":" + std::to_string(bgNo);
            if (Game::GameFlags & Game::Flag::kWaitingForInput) line += "+flag";
            m_trace->push_back(line);
        }
        if (++m_steps < m_script.frames) {
            m_resume = 1;
            return true;
        }
        m_resume = kFinished;
        return false;
    }
    Event::EventNo FollowUp() const override { return m_script.followUp; }

private:
    Script m_script;
    std::vector<std::string>* m_trace;
    int m_steps = 0;
};

} // namespace EventTest

class EventFixture : public BoardModeTest {
protected:
    using Script = EventTest::DummyEvent::Script;
    using EntryScope = Game::Maker<Event::EventCreator>::Scope;

    void SetUp() override {
        // Two computer players with the fixture's fixed seed.
        UseRecord(TestSupport::BoardRecord().Computer().Computer().Calendar(2, 3, 0).Story(1));
        Event::Work = Event::EventWork{};
    }
    void TearDown() override {
        entries.clear();
        BoardModeTest::TearDown();
    }

    // Entry n of the factory makes a dummy event with that script until the test ends.
    void Bind(int n, Script script) {
        entries.push_back(std::make_unique<EntryScope>(
            Event::EventFactoryTable[n], [this, script](int eventNo, int bgNo, int) -> std::shared_ptr<Event::EventBehaviour> {
                return QXFramework::Behaviour::Create<EventTest::DummyEvent>(eventNo, bgNo, script, &trace);
            }));
    }

    static std::int32_t Counter() {
        CRandom::State state{};
        CRandom::GetInstance()->GetState(state);
        return state.counter;
    }

    // What a run left behind.
    struct Outcome {
        std::int32_t lastFollowUp = 0;
        int draws = 0;
        bool blackFade = false;
        // The board ended under the white flash (its add colour at rest on white).
        bool whiteFlash = false;
        bool hook0 = false;
        bool hook1 = false;
        bool flag20Before = false;
        bool flag20After = false;
    };

    // Enters the board, lets `before` set the scene up (the square under the acting player, the
    // records), runs board event n from the scene and waits until the run is over.
    Outcome Run(int n, const std::function<void()>& before = nullptr, int budget = 600) {
        Outcome outcome;
        std::int32_t counter = 0;
        auto scene = TestSupport::BoardScene::Steps({
            [&](TestSupport::BoardScene&) {
                if (before) before();
                counter = Counter();
                outcome.flag20Before = (Game::GameFlags & Game::Flag::kWaitingForInput) != 0;
            },
            [n](TestSupport::BoardScene& s) { s.RunEvent(n); },
            [&](TestSupport::BoardScene& s) {
                outcome.lastFollowUp = Event::Work.lastFollowUp;
                outcome.draws = Counter() - counter;
                outcome.blackFade = QXFramework::GetScriptHost().GetFadeColor() == 0xFF000000u;
                if (QXFramework::Main* main = s.GetMain())
                    outcome.whiteFlash = (main->GetFlashObject()->GetAddFade().GetCurrent() & 0xFFFFFFu) == 0xFFFFFFu;
                outcome.hook0 = bool(QXFramework::Behaviour::DrawHook0.function);
                outcome.hook1 = bool(QXFramework::Behaviour::DrawHook1.function);
                outcome.flag20After = (Game::GameFlags & Game::Flag::kWaitingForInput) != 0;
            },
        });
        if (!Enter(scene)) return outcome;
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, budget, "the event run");
        return outcome;
    }

    std::vector<std::string> trace;
    std::vector<std::unique_ptr<EntryScope>> entries;
};
