// The tour of every screen: the whole program on the null devices, started as a person starts it,
// with an empty save folder, a fixed seed and fixed ids, and a lobby on loopback in this process
// with a second machine of its own. Only the person's pad presses and keys drive the program. A
// table of steps walks every screen and menu: each opens its screen, checks that it is open (its
// coroutine or behaviour and its windows), closes it and checks that it has gone, its windows
// freed and the sprite lists and objects back to what the screen before it held. The run ends on
// the title menu under the frame watchdog, holding no window slot beyond the menu's own and with
// no file reported missing.
#include "game/tour/TourFrame.h"

#include "foundation/core/Service.h"
#include "foundation/records/Est.h"
#include "foundation/save/SaveDataService.h"
#include "framework/display/BGObject.h"
#include "framework/window/CWindowMessage.h"
#include "framework/window/LicensesWindow.h"
#include "game/fileio/CoFileIO.h"
#include "game/mode/Logo.h"
#include "game/names/CoNameIn.h"
#include "game/pads/CoPadSelect.h"
#include "game/script/CoCommandKeyWait.h"
#include "graphics/movie/CDemo.h"
#include "kernel/platform/VirtualKeys.h"
#include "random/CRandom.h"
#include "shell/ExitWindow.h"
#include "support/BoardGame.h"
#include "support/GameRun.h"
#include "support/ScriptedTextInputDialog.h"
#include "title/IdSource.h"
#include "title/flow/IntSel.h"
#include "title/flow/StartStand.h"
#include "title/flow/StdSel.h"
#include "title/records/TitleData.h"
#include "title/screens/ChrSel.h"
#include "title/screens/ComSel.h"
#include "title/screens/HiddenTaste.h"
#include "title/screens/LvSel.h"
#include "title/screens/NumSel.h"
#include "title/screens/SplSel.h"
#include "title/screens/SplTrn.h"
#include "title/screens/SttChk.h"
#include "title/shell/TitleExec.h"
#include "title/shell/TitleGo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace Milestone6TestLocal {

namespace fs = std::filesystem;
using Title::TitleExec;
using Title::TitleGo;
using Tour::Always;
using Tour::Ever;
using Tour::Phase;
using Tour::Step;

constexpr std::int32_t kSeed = 20261906;
using Tour::kDecide;
using Tour::kUp;
constexpr std::uint32_t kDown = 0x2, kCancel = 0x20, kToDone = 0x8000;

// Fixed machine and game ids: the bytes count up from 0xB0 plus the number of ids made before.
class FixedIds : public Title::IdSource {
public:
    bool Fill(std::span<std::uint8_t, 16> id) override {
        for (std::size_t i = 0; i < id.size(); ++i)
            id[i] = static_cast<std::uint8_t>(0xB0 + i + m_made);
        ++m_made;
        return true;
    }

private:
    int m_made = 0;
};

// ---- What is on screen ----

ModeManager& Modes() {
    return ModeManager::GetInstance();
}
bool InLogo() {
    return dynamic_cast<Logo::CLogo*>(Modes().Current()) != nullptr;
}
bool InMovie() {
    return dynamic_cast<Demo::CDemo*>(Modes().Current()) != nullptr;
}
std::shared_ptr<TitleExec> Menu() {
    return Tour::ModeBehaviour<TitleExec>();
}
bool AtPrompt() {
    const auto menu = Menu();
    return menu && menu->InPressStart() && !Modes().IsSwitchPending();
}
bool AtMenu() {
    const auto menu = Menu();
    return menu && menu->InMenu() && !Modes().IsSwitchPending();
}
// The press that moves the title menu's cursor to row, then decides.
std::function<Tour::Press()> MenuRow(int row) {
    return [row] { return Tour::Buttons(Menu()->Cursor() == row ? kDecide : kDown); };
}

// The setup's step on top of its stack, when it is a T.
template <class T> std::shared_ptr<T> SetupTop() {
    const auto go = Tour::ModeBehaviour<TitleGo>();
    if (!go || go->GetCoroutines().Empty()) return nullptr;
    return std::dynamic_pointer_cast<T>(go->GetCoroutines().Top());
}
// The setup's screen T, while it waits for the player's choice.
template <class T> std::shared_ptr<T> Choosing() {
    const auto screen = SetupTop<T>();
    return screen && screen->IsChoosing() ? screen : nullptr;
}
template <class T> std::function<bool()> WhileChoosing() {
    return [] { return Choosing<T>() != nullptr; };
}
// The press that moves an entry menu's cursor to entry, then decides.
template <class T> std::function<Tour::Press()> Entry(int entry) {
    return [entry] {
        const auto menu = Choosing<T>();
        return Tour::Buttons(!menu || menu->GetCursor() == entry ? kDecide : kDown);
    };
}

// The press that answers an open question of message (0 yes, 1 no).
std::uint32_t Answer(const std::shared_ptr<Window::CWindowMessage>& message, int answer) {
    const int cursor = Tour::QuestionCursor(message);
    return cursor == answer ? kDecide : cursor < answer ? kDown : kUp;
}

std::shared_ptr<Title::TitleData> Records() {
    return Tour::ModeBehaviour<Title::TitleData>();
}

// ---- The steps ----

// The title: the logo and the opening movie as the program starts, the press-start prompt, the
// menu, and the screens the menu opens and gets back from.
std::vector<Step> TitleSteps() {
    std::vector<Step> steps;
    steps.push_back({"the logo",
                     {},
                     {},
                     InLogo,
                     {{"a tap", InLogo, Always(kDecide), [] { return !InLogo(); }, 4000}},
                     InMovie,
                     false});
    steps.push_back({"the opening movie",
                     {},
                     {},
                     InMovie,
                     {{"a tap", InMovie, Always(kDecide), [] { return !InMovie(); }}},
                     AtPrompt,
                     false});
    steps.push_back({"the press-start prompt",
                     {},
                     {},
                     [] { return AtPrompt() && Menu()->GetObject(1) && Menu()->GetObject(1)->GetVisible(); },
                     {{"decide", AtPrompt, Always(kDecide), AtMenu}},
                     AtMenu,
                     false});
    steps.push_back({"the staff roll",
                     {},
                     {{"the credits button", AtMenu, Always(TitleExec::kCredits),
                       [] { return Menu()->GetBGObject(4) != nullptr; }}},
                     [] { return Menu()->GetBGObject(4) && Tour::Held(11); },
                     {{"the credits button again", [] { return Menu()->GetBGObject(4) && Tour::Held(11); },
                       Always(TitleExec::kCredits), [] { return !Tour::Held(11); }}},
                     [] { return AtMenu() && !Menu()->GetBGObject(4); }});
    steps.push_back(
        {"the licences",
         {},
         {{"the licences button", AtMenu, Always(TitleExec::kLicences), [] { return Tour::Held(13); }}},
         [] {
             const auto window =
                 std::dynamic_pointer_cast<QXFramework::LicensesWindow>(QXFramework::Main::GetWindow(13));
             return window && !window->pending && Tour::Held(12);
         },
         {{"cancel", [] { return Tour::Held(13); }, Always(kCancel),
           [] {
               return !Tour::Held(13) || !std::dynamic_pointer_cast<QXFramework::LicensesWindow>(
                                              QXFramework::Main::GetWindow(13))
                                              ->GetChoice()
                                              .active;
           }}},
         [] { return AtMenu() && !Tour::Held(13) && !Tour::Held(12); }});
    steps.push_back({"the exit question from the menu, answered No",
                     {},
                     {{"quit", AtMenu, MenuRow(2), [] { return ExitWindow::Current() != nullptr; }}},
                     [] { return Tour::QuestionCursor(ExitWindow::Current()) >= 0; },
                     {{"no", [] { return Tour::QuestionCursor(ExitWindow::Current()) >= 0; },
                       [] { return Tour::Buttons(Answer(ExitWindow::Current(), 1)); },
                       [] { return ExitWindow::Current() == nullptr; }}},
                     [] { return AtMenu() && ExitWindow::Current() == nullptr; }});
    steps.push_back({"the play records",
                     {{"the menu's first row", AtMenu, MenuRow(0), [] { return Menu()->Cursor() == 0; }}},
                     {{"the records row", AtMenu, MenuRow(1), [] { return Records() != nullptr; }}},
                     [] {
                         const auto viewer = Records();
                         return viewer && viewer->Where() == Title::TitleData::kMainMenuKey &&
                                QXFramework::Behaviour::IsWindowOpen(Title::TitleData::kMenuSlot);
                     },
                     {{"cancel", [] { return Records() != nullptr; }, Always(kCancel),
                       [] { return Records() == nullptr; }}},
                     AtMenu});
    steps.push_back(
        {"the opening movie after the menu's idle time",
         {},
         {{"nothing", AtMenu, Always(0), InMovie, TitleExec::kIdleFrames + 400}},
         InMovie,
         {{"a tap", InMovie, Always(kDecide), AtPrompt}, {"decide", AtPrompt, Always(kDecide), AtMenu}},
         AtMenu});
    return steps;
}

// The setup's first menus, and the load screen of a game on this machine.
std::vector<Step> LoadScreenSteps() {
    std::vector<Step> steps;
    steps.push_back({"the play style",
                     {{"the menu's first row", AtMenu, MenuRow(0), [] { return Menu()->Cursor() == 0; }}},
                     {{"the game", AtMenu, MenuRow(0), WhileChoosing<TitleGo::IntSel>()}},
                     WhileChoosing<TitleGo::IntSel>(),
                     {{"cancel", WhileChoosing<TitleGo::IntSel>(), Always(kCancel),
                       [] { return !Choosing<TitleGo::IntSel>(); }}},
                     AtMenu});
    steps.push_back({"new game or continue",
                     {{"the game", AtMenu, MenuRow(0), WhileChoosing<TitleGo::IntSel>()}},
                     {{"this machine", WhileChoosing<TitleGo::IntSel>(), Entry<TitleGo::IntSel>(0),
                       WhileChoosing<TitleGo::StdSel>()}},
                     WhileChoosing<TitleGo::StdSel>(),
                     {{"cancel", WhileChoosing<TitleGo::StdSel>(), Always(kCancel),
                       [] { return !Choosing<TitleGo::StdSel>(); }}},
                     WhileChoosing<TitleGo::IntSel>()});
    steps.push_back({"the load screen",
                     {{"this machine", WhileChoosing<TitleGo::IntSel>(), Entry<TitleGo::IntSel>(0),
                       WhileChoosing<TitleGo::StdSel>()}},
                     {{"continue", WhileChoosing<TitleGo::StdSel>(), Entry<TitleGo::StdSel>(1),
                       [] { return Tour::OnAnyStack<Game::CoFileIO>() != nullptr; }}},
                     [] {
                         return Tour::OnAnyStack<Game::CoFileIO>() &&
                                Tour::Held(Game::CoFileIO::kFirstSlotWindow) &&
                                Tour::Held(Game::CoFileIO::kFirstSlotWindow + 2);
                     },
                     {{"cancel", [] { return Tour::OnAnyStack<Game::CoFileIO>() != nullptr; },
                       Always(kCancel), [] { return Tour::OnAnyStack<Game::CoFileIO>() == nullptr; }}},
                     WhileChoosing<TitleGo::StdSel>()});
    steps.push_back(
        {"back to the title menu",
         {},
         {{"cancel", WhileChoosing<TitleGo::StdSel>(), Always(kCancel), WhileChoosing<TitleGo::IntSel>()},
          {"cancel", WhileChoosing<TitleGo::IntSel>(), Always(kCancel), AtMenu}},
         AtMenu,
         {},
         Ever(),
         false});
    return steps;
}

// What the person types in the text box: the dialog is modal and answered at once (on the null
// devices the program's own dialog has no window to type into).
constexpr char16_t kTypedName[] = u"Tourist";

bool HelpModeOn() {
    return GameWork::EstInstance().GetHelp() == GameWork::Est::On;
}
std::function<bool()> Asks() {
    return [] { return Tour::QuestionCursor() >= 0; };
}
std::function<Tour::Press()> Answers(int answer) {
    return [answer] { return Tour::Buttons(Answer(Tour::MessageWindow(), answer)); };
}
std::shared_ptr<Game::CoNameIn> NameGrid() {
    return SetupTop<Game::CoNameIn>();
}
// The grid waits for the person: its cursor is shown once the grid has opened.
bool InNameGrid() {
    const auto go = Tour::ModeBehaviour<TitleGo>();
    return NameGrid() && go->GetObject(Game::CoNameIn::kCursorObject) && !Tour::AtKeyWait();
}
std::function<bool()> Never() {
    return [] { return false; };
}
Phase Cancel(const std::function<bool()>& on, const std::function<bool()>& until) {
    return {"cancel", on, Always(kCancel), until};
}

// A new game on this machine with Help Mode on, through every setup screen; each screen that can
// be left back to the one before it is opened, closed with cancel and opened again on the way on.
std::vector<Step> NewGameSteps(TestSupport::ScriptedTextInputDialog& dialog) {
    const auto atStdSel = WhileChoosing<TitleGo::StdSel>();
    const auto atLevel = WhileChoosing<TitleGo::LvSel>();
    const auto atRules = WhileChoosing<TitleGo::HiddenTaste>();
    const auto atCount = WhileChoosing<TitleGo::NumSel>();
    const auto atPlayers = WhileChoosing<TitleGo::SplSel>();
    const Phase toStdSel{"this machine", WhileChoosing<TitleGo::IntSel>(), Entry<TitleGo::IntSel>(0),
                         atStdSel};
    const Phase newGame{"New Game", atStdSel, Entry<TitleGo::StdSel>(0), Asks()};
    const Phase help{"Help Mode: yes", Asks(), Answers(0), atLevel};
    const Phase level{"the level", atLevel, Always(kDecide), atCount};
    const Phase composition{"one person and two computers", atCount,
                            [] { return Tour::Buttons(TitleGo::NumSel::s_index == 0 ? kDecide : kUp); },
                            atPlayers};
    const Phase freePlace{"a free place", atPlayers, Always(kDecide), InNameGrid};
    std::vector<Step> steps;
    steps.push_back({"the help question, answered Yes",
                     {{"the game", AtMenu, MenuRow(0), WhileChoosing<TitleGo::IntSel>()}, toStdSel},
                     {newGame},
                     [] { return Tour::QuestionCursor() >= 0 && Tour::OnAnyStack<TitleGo::StartStand>(); },
                     {help},
                     [atLevel] { return atLevel() && HelpModeOn(); },
                     false});
    steps.push_back({"the level",
                     {Cancel(atLevel, atStdSel)},
                     {newGame, help},
                     atLevel,
                     {Cancel(atLevel, atStdSel)},
                     atStdSel});
    steps.push_back({"the setup's rule settings",
                     {newGame, help},
                     {{"the secret button", atLevel, Always(0x80), atRules}},
                     atRules,
                     {Cancel(atRules, atLevel)},
                     atLevel});
    steps.push_back({"the player count", {}, {level}, atCount, {Cancel(atCount, atLevel)}, atLevel});
    steps.push_back(
        {"the saved players", {level}, {composition}, atPlayers, {Cancel(atPlayers, atCount)}, atCount});
    steps.push_back({"the name grid",
                     {composition},
                     {freePlace},
                     InNameGrid,
                     {Cancel(InNameGrid, atPlayers)},
                     atPlayers});
    steps.push_back({"the text box",
                     {freePlace},
                     {{"Enter", InNameGrid, [] { return Tour::Key(Kernel::VK_RETURN); },
                       [&dialog] { return !dialog.shown.empty(); }}},
                     [&dialog] { return !dialog.shown.empty() && dialog.shown.back().caption != ""; },
                     {},
                     [] { return InNameGrid() && Game::CoNameIn::EditedName == "Tourist"; }});
    const auto atOrder = WhileChoosing<TitleGo::SplTrn>();
    const auto atPads = WhileChoosing<Game::CoPadSelect>();
    const auto atCharacters = [] { return Tour::OnAnyStack<TitleGo::ChrSel>() != nullptr; };
    const auto atComputers = [] {
        const auto screen = Tour::OnAnyStack<TitleGo::ComSel>();
        return screen && screen->IsChoosing();
    };
    const auto atCheck = [] { return Tour::OnAnyStack<TitleGo::SttChk>() != nullptr; };
    // Questions on the way (the seats) are answered yes.
    const auto yes = [] {
        return Tour::Buttons(Tour::QuestionCursor() >= 0 ? Answer(Tour::MessageWindow(), 0) : 0);
    };
    steps.push_back({"the play order",
                     {},
                     {{"Done", InNameGrid, Always(kToDone), [] { return !NameGrid(); }},
                      {"the seats", Asks(), yes, atOrder}},
                     atOrder,
                     {Cancel(atOrder, atPlayers)},
                     atPlayers,
                     false});
    steps.push_back({"the controllers",
                     {{"the named player", atPlayers, Always(kDecide), [atPlayers] { return !atPlayers(); }},
                      {"the seats", Asks(), yes, atOrder}},
                     {{"the order", atOrder, Always(kDecide), atPads}},
                     atPads,
                     {{"the keyboard's shoulder buttons", atPads, Always(0x300),
                       [atCharacters] { return Tour::QuestionCursor() >= 0 || atCharacters(); }},
                      {"the controllers are right", Asks(), yes, atCharacters}},
                     [atPads] { return !atPads() && !Tour::OnAnyStack<Game::CoPadSelect>(); },
                     false});
    steps.push_back(
        {"the characters",
         {},
         {},
         WhileChoosing<TitleGo::ChrSel>(),
         {{"the first character", WhileChoosing<TitleGo::ChrSel>(), Always(kDecide),
           [] {
               const auto screen = Tour::OnAnyStack<TitleGo::ChrSel>();
               return !screen || screen->IsSpendingPoints();
           }},
          {"the points",
           [] {
               const auto screen = Tour::OnAnyStack<TitleGo::ChrSel>();
               return screen && screen->IsSpendingPoints() && SetupTop<Game::CoCommandKeyWait>() != nullptr;
           },
           Always(kDecide),
           [] {
               const auto screen = Tour::OnAnyStack<TitleGo::ChrSel>();
               return !screen || !screen->IsSpendingPoints() || screen->GetPointsLeft() == 0;
           }},
          {"the character is right", Never(), [] { return Tour::Press{}; }, atComputers, 2000, true}},
         atComputers,
         false});
    steps.push_back({"the computer players",
                     {},
                     {},
                     atComputers,
                     {{"their types as they are", atComputers, Always(kDecide), atCheck, 2000, true}},
                     atCheck,
                     false});
    return steps;
}

class Milestone6 : public ::testing::Test {
protected:
    void TearDown() override {
        GameHarness::beforeFrame = nullptr;
        TestSupport::StopGame();
    }
};

TEST_F(Milestone6, EveryScreenOpensAndClosesAndTheRunEndsOnTheTitleMenuHoldingNothingMore) {
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(TestSupport::StartGame());
    // An empty save folder of the tour's own in the test process's folder.
    const std::string folder = SaveData::Service::FullPath("") + "tour/";
    fs::remove_all(folder);
    SaveData::Service::RootScope saves(folder);
    FixedIds ids;
    Utility::Service<Title::IdSource>::Scope boundIds(ids);
    CRandom::GetInstance()->SetState({1, kSeed});
    // The person's options on this machine: fast messages and moves.
    GameWork::Est& options = GameWork::EstInstance();
    options.m_msgSpeed = GameWork::Est::SpeedFast;
    options.m_moveSpeed = GameWork::Est::SpeedFast;
    options.m_doublespd = GameWork::Est::DoubleOn;

    TestSupport::ScriptedTextInputDialog dialog;
    dialog.Ok(kTypedName);
    Tour::Hand hand;
    Tour::Runner runner(hand);
    std::vector<Step> steps = TitleSteps();
    for (auto part : {LoadScreenSteps(), NewGameSteps(dialog)})
        for (Step& step : part)
            steps.push_back(std::move(step));
    const bool toured = runner.Run(steps);
    std::printf("[ tour     ] %d of %zu steps, %llu frames, %d presses, %.1f s\n", runner.StepsDone(),
                steps.size(), static_cast<unsigned long long>(hand.frames), hand.presses,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    ASSERT_TRUE(toured);
}

} // namespace Milestone6TestLocal
