// The person on the board between the tour's steps: reads and passes the messages, answers the
// questions yes (but plays on without saving when a week's start offers it), holds fast-forward
// while the computer players take their turns, passes the weekly ranking's pages, and in the
// person's own turns moves: stops the roulette and walks the roll, in the castle towards the lair,
// elsewhere along the road or towards the square a phase heads for; in a fight decides on the first
// command; stops a treasure box's goods; takes nothing from a beaten player. What the board shows is
// read from the turn loop's stacks.
#pragma once

#include "game/MilestoneFixture.h"
#include "game/RouteWalker.h"
#include "game/tour/TitleScreens.h"

#include "battle/aftermath/CoSelectDeadTake.h"
#include "battle/aftermath/CoSelectSrrndrTake.h"
#include "battle/flow/BattleBehaviour.h"
#include "event/alliance/Event_40CoGod.h"
#include "event/ranking/Event_Rank.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/board/BoxWindowCoSelect.h"
#include "game/cursor/CoCursorMove.h"
#include "game/menu/CoPlPlay.h"
#include "game/menu/MenuWork.h"
#include "game/mode/GameFlags.h"
#include "game/roulette/CoRoulette.h"
#include "game/rules/SquareChecks.h"
#include "game/script/CoCommandKeyWait.h"
#include "game/script/GameBehaviour.h"
#include "game/turn/MainLoop.h"
#include "game/walk/CoPlMove.h"
#include "gamework/goods/CoGetArms.h"
#include "shop/castle/ShopTemple.h"
#include "support/MessageRecorder.h"

#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <typeinfo>

namespace Tour {

// The first coroutine of type T on any stack of the board's behaviours.
template <class T> std::shared_ptr<T> OnBoard() {
    Game::MainLoop* loop = Game::MainLoop::Current();
    if (!loop || !loop->GetMain()) return nullptr;
    for (const auto& behaviour : loop->GetMain()->GetBehaviours()) {
        const auto& stack = behaviour->GetCoroutines();
        for (std::size_t i = 0; i < stack.Size(); ++i)
            if (auto found = std::dynamic_pointer_cast<T>(stack.At(i))) return found;
    }
    return nullptr;
}

template <class T> std::shared_ptr<T> BoardBehaviour() {
    Game::MainLoop* loop = Game::MainLoop::Current();
    if (!loop || !loop->GetMain()) return nullptr;
    for (const auto& behaviour : loop->GetMain()->GetBehaviours())
        if (auto found = std::dynamic_pointer_cast<T>(behaviour)) return found;
    return nullptr;
}

inline bool OnTheBoard() {
    return Game::MainLoop::Current() != nullptr && !ModeManager::GetInstance().IsSwitchPending();
}

inline bool HumanActs() {
    const int player = GameWork::World().currentPlayer;
    return OnTheBoard() && player >= 0 && player < GameWork::GetPlayerCount() &&
           GameWork::GetPlayerParam(player).com == 0;
}

// The turn's command menu waits for the person's choice.
inline bool InCommandMenu() {
    return HumanActs() && OnBoard<Game::CoPlPlay>() != nullptr && !OnBoard<Game::CoRoulette>() &&
           OnBoard<Game::CoCommandKeyWait>() != nullptr &&
           Game::MenuWork::Get().inputState == Game::MenuWork::kInputCommandMenu && !AtKeyWait() &&
           QuestionCursor() < 0;
}

// The person's walk while it waits for a direction (not while the piece moves).
inline std::shared_ptr<Game::CoPlMove> HumanWalk() {
    Game::MainLoop* loop = Game::MainLoop::Current();
    if (!HumanActs() || loop->GetCoroutines().Empty()) return nullptr;
    return std::dynamic_pointer_cast<Game::CoPlMove>(loop->GetCoroutines().Top());
}

inline bool HumanFights() {
    const auto battle = BoardBehaviour<Battle::BattleBehaviour>();
    if (!battle) return false;
    for (int i = 0; i < battle->participantCount && i < static_cast<int>(battle->participants.size()); ++i) {
        const int fighter = battle->participants[static_cast<std::size_t>(i)];
        if (fighter >= 0 && fighter < GameWork::GetPlayerCount() &&
            GameWork::GetPlayerParam(fighter).com == 0)
            return true;
    }
    return false;
}

// The coroutine on top of a stack of the board's behaviours, when it is a T.
template <class T> std::shared_ptr<T> TopOnBoard() {
    Game::MainLoop* loop = Game::MainLoop::Current();
    if (!loop || !loop->GetMain()) return nullptr;
    for (const auto& behaviour : loop->GetMain()->GetBehaviours())
        if (!behaviour->GetCoroutines().Empty())
            if (auto top = std::dynamic_pointer_cast<T>(behaviour->GetCoroutines().Top())) return top;
    return nullptr;
}
// A list of the board (not the command menu) waits for its choice.
inline std::shared_ptr<Game::CoCommandKeyWait> ListWait() {
    auto wait = TopOnBoard<Game::CoCommandKeyWait>();
    return wait && Game::MenuWork::Get().inputState != Game::MenuWork::kInputCommandMenu ? wait : nullptr;
}
// A page waits for its key (the framework's key wait, a class local to its file).
inline bool AtPageKey() {
    Game::MainLoop* loop = Game::MainLoop::Current();
    if (!loop || !loop->GetMain() || AtKeyWait()) return false;
    for (const auto& behaviour : loop->GetMain()->GetBehaviours())
        if (!behaviour->GetCoroutines().Empty()) {
            const auto& co = *behaviour->GetCoroutines().Top();
            if (std::string_view(typeid(co).name()).ends_with("9CoKeyWaitE")) return true;
        }
    return false;
}
// The board cursor waits for the person.
inline std::shared_ptr<Game::CoCursorMove> BoardCursorWaits() {
    return TopOnBoard<Game::CoCursorMove>();
}
inline bool OnMainBoard() {
    return Game::LoadedMapId >= 0 && Game::LoadedMapId < 4;
}

// The press that moves a list's cursor (the command menu's too) to row, then decides.
// Nothing is pressed while the list's wait is not on top (a window of it still opening).
inline Press ToRow(const std::shared_ptr<Game::CoCommandKeyWait>& wait, int row) {
    if (!wait) return {};
    const int cursor = Game::GameBehaviour::GetSelCursor(wait->Slot());
    return Buttons(cursor == row ? kDecide : cursor < row ? kDown : kUp);
}
class BoardPerson {
public:
    // "Would you like to save ... your adventure up till now?"
    static constexpr std::int32_t kSaveQuestion = 3057;
    // The castle of the opening, and its lair, where the villain waits.
    static constexpr int kCastleMap = 6;
    static constexpr Milestone3::RouteWalker::Square kLair{13, 9};

    // The person's play until the start of a step holds.
    Phase Until(const std::string& what, const std::function<bool()>& until, int budget) {
        return {what, [] { return true; }, [this] { return Buttons(); }, until, budget};
    }

    // The person's play until the phase is over, with the walks heading for the square where()
    // finds on the map of the person's first command menu in the phase (to stop on it); the walks
    // go along any road again once it is over.
    Phase Heading(const std::string& what, const std::function<std::optional<Game::BoardSquare>()>& where,
                  const std::function<bool()>& until, int budget) {
        auto map = std::make_shared<int>(-1);
        return {what, [] { return true; },
                [this, where, map] {
                    if (*map < 0 && InCommandMenu()) {
                        *map = Me().map;
                        if (const auto to = where()) Seek(*map, {to->column, to->row});
                    }
                    return Buttons();
                },
                [this, until, map] {
                    if (!until()) return false;
                    if (*map >= 0) Seek(*map, {});
                    return true;
                },
                budget};
    }

    Press Buttons() {
        if (!OnTheBoard()) return {};
        if (const auto walk = HumanWalk()) Walker(Me().map).Follow(walk, {int(Me().cx), int(Me().cy)});
        if (QuestionCursor() >= 0) return Tour::Buttons(Answer(MessageWindow(), SaveOffered() ? 1 : 0));
        // A question still coming up takes no press yet (a cancel would answer it no).
        if (const auto message = MessageWindow(); message && message->GetQuestion()) return {};
        if (AtKeyWait()) return Tour::Buttons(kDecide);
        if (const auto gathering = OnBoard<Event::Event_40::CoGod>();
            gathering && gathering->WaitsForButton()) {
            const int chooser = gathering->Chooser();
            const bool mine = chooser >= 0 && chooser < GameWork::GetPlayerCount() &&
                              GameWork::GetPlayerParam(chooser).com == 0;
            return Tour::Buttons(mine ? kDecide : 0);
        }
        // The weekly ranking: the net-worth page is passed (switch), the history page left without
        // saving (leave), the final ranking's category and status pages left too.
        if (const auto rank = BoardBehaviour<Event::Event_Rank>()) {
            switch (rank->GetResumePoint()) {
            case Event::Event_Rank::kWorthPressed:
                return Tour::Buttons(kDecide);
            case Event::Event_Rank::kHistoryPressed:
            case Event::Event_Rank::kCategoryPressed:
            case Event::Event_Rank::kStatusPressed:
                return Tour::Buttons(kCancel);
            default:
                return {};
            }
        }
        if (!HumanActs() && !HumanFights()) return Tour::Buttons(kFastForward);
        // A box's goods jump in turn until the person stops them.
        if (OnBoard<Game::BoxWindow::CoSelect>()) return Tour::Buttons(kDecide);
        if (OnBoard<Battle::CoSelectDeadTake>() || OnBoard<Battle::CoSelectSrrndrTake>())
            return Tour::Buttons(kCancel);
        if (const auto walk = HumanWalk()) {
            if (walk->Remaining() <= 0) return {};
            const Milestone3::RouteWalker::Square here{int(Me().cx), int(Me().cy)};
            return Tour::Buttons(Walker(Me().map).Next(here, walk->Remaining()));
        }
        // A cursor over the board opened by a press in the walk: closed again.
        if (BoardCursorWaits()) return Tour::Buttons(kCancel);
        // The command menu's first row (Move), the roulette's stop, a fight's first command, a page.
        if (InCommandMenu()) return ToRow(TopOnBoard<Game::CoCommandKeyWait>(), 0);
        if (TopOnBoard<Game::CoRoulette>() || HumanFights() || AtPageKey()) return Tour::Buttons(kDecide);
        // A castle or church on the way: cancel puts the panel cursor on leave, and decide leaves.
        if (const auto temple = BoardBehaviour<Shop::ShopTemple>();
            temple && !temple->GetCoroutines().Empty()) {
            const auto& top = *temple->GetCoroutines().Top();
            if (std::string_view(typeid(top).name()).find("CoMPnlWait") != std::string_view::npos)
                return Tour::Buttons(temple->menuCursor == temple->leaveIndex ? kDecide : kCancel);
        }
        // Too much equipment after a gain: the first piece of the list is given up.
        if (OnBoard<GameWork::CoGetArms>() && TopOnBoard<Game::CoCommandKeyWait>())
            return Tour::Buttons(kDecide);
        // A list of a square's visit (a shop's, a village's): the person buys nothing.
        if (ListWait()) return Tour::Buttons(kCancel);
        return {};
    }

private:
    // The walks on a map head for a square from now on, or along any road ({-1, -1}).
    void Seek(int map, Milestone3::RouteWalker::Square goal) {
        m_goals[map] = goal;
        m_walkers.erase(map);
    }
    static const GameWork::Param& Me() { return GameWork::GetPlayerParam(GameWork::World().currentPlayer).p; }
    bool SaveOffered() const {
        return !m_messages.messages.empty() && m_messages.messages.back().textId == kSaveQuestion;
    }
    // The way over the map a piece stands on: towards the lair in the castle, else any road.
    Milestone3::RouteWalker& Walker(int map) {
        auto it = m_walkers.find(map);
        if (it == m_walkers.end()) {
            auto& file = m_maps[map];
            if (!file) file = std::make_unique<Milestone::MapFile>(map);
            const auto goal = m_goals.find(map);
            it =
                m_walkers
                    .emplace(map, std::make_unique<Milestone3::RouteWalker>(
                                      file->Cells(), goal != m_goals.end() ? goal->second
                                                     : map == kCastleMap   ? kLair
                                                                         : Milestone3::RouteWalker::Square{}))
                    .first;
        }
        return *it->second;
    }

    TestSupport::MessageRecorder m_messages;
    std::map<int, std::unique_ptr<Milestone::MapFile>> m_maps;
    std::map<int, std::unique_ptr<Milestone3::RouteWalker>> m_walkers;
    std::map<int, Milestone3::RouteWalker::Square> m_goals;
};

} // namespace Tour
