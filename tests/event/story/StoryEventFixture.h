// The story event (event 7) through the real game loop: the board runs factory entry 7, the real
// event, and the test keeps a handle on it to look at the opening's state from frame to frame.
#pragma once

#include "event/EventFixture.h"

#include "event/story/Event_13.h"
#include "foundation/input/Gamepad.h"
#include "game/fileio/CoFileIO.h"
#include "game/script/CoMakers.h"
#include "support/MessageRecorder.h"

#include <mutex>
#include <vector>

class StoryEventFixture : public EventFixture {
protected:
    static constexpr int kStoryEvent = 7;
    static constexpr int kKeyboard = 4;

    // Entry 7 makes the real event and hands it to the test (it is made on the loader thread).
    struct Watch {
        Watch()
            : scope(Event::EventFactoryTable[kStoryEvent], [this](int eventNo, int bgNo, int extra) {
                  auto event = Event::Event_13::Create(eventNo, bgNo, extra);
                  std::lock_guard lock(mutex);
                  made = std::dynamic_pointer_cast<Event::Event_13>(event);
                  return event;
              }) {}
        std::shared_ptr<Event::Event_13> Get() {
            std::lock_guard lock(mutex);
            return made.lock();
        }
        std::mutex mutex;
        std::weak_ptr<Event::Event_13> made;
        EntryScope scope;
    };

    // Presses buttons on the keyboard for this frame only (a new press: hold, trigger and repeat).
    static void Press(std::uint32_t buttons) {
        Gamepad::Words& words = GamepadInstance().Slot(kKeyboard);
        words.hold = words.trigger = words.repeat = buttons;
    }

    // The save screen of a test: counts its openings and leaves the result of the list in turn (the
    // last one again once the list is used up).
    struct SaveScreens {
        class Screen : public Game::CoFileIO {
        public:
            Screen(int mode, int result) : CoFileIO(mode), m_result(result) {}
            bool operator()(QXFramework::Behaviour::Ptr) override {
                Game::FileIOResult = m_result;
                m_resume = kFinished;
                return false;
            }

        private:
            int m_result;
        };

        explicit SaveScreens(std::vector<int> results)
            : results(std::move(results)), scope(Game::Makers::fileIO, [this](int mode) -> std::shared_ptr<Game::CoFileIO> {
                  modes.push_back(mode);
                  const std::size_t k = std::min(modes.size(), this->results.size()) - 1;
                  return std::make_shared<Screen>(mode, this->results[k]);
              }) {}

        std::vector<int> results;
        std::vector<int> modes;
        Game::Maker<std::shared_ptr<Game::CoFileIO>(int)>::Scope scope;
    };
};
