// The person at the keyboard who plays a turn's command menu: at the command menu walks the cursor
// to each planned row and decides, at a list wait presses the next planned list key, at a board
// cursor or a question, once it has settled, the next planned key (past the plan: cancel), and reads
// every message on. The spell and item tours and the item use tests share it.
#pragma once

#include "foundation/input/Gamepad.h"
#include "framework/script/Main.h"
#include "framework/window/CWindowMessage.h"
#include "game/cursor/CoCursorMove.h"
#include "game/menu/MenuWork.h"
#include "game/script/CoCommandKeyWait.h"
#include "game/script/GameBehaviour.h"
#include "game/turn/MainLoop.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace UseMenuSupport {

constexpr std::uint32_t kUp = 0x1, kDown = 0x2, kDecide = 0x10, kCancel = 0x20;
constexpr int kKeyboard = 4;
// Command menu rows.
constexpr int kMoveRow = 0, kUseRow = 2;

// What the person presses in one use: one key at each visit of a board cursor, one at each wait of
// a list (the use list first) and one at each question (the menu's "use it?" first).
struct Presses {
    std::deque<std::uint32_t> cursor, list, answers;
};

// The person at the keyboard: reads messages on; at the command menu walks the cursor to each
// planned row and decides; at a list wait presses the next planned list key; at a board cursor or a
// question, once it has settled, the next planned key (past the plan: cancel).
struct Person {
    static constexpr int kSettle = 20;
    std::deque<int> rows;
    Presses plan;
    bool pressedLast = false;
    bool cursorReady = true;
    bool questionReady = true;
    int settle = kSettle;
    int waitFrames = 0;
    std::shared_ptr<QXFramework::Behaviour::Co> lastWait, actedOn;
    bool actedOnList = false;
    // The behaviour whose turn the person plays (the turn cycle's unless given).
    std::function<QXFramework::Behaviour*()> turn = [] { return Game::MainLoop::Current(); };

    // One use from Use for each entry (the use list's first row, the menu's "use it?" yes, then the
    // entry's presses), then Move.
    void Plan(const std::vector<Presses>& uses) {
        const auto turn = std::move(this->turn);
        *this = Person{};
        this->turn = turn;
        for (const Presses& use : uses) {
            rows.push_back(kUseRow);
            plan.list.push_back(kDecide);
            plan.answers.push_back(kDecide);
            plan.list.insert(plan.list.end(), use.list.begin(), use.list.end());
            plan.answers.insert(plan.answers.end(), use.answers.begin(), use.answers.end());
            plan.cursor.insert(plan.cursor.end(), use.cursor.begin(), use.cursor.end());
        }
        rows.push_back(kMoveRow);
    }
    static std::uint32_t Next(std::deque<std::uint32_t>& keys) {
        if (keys.empty()) return kCancel;
        const std::uint32_t key = keys.front();
        keys.pop_front();
        return key;
    }
    bool Settled() {
        if (--settle > 0) return false;
        settle = kSettle;
        return true;
    }
    void Press(std::uint32_t button) {
        Gamepad::Words& w = GamepadInstance().Slot(kKeyboard);
        w.hold = w.trigger = w.repeat = button;
        pressedLast = button != 0;
    }

    void Frame() {
        GamepadInstance().Slot(kKeyboard) = Gamepad::Words{};
        if (std::exchange(pressedLast, false)) return;
        // A wait pressed in has ended: its row or list key is done.
        if (actedOn && actedOn->GetResumePoint() == QXFramework::Behaviour::Co::kFinished) {
            if (actedOnList) {
                if (!plan.list.empty()) plan.list.pop_front();
            } else if (!rows.empty()) {
                rows.pop_front();
            }
            actedOn = nullptr;
        }
        const auto message = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
        const bool asking = message && message->GetQuestion();
        if (!asking) questionReady = true;
        if (asking) {
            if (!questionReady || !Settled()) return;
            Press(Next(plan.answers));
            questionReady = false;
            cursorReady = true;
            return;
        }
        if (message && message->GetTextObject() &&
            (message->GetTextObject()->NextIsKeyWait() || message->showMark)) {
            Press(kDecide);
            return;
        }
        QXFramework::Behaviour* loop = turn ? turn() : nullptr;
        if (!loop || loop->GetCoroutines().Empty()) return;
        const auto top = loop->GetCoroutines().Top();
        if (std::dynamic_pointer_cast<Game::CoCommandKeyWait>(top)) {
            cursorReady = true;
            if (top != lastWait) waitFrames = 0;
            lastWait = top;
            // A new wait settles while its window opens; a press it did not take is pressed again.
            if (++waitFrames < kSettle || waitFrames % 8 != 0) return;
            if (Game::MenuWork::Get().inputState == Game::MenuWork::kInputCommandMenu) {
                if (rows.empty()) return;
                const int cursor = Game::GameBehaviour::GetSelCursor(3);
                if (cursor != rows.front()) {
                    Press(cursor < rows.front() ? kDown : kUp);
                    return;
                }
                actedOn = top;
                actedOnList = false;
                Press(kDecide);
                return;
            }
            // Past the plan a list is cancelled.
            if (plan.list.empty()) {
                Press(kCancel);
                return;
            }
            actedOn = top;
            actedOnList = true;
            Press(plan.list.front());
            return;
        }
        if (!std::dynamic_pointer_cast<Game::CoCursorMove>(top)) {
            cursorReady = true;
            return;
        }
        if (!cursorReady || !Settled()) return;
        Press(Next(plan.cursor));
        cursorReady = false;
    }
};

} // namespace UseMenuSupport
