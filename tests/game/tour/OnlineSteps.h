// The steps of the tour's online screens, over the lobby on loopback: the group menu; opening a
// group behind a password (its save slot, the host menu, the password entry, the host's waiting
// room and the rules view) and disbanding it; the finder, which lists the second machine's group,
// and the member's waiting room of that group, left again; Continue Group, backed out of.
#pragma once

#include "game/tour/SecondMachine.h"
#include "game/tour/TitleScreens.h"

#include "game/names/CoPassIn.h"
#include "game/pads/CoPadSelect.h"
#include "net/QXMatching.h"
#include "title/flow/CmcSel.h"
#include "title/flow/IntSel.h"
#include "title/flow/MakeGroup.h"
#include "title/screens/FgpSel.h"
#include "title/screens/HiddenTaste.h"
#include "title/screens/LvSel.h"
#include "title/screens/MgrSel.h"
#include "title/screens/MgrWait.h"
#include "title/screens/SgrWait.h"
#include "title/screens/SplSel.h"

#include <vector>

namespace Tour {

// Asks this process's own matching instance. The second machine's membership comes from
// `SecondMachine`, so a step that depends on both sides has to test both.
inline bool InGroup() {
    return net::QXMatchingInstance().IsInGroup();
}

// `second` is captured by reference in the conditions of the finder and of the member's room, so
// it must outlive the returned steps, which run those conditions long after this function has
// returned.
inline std::vector<Step> OnlineSteps(const SecondMachine& second) {
    using Title::TitleGo;
    // Each condition is built once and copied into the phases. The end of one phase and the start
    // of the next therefore test the same thing, and a press is not aimed at a screen the phase
    // before did not wait for.
    const auto atIntSel = WhileChoosing<TitleGo::IntSel>();
    const auto atGroupMenu = WhileChoosing<TitleGo::CmcSel>();
    const auto atLevel = WhileChoosing<TitleGo::LvSel>();
    const auto atCount = WhileChoosing<TitleGo::NumSel>();
    const auto atPlayers = WhileChoosing<TitleGo::SplSel>();
    const auto atPads = WhileChoosing<Game::CoPadSelect>();
    const auto atKind = WhileChoosing<TitleGo::MgrSel>();
    const auto atRules = WhileChoosing<TitleGo::HiddenTaste>();
    const auto atFinder = WhileChoosing<TitleGo::FgpSel>();
    const auto atPassword = [] {
        const auto entry = SetupTop<Game::CoPassIn>();
        // Having the entry on top of the stack is not enough: it must be about to read the pad and
        // its cursor object must exist. The null test comes first because `SetupTop` can yield
        // nothing.
        return entry && entry->ReadsPadNext() &&
               ModeBehaviour<TitleGo>()->GetObject(Game::CoPassIn::kCursorObject);
    };
    const auto atHostRoom = [] {
        const auto room = SetupTop<TitleGo::MgrWait>();
        // A room that is on top while `AtKeyWait` holds does not count as reached, so the cancel
        // and secret button presses wait until the room itself takes input.
        return room && room->IsWaitingForInput() && !AtKeyWait();
    };
    const auto listed = [&second] {
        const auto finder = Choosing<TitleGo::FgpSel>();
        // The order matters: `Highlighted` is read once there is at least one plate, so an empty
        // list simply gives false. As the highlighted plate must be compatible, the later decide
        // can join it without moving the cursor.
        return finder && finder->GetPlates() > 0 && finder->Highlighted().compatible && second.InGroup();
    };
    const auto atMemberRoom = [] {
        const auto room = SetupTop<TitleGo::SgrWait>();
        return room && room->IsWaiting() && !AtKeyWait();
    };
    const Phase online{"Online Mode", atIntSel, Entry<TitleGo::IntSel>(1), atGroupMenu};
    // From the group menu's entry through the group game's save slot (and for a new group, Help Mode,
    // the level and the composition) to the player and the pad.
    const auto group = [=](int entry, const std::function<bool()>& to) {
        // The slot phase ends on leaving the slots, not on reaching a named screen, because the
        // next screen depends on `entry`: the Help Mode question for 0, the choice of player for
        // 1.
        std::vector<Phase> phases{
            {"the group menu's entry", atGroupMenu, Entry<TitleGo::CmcSel>(entry), AtSlots},
            {"a slot", AtSlots, Always(kDecide), [] { return !InSlots(); }, 2000, true}};
        // These phases must come before the seat and pad ones, since they end at `atPlayers`,
        // where those begin. At the count, the press is worked out from the live cursor: an
        // `s_index` of 1 gives Up, and once it reads 0 the press becomes decide.
        if (entry == 0)
            phases.insert(
                phases.end(),
                {{"Help Mode: yes", Asks(), Answers(0), atLevel},
                 {"the level", atLevel, Always(kDecide), atCount},
                 {"one person here and one at another machine", atCount,
                  [] { return Buttons(TitleGo::NumSel::s_index == 0 ? kDecide : kUp); }, atPlayers}});
        // `to` ends the whole path, so the same seat and pad phases lead to the host menu for a
        // new group and to the filled finder for entry 1.
        for (const Phase& phase : SeatAndPad(atPlayers, atPads, to))
            phases.push_back(phase);
        return phases;
    };
    const Phase password{"a password", atKind,
                         [] {
                             const auto menu = Choosing<TitleGo::MgrSel>();
                             // The cursor is moved down until it stands on `kPassword`, then
                             // decide is pressed. When no menu is choosing, the null test
                             // short-circuits to decide, so `Cursor` is not called on nothing.
                             return Buttons(!menu || menu->Cursor() == TitleGo::MgrSel::kPassword ? kDecide
                                                                                                  : kDown);
                         },
                         atPassword};
    // The order of the steps is part of the path. The host menu closes to the choice of player,
    // where the password step's approach starts; that step's Done leads into the waiting room,
    // which the next step checks without opening anything. Moving or removing one step breaks its
    // neighbours. The `sameAs` text "the group menu" repeats the `mark` of the save slot step, so
    // the two must be renamed together.
    return {
        {.name = "the group menu",
         .approach = {{"the game", AtMenu, MenuRow(0), atIntSel}},
         .open = {online},
         .isOpen = [atGroupMenu] { return atGroupMenu() && net::QXMatchingInstance().IsOpened(); },
         .close = {Cancel(atGroupMenu, atIntSel)},
         .isGone = atIntSel},
        {.name = "the save slot of a group game",
         .approach = {online},
         .open = {{"open a group", atGroupMenu, Entry<TitleGo::CmcSel>(0), AtSlots}},
         .isOpen = AtSlots,
         .close = {Cancel(AtSlots, atGroupMenu)},
         .isGone = atGroupMenu,
         .mark = "the group menu"},
        {.name = "the host menu",
         .open = group(0, atKind),
         .isOpen = atKind,
         .close = {Cancel(atKind, atPlayers)},
         .isGone = atPlayers,
         .back = false},
        {.name = "the password entry",
         .approach = SeatAndPad(atPlayers, atPads, atKind),
         .open = {password},
         .isOpen = atPassword,
         .close = {{"three characters", atPassword, Always(kDecide),
                    [] {
                        // Counts characters, not bytes: one character of three UTF-8 bytes counts
                        // as 1, where a byte size would already read 3 and end the typing early.
                        // Start is pressed in the next phase, once the minimum is met.
                        return Game::Utf8CharCount(Game::CoPassIn::EditedPassword) >=
                               Game::CoPassIn::kMinChars;
                    }},
                   {"Done", atPassword, Always(kStart), [] { return !SetupTop<Game::CoPassIn>(); }}},
         .isGone = atHostRoom,
         .back = false},
        {.name = "the host's waiting room",
         .isOpen =
             [atHostRoom] {
                 // The waiting room is the top of its stack, so the flow that holds the group's
                 // settings is looked for on any stack, and it may be absent.
                 const auto flow = OnAnyStack<TitleGo::MakeGroup>();
                 // Checks that the choice of kind and the typed password reached the flow, not
                 // just that the room appeared. `size` may exceed the character count, but three
                 // characters give at least 3 in any case.
                 return atHostRoom() && InGroup() && flow && flow->groupKind == TitleGo::MgrSel::kPassword &&
                        flow->password.size() >= 3;
             },
         .isGone = Ever(),
         .back = false},
        {.name = "the rules view",
         .open = {{"the secret button", atHostRoom, Always(Title::TitleGo::MgrWait::kSecretButton), atRules}},
         .isOpen = atRules,
         .close = {Cancel(atRules, atHostRoom)},
         .isGone = atHostRoom},
        {.name = "disbanding the group",
         .open = {{"cancel", atHostRoom, Always(kCancel), Asks()}},
         .isOpen = [] { return QuestionCursor() >= 0 && OnAnyStack<TitleGo::MgrWait>(); },
         .close = {{"yes", Asks(), Answers(0), atKind}},
         .isGone = [atKind] { return atKind() && !InGroup(); },
         .back = false},
        {.name = "back to the group menu",
         .open = {Cancel(atKind, atPlayers), Cancel(atPlayers, atCount), Cancel(atCount, atLevel),
                  Cancel(atLevel, atGroupMenu)},
         .isOpen = atGroupMenu,
         .isGone = Ever(),
         .back = false,
         .sameAs = "the group menu"},
        {.name = "the group finder",
         .open = group(1, listed),
         .isOpen = listed,
         .close = {{"the second machine's group", atFinder, Always(kDecide), atMemberRoom, 3000, true}},
         .isGone = atMemberRoom,
         .back = false},
        {.name = "the member's waiting room",
         .isOpen = [atMemberRoom,
                    &second] { return atMemberRoom() && second.Members() == 2 && second.joiners > 0; },
         .close = {{"cancel", atMemberRoom, Always(kCancel), Asks()},
                   {"yes", Asks(), Answers(0), [] { return !OnAnyStack<TitleGo::SgrWait>(); }}},
         .isGone = [&second] { return !InGroup() && second.Members() == 1; },
         .back = false},
        {.name = "the finder, backed out of",
         .isOpen = atFinder,
         .close = {Cancel(atFinder, atPlayers), Cancel(atPlayers, atGroupMenu)},
         .isGone = atGroupMenu,
         .back = false,
         .sameAs = "the group menu"},
        {.name = "Continue Group",
         .open = {{"continue a group game", atGroupMenu, Entry<TitleGo::CmcSel>(2), AtSlots}},
         .isOpen = AtSlots,
         .close = {Cancel(AtSlots, atGroupMenu)},
         .isGone = atGroupMenu},
        {.name = "back to the title menu from the group menu",
         .open = {Cancel(atGroupMenu, atIntSel), Cancel(atIntSel, AtMenu)},
         .isOpen = AtMenu,
         .isGone = Ever(),
         .back = false,
         .sameAs = "the title menu"},
    };
}

} // namespace Tour
