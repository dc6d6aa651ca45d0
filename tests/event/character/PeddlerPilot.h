// A person at the keyboard in the peddler's scene, working through a plan: the panel to go to at
// each panel cursor, the row to choose (or a cancel) at each list wait, the answer to each yes/no;
// every line is confirmed.
#pragma once

#include "event/character/Event_33.h"
#include "foundation/input/Gamepad.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/window/CWindowMessage.h"
#include "framework/window/CWindowYesNo.h"
#include "game/script/CoCommandKeyWait.h"
#include "game/script/GameBehaviour.h"

#include <cstdint>
#include <deque>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

// Turns a plan of steps into pad input, at most one button per call of Frame. Frame first confirms
// any waiting line, then looks at the coroutine on top of the event's stack to tell a yes/no, a
// panel cursor and a list wait apart, and acts only when the front step fits. Press writes the
// button; Take also drops the step. A step that does not fit stays at the front and nothing is
// pressed.
class PeddlerPilot {
public:
    enum Kind { Panel, Row, Cancel, Yes, No };
    struct Step {
        Kind kind;
        int value = 0; // the panel's x or the row
    };
    // plan: what to do, in order; pad: the keyboard's pad slot; hands false: only lines are
    // confirmed (the pad is another machine's).
    PeddlerPilot(std::vector<Step> plan, int pad, bool hands = true)
        : m_plan(plan.begin(), plan.end()), m_pad(pad), m_hands(hands) {}

    bool Done() const { return m_plan.empty(); }
    std::size_t Left() const { return m_plan.size(); }

    void Frame(Event::Event_33& event) {
        Gamepad::Words& words = GamepadInstance().Slot(m_pad);
        words = Gamepad::Words{};
        // The frame after a press leaves the pad empty, so two presses in a row are seen as
        // separate ones.
        if (std::exchange(m_pressed, false)) return;
        const auto message = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
        if (message && message->GetTextObject() && (message->GetTextObject()->NextIsKeyWait() || message->showMark)) {
            Press(kDecideButton);
            return;
        }
        if (!m_hands || event.GetCoroutines().Empty()) return;
        const auto top = event.GetCoroutines().Top();
        const auto& topCo = *top;
        const std::string name = typeid(topCo).name();
        const bool checking = name.find("CoCheckYesNo") != std::string::npos;
        // A yes/no step outlives its presses, since No may need down and then decide; it is
        // dropped only once another coroutine is on top.
        if (m_answering && !checking) {
            m_answering = false;
            m_plan.pop_front();
        }
        // Checked after the drop above, which may have removed the last step.
        if (m_plan.empty()) return;
        const Step step = m_plan.front();
        if (checking) {
            const bool asked = top->GetResumePoint() == 2 && message && message->GetQuestion() &&
                               message->GetQuestion()->GetChoice().active;
            if (!asked || (step.kind != Yes && step.kind != No)) return;
            m_answering = true;
            // Yes is row 0 and No row 1: for No with the cursor on 0, down goes out, then an empty
            // frame, then decide.
            const int row = step.kind == Yes ? 0 : 1;
            Press(message->GetQuestion()->GetChoice().GetCursor() != row ? kDownButton : kDecideButton);
            return;
        }
        if (name.find("CoSelCsr") != std::string::npos) {
            if (top->GetResumePoint() != 2) return;
            if (step.kind == Cancel) {
                Take(kCancelButton);
                return;
            }
            const auto* cursor = dynamic_cast<QXFramework::Position*>(event.GetObject(Event::Event_33::kCursor).get());
            if (step.kind != Panel || !cursor) return;
            // The match is exact: from x 0 to a value of 120, right is pressed every other frame
            // until x is 120, and only then decide.
            const int x = cursor->GetX();
            if (x == step.value)
                Take(kDecideButton);
            else
                Press(x < step.value ? kRightButton : kLeftButton);
            return;
        }
        if (!std::dynamic_pointer_cast<Game::CoCommandKeyWait>(top)) {
            m_settle = 0;
            return;
        }
        // The first nine frames counted in a key wait pass without a press; Take and any other
        // kind of wait start the count again, a cursor move does not.
        if (++m_settle < 10) return;
        if (step.kind == Cancel) {
            Take(kCancelButton);
            return;
        }
        if (step.kind != Row) return;
        const int cursor = Game::GameBehaviour::GetSelCursor(event.GetFocus());
        if (cursor == step.value)
            Take(kDecideButton);
        else
            Press(cursor < step.value ? kDownButton : kUpButton);
    }

private:
    static constexpr std::uint32_t kUpButton = 0x1, kDownButton = 0x2, kLeftButton = 0x4, kRightButton = 0x8;
    static constexpr std::uint32_t kDecideButton = 0x10, kCancelButton = 0x20;

    void Press(std::uint32_t button) {
        Gamepad::Words& words = GamepadInstance().Slot(m_pad);
        // All three words carry the button, so a reader of any of them sees the press.
        words.hold = words.trigger = words.repeat = button;
        m_pressed = true;
    }
    void Take(std::uint32_t button) {
        Press(button);
        m_plan.pop_front();
        m_settle = 0;
    }

    std::deque<Step> m_plan;
    int m_pad;
    bool m_hands;
    bool m_pressed = false;
    bool m_answering = false;
    int m_settle = 0;
};

