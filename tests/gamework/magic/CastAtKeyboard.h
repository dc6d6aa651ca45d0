// The person at the keyboard of the spell scene tests, and a step that starts a spell on the board
// scene's stack: the tests cast through the real Use menu or push a spell method as the game does.
#pragma once

#include "gamework/FieldItemFixture.h"

#include "framework/script/Behaviour.h"
#include "framework/script/Main.h"
#include "game/cursor/CoCursorMove.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace CastSupport {

// What the person presses: one key at each visit of a board cursor (or, with oncePerCursor off, one
// each time a cursor has settled, so several keys walk one cursor), one at each wait of a target
// list and one at each question (decide says yes, cancel no). Past its plan it cancels at cursors
// and questions and leaves lists alone.
struct Presses {
    std::deque<std::uint32_t> cursor, list, answers;
};

// The person at the keyboard: reads messages on and presses the planned keys, each once its cursor,
// list or question has settled.
struct Person {
    static constexpr int kSettle = 20;
    FieldItemSupport::Keyboard keys;
    Presses plan;
    bool oncePerCursor = true;
    bool cursorReady = true;
    bool questionReady = true;
    int settle = kSettle;

    static std::uint32_t Next(std::deque<std::uint32_t>& keys) {
        if (keys.empty()) return FieldItemSupport::kCancel;
        const std::uint32_t key = keys.front();
        keys.pop_front();
        return key;
    }
    // Counts down the settle frames of a cursor or question; true once it is time to press.
    bool Settled() {
        if (--settle > 0) return false;
        settle = kSettle;
        return true;
    }
    bool PressedAll() const { return plan.cursor.empty() && keys.listKeys.empty() && plan.answers.empty(); }
    void Frame() {
        const auto message = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
        const bool asking = message && message->GetQuestion();
        if (!asking) questionReady = true;
        if (asking && !keys.pressedLast) {
            GamepadInstance().Slot(FieldItemSupport::kKeyboard) = Gamepad::Words{};
            if (!questionReady || !Settled()) return;
            keys.Press(Next(plan.answers));
            questionReady = false;
            cursorReady = true;
            return;
        }
        keys.Frame();
        if (keys.pressedLast || asking || !keys.scene || keys.scene->GetCoroutines().Empty()) return;
        if (!std::dynamic_pointer_cast<Game::CoCursorMove>(keys.scene->GetCoroutines().Top())) {
            cursorReady = true;
            return;
        }
        if ((oncePerCursor && !cursorReady) || !Settled()) return;
        keys.Press(Next(plan.cursor));
        cursorReady = false;
    }
};

// Starts a step on the scene's stack and ends once it has ended.
class Calls : public QXFramework::Behaviour::Co {
public:
    explicit Calls(std::function<void(QXFramework::Behaviour::Ptr)> start) : m_start(std::move(start)) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override {
        if (m_resume == 0) {
            m_resume = 1;
            m_start(self);
            return true;
        }
        m_resume = kFinished;
        return false;
    }

private:
    std::function<void(QXFramework::Behaviour::Ptr)> m_start;
};

} // namespace CastSupport
