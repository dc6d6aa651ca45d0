// A person at the keyboard in a travelling character's scene, and the record digest the scenes'
// tests compare. The person reads every key wait on, answers each yes/no from the plan (true yes,
// false no) and, at each list wait of the event, presses the planned keys once the list has stood
// for a few frames; one press every other frame, so each press is seen as a new one.
#pragma once

#include "event/base/EventBehaviour.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/GameState.h"
#include "framework/script/Main.h"
#include "framework/window/CWindowMessage.h"
#include "game/script/CoCommandKeyWait.h"
#include "random/CRandom.h"
#include "support/RandomDraws.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

namespace TestSupport {

struct TravellerPerson {
    static constexpr int kKeyboard = 4;
    static constexpr std::uint32_t kDown = 0x2, kDecide = 0x10;
    // Frames a list wait stands before the first planned key.
    static constexpr int kListSettle = 10;

    std::shared_ptr<Event::EventBehaviour> event;
    std::deque<bool> answers{};
    std::deque<std::uint32_t> listKeys{};
    int settle = 0;
    bool pressedLast = false;
    bool answering = false;

    void Press(std::uint32_t button) {
        Gamepad::Words& w = GamepadInstance().Slot(kKeyboard);
        w.hold = w.trigger = w.repeat = button;
        pressedLast = true;
    }

    void Frame() {
        GamepadInstance().Slot(kKeyboard) = Gamepad::Words{};
        if (std::exchange(pressedLast, false)) return;
        const auto message = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
        if (message && message->GetTextObject() &&
            (message->GetTextObject()->NextIsKeyWait() || message->showMark)) {
            Press(kDecide);
            return;
        }
        // The yes/no takes input once its check stands at its third step.
        const auto top = event && !event->GetCoroutines().Empty() ? event->GetCoroutines().Top() : nullptr;
        const QXFramework::Behaviour::Co* topCo = top.get();
        const bool checking =
            topCo && std::string(typeid(*topCo).name()).find("CoCheckYesNo") != std::string::npos;
        const bool asked = checking && top->GetResumePoint() == 2 && message && message->GetQuestion() &&
                           message->GetQuestion()->GetChoice().active;
        if (answering && !checking) {
            answering = false;
            answers.pop_front();
        }
        if (asked) {
            if (answers.empty()) return;
            // Yes is row 0, no row 1: the cursor moves to the answer, then decide until the question
            // has taken it.
            answering = true;
            const int row = answers.front() ? 0 : 1;
            Press(message->GetQuestion()->GetChoice().GetCursor() != row ? kDown : kDecide);
            return;
        }
        if (!top || !std::dynamic_pointer_cast<Game::CoCommandKeyWait>(top)) {
            settle = 0;
            return;
        }
        if (++settle < kListSettle || listKeys.empty()) return;
        Press(listKeys.front());
        listKeys.pop_front();
    }
};

// The digest of the game state with the generator set back to `random`: equal digests mean no
// record changed, whatever the generator did meanwhile.
inline std::array<std::uint8_t, 16> RecordDigest(const CRandom::State& random) {
    const CRandom::State now = TestSupport::Random();
    CRandom::GetInstance()->SetState(random);
    const std::array<std::uint8_t, 16> digest = GameWork::StateDigest(GameWork::CurrentState());
    CRandom::GetInstance()->SetState(now);
    return digest;
}

} // namespace TestSupport
