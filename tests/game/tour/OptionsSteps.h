// The steps of the tour at the options screen, on the title (Config, Music, Controls) and on the
// board (every page, the secret rules): the screen opened from the screen before it and closed
// back to it, each page opened from its menu and cancelled back, the sub-screens of Controls (the
// controller assignment on the board, the key configuration), the instruction pages turned, and
// the restore of the default options answered "No".
#pragma once

#include "game/tour/TitleScreens.h"

#include "foundation/records/Est.h"
#include "game/menu/MenuWork.h"
#include "game/options/CoKeyConfig.h"
#include "game/options/CoSetting.h"
#include "game/options/CoSettingBgObj.h"
#include "game/options/KeyConfig.h"
#include "game/options/ScreenWait.h"
#include "game/pads/CoPadSelect.h"
#include "game/script/GameBehaviour.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tour {

// The options screen's own buttons at its menu.
constexpr std::uint32_t kRestoreButton = 0x40, kInstructionsButton = 0x80, kSecretRulesButton = 0x8000;

// The behaviour whose stack runs the options screen.
inline std::shared_ptr<QXFramework::Behaviour> OptionsOwner() {
    Game::CoSetting* screen = Game::SettingInstance;
    QXFramework::Main* main = ModeMain();
    if (!screen || !main) return nullptr;
    for (const auto& behaviour : main->GetBehaviours()) {
        const auto& stack = behaviour->GetCoroutines();
        for (std::size_t i = 0; i < stack.Size(); ++i)
            if (stack.At(i).get() == screen) return behaviour;
    }
    return nullptr;
}
// The options screen waits for a press; the slot of its open list, -1 when none.
inline bool OptionsWait() {
    const auto owner = OptionsOwner();
    return owner && OptionsTest::Waiting(*owner, *Game::SettingInstance) && !AtKeyWait() &&
           QuestionCursor() < 0;
}
inline int OptionsList() {
    const auto owner = OptionsOwner();
    const auto wait = owner ? OptionsTest::OpenKeyWait(*owner) : nullptr;
    return wait ? wait->Slot() : -1;
}
inline bool AtOptionsMenu() {
    return OptionsWait() && OptionsList() == Game::CoSetting::kMenu;
}
// The page of the menu's row waits on its list in slot.
inline std::function<bool()> AtOptionsPage(int row, int slot) {
    return [row, slot] {
        return OptionsWait() && OptionsList() == slot && Game::MenuWork::Get().cursor[1] == row && Held(slot);
    };
}
// The press that moves the cursor of the list in slot to row, then decides.
inline std::function<Press()> OptionsRow(int slot, int row) {
    return [slot, row] {
        const int cursor = Game::GameBehaviour::GetSelCursor(slot);
        return Buttons(cursor == row ? kDecide : cursor < row ? kDown : kUp);
    };
}
inline bool AtInstructions() {
    return OptionsWait() && Game::SettingInstance->AtInstructionPages() && Game::SettingInstance->Viewer();
}
inline std::shared_ptr<Game::KeyConfig::CoKeyConfig> KeyConfigScreen() {
    Game::KeyConfig* config = Game::KeyConfig::GetInstancePointer();
    if (!config || config->GetCoroutines().Empty()) return nullptr;
    return std::dynamic_pointer_cast<Game::KeyConfig::CoKeyConfig>(config->GetCoroutines().Top());
}
// The key configuration waits for the first key of its assignment.
inline bool AtKeyConfig() {
    const auto screen = KeyConfigScreen();
    return screen && screen->Phase() == 1 && screen->IsAllOpen();
}
inline bool KeyConfigGone() {
    Game::KeyConfig* config = Game::KeyConfig::GetInstancePointer();
    return !config || !config->IsActive();
}

// The key configuration (open holds once it waits) left with the pad's cancel, until back holds.
inline std::vector<Phase> LeaveKeyConfig(const std::function<bool()>& back) {
    return {{"cancel", AtKeyConfig, Always(kCancel), [back] { return KeyConfigGone() && back(); }}};
}

// The options screen that open opens from the screen where from holds (the title menu, the board's
// command menu), every page of the mode, then closed back to from.
inline std::vector<Step> OptionsSteps(bool board, const Phase& open, const std::function<bool()>& from) {
    using Game::CoSetting;
    const int mode = board ? CoSetting::kBoard : CoSetting::kTitle;
    const std::string where = board ? "the board's options" : "the title's options";
    const std::string mark = "the screen before " + where;
    // The board's menu shows the tag of the secret rules (window 14), which the screen frees as it
    // ends.
    const auto menu = [mode] {
        return AtOptionsMenu() && Game::SettingInstance->Mode() == mode && Held(CoSetting::kMenu) &&
               Held(CoSetting::kMessage) && Held(CoSetting::kGuide) &&
               (mode != CoSetting::kBoard || QXFramework::Behaviour::IsWindowOpen(CoSetting::kTag));
    };
    const auto closed = [from] { return !Game::SettingInstance && from() && !Held(Game::CoSetting::kTag); };
    std::vector<Step> steps{{.name = where,
                             .open = {open},
                             .isOpen = menu,
                             .close = {Cancel(AtOptionsMenu, closed)},
                             .isGone = closed}};
    const auto page = [&steps, menu](const std::string& name, int row, int slot) {
        const auto at = AtOptionsPage(row, slot);
        steps.push_back({.name = name,
                         .open = {{"its row", AtOptionsMenu, OptionsRow(CoSetting::kMenu, row), at}},
                         .isOpen = at,
                         .close = {Cancel(at, AtOptionsMenu)},
                         .isGone = menu});
    };
    // The board's menu: Config, Music, Switch, Controls, Advantage, Help; the title's Config, Music,
    // Controls. Controls' first rows open its sub-screens: on the board the controller assignment,
    // then the keyboard's; on the title the keyboard's.
    const int controls = board ? 3 : 2;
    page(where + ": Config", 0, CoSetting::kPage);
    steps.front().mark = mark;
    steps[1].approach = {open};
    page(where + ": Music", 1, CoSetting::kList);
    if (board) page(where + ": Switch", 2, CoSetting::kList);
    page(where + ": Controls", controls, CoSetting::kPage);
    if (board) {
        page(where + ": Advantage", 4, CoSetting::kList);
        page(where + ": Help", 5, CoSetting::kList);
    }
    const auto atControls = AtOptionsPage(controls, CoSetting::kPage);
    const Phase toControls{"the Controls row", AtOptionsMenu, OptionsRow(CoSetting::kMenu, controls),
                           atControls};
    if (board) {
        // Asked first whether to change the controllers at all; "No" leaves them as they are.
        const auto asks = [] { return OnAnyStack<Game::CoPadSelect>() && QuestionCursor() >= 0; };
        steps.push_back(
            {.name = where + ": Controls, the controller assignment",
             .open = {toControls, {"its row", atControls, OptionsRow(CoSetting::kPage, 0), asks}},
             .isOpen = asks,
             .close = {{"no", asks, Answers(1),
                        [atControls] { return !OnAnyStack<Game::CoPadSelect>() && atControls(); }},
                       Cancel(atControls, AtOptionsMenu)},
             .isGone = menu});
    }
    std::vector<Phase> keys{
        toControls,
        {"the keyboard's row", atControls, OptionsRow(CoSetting::kPage, board ? 1 : 0), AtKeyConfig}};
    std::vector<Phase> leaveKeys = LeaveKeyConfig(atControls);
    leaveKeys.push_back(Cancel(atControls, AtOptionsMenu));
    steps.push_back({.name = where + ": Controls, the key configuration",
                     .open = std::move(keys),
                     .isOpen = [] { return AtKeyConfig() && !Held(CoSetting::kMenu); },
                     .close = std::move(leaveKeys),
                     .isGone = menu});
    // The instruction pages: the next page and back, then cancel.
    const auto onPage = [](int n) {
        return [n] { return AtInstructions() && Game::SettingInstance->Viewer()->Page() == n; };
    };
    steps.push_back(
        {.name = where + ": the instruction pages",
         .open = {{"the instructions button", AtOptionsMenu, Always(kInstructionsButton), onPage(0)}},
         .isOpen = [onPage] { return onPage(0)() && !Held(CoSetting::kMenu); },
         .close = {{"the next page", onPage(0), Always(kRight), onPage(1)},
                   {"the page before", onPage(1), Always(kLeft), onPage(0)},
                   Cancel(AtInstructions, AtOptionsMenu)},
         .isGone = menu});
    if (board) {
        const auto rules = [] { return OptionsWait() && Game::SettingInstance->AtSecretRules(); };
        steps.push_back(
            {.name = where + ": the secret rules",
             .open = {{"the secret rules button", AtOptionsMenu, Always(kSecretRulesButton), rules}},
             .isOpen = [rules] { return rules() && Held(CoSetting::kList) && !Held(CoSetting::kMenu); },
             .close = {Cancel(rules, AtOptionsMenu)},
             .isGone = menu});
    }
    // Restore the defaults, answered "No": the tour's fast messages stay.
    const auto asked = [] { return Game::SettingInstance && QuestionCursor() >= 0; };
    steps.push_back({.name = where + ": restore the defaults, answered No",
                     .open = {{"the restore button", AtOptionsMenu, Always(kRestoreButton), asked}},
                     .isOpen = asked,
                     .close = {{"no", asked, Answers(1), AtOptionsMenu}},
                     .isGone = [menu] {
                         return menu() && GameWork::EstInstance().m_msgSpeed == GameWork::Est::SpeedFast;
                     }});
    steps.push_back({.name = "leaving " + where,
                     .open = {Cancel(AtOptionsMenu, closed)},
                     .isOpen = closed,
                     .isGone = Ever(),
                     .back = false,
                     .sameAs = mark});
    return steps;
}

} // namespace Tour
