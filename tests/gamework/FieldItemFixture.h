// The fixture of the field-item tests: the board mode in the test process with a fixture record,
// a board scene that runs one coroutine (or the turn's command menu) for the current player, and
// the person at the keyboard who reads messages on and answers the list waits as planned.
#pragma once

#include "game/BoardModeFixture.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/window/CWindowMessage.h"
#include "game/RollsZero.h"
#include "game/menu/CoPlPlay.h"
#include "game/menu/MenuSteps.h"
#include "game/menu/MenuWords.h"
#include "game/script/CoCommandKeyWait.h"
#include "game/script/MessageLog.h"
#include "game/standins/CoMenuStep.h"
#include "game/turn/CoInitTurn.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "random/CRandom.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <utility>

namespace FieldItemSupport {

inline std::shared_ptr<Game::CoMenuStep> Ends(std::function<void()> leave = {}) {
    return Game::GameBehaviour::MakeCo<Game::CoMenuStep>(std::move(leave));
}

constexpr std::uint32_t kDown = 0x2, kDecide = 0x10, kCancel = 0x20;
constexpr int kKeyboard = 4;

// The person at the keyboard: reads every message that waits for a key on, and at each list wait
// presses the planned keys in turn (one press a frame, released in between).
struct Keyboard {
    std::shared_ptr<TestSupport::BoardScene> scene;
    std::deque<std::uint32_t> listKeys;
    int listWaits = 0;
    // Frames a new list wait is left alone while its window opens.
    int settle = 0;
    bool pressedLast = false;
    std::shared_ptr<QXFramework::Behaviour::Co> lastWait;

    void Press(std::uint32_t button) {
        Gamepad::Words& w = GamepadInstance().Slot(kKeyboard);
        w.hold = w.trigger = w.repeat = button;
        pressedLast = button != 0;
    }
    void Frame() {
        GamepadInstance().Slot(kKeyboard) = Gamepad::Words{};
        if (std::exchange(pressedLast, false)) return;
        const auto message = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
        if (message && message->GetTextObject() && (message->GetTextObject()->NextIsKeyWait() || message->showMark)) {
            Press(kDecide);
            return;
        }
        if (!scene || scene->GetCoroutines().Empty()) return;
        const auto top = scene->GetCoroutines().Top();
        if (!std::dynamic_pointer_cast<Game::CoCommandKeyWait>(top)) return;
        if (top != lastWait) {
            ++listWaits;
            settle = 20;
        }
        lastWait = top;
        if (settle > 0 && --settle > 0) return;
        if (listKeys.empty()) return;
        Press(listKeys.front());
        listKeys.pop_front();
    }
};

} // namespace FieldItemSupport

// One item use and what it is to leave (tests/gamework/ItemDispatchTest.cpp).
struct ItemRow;

class FieldItemTest : public BoardModeTest {
protected:
    // Runs one coroutine for the current player on a board scene until it has ended; before, when
    // given, runs on the scene once the map is read, right before the coroutine starts.
    void Run(const std::shared_ptr<QXFramework::Behaviour::Co>& co,
             const std::function<void(TestSupport::BoardScene&)>& before = {}, int budget = 2000) {
        auto scene = TestSupport::BoardScene::Steps({
            [&](TestSupport::BoardScene& s) {
                s.ReadMap(0);
                s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
                if (before) before(s);
                s.StartCo(co);
            },
        });
        ASSERT_NE(Enter(scene), nullptr);
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, budget, "the use to end");
    }

    // A computer player (player 0, beside a person) at 10 of 50 HP with a Potion in slot 1.
    GameWork::PlayerParam& WoundedComputerWithAPotion() {
        UseRecord(TestSupport::BoardRecord().Computer(3, GameWork::PlayerParam::ComType::Cautious).Human(4));
        GameWork::PlayerParam& cpu = record->State().players[0].m_param;
        cpu.p.hp = 10;
        cpu.p.max_hp = 50;
        cpu.p.money = 5000;
        cpu.item = {};
        cpu.item[0] = 29;
        cpu.item[1] = 1;
        cpu.n_item = 2;
        cpu.m_item = 8;
        return cpu;
    }
    // The player's turn set-up and command menu on the main board, run until the menu has ended.
    std::shared_ptr<Game::CoPlPlay> PlayTurnMenu(GameWork::PlayerParam& cpu) {
        std::shared_ptr<Game::CoPlPlay> menu;
        auto scene = TestSupport::BoardScene::Steps({
            [&](TestSupport::BoardScene& s) {
                s.ReadMap(0);
                s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
                s.StartCo(Game::CoInitTurn::Create(&cpu.p, &cpu));
            },
            [](TestSupport::BoardScene&) { Game::SelectActingPad(); },
            [&](TestSupport::BoardScene& s) { s.StartCo(menu = Game::CoPlPlay::Create(&cpu.p, &cpu)); },
        });
        EXPECT_NE(Enter(scene), nullptr);
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 4000, "the turn menu to end");
        return menu;
    }

    // Runs the rule of row.id for player 0 of players (three players, the first at the keyboard,
    // when not given) through GameWork::Item::EffectItem and checks what it leaves.
    void CheckItem(const ItemRow& row);
    void CheckItem(const ItemRow& row, const TestSupport::BoardRecord& players);

    TurnTest::RollsZeroScope rollsZero;
    // The keys the person presses at the list waits of the next CheckItem.
    std::deque<std::uint32_t> listKeys;
    // What the last CheckItem showed.
    std::vector<Game::ShownMessage> lastMessages;
    // The current player at each of them.
    std::vector<int> lastSpeakers;
    std::vector<std::string> lastSequences;
    // The generator as the last item sequence of the last CheckItem left it.
    CRandom::State randomAfterSequences{};
};
