// The person at the keyboard who hands their own seat to the computer as a player does: on their
// first turn, at the command menu, Settings (its last row), then Switch, right on their own row
// (Human to CPU Type A) and decide. Until then it passes everything else with decide; the options
// screen's queued cancel then closes the menu and the computer plays the turn.
#pragma once

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/window/CWindowMessage.h"
#include "framework/window/CWindowYesNo.h"
#include "framework/window/SelectWindow.h"
#include "framework/window/VariousWindow.h"
#include "game/options/CoSetting.h"
#include "game/script/CoCommandKeyWait.h"
#include "game/script/GameBehaviour.h"
#include "game/turn/MainLoop.h"

#include <cstdint>
#include <memory>

namespace OptionsTest {

class HandOver {
public:
    static constexpr std::uint32_t kDown = 0x2, kRight = 0x8, kDecide = 0x10;
    // The command window, the options' category menu and the Switch list.
    static constexpr int kCommandSlot = 3, kMenuSlot = 4, kListSlot = 5, kSwitchRow = 2;

    // The press of this frame for the human at seat (-1: the seat is not known yet; the first
    // human acting at a command menu is it); 0 for none. Called once a frame.
    std::uint32_t Buttons() {
        if (m_step == Step::Done) return 0;
        if (++m_frame % 2 != 0) return 0;
        // Messages and questions before the person's command menu are passed with decide (presses
        // go unread while a computer player acts).
        if (const auto m = Window::ToMessageWindow(QXFramework::Main::GetWindow(0))) {
            if (m->IsQuestionShown() && m->GetQuestion()->GetChoice().active) return kDecide;
            if (m->showMark || (m->GetTextObject() && m->GetTextObject()->NextIsKeyWait())) return kDecide;
        }
        const auto wait = TopWait();
        if (!wait || !Open(wait->Slot())) return 0;
        switch (m_step) {
        case Step::Menu: {
            const int current = GameWork::World().currentPlayer;
            const bool person = current >= 0 && current < GameWork::GetPlayerCount() &&
                                GameWork::GetPlayerParam(current).com == 0;
            if (!person || (seat >= 0 && current != seat)) return 0;
            // Another list before the menu (a choice of an event) takes its first row.
            if (wait->Slot() != kCommandSlot) return kDecide;
            if (seat < 0) seat = current;
            if (Game::GameBehaviour::GetSelCursor(kCommandSlot) != Rows(kCommandSlot) - 1) return kDown;
            m_step = Step::Options;
            return kDecide;
        }
        case Step::Options:
            if (wait->Slot() != kMenuSlot || !Game::SettingInstance) return 0;
            if (Game::GameBehaviour::GetSelCursor(kMenuSlot) != kSwitchRow) return kDown;
            m_step = Step::Switch;
            return kDecide;
        case Step::Switch:
            if (wait->Slot() != kListSlot) return 0;
            if (Game::GameBehaviour::GetSelCursor(kListSlot) != seat) return kDown;
            if (Game::SettingInstance && Game::SettingInstance->switchWork[std::size_t(seat)] != 1)
                return kRight;
            m_step = Step::Done;
            return kDecide;
        case Step::Done:
            break;
        }
        return 0;
    }
    bool Done() const { return m_step == Step::Done; }
    // The human's seat, -1 until their first command menu.
    int seat = -1;

private:
    enum class Step { Menu, Options, Switch, Done };

    static std::shared_ptr<Game::CoCommandKeyWait> TopWait() {
        Game::MainLoop* loop = Game::MainLoop::Current();
        if (!loop || loop->GetCoroutines().Empty()) return nullptr;
        return std::dynamic_pointer_cast<Game::CoCommandKeyWait>(loop->GetCoroutines().Top());
    }
    static bool Open(int slot) {
        const auto window = QXFramework::Main::GetWindow(slot);
        if (auto list = std::dynamic_pointer_cast<QXFramework::VariousWindow>(window))
            return list->GetMove() && list->GetMove()->GetState() == Window::WindowMove::StateOpen;
        if (auto select = std::dynamic_pointer_cast<QXFramework::SelectWindow>(window))
            return select->GetMove() && select->GetMove()->GetState() == Window::WindowMove::StateOpen;
        return false;
    }
    static int Rows(int slot) {
        const auto list = QXFramework::Behaviour::GetVariousWindow(slot);
        return list ? list->rowCount : 0;
    }

    Step m_step = Step::Menu;
    int m_frame = 0;
};

} // namespace OptionsTest
