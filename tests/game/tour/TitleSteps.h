// The steps of the tour on the title: the logo and the opening movie as the program starts, the
// press-start prompt and the menu with the screens it opens (staff roll, licences, the options,
// exit question, play records, the movie after the idle time); the setup's first menus and the load
// screen; and a new game with Help Mode on through every setup screen to the board.
#pragma once

#include "game/tour/OptionsSteps.h"
#include "game/tour/TitleScreens.h"

#include "foundation/text/GameText.h"
#include "framework/window/LicensesWindow.h"
#include "game/pads/CoPadSelect.h"
#include "game/script/CoCommandKeyWait.h"
#include "kernel/platform/VirtualKeys.h"
#include "shell/ExitWindow.h"
#include "support/ScriptedTextInputDialog.h"
#include "title/flow/IntSel.h"
#include "title/flow/StartStand.h"
#include "title/flow/StdSel.h"
#include "title/records/TitleData.h"
#include "title/screens/ChrSel.h"
#include "title/screens/ComSel.h"
#include "title/screens/HiddenTaste.h"
#include "title/screens/LvSel.h"
#include "title/screens/SplSel.h"
#include "title/screens/SplTrn.h"
#include "title/screens/SttChk.h"

#include <vector>

namespace Tour {

// Null when slot 13 is empty and also when it holds a window of another type, so callers test the
// result before they use it. Held(13) alone would accept either window.
inline std::shared_ptr<QXFramework::LicensesWindow> Licences() {
    return std::dynamic_pointer_cast<QXFramework::LicensesWindow>(QXFramework::Main::GetWindow(13));
}
// Null until the play records' behaviour is among those of the running mode's Main, and null again
// once it has left. The records step uses that change both to open and to close.
inline std::shared_ptr<Title::TitleData> Records() {
    return ModeBehaviour<Title::TitleData>();
}

// Each step starts where the one before it ended, and Runner stops at the first failure, so the
// order is part of the tour: logo, movie, prompt, menu. From the staff roll on, the steps written
// here begin and end at the title menu and keep back at true, so what the menu holds is compared
// around each of them.
inline std::vector<Step> TitleSteps() {
    using Title::TitleExec;
    // Both the menu's background object 4 and window slot 11 must be there. Menu() is tested first
    // because it is null when the running mode has no TitleExec. The close phase ends as soon as
    // slot 11 is empty; isGone then still waits for object 4 to go.
    const auto rolling = [] { return Menu() && Menu()->GetBGObject(4) && Held(11); };
    // The exit question is read from its own window, not from slot 0 as the plain QuestionCursor()
    // does. A missing window or an inactive choice gives -1, so the test is false until an answer
    // can be given.
    const auto exitAsks = [] { return QuestionCursor(ExitWindow::Current()) >= 0; };
    // The first three steps have no open phases: Runner only waits, up to the 600 frames of
    // settle, for the screen to come by itself. Their back is false because each ends on another
    // screen than it began on. The staff roll's mark stores what the menu held before the button
    // was pressed. The last step of LoadScreenSteps is compared with it through sameAs, so these
    // steps must run first on the same Runner; a mark never stored reads as empty holdings.
    std::vector<Step> steps{
        {.name = "the logo",
         .isOpen = InLogo,
         .close = {{"a tap", InLogo, Always(kDecide), [] { return !InLogo(); }, 4000}},
         .isGone = InMovie,
         .back = false},
        {.name = "the opening movie",
         .isOpen = InMovie,
         .close = {{"a tap", InMovie, Always(kDecide), [] { return !InMovie(); }}},
         .isGone = AtPrompt,
         .back = false},
        {.name = "the press-start prompt",
         .isOpen = [] { return AtPrompt() && Menu()->GetObject(1) && Menu()->GetObject(1)->GetVisible(); },
         .close = {{"decide", AtPrompt, Always(kDecide), AtMenu}},
         .isGone = AtMenu,
         .back = false},
        {.name = "the staff roll",
         .open = {{"the credits button", AtMenu, Always(TitleExec::kCredits), rolling}},
         .isOpen = rolling,
         .close = {{"the credits button again", rolling, Always(TitleExec::kCredits),
                    [] { return !Held(11); }}},
         .isGone = [] { return AtMenu() && !Menu()->GetBGObject(4); },
         .mark = "the title menu"},
        {.name = "the licences",
         .open = {{"the licences button", AtMenu, Always(TitleExec::kLicences), [] { return Held(13); }}},
         .isOpen = [] { return Licences() && !Licences()->pending && Held(12); },
         .close = {{"cancel", [] { return Licences() && Licences()->GetChoice().active; }, Always(kCancel),
                    [] { return !Licences() || !Licences()->GetChoice().active; }}},
         .isGone = [] { return AtMenu() && !Held(13) && !Held(12); }},
    };
    // The options screen from the settings button, and back to the title menu.
    for (Step& step : OptionsSteps(
             false, {"the settings button", AtMenu, Always(TitleExec::kSettings), AtOptionsMenu}, AtMenu))
        steps.push_back(std::move(step));
    // MenuRow(2) with the cursor on 0 presses down until the row is 2, then decide. No is chosen
    // alike: cursor 0 gives down, cursor 1 gives decide. The idle step's Always(0) presses
    // nothing, and its budget leaves 400 frames beyond kIdleFrames. The movie then ends at the
    // press-start prompt, not at the menu, hence its second close phase.
    for (Step& step : std::vector<Step>{
             {.name = "the exit question from the menu, answered No",
              .open = {{"quit", AtMenu, MenuRow(2), [] { return ExitWindow::Current() != nullptr; }}},
              .isOpen = exitAsks,
              .close = {{"no", exitAsks, [] { return Buttons(Answer(ExitWindow::Current(), 1)); },
                         [] { return ExitWindow::Current() == nullptr; }}},
              .isGone = [] { return AtMenu() && ExitWindow::Current() == nullptr; }},
             {.name = "the play records",
             .approach = {{"the menu's first row", AtMenu, MenuRow(0), [] { return Menu()->Cursor() == 0; }}},
             .open = {{"the records row", AtMenu, MenuRow(1), [] { return Records() != nullptr; }}},
             .isOpen =
                  [] {
                      const auto viewer = Records();
                      // The behaviour exists before its menu can be used, so the step also waits
                      // for the main menu's key and for the menu's window to be open.
                      return viewer && viewer->Where() == Title::TitleData::kMainMenuKey &&
                             QXFramework::Behaviour::IsWindowOpen(Title::TitleData::kMenuSlot);
                  },
             .close = {{"cancel", [] { return Records() != nullptr; }, Always(kCancel),
                        [] { return Records() == nullptr; }}},
             .isGone = AtMenu},
             {.name = "the opening movie after the menu's idle time",
             .open = {{"nothing", AtMenu, Always(0), InMovie, TitleExec::kIdleFrames + 400}},
             .isOpen = InMovie,
             .close = {{"a tap", InMovie, Always(kDecide), AtPrompt},
                       {"decide", AtPrompt, Always(kDecide), AtMenu}},
             .isGone = AtMenu},
         })
        steps.push_back(std::move(step));
    return steps;
}

// The setup's first menus, and the load screen of a game on this machine, and back to the title menu.
inline std::vector<Step> LoadScreenSteps() {
    using Title::TitleGo;
    // WhileChoosing looks only at the top of the setup's stack, so this turns false as soon as
    // another coroutine stands above the screen or the setup is gone.
    const auto atIntSel = WhileChoosing<TitleGo::IntSel>();
    const auto atStdSel = WhileChoosing<TitleGo::StdSel>();
    // AtMenu has to be the condition here: MenuRow reads Menu()->Cursor() without a null test, and
    // Hand asks for the press only in a frame where the condition has just held.
    const Phase toIntSel{"the game", AtMenu, MenuRow(0), atIntSel};
    // Shared by two steps: it opens the new game or continue screen, and after that screen was
    // cancelled back to the play style it is the approach to the load screen.
    const Phase toStdSel{"this machine", atIntSel, Entry<TitleGo::IntSel>(0), atStdSel};
    return {
        {.name = "the play style",
         .approach = {{"the menu's first row", AtMenu, MenuRow(0), [] { return Menu()->Cursor() == 0; }}},
         .open = {toIntSel},
         .isOpen = atIntSel,
         .close = {Cancel(atIntSel, [atIntSel] { return !atIntSel(); })},
         .isGone = AtMenu},
        {.name = "new game or continue",
         .approach = {toIntSel},
         .open = {toStdSel},
         .isOpen = atStdSel,
         .close = {Cancel(atStdSel, [atStdSel] { return !atStdSel(); })},
         .isGone = atIntSel},
        {.name = "the load screen",
         .approach = {toStdSel},
         .open = {{"continue", atStdSel, Entry<TitleGo::StdSel>(1), InSlots}},
         .isOpen = [] { return AtSlots() && Held(Game::CoFileIO::kFirstSlotWindow + 2); },
         .close = {Cancel(AtSlots, [] { return !InSlots(); })},
         .isGone = atStdSel},
        {.name = "back to the title menu",
         .open = {Cancel(atStdSel, atIntSel), Cancel(atIntSel, AtMenu)},
         .isOpen = AtMenu,
         .isGone = Ever(),
         .back = false,
         .sameAs = "the title menu"},
    };
}

// What the person types in the text box: the dialog is modal and answered at once (on the null
// devices the program's own dialog has no window to type into). A Japanese name takes capitals
// only (small letters become stars).
inline const char16_t* TypedName() {
    return CurrentLanguage == 0 ? u"TOURIST" : u"Tourist";
}
// The same name as TypedName in UTF-8, because the name grid's EditedName is compared with it. The
// two must be changed together, or the text box step waits for a name that does not come.
inline const char* TypedNameUtf8() {
    return CurrentLanguage == 0 ? "TOURIST" : "Tourist";
}

// A new game on this machine with Help Mode on, through every setup screen; each screen that can
// be left back to the one before it is opened, closed with cancel and opened again on the way on.
inline std::vector<Step> NewGameSteps(const TestSupport::ScriptedTextInputDialog& dialog) {
    using Title::TitleGo;
    // These conditions hold only while the screen is on top of the setup's stack and waits for a
    // choice. A phase that ends on one of them therefore hands over to the next when the screen
    // can take a press, not when it is merely created.
    const auto atIntSel = WhileChoosing<TitleGo::IntSel>();
    const auto atStdSel = WhileChoosing<TitleGo::StdSel>();
    const auto atLevel = WhileChoosing<TitleGo::LvSel>();
    const auto atRules = WhileChoosing<TitleGo::HiddenTaste>();
    const auto atCount = WhileChoosing<TitleGo::NumSel>();
    const auto atPlayers = WhileChoosing<TitleGo::SplSel>();
    const auto atOrder = WhileChoosing<TitleGo::SplTrn>();
    const auto atPads = WhileChoosing<Game::CoPadSelect>();
    const auto atCharacters = WhileChoosing<TitleGo::ChrSel>();
    // Unlike the conditions above, this finds the screen at any depth of any behaviour's stack, so
    // it still holds when another coroutine stands on top of it.
    const auto atComputers = [] {
        const auto screen = OnAnyStack<TitleGo::ComSel>();
        return screen && screen->IsChoosing();
    };
    // True from the moment the check is on a stack, whether or not it waits for anything. The
    // final step adds the key wait or the question itself before it counts the screen as open.
    const auto atCheck = [] { return OnAnyStack<TitleGo::SttChk>() != nullptr; };
    // Asks() accepts any open question of the message window. That it is the help question is
    // checked by the first step, which also looks for StartStand on a stack.
    const Phase newGame{"New Game", atStdSel, Entry<TitleGo::StdSel>(0), Asks()};
    // The cursor is read anew for each press: on 1 the press is up, on 0 it is decide. Level steps
    // that enter again from New Game need this phase each time, as the question comes again.
    const Phase help{"Help Mode: yes", Asks(), Answers(0), atLevel};
    // Takes the level the cursor stands on, without moving it.
    const Phase level{"the level", atLevel, Always(kDecide), atCount};
    // Goes up until the index is 0, then decides: from index 2, up is pressed until s_index reads
    // 0, and the next press is decide.
    const Phase composition{"one person and two computers", atCount,
                            [] { return Buttons(TitleGo::NumSel::s_index == 0 ? kDecide : kUp); }, atPlayers};
    const Phase freePlace{"a free place", atPlayers, Always(kDecide), InNameGrid};
    // While points are spent a CoCommandKeyWait is on top of the setup's stack, so atCharacters
    // cannot be used here; the character screen is looked for further down.
    const auto spending = [] {
        const auto screen = OnAnyStack<TitleGo::ChrSel>();
        return screen && screen->IsSpendingPoints();
    };
    // The text box step keeps a reference to dialog, so dialog must outlive the returned steps;
    // the other conditions are captured by copy. Many steps cancel back and the next one's
    // approach goes forward again: the level is closed to the new game menu, then newGame and help
    // lead back to it for the rule settings. Where back is false, the step ends on another screen
    // than the one it was opened from.
    return {
        {.name = "the help question, answered Yes",
         .approach = {{"the game", AtMenu, MenuRow(0), atIntSel},
                      {"this machine", atIntSel, Entry<TitleGo::IntSel>(0), atStdSel}},
         .open = {newGame},
         .isOpen = [] { return QuestionCursor() >= 0 && OnAnyStack<TitleGo::StartStand>(); },
         .close = {help},
         .isGone = [atLevel] { return atLevel() && HelpModeOn(); },
         .back = false},
        {.name = "the level",
         .approach = {Cancel(atLevel, atStdSel)},
         .open = {newGame, help},
         .isOpen = [atLevel] { return atLevel() && HelpModeOn(); },
         .close = {Cancel(atLevel, atStdSel)},
         .isGone = atStdSel},
        {.name = "the setup's rule settings",
         .approach = {newGame, help},
         .open = {{"the secret button", atLevel, Always(kSecret), atRules}},
         .isOpen = atRules,
         .close = {Cancel(atRules, atLevel)},
         .isGone = atLevel},
        {.name = "the player count",
         .open = {level},
         .isOpen = atCount,
         .close = {Cancel(atCount, atLevel)},
         .isGone = atLevel},
        {.name = "the saved players",
         .approach = {level},
         .open = {composition},
         .isOpen = atPlayers,
         .close = {Cancel(atPlayers, atCount)},
         .isGone = atCount},
        {.name = "the name grid",
         .approach = {composition},
         .open = {freePlace},
         .isOpen = InNameGrid,
         .close = {Cancel(InNameGrid, atPlayers)},
         .isGone = atPlayers},
        {.name = "the text box",
         .approach = {freePlace},
         .open = {{"Enter", InNameGrid, [] { return Key(Kernel::VK_RETURN); },
                   [&dialog] { return !dialog.shown.empty(); }}},
         .isOpen = [&dialog] { return !dialog.shown.empty() && !dialog.shown.back().caption.empty(); },
         .isGone = [] { return InNameGrid() && Game::CoNameIn::EditedName == TypedNameUtf8(); }},
        {.name = "the play order",
         .open = {{"Done", InNameGrid, Always(kStart), [] { return !NameGrid(); }},
                  YesUntil("the seats", atOrder)},
         .isOpen = atOrder,
         .close = {Cancel(atOrder, atPlayers)},
         .isGone = atPlayers,
         .back = false},
        {.name = "the controllers",
         .approach = {{"the named player", atPlayers, Always(kDecide), [atPlayers] { return !atPlayers(); }},
                      YesUntil("the seats", atOrder)},
         .open = {{"the order", atOrder, Always(kDecide), atPads}},
         .isOpen = atPads,
         .close = {{"the keyboard's shoulder buttons", atPads, Always(kClaim),
                    [atPads] { return !atPads(); }},
                   YesUntil("the controllers are right", atCharacters)},
         .isGone = [] { return !OnAnyStack<Game::CoPadSelect>(); },
         .back = false},
        {.name = "the characters",
         .isOpen = atCharacters,
         .close = {{"the first character", atCharacters, Always(kDecide), spending},
                   {"the points", [spending] { return spending() && SetupTop<Game::CoCommandKeyWait>(); },
                    Always(kDecide),
                    [spending] {
                        // The order matters: once spending() is false the character screen may be
                        // gone, and the test before it keeps GetPointsLeft from being called on
                        // null. The phase ends either way, with the points used up or the spending
                        // over.
                        return !spending() || OnAnyStack<TitleGo::ChrSel>()->GetPointsLeft() == 0;
                    }},
                   YesUntil("the character is right", atComputers)},
         .isGone = [] { return !OnAnyStack<TitleGo::ChrSel>(); },
         .back = false},
        {.name = "the computer players",
         .isOpen = atComputers,
         .close = {{"their types as they are", atComputers, Always(kDecide), atCheck, 2000, true}},
         .isGone = [] { return !OnAnyStack<TitleGo::ComSel>(); },
         .back = false},
        {.name = "the final check",
         .isOpen = [atCheck] { return atCheck() && (AtKeyWait() || QuestionCursor() >= 0); },
         .close = {YesUntil(
             "it is right", [] { return Game::GameMain::Current() != nullptr; }, 4000)},
         .isGone = [] { return !ModeBehaviour<TitleGo>() && !ModeManager::GetInstance().IsSwitchPending(); },
         .back = false},
    };
}

} // namespace Tour
