// A person at the keyboard (pad slot 4) in the peddler's robbery: reads the lines on with decide
// (a decliner with cancel, which also says no to the challenge), walks the main menu's cursor to
// Rob (a decliner, once back, to Leave) and decides, and plays each round's hand as `hand` says
// from the peddler's hand drawn for this frame (-1: no press yet).
#pragma once

#include "event/character/CoJankenRound.h"
#include "event/character/Event_33.h"
#include "foundation/input/Gamepad.h"
#include "framework/display/S2DObject.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace PeddlerRobberySupport {

constexpr std::uint32_t kDecide = 0x10, kCancel = 0x20, kLeft = 4, kRight = 8;
constexpr int kRobX = 0, kLeaveX = 120;
constexpr int kKeyboard = 4;

struct Person {
    std::shared_ptr<Event::Event_33> event;
    bool decline = false;
    std::function<int(int peddler)> hand;
    bool robChosen = false;
    bool declined = false;

    void Frame() {
        Gamepad::Words& words = GamepadInstance().Slot(kKeyboard);
        std::uint32_t hold = 0, trigger = 0;
        const Event::CoJankenRound* round = event->RobberyRound();
        auto* cursor =
            dynamic_cast<QXFramework::S2DObject*>(event->GetObject(Event::Event_33::kCursor).get());
        const auto panel = event->GetObject(Event::Event_33::kFirstPanel);
        robChosen = robChosen || event->MainChoice() == 2;
        if (round && round->PlayerHand() < 0) {
            const int h = hand(round->OpponentHand());
            if (h >= 0) trigger = Event::CoJankenRound::kHandButtons[std::size_t(h)];
        } else if (panel && panel->GetVisible() != 0) {
            // The menu: nothing until the cursor shows, then to the wanted stop and decide.
            if (cursor && cursor->GetVisible() != 0) {
                const int target = decline && robChosen ? kLeaveX : kRobX;
                if (cursor->GetX() < target) {
                    hold = kRight;
                } else if (cursor->GetX() > target) {
                    hold = kLeft;
                } else {
                    trigger = kDecide;
                }
            }
        } else {
            // The lines; a decliner cancels them, and so says no to the challenge.
            trigger = decline ? kCancel : kDecide;
            declined = declined || (decline && event->GetWaitMode2() != 0);
        }
        words.hold = hold | trigger;
        words.trigger = trigger;
        words.repeat = hold | trigger;
    }
};

} // namespace PeddlerRobberySupport
