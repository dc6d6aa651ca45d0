// What the person sees of the title and the setup, and the presses that answer it: the modes of
// the logo and the movie, the title menu, the setup's screen on top of its stack and whether it
// waits for a choice, the entry menus' cursor, the questions of the message window, the name grid
// and the save screen; and the phases that come back on several paths (cancel, a seat and a pad).
#pragma once

#include "game/tour/TourFrame.h"

#include "foundation/records/Est.h"
#include "game/fileio/CoFileIO.h"
#include "game/mode/Logo.h"
#include "game/names/CoNameIn.h"
#include "game/names/Utf8Text.h"
#include "graphics/movie/CDemo.h"
#include "title/screens/NumSel.h"
#include "title/shell/TitleExec.h"
#include "title/shell/TitleGo.h"

#include <functional>
#include <memory>
#include <vector>

namespace Tour {

inline bool InLogo() {
    return dynamic_cast<Logo::CLogo*>(ModeManager::GetInstance().Current()) != nullptr;
}
inline bool InMovie() {
    return dynamic_cast<Demo::CDemo*>(ModeManager::GetInstance().Current()) != nullptr;
}
inline std::shared_ptr<Title::TitleExec> Menu() {
    return ModeBehaviour<Title::TitleExec>();
}
inline bool AtPrompt() {
    const auto menu = Menu();
    return menu && menu->InPressStart() && !ModeManager::GetInstance().IsSwitchPending();
}
inline bool AtMenu() {
    const auto menu = Menu();
    return menu && menu->InMenu() && !ModeManager::GetInstance().IsSwitchPending();
}
// The press that moves the title menu's cursor to row, then decides.
inline std::function<Press()> MenuRow(int row) {
    return [row] { return Buttons(Menu()->Cursor() == row ? kDecide : kDown); };
}

// The setup's step on top of its stack, when it is a T.
template <class T> std::shared_ptr<T> SetupTop() {
    const auto go = ModeBehaviour<Title::TitleGo>();
    if (!go || go->GetCoroutines().Empty()) return nullptr;
    return std::dynamic_pointer_cast<T>(go->GetCoroutines().Top());
}
// The setup's screen T on top, while it waits for the player's choice.
template <class T> std::shared_ptr<T> Choosing() {
    const auto screen = SetupTop<T>();
    return screen && screen->IsChoosing() ? screen : nullptr;
}
template <class T> std::function<bool()> WhileChoosing() {
    return [] { return Choosing<T>() != nullptr; };
}
// The press that moves an entry menu's cursor to entry, then decides.
template <class T> std::function<Press()> Entry(int entry) {
    return [entry] {
        const auto menu = Choosing<T>();
        return Buttons(!menu || menu->GetCursor() == entry ? kDecide : kDown);
    };
}

// The press that answers the open question of message (0 yes, 1 no).
inline std::uint32_t Answer(const std::shared_ptr<Window::CWindowMessage>& message, int answer) {
    const int cursor = QuestionCursor(message);
    return cursor == answer ? kDecide : cursor < answer ? kDown : kUp;
}
inline std::function<bool()> Asks() {
    return [] { return QuestionCursor() >= 0; };
}
inline std::function<Press()> Answers(int answer) {
    return [answer] { return Buttons(Answer(MessageWindow(), answer)); };
}
inline std::function<bool()> Never() {
    return [] { return false; };
}
inline std::function<Press()> Nothing() {
    return [] { return Press{}; };
}
inline Phase Cancel(const std::function<bool()>& on, const std::function<bool()>& until) {
    return {"cancel", on, Always(kCancel), until};
}
// Questions on the way are answered yes and messages passed until the phase is over.
inline Phase YesUntil(const std::string& what, const std::function<bool()>& until, int budget = 2000) {
    return {what, Never(), Nothing(), until, budget, true};
}

inline bool HelpModeOn() {
    return GameWork::EstInstance().GetHelp() == GameWork::Est::On;
}

inline std::shared_ptr<Game::CoNameIn> NameGrid() {
    return SetupTop<Game::CoNameIn>();
}
// The grid waits for the person: its cursor is shown once the grid has opened.
inline bool InNameGrid() {
    const auto go = ModeBehaviour<Title::TitleGo>();
    return NameGrid() && go->GetObject(Game::CoNameIn::kCursorObject) && !AtKeyWait();
}

// The save screen waits for the choice of a slot: its arrows are placed as it starts to read the pad.
inline bool AtSlots() {
    QXFramework::Main* main = ModeMain();
    const auto screen = OnAnyStack<Game::CoFileIO>();
    if (!main || !screen || !Held(Game::CoFileIO::kFirstSlotWindow) || QuestionCursor() >= 0 || AtKeyWait())
        return false;
    for (const auto& behaviour : main->GetBehaviours())
        if (behaviour->GetObject(Game::CoFileIO::kUpArrow)) return true;
    return false;
}
inline bool InSlots() {
    return OnAnyStack<Game::CoFileIO>() != nullptr;
}

// The person's player on the saved-player screen (named on the grid when there is none yet: its
// first character four times), then the keyboard claimed as the pad, until to holds.
inline std::vector<Phase> SeatAndPad(const std::function<bool()>& atPlayers,
                                     const std::function<bool()>& atPads, const std::function<bool()>& to) {
    return {{"the person's player", [atPlayers] { return atPlayers() || InNameGrid(); },
             [] {
                 if (!InNameGrid()) return Buttons(kDecide);
                 return Buttons(Game::Utf8CharCount(Game::CoNameIn::EditedName) < 4 ? kDecide : kStart);
             },
             [atPads] { return QuestionCursor() >= 0 || atPads(); }},
            {"the person's seat", Asks(), Answers(0), atPads},
            {"the keyboard's shoulder buttons", atPads, Always(kClaim), to, 2000, true}};
}

} // namespace Tour
