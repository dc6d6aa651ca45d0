// The person at the keyboard who sets up the third milestone's game from the title: a table of
// phases, each "while this screen or state is current, press this until that holds". The phases run
// in order; a phase presses only when its screen waits for a press, and presses again (a new press
// every other frame) until its goal holds, so that a press lost while a window opens is repeated.
//
// Screens that are still stand-ins (they end in their first step) need no phase.
#pragma once

#include "game/names/CoNameIn.h"
#include "game/names/Utf8Text.h"
#include "game/script/CoCommandKeyWait.h"
#include "title/screens/ChrSel.h"
#include "title/screens/ComSel.h"
#include "title/screens/SttChk.h"
#include "title/screens/SplSel.h"
#include "title/screens/SplTrn.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/Pev.h"
#include "foundation/records/Player.h"
#include "foundation/records/WorldRecord.h"
#include "screen/ModeManager.h"
#include "framework/script/Main.h"
#include "framework/window/CWindowMessage.h"
#include "framework/window/CWindowYesNo.h"
#include "game/mode/GameMain.h"
#include "title/flow/IntSel.h"
#include "title/flow/StdSel.h"
#include "title/screens/HiddenTaste.h"
#include "title/screens/LvSel.h"
#include "title/screens/NumSel.h"
#include "title/shell/TitleExec.h"
#include "title/shell/TitleGo.h"
#include "title/shell/TitleMain.h"
#include "title/flow/SetupScreens.h"
#include "title/setup/TotalCoroutine.h"
#include "game/pads/CoPadSelect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace Milestone3 {

constexpr int kKeyboard = 4;
constexpr std::uint32_t kUp = 0x1, kDown = 0x2, kLeft = 0x4, kRight = 0x8, kDecide = 0x10, kCancel = 0x20,
                        kSecret = 0x80, kClaim = 0x300, kToDone = 0x8000;

// ---- What is on screen ----

inline Title::TitleMain* CurrentTitle() {
    return dynamic_cast<Title::TitleMain*>(ModeManager::GetInstance().Current());
}

template <class T> std::shared_ptr<T> TitleBehaviour() {
    if (Title::TitleMain* title = CurrentTitle())
        for (const auto& behaviour : title->GetMain().GetBehaviours())
            if (auto found = std::dynamic_pointer_cast<T>(behaviour)) return found;
    return nullptr;
}

inline std::shared_ptr<Title::TitleExec> TitleMenu() {
    return TitleBehaviour<Title::TitleExec>();
}

// The step the setup behaviour's script waits on, when it is a T.
template <class T> std::shared_ptr<T> SetupTop() {
    const auto go = TitleBehaviour<Title::TitleGo>();
    if (!go || go->GetCoroutines().Empty()) return nullptr;
    return std::dynamic_pointer_cast<T>(go->GetCoroutines().Top());
}

// The setup screen T, when it waits for a press.
template <class T> std::shared_ptr<T> OnSetupStack() {
    const auto go = TitleBehaviour<Title::TitleGo>();
    if (!go) return nullptr;
    for (std::size_t i = 0; i < go->GetCoroutines().Size(); ++i)
        if (auto found = std::dynamic_pointer_cast<T>(go->GetCoroutines().At(i))) return found;
    return nullptr;
}

template <class T> std::shared_ptr<T> Choosing() {
    const auto screen = SetupTop<T>();
    return screen && screen->IsChoosing() ? screen : nullptr;
}

inline std::shared_ptr<Window::CWindowMessage> MessageWindow() {
    return Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
}

// The cursor of the yes/no question that waits for an answer (0 yes, 1 no); -1 when none does.
inline int OpenQuestion() {
    const auto message = MessageWindow();
    if (!message || !message->GetQuestion() || !message->GetQuestion()->GetChoice().active) return -1;
    return message->GetQuestion()->GetChoice().GetCursor();
}

// Whether the message window waits for a key to go on.
inline bool AtKeyWait() {
    const auto message = MessageWindow();
    return message && message->GetTextObject() && message->GetTextObject()->NextIsKeyWait();
}

// The button that moves an open question's cursor to the answer, then answers.
inline std::uint32_t Answer(int answer) {
    return OpenQuestion() == answer ? kDecide : kDown;
}

// ---- The setup ----

struct Phase {
    std::string what;
    // The phase's screen waits for a press.
    std::function<bool()> when;
    // The press to give then.
    std::function<std::uint32_t()> press;
    // The phase is over.
    std::function<bool()> until;
};

struct Plan {
    // The name the human types for the first saved player.
    std::string name = "ALEX";
    int weekLimit = 2;
    int level = 0;
    // The composition's index on the player-count screen: one human and three computer players.
    int composition = 3;
    // The answer to the help-mode question: the help texts on the board and in battles.
    bool help = false;
};

// The board game of the new game has been asked for or runs.
inline bool BoardComing() {
    return Game::GameMain::Current() != nullptr ||
           (ModeManager::GetInstance().IsSwitchPending() && !TitleBehaviour<Title::TitleGo>());
}

inline std::vector<Phase> Phases(const Plan& plan) {
    using Title::TitleGo;
    const auto always = [](std::uint32_t button) { return [button] { return button; }; };
    return {
        {"the press-start prompt", [] { return TitleMenu() && TitleMenu()->InPressStart(); }, always(kDecide),
         [] { return TitleMenu() && TitleMenu()->InMenu(); }},
        {"the title's menu: the game", [] { return TitleMenu() && TitleMenu()->InMenu(); },
         [] { return TitleMenu()->Cursor() == 0 ? kDecide : kUp; },
         [] { return TitleBehaviour<TitleGo>() != nullptr; }},
        {"play style: Standard Mode", [] { return Choosing<TitleGo::IntSel>() != nullptr; }, always(kDecide),
         [] { return SetupTop<TitleGo::StdSel>() != nullptr; }},
        {"New Game", [] { return Choosing<TitleGo::StdSel>() != nullptr; }, always(kDecide),
         [] { return OpenQuestion() >= 0; }},
        {"help mode", [] { return OpenQuestion() >= 0; }, [plan] { return Answer(plan.help ? 0 : 1); },
         [] { return Choosing<TitleGo::LvSel>() != nullptr; }},
        {"the level screen: to the rule settings", [] { return Choosing<TitleGo::LvSel>() != nullptr; },
         always(kSecret), [] { return SetupTop<TitleGo::HiddenTaste>() != nullptr; }},
        {"the rule settings: the week limit",
         [] { return Choosing<TitleGo::HiddenTaste>() != nullptr; },
         [plan] { return Choosing<TitleGo::HiddenTaste>()->GetValues()[0] < plan.weekLimit ? kRight : kLeft; },
         [plan] {
             const auto screen = SetupTop<TitleGo::HiddenTaste>();
             return screen && screen->GetValues()[0] == plan.weekLimit;
         }},
        {"the rule settings: confirm", [] { return Choosing<TitleGo::HiddenTaste>() != nullptr; },
         always(kDecide), [] { return Choosing<TitleGo::LvSel>() != nullptr; }},
        {"the level", [] { return Choosing<TitleGo::LvSel>() != nullptr; },
         [plan] {
             const int at = Choosing<TitleGo::LvSel>()->GetSelection();
             return at == plan.level ? kDecide : at > plan.level ? kUp : kDown;
         },
         [] { return SetupTop<TitleGo::NumSel>() != nullptr; }},
        {"the player count: one human, three computers", [] { return Choosing<TitleGo::NumSel>() != nullptr; },
         [plan] { return TitleGo::NumSel::s_index == plan.composition ? kDecide : kDown; },
         [] { return TitleGo::NumSel::s_result == 0; }},
        {"the saved players: the first place", [] { return Choosing<TitleGo::SplSel>() != nullptr; },
         always(kDecide), [] { return OnSetupStack<Game::CoNameIn>() != nullptr; }},
        // The first character of the grid, typed until the name is long enough, then Done (the
        // first press puts the cursor on Done, the second takes the name).
        {"the name on the grid", [] { return OnSetupStack<Game::CoNameIn>() != nullptr; },
         [plan] {
             return Game::Utf8CharCount(Game::CoNameIn::EditedName) < Game::Utf8CharCount(plan.name) ? kDecide : kToDone;
         },
         [] { return OnSetupStack<Game::CoNameIn>() == nullptr; }},
        {"the play order", [] { return Choosing<TitleGo::SplTrn>() != nullptr; }, always(kDecide),
         [] { return OnSetupStack<Game::CoPadSelect>() != nullptr; }},
        {"the keyboard as the controller", [] { return Choosing<Game::CoPadSelect>() != nullptr; }, always(kClaim),
         [] { return OnSetupStack<TitleGo::ChrSel>() != nullptr; }},
        {"the first character", [] { return Choosing<TitleGo::ChrSel>() != nullptr; }, always(kDecide),
         [] {
             const auto screen = OnSetupStack<TitleGo::ChrSel>();
             return !screen || screen->IsSpendingPoints();
         }},
        {"the points", [] {
             const auto screen = OnSetupStack<TitleGo::ChrSel>();
             return screen && screen->IsSpendingPoints() && SetupTop<Game::CoCommandKeyWait>() != nullptr;
         },
         always(kDecide),
         [] {
             const auto screen = OnSetupStack<TitleGo::ChrSel>();
             return !screen || !screen->IsSpendingPoints() || screen->GetPointsLeft() == 0;
         }},
        {"the computer types as they are", [] {
             const auto screen = OnSetupStack<TitleGo::ComSel>();
             return screen && screen->IsChoosing();
         },
         always(kDecide), [] { return OnSetupStack<TitleGo::SttChk>() != nullptr; }},
        // The final check: its questions and key waits are passed below.
        {"the board game", [] { return false; }, always(0), BoardComing},
    };
}

// Runs the phases from the pad of the keyboard slot, one press every other frame, and passes the
// messages that wait for a key between them.
class SetupScript {
public:
    explicit SetupScript(const Plan& plan) : m_phases(Phases(plan)) {}

    // The buttons of this frame.
    // Presses come every other frame, counted from the first frame in which their screen waits, so
    // that a press lands on the same frame of the screen however long the steps before it took
    // (the totals are written on a thread): the play order's roulette stops on the same draw.
    std::uint32_t Buttons() {
        while (m_next < m_phases.size() && m_phases[m_next].until()) {
            ++m_next;
            m_frame = 0;
        }
        if (Done()) return 0;
        const Phase& phase = m_phases[m_next];
        if (phase.when()) return m_frame++ % 2 ? 0 : phase.press();
        m_frame = 0;
        if (m_between++ % 2) return 0;
        // A question on the way (the seats, the controllers, "Is this okay?") is answered yes; a
        // message on the way (a screen's explanation) is read and passed.
        if (OpenQuestion() >= 0) return Answer(0);
        return AtKeyWait() ? kDecide : 0;
    }
    bool Done() const { return m_next >= m_phases.size(); }
    // The phase that has not ended and the setup step on top, for a failure report.
    std::string Waiting() const {
        if (Done()) return "nothing";
        const auto go = TitleBehaviour<Title::TitleGo>();
        std::string top = !go ? "no setup" : "an empty setup stack";
        if (go && !go->GetCoroutines().Empty()) {
            const auto& co = *go->GetCoroutines().Top();
            top = typeid(co).name();
        }
        return m_phases[m_next].what + " (the setup step on top: " + top + ")";
    }

private:
    std::vector<Phase> m_phases;
    std::size_t m_next = 0;
    int m_frame = 0;
    int m_between = 0;
};

} // namespace Milestone3
