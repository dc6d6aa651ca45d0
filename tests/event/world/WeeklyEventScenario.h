// A weekly world event reached through the real week start: on a board record whose current player
// is 0 on day 0 of a week, a CRandom state is found at which Event::EventManager::ChooseWeeklyEvent
// (run on a copy of the state) picks the wanted event (and continent); the turn cycle is entered,
// the state is set just before Game::MainLoop starts Game::CoCheckWeekEvent, and the loop runs the
// check and request 34 until player 0's turn starts. The events the factory made on the way, the
// generator at the end of request 34 and at the turn start are recorded.
#pragma once

#include "game/TurnCycleFixture.h"

#include "event/base/EventBehaviour.h"
#include "event/base/EventFactoryTable.h"
#include "event/base/EventWork.h"
#include "event/manager/EventManager.h"
#include "event/world/WorldEvent.h"
#include "event/world/WorldEventRules.h"
#include "foundation/records/WorldRecord.h"
#include "game/mode/GameFlags.h"
#include "game/turn/TurnSteps.h"
#include "random/CRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

// The board game for a plain test (the weekly suites are shared by several files): the game starts
// with the object and stops on every way out, with BoardModeTest's record and board services.
class WeeklyBoard : public BoardModeTest {
public:
    WeeklyBoard() { started = StartGame(); }
    ~WeeklyBoard() override {
        BoardModeTest::TearDown();
        StopGame();
    }
    WeeklyBoard(const WeeklyBoard&) = delete;
    WeeklyBoard& operator=(const WeeklyBoard&) = delete;
    void TestBody() override {}
    using BoardModeTest::Enter;
    using BoardModeTest::Hold;
    using BoardModeTest::LeaveBoard;
    using BoardModeTest::UseRecord;

    bool started = false;
};

// What the chooser picks from a generator state on the current record.
struct WeeklyChoice {
    int eventNo = -1;
    int continent = -1;
    // The generator after the choice.
    CRandom::State after{};
};

// Runs the weekly chooser (season events allowed, as the week start asks it) from state on the
// current record, and puts back everything it writes: the generator, the season and the event work.
inline WeeklyChoice ChooseWeeklyFrom(const CRandom::State& state) {
    CRandom& random = *CRandom::GetInstance();
    CRandom::State saved{};
    random.GetState(saved);
    const Event::EventWork work = Event::Work;
    GameWork::TURN& turn = GameWork::World().turn;
    const auto season = turn.season;
    random.SetState(state);
    WeeklyChoice choice;
    choice.eventNo = Event::EventManager::ChooseWeeklyEvent(true);
    choice.continent = Event::Work.continentSel;
    random.GetState(choice.after);
    random.SetState(saved);
    Event::Work = work;
    turn.season = season;
    return choice;
}

// The first generator state of a fixed series (the record's counter, the state word from 1) at
// which the chooser picks eventNo, and, when given, that continent (Event::Work.continentSel). A
// failure and nothing when none of the series does.
inline std::optional<CRandom::State> FindWeeklyState(int eventNo, std::optional<int> continent = std::nullopt) {
    CRandom::State state{};
    CRandom::GetInstance()->GetState(state);
    for (std::int32_t v = 1; v < 200000; ++v) {
        state.state = v;
        const WeeklyChoice choice = ChooseWeeklyFrom(state);
        if (choice.eventNo == eventNo && (!continent || choice.continent == *continent)) return state;
    }
    ADD_FAILURE() << "no generator state picks weekly event " << eventNo;
    return std::nullopt;
}

// The week start through Game::MainLoop with a chosen generator state. Make it after the record is
// in place (WeeklyBoard::UseRecord), then Run. The state is searched on the record as the loop
// starts the week-start check, and set there.
class WeeklyEventScenario {
public:
    explicit WeeklyEventScenario(int eventNo, std::optional<int> continent = std::nullopt)
        : m_week(Game::Makers::checkWeekEvent,
                 [this, eventNo, continent, f = Game::Makers::checkWeekEvent.Get()] {
                     // The first week start only: the generator as the chooser will find it.
                     if (!m_searched) {
                         m_searched = true;
                         state = FindWeeklyState(eventNo, continent);
                         if (state) {
                             choice = ChooseWeeklyFrom(*state);
                             CRandom::GetInstance()->SetState(*state);
                         }
                     }
                     return f();
                 }),
          m_request(Game::Makers::boardEvent,
                    [this, f = Game::Makers::boardEvent.Get()](int n) {
                        if (n != Event::kFirstWorldEvent || weekEventEnded) return f(n);
                        return TurnTest::CoPtr(Game::GameBehaviour::MakeCo<TurnTest::ThenRun>(f(n), [this] {
                            weekEventEnded = true;
                            CRandom::GetInstance()->GetState(atWeekEventEnd);
                        }));
                    }),
          m_start(Game::Makers::startTurn,
                  [this, f = Game::Makers::startTurn.Get()](GameWork::Param* a, GameWork::PlayerParam* b) {
                      if (!turnStarted) {
                          turnStarted = true;
                          CRandom::GetInstance()->GetState(atTurnStart);
                          mapAtTurnStart = Game::LoadedMapId;
                      }
                      return f(a, b);
                  }) {
        for (int n = Event::kFirstWorldEvent; n <= Event::kLastWorldEvent; ++n)
            m_entries[static_cast<std::size_t>(n - Event::kFirstWorldEvent)] = std::make_unique<Entry>(
                Event::EventFactoryTable[n], [this, real = Event::EventFactoryTable[n].Get()](int no, int bg, int extra) {
                    std::shared_ptr<Event::EventBehaviour> made = real(no, bg, extra);
                    // The manager makes its event on the "Read Event" thread.
                    const std::lock_guard<std::mutex> lock(m_mutex);
                    m_made.push_back(no);
                    m_event = made;
                    return made;
                });
    }

    // Enters the turn cycle (game mode 1: no opening event) and plays until player 0's turn starts
    // after the week start. False with a failure when it does not within budget frames or no state
    // picks the event.
    bool Run(int budget = 20000, const MessageRecorder* messages = nullptr) {
        if (!TurnTest::EnterTurnCycle(1)) return false;
        const bool played = TurnTest::Play(
            [this] {
                Observe();
                return turnStarted || (m_searched && !state);
            },
            budget, "the week start and player 0's turn", messages);
        return played && state.has_value();
    }

    // The weekly events the factory made, by number.
    std::vector<int> Made() const {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_made;
    }
    // The last weekly event made while it lives (the manager drops it when it has ended).
    std::shared_ptr<Event::EventBehaviour> LastEvent() const {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_event.lock();
    }
    // What the frames showed of the last weekly event while its script ran: its background
    // objects (3 the picture, 4 the frame) and the board map it put aside.
    struct Seen {
        bool running = false;
        bool picture = false;
        bool frame = false;
        int savedMapNo = -1;
    };
    Seen seen;
    // The CRandom draws from the choice's end to the end of request 34: the event's own draws.
    int DrawsAfterChoice() const { return atWeekEventEnd.counter - choice.after.counter; }

    // The state set at the week start, and what the chooser picks from it.
    std::optional<CRandom::State> state;
    WeeklyChoice choice;
    // The generator as request 34 has ended.
    bool weekEventEnded = false;
    CRandom::State atWeekEventEnd{};
    bool turnStarted = false;
    // The generator and Game::LoadedMapId as player 0's turn starts.
    CRandom::State atTurnStart{};
    int mapAtTurnStart = -1;

private:
    using Entry = Game::Maker<Event::EventCreator>::Scope;

    // The week start may save the game in the "Auto" slot.
    TurnTest::AutoSlotScope m_autoSlot;
    Game::Maker<TurnTest::CoPtr()>::Scope m_week;
    Game::Maker<TurnTest::CoPtr(int)>::Scope m_request;
    Game::Maker<TurnTest::CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope m_start;
    std::array<std::unique_ptr<Entry>, Event::kLastWorldEvent - Event::kFirstWorldEvent + 1> m_entries;
    bool m_searched = false;
    mutable std::mutex m_mutex;
    std::vector<int> m_made;
    // Not owned: the event's life is the manager's.
    std::weak_ptr<Event::EventBehaviour> m_event;

    void Observe() {
        const std::shared_ptr<Event::EventBehaviour> event = LastEvent();
        if (!event || event->GetCoroutines().Empty()) return;
        seen.running = true;
        seen.picture = seen.picture || event->GetBGObject(Event::WorldEvent::kPictureBG) != nullptr;
        seen.frame = seen.frame || event->GetBGObject(Event::WorldEvent::kFrameBG) != nullptr;
        if (const auto* world = dynamic_cast<const Event::WorldEvent*>(event.get()))
            seen.savedMapNo = world->GetSavedMapNo();
    }
};

} // namespace TestSupport
