// The steps of the tour on the board: the new game's opening to the person's first command menu,
// a battle of the person's in the castle, the castle to the main board, and the screens the command
// menu opens there: Examine on a shop, a temple, a bank, an inn, a village and a rival's square,
// every item of the Data screen with the village detail, Target, the walk with the Data screen, the
// two cursors and the world map near and far it opens, an item shop where the person buys from the
// Buy list, the Use lists of the goods the person now holds, every page of the options screen with
// the secret rules, F1's key configuration, Save to a slot and Settings, Title; then Continue of the
// saved slot and Settings, Title again.
#pragma once

#include "game/tour/BoardPerson.h"
#include "game/tour/OptionsSteps.h"

#include "battle/choice/coin/CoSelectCoin.h"
#include "battle/choice/command/CoBcmdSelCommand.h"
#include "battle/flow/BattleBehaviour.h"
#include "foundation/save/SaveDataService.h"
#include "game/atlas/Atlas.h"
#include "game/cursor/CoCursorMove.h"
#include "game/data/CoData.h"
#include "game/inspect/CoInspect.h"
#include "game/inspect/CoInspectCoInspectObject.h"
#include "game/map/BoardMap.h"
#include "game/menu/CoPurpose.h"
#include "game/menu/MenuWork.h"
#include "game/message/CoMessageWait.h"
#include "game/mode/GameFlags.h"
#include "game/rules/AreaGoals.h"
#include "game/rules/AtlasMarkers.h"
#include "game/rules/DataRules.h"
#include "game/rules/InspectRules.h"
#include "game/rules/SquareChecks.h"
#include "game/rules/TurnMenuRules.h"
#include "game/script/CoCommandKeyWait.h"
#include "game/script/GameBehaviour.h"
#include "game/walk/CoPlMove.h"
#include "gamework/rules/Goods.h"
#include "kernel/platform/VirtualKeys.h"
#include "shop/base/ShopBehaviour.h"
#include "shop/item/ShopItem.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Tour {

// The row of the turn's command menu that runs command: Move, Examine, Use (in the menu of a player
// with something to use), Data, Target, Settings.
inline int CommandRow(Game::TurnCommand command) {
    const bool noUse = Game::MenuWork::Get().helpMode == Game::MenuWork::kHelpFiveRows;
    switch (command) {
    case Game::TurnCommand::Move:
        return 0;
    case Game::TurnCommand::Examine:
        return 1;
    case Game::TurnCommand::Use:
        return 2;
    case Game::TurnCommand::Data:
        return noUse ? 2 : 3;
    case Game::TurnCommand::Target:
        return noUse ? 3 : 4;
    default:
        return noUse ? 4 : 5;
    }
}
inline Phase Command(Game::TurnCommand command, const std::function<bool()>& until) {
    return {"the command", InCommandMenu,
            [command] { return ToRow(TopOnBoard<Game::CoCommandKeyWait>(), CommandRow(command)); }, until};
}
inline Phase ListRow(const std::string& what, int row, const std::function<bool()>& until) {
    return {what, [] { return ListWait() != nullptr; }, [row] { return ToRow(ListWait(), row); }, until};
}

// The square nearest the acting player's piece on the loaded map whose kind fits.
inline std::optional<Game::BoardSquare> Nearest(const std::function<bool(int kind)>& fits) {
    const Game::BoardCells cells = Game::LoadedBoardCells(ModeMain());
    const GameWork::Param& me = GameWork::GetPlayerParam(GameWork::World().currentPlayer).p;
    std::optional<Game::BoardSquare> best;
    int distance = 0;
    for (int row = 0; row < cells.rows; ++row)
        for (int column = 0; column < cells.columns; ++column) {
            if (!fits(cells.At(column, row))) continue;
            const int d = std::abs(column - int(me.cx)) + std::abs(row - int(me.cy));
            if (!best || d < distance) best = Game::BoardSquare{column, row}, distance = d;
        }
    return best;
}
// The square of the rival nearest the acting player (its own square when they share one).
inline std::optional<Game::BoardSquare> RivalSquare() {
    const int me = GameWork::World().currentPlayer;
    const GameWork::Param& mine = GameWork::GetPlayerParam(me).p;
    std::optional<Game::BoardSquare> best;
    int distance = 0;
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
        const GameWork::Param& p = GameWork::GetPlayerParam(i).p;
        if (i == me || p.map != mine.map) continue;
        const int d = std::abs(int(p.cx) - int(mine.cx)) + std::abs(int(p.cy) - int(mine.cy));
        if (!best || d < distance) best = Game::BoardSquare{int(p.cx), int(p.cy)}, distance = d;
    }
    return best;
}

// Moves the board cursor onto the square, one press a square, and decides there.
inline Phase CursorTo(const std::function<std::optional<Game::BoardSquare>()>& where,
                      const std::function<bool()>& until) {
    return {"the cursor to the square", [] { return BoardCursorWaits() != nullptr; },
            [where] {
                const std::optional<Game::BoardSquare> to = where();
                if (!to) return Buttons(kCancel);
                const Game::BoardSquare at = Game::BoardCursor;
                if (at.column == to->column && at.row == to->row) return Buttons(kDecide);
                return Buttons(at.column < to->column   ? kRight
                               : at.column > to->column ? kLeft
                               : at.row < to->row       ? kDown
                                                        : kUp);
            },
            until, 4000};
}

inline std::shared_ptr<Game::CoInspect> Inspecting() {
    return OnBoard<Game::CoInspect>();
}

// Examine of the square where() finds: the cursor there, the view open (seen fits), then cancelled
// back to the command menu.
// Fighters standing on the square are shown first: with past set, the person cancels past them.
inline Step ExamineStep(const std::string& name,
                        const std::function<std::optional<Game::BoardSquare>()>& where,
                        const std::function<bool()>& seen, bool past = true) {
    const auto fighters = [] { return OnBoard<Game::CoInspect::CoInspectObject>() != nullptr; };
    std::vector<Phase> open{Command(Game::TurnCommand::Examine, [] { return BoardCursorWaits() != nullptr; }),
                            CursorTo(where, [] { return Inspecting() != nullptr; })};
    if (past)
        open.push_back({"past the fighters there",
                        [fighters] { return fighters() && (AtPageKey() || ListWait()); }, Always(kCancel),
                        seen});
    return {.name = "Examine " + name,
            .open = std::move(open),
            .isOpen = [seen] { return Inspecting() && seen(); },
            .close = {{"cancel", [] { return Inspecting() && !BoardCursorWaits(); }, Always(kCancel),
                       [] { return !Inspecting(); }},
                      Cancel([] { return BoardCursorWaits() != nullptr; }, InCommandMenu)},
            .isGone =
                [] {
                    return InCommandMenu() && !Held(Game::CoInspect::kHeadSlot) &&
                           !Held(Game::CoInspect::kTitleSlot) && !Held(Game::CoInspect::kListSlot);
                }};
}
// The square view of a kind, and a check that the view open is the view of the square examined.
inline std::function<std::optional<Game::BoardSquare>()> NearestOf(Game::SquareView view) {
    return [view] { return Nearest([view](int kind) { return Game::SquareViewOf(kind) == view; }); };
}
inline std::function<bool()> Viewing(Game::SquareView view, std::vector<int> slots) {
    return [view, slots] {
        const auto inspect = Inspecting();
        if (!inspect || Game::SquareViewOf(inspect->Kind()) != view || !AtPageKey()) return false;
        for (const int slot : slots)
            if (!Held(slot)) return false;
        return true;
    };
}

inline std::shared_ptr<Game::CoData> DataScreen() {
    return OnBoard<Game::CoData>();
}
// The Data screen's menu waits for its choice.
inline bool AtDataMenu() {
    const auto wait = ListWait();
    return DataScreen() && wait && wait->Slot() == Game::CoData::kMenuSlot;
}

// A list of a Data item (the treasures, the villages) waits for its choice.
inline bool AtDataList() {
    return DataScreen() && ListWait() && !AtDataMenu();
}

// An item of the Data screen from its menu: open on its first page (or its list), every page turned
// with decide, what else the item shows (extra), and cancel back to the menu.
inline Step DataItemStep(const std::string& name, int item, int pages, std::vector<Phase> extra = {}) {
    const auto shown = [item] {
        const auto data = DataScreen();
        return data && data->Item() == item && (AtPageKey() || AtDataList());
    };
    std::vector<Phase> close;
    for (int page = 1; page < pages; ++page)
        close.push_back({"the next page", AtPageKey, Always(kDecide), [page, pages] {
                             return DataScreen() && DataScreen()->Page() == page % pages && AtPageKey();
                         }});
    for (Phase& phase : extra)
        close.push_back(std::move(phase));
    close.push_back({"cancel", [] { return AtPageKey() || AtDataList(); }, Always(kCancel), AtDataMenu});
    return {
        .name = "Data: " + name,
        .open = {ListRow(name, item, shown)},
        .isOpen =
            [shown] { return shown() && (Held(Game::CoData::kBodySlot) || Held(Game::CoData::kListSlot)); },
        .close = std::move(close),
        .isGone = AtDataMenu};
}

inline std::shared_ptr<Game::CoPurpose> TargetScreen() {
    return OnBoard<Game::CoPurpose>();
}
// The message window waits for a key under the text that Target shows the acting player for the map
// the player stands on: the area's general message, or the goal's.
inline bool AtTargetMessage() {
    const auto wait = OnBoard<Game::CoMessageWait>();
    if (!TargetScreen() || !wait || !AtKeyWait()) return false;
    const int acting = GameWork::World().currentPlayer;
    const Game::AreaGoalChoice choice = Game::ChooseAreaGoal(acting, GameWork::GetPlayerParam(acting).p.map);
    return wait->SourceId() == (choice.goal ? choice.goal->text : choice.generalText);
}

// Target from the command menu: its message read, back to the command menu.
inline Step TargetStep() {
    return {.name = "Target",
            .open = {Command(Game::TurnCommand::Target, [] { return TargetScreen() != nullptr; })},
            .isOpen = AtTargetMessage,
            .close = {{"the message", AtTargetMessage, Always(kDecide), [] { return !TargetScreen(); }}},
            .isGone = [] { return InCommandMenu() && !TargetScreen(); }};
}

// The window slots of the Use lists: the items, the magic, the hint of the key between them.
constexpr int kItemList = 4, kMagicList = 5, kUseHint = 9;
// The Use lists wait for the person's choice on the item list.
inline bool AtUseList() {
    const auto wait = ListWait();
    return wait && Game::MenuWork::Get().inputState == Game::MenuWork::kInputUseList && Held(kItemList) &&
           Held(kMagicList) && QXFramework::Behaviour::IsWindowOpen(kItemList);
}
// Use from the command menu: the lists of the person's goods open, and cancel closes them.
inline Step UseStep() {
    return {
        .name = "Use",
        .open = {Command(Game::TurnCommand::Use, AtUseList)},
        .isOpen = AtUseList,
        .close = {Cancel(AtUseList, InCommandMenu)},
        .isGone = [] { return InCommandMenu() && !Held(kItemList) && !Held(kMagicList) && !Held(kUseHint); }};
}

// The world map that the walk's map buttons open shows the view with its help window open (the
// help texts of the near and the far view), and takes the pad.
constexpr TextID kNearMapHelp = 3216, kFarMapHelp = 3217;
inline std::shared_ptr<Game::Atlas> WorldMap() {
    return BoardBehaviour<Game::Atlas>();
}
inline std::function<bool()> AtWorldMap(int view) {
    return [view] {
        const auto map = WorldMap();
        return map && map->View() == view && QXFramework::Behaviour::IsWindowOpen(Game::Atlas::kHelpSlot) &&
               OptionsTest::WindowShows(Game::Atlas::kHelpSlot,
                                        view == Game::kAtlasFarView ? kFarMapHelp : kNearMapHelp);
    };
}

// The person's walk waits for a direction with its windows open.
inline bool WalkWaits() {
    const auto walk = HumanWalk();
    return walk && walk->Remaining() > 0 && Held(Game::CoPlMove::kHelpSlot) &&
           Held(Game::CoPlMove::kSpacesSlot) && !DataScreen();
}

// The screens the person opens from the walk: Move from the command menu, the roulette stopped,
// then the Data screen from the walk's data button, the board cursor (decide) and the destination
// cursor of the automatic walk, each closed with cancel; the world map from one map button in its
// near view, and from the other zoomed to the far view and back, each left with cancel. The walk
// goes on to the person's next command menu.
inline std::vector<Step> WalkSteps(BoardPerson& person) {
    const auto nearView = AtWorldMap(Game::kAtlasNearView), farView = AtWorldMap(Game::kAtlasFarView);
    const auto mapGone = [] { return WalkWaits() && !WorldMap() && !Held(Game::Atlas::kHelpSlot); };
    return {
        {.name = "the walk",
         .open = {Command(Game::TurnCommand::Move, [] { return OnBoard<Game::CoRoulette>() != nullptr; }),
                  {"the roulette's stop", [] { return true; },
                   // Once stopped, the person plays on: a castle passed on the way is left again.
                   [&person] { return TopOnBoard<Game::CoRoulette>() ? Buttons(kDecide) : person.Buttons(); },
                   WalkWaits, 4000}},
         .isOpen = WalkWaits,
         .isGone = Ever(),
         .back = false},
        {.name = "the Data screen from the walk",
         .open = {{"the data button", WalkWaits, Always(kSecret), AtDataMenu}},
         .isOpen = [] { return AtDataMenu() && Held(Game::CoData::kMenuSlot) && OnBoard<Game::CoPlMove>(); },
         .close = {Cancel(AtDataMenu, WalkWaits)},
         .isGone = WalkWaits},
        {.name = "the board cursor from the walk",
         .open = {{"decide", WalkWaits, Always(kDecide), [] { return BoardCursorWaits() != nullptr; }}},
         .isOpen = [] { return BoardCursorWaits() && Held(Game::CoPlMove::kCursorHelpSlot); },
         .close = {Cancel([] { return BoardCursorWaits() != nullptr; }, WalkWaits)},
         .isGone = [] { return WalkWaits() && !Held(Game::CoPlMove::kCursorHelpSlot); }},
        {.name = "the walk's destination cursor",
         .open = {{"the auto-move button", WalkWaits, Always(kTop),
                   [] { return BoardCursorWaits() != nullptr; }}},
         .isOpen = [] { return BoardCursorWaits() && Held(Game::CoPlMove::kCursorHelpSlot); },
         .close = {Cancel([] { return BoardCursorWaits() != nullptr; }, WalkWaits)},
         .isGone = [] { return WalkWaits() && !Held(Game::CoPlMove::kCursorHelpSlot); }},
        {.name = "the world map, near",
         .open = {{"a map button", WalkWaits, Always(kStart), nearView}},
         .isOpen = [nearView] { return nearView() && OnBoard<Game::CoPlMove>(); },
         .close = {Cancel(nearView, WalkWaits)},
         .isGone = mapGone},
        {.name = "the world map, far",
         .open = {{"the other map button", WalkWaits, Always(kBack), nearView},
                  {"decide, to the far view", nearView, Always(kDecide), farView}},
         .isOpen = [farView] { return farView() && OnBoard<Game::CoPlMove>(); },
         .close = {{"decide, back to the near view", farView, Always(kDecide), nearView},
                   Cancel(nearView, WalkWaits)},
         .isGone = mapGone},
        {.name = "the walk's end, to the person's next command menu",
         .open = {person.Until(
             "the walk and the computers' turns", [] { return InCommandMenu() && OnMainBoard(); }, 100000)},
         .isOpen = InCommandMenu,
         .isGone = Ever(),
         .back = false},
    };
}

inline std::shared_ptr<Shop::ShopItem> ItemShop() {
    return HumanActs() ? BoardBehaviour<Shop::ShopItem>() : nullptr;
}
// The item shop's panel menu waits for the person.
inline bool AtShopPanels() {
    const auto shop = ItemShop();
    if (!shop || shop->GetCoroutines().Empty()) return false;
    const auto& top = *shop->GetCoroutines().Top();
    return std::string_view(typeid(top).name()).find("CoMPnlWait") != std::string_view::npos;
}

// The person's visit to the item shop: the person and the items the person held on entering, and
// whether the person has bought.
struct ShopVisit {
    int person = -1;
    unsigned itemsBefore = 0;
    bool bought = false;
};
// The first row of the item shop's stock list whose price the payer's money reaches; -1 when the
// money reaches none.
inline int FirstAffordableRow(const Shop::ShopItem& shop) {
    const GameWork::Goods& goods = GameWork::Goods::GetInstance();
    for (std::size_t k = 0; k < shop.goodsCategory.size(); ++k) {
        const int price =
            goods.GetGoodsPrice(int(shop.goodsCategory[k]), int(shop.goodsId[k]), shop.payer + 1);
        if (shop.payMoney && *shop.payMoney >= price) return int(k);
    }
    return -1;
}
// The person in the item shop: decides through the welcome and the Buy panel to the stock list, buys
// the goods of the first row it can afford (answering yes), cancels the list once the goods are in
// the person's pocket (or when it can afford none) and leaves by the Leave panel, to which cancel
// moves the cursor.
inline Press ShopHand(ShopVisit& visit) {
    const auto shop = ItemShop();
    if (!shop) return {};
    if (visit.person < 0) {
        visit.person = GameWork::World().currentPlayer;
        visit.itemsBefore = GameWork::GetPlayerParam(visit.person).n_item;
    }
    visit.bought = visit.bought || GameWork::GetPlayerParam(visit.person).n_item > visit.itemsBefore;
    if (QuestionCursor() >= 0) return Buttons(Answer(MessageWindow(), 0));
    if (const auto list = ListWait()) {
        const int row = FirstAffordableRow(*shop);
        return visit.bought || row < 0 ? Buttons(kCancel) : ToRow(list, row);
    }
    if (AtKeyWait()) return Buttons(kDecide);
    if (AtShopPanels())
        return Buttons(!visit.bought || shop->menuCursor == Shop::ShopItem::kLeave ? kDecide : kCancel);
    return Buttons(kDecide);
}

// The person's turns head for the nearest item shop of the main board until the walk stops on
// it; there the person buys from the stock list of Buy, closes it and leaves. With the goods
// bought (and those the person's turns gave on the way) the next command menu has the
// Use row, and Use opens the lists of the person's goods.
inline std::vector<Step> ShopSteps(BoardPerson& person) {
    using Game::SquareView;
    auto visit = std::make_shared<ShopVisit>();
    return {
        {.name = "an item shop and its stock list",
         .approach = {person.Heading("the person's turns to the nearest item shop",
                                     NearestOf(SquareView::ItemShop), AtShopPanels, 100000)},
         .isOpen = AtShopPanels,
         .close = {{"a purchase from the stock list, then leave", [] { return ItemShop() != nullptr; },
                    [visit] { return ShopHand(*visit); }, [] { return !ItemShop(); }, 6000}},
         .isGone =
             [visit] {
                 return visit->bought && !BoardBehaviour<Shop::ShopBehaviour>() &&
                        GameWork::GetPlayerParam(visit->person).n_item == visit->itemsBefore + 1;
             },
         .back = false},
        {.name = "the shop's walk, to the person's next command menu",
         .open = {person.Until(
             "the turns to the person's next command menu", [] { return InCommandMenu() && OnMainBoard(); },
             100000)},
         .isOpen =
             [] {
                 return InCommandMenu() && Game::MenuWork::Get().helpMode != Game::MenuWork::kHelpFiveRows;
             },
         .isGone = Ever(),
         .back = false},
        UseStep(),
    };
}

// The game saved from the options lands in the save folder's first slot.
inline bool FirstSlotSaved() {
    return std::filesystem::is_regular_file(
        SaveData::Service::FullPath(SaveData::Service::MakeSlotPath(1, "GameData")));
}

// Settings, Title from the person's command menu, answered yes: the game ends and the title comes
// back; the logo and the movie on the way are passed to the title menu, which must hold what it held
// when the tour first stood there.
inline Step SettingsTitleStep(const std::string& name) {
    using Game::CoSetting;
    const auto asked = [] { return Game::SettingInstance && QuestionCursor() >= 0; };
    return {
        .name = name,
        .open = {Command(Game::TurnCommand::Settings, AtOptionsMenu),
                 {"the Title row", AtOptionsMenu,
                  [] { return OptionsRow(CoSetting::kMenu, Game::SettingInstance->TitleRow())(); }, asked}},
        .isOpen =
            [asked] {
                return asked() && Game::MenuWork::Get().cursor[1] == Game::SettingInstance->TitleRow();
            },
        .close = {{"yes", asked, Answers(0), [] { return !Game::SettingInstance; }},
                  {"the logo, the movie and the prompt", [] { return InLogo() || InMovie() || AtPrompt(); },
                   Always(kDecide), AtMenu, 8000}},
        .isGone = [] { return AtMenu() && !Game::GameMain::Current(); },
        .back = false,
        .sameAs = "the title menu"};
}

// F1's key configuration over the command menu, Save to the first slot from the options, then
// Settings, Title to the title menu; there Continue loads the saved slot back to the person's
// command menu, and Settings, Title leaves again.
inline std::vector<Step> KeyConfigSaveAndTitleSteps(BoardPerson& person) {
    using Game::CoSetting;
    using Title::TitleGo;
    const auto atIntSel = WhileChoosing<TitleGo::IntSel>();
    const auto atStdSel = WhileChoosing<TitleGo::StdSel>();
    const auto saving = [] { return AtSlots() && Game::SettingInstance; };
    return {
        {.name = "F1's key configuration",
         .open = {{"F1", [] { return InCommandMenu() && KeyConfigGone(); }, [] { return Key(Kernel::VK_F1); },
                   AtKeyConfig}},
         .isOpen = [] { return AtKeyConfig() && InCommandMenu(); },
         .close = LeaveKeyConfig(InCommandMenu),
         .isGone = [] { return InCommandMenu() && KeyConfigGone(); }},
        {.name = "Save to the first slot",
         .approach = {Command(Game::TurnCommand::Settings, AtOptionsMenu)},
         .open = {{"the Save row", AtOptionsMenu, OptionsRow(CoSetting::kMenu, 6), saving}},
         .isOpen = [saving] { return saving() && Held(Game::CoFileIO::kFirstSlotWindow); },
         .close = {{"the first slot", saving, Always(kDecide), [] { return !AtSlots(); }},
                   YesUntil("the save", AtOptionsMenu, 6000)},
         .isGone = [] { return AtOptionsMenu() && !InSlots() && FirstSlotSaved(); }},
        {.name = "leaving the options after the save",
         .open = {Cancel(AtOptionsMenu, [] { return !Game::SettingInstance && InCommandMenu(); })},
         .isOpen = InCommandMenu,
         .isGone = Ever(),
         .back = false},
        SettingsTitleStep("Settings, Title"),
        {.name = "Continue of the saved slot",
         .open = {{"the game", AtMenu, MenuRow(0), atIntSel},
                  {"this machine", atIntSel, Entry<TitleGo::IntSel>(0), atStdSel},
                  {"continue", atStdSel, Entry<TitleGo::StdSel>(1), AtSlots},
                  {"the first slot", AtSlots, Always(kDecide), [] { return !AtSlots(); }},
                  // The loaded game's person claims the keyboard again.
                  {"the keyboard's shoulder buttons",
                   [] { return OnAnyStack<Game::CoPadSelect>() && QuestionCursor() < 0 && !AtKeyWait(); },
                   Always(kClaim), OnTheBoard, 8000, true},
                  person.Until(
                      "the saved game", [] { return InCommandMenu() && OnMainBoard(); }, 20000)},
         .isOpen = InCommandMenu,
         .isGone = Ever(),
         .back = false},
        SettingsTitleStep("Settings, Title again"),
    };
}

inline std::vector<Step> BoardSteps(BoardPerson& person) {
    using Game::SquareView;
    constexpr int kHead = Game::CoInspect::kHeadSlot, kTitle = Game::CoInspect::kTitleSlot,
                  kList = Game::CoInspect::kListSlot;
    std::vector<Step> steps{
        {.name = "the opening to the person's first turn",
         .open = {person.Until("the opening and the computers' turns", InCommandMenu, 60000)},
         .isOpen = InCommandMenu,
         .isGone = Ever(),
         .back = false},
        // The person's walk towards the lair meets a fighter on the way: the battle screen opens on
        // the coin of the order, the person tosses it, chooses commands (the first each time) until
        // the fight is over and the board comes back.
        {.name = "a battle of the person's",
         .open = {person.Until("the castle's turns to the person's fight", HumanFights, 100000)},
         .isOpen = [] { return HumanFights() && OnBoard<Battle::CoSelectCoin>(); },
         .close = {person.Until(
                       "the coin and the person's commands",
                       [] { return OnBoard<Battle::CoBcmdSelCommand>() != nullptr; }, 20000),
                   person.Until(
                       "the fight", [] { return !BoardBehaviour<Battle::BattleBehaviour>() && OnTheBoard(); },
                       100000)},
         .isGone = [] { return !BoardBehaviour<Battle::BattleBehaviour>(); },
         .back = false},
        {.name = "the castle, to the main board",
         .open = {person.Until(
             "the castle's turns", [] { return InCommandMenu() && OnMainBoard(); }, 300000)},
         .isOpen = InCommandMenu,
         .isGone = Ever(),
         .back = false},
        ExamineStep(
            "a rival's square", RivalSquare,
            [] { return OnBoard<Game::CoInspect::CoInspectObject>() && Held(Game::CoInspect::kHeadSlot); },
            false),
        ExamineStep("a weapon shop", NearestOf(SquareView::WeaponShop),
                    Viewing(SquareView::WeaponShop, {kHead, kTitle, kList})),
        ExamineStep("a temple", NearestOf(SquareView::Temple), Viewing(SquareView::Temple, {kHead, kTitle})),
        ExamineStep("a bank", NearestOf(SquareView::Bank), Viewing(SquareView::Bank, {kHead})),
        // The inn's price is a message of the message window.
        ExamineStep(
            "an inn", NearestOf(SquareView::Inn),
            [] { return Game::SquareViewOf(Inspecting()->Kind()) == SquareView::Inn && AtKeyWait(); }),
        ExamineStep("a village", NearestOf(SquareView::Village), Viewing(SquareView::Village, {kList})),
        {.name = "the Data screen",
         .open = {Command(Game::TurnCommand::Data, AtDataMenu)},
         .isOpen = [] { return AtDataMenu() && Held(Game::CoData::kMenuSlot); },
         .close = {Cancel(AtDataMenu, InCommandMenu)},
         .isGone = [] { return InCommandMenu() && !DataScreen(); },
         .mark = "the command menu"},
    };
    const auto toData = Command(Game::TurnCommand::Data, AtDataMenu);
    steps.push_back(DataItemStep("Strength", Game::kDataStrength, 4));
    steps.back().approach = {toData};
    steps.push_back(DataItemStep("Wealth", Game::kDataWealth, 2));
    steps.push_back(DataItemStep("Treasure", Game::kDataTreasure, 1));
    steps.push_back(DataItemStep("Alliance", Game::kDataAlliance, 1));
    steps.push_back(DataItemStep("Battle Record", Game::kDataBattleRecord, 3));
    // The first village of the list (its first row is the area's header): shown on the map, then
    // its detail, and back to the list.
    const auto onMap = [] {
        return DataScreen() && DataScreen()->Item() == Game::kDataVillages && AtPageKey();
    };
    const auto detail = [] { return DataScreen() && Held(Game::CoData::kVillageSlot) && AtPageKey(); };
    steps.push_back(DataItemStep("All Villages", Game::kDataVillages, 1,
                                 {ListRow("the first village", 1, onMap),
                                  {"its detail", onMap, Always(kDecide), detail},
                                  {"back to the list", detail, Always(kCancel), AtDataList}}));
    steps.push_back({.name = "leaving the Data screen",
                     .open = {Cancel(AtDataMenu, InCommandMenu)},
                     .isOpen = InCommandMenu,
                     .isGone = Ever(),
                     .back = false,
                     .sameAs = "the command menu"});
    steps.push_back(TargetStep());
    for (auto part : {WalkSteps(person), ShopSteps(person)})
        for (Step& step : part)
            steps.push_back(std::move(step));
    for (auto part : {OptionsSteps(true, Command(Game::TurnCommand::Settings, AtOptionsMenu), InCommandMenu),
                      KeyConfigSaveAndTitleSteps(person)})
        for (Step& step : part)
            steps.push_back(std::move(step));
    return steps;
}

} // namespace Tour
