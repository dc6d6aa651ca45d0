/*
 * Finds and writes the help line for the entry under a list's cursor. DispGoodsHelp is the entry
 * point: it compares the cursor with the row last helped, has HelpOf turn mode and position into a
 * text number with its arguments and target window, clears the old line and writes the new one.
 * The mode, the player, the shop and the last row are shared through Game::MenuWork, so the list's
 * owner must have set them beforehand. An entry without help, or an index outside its table,
 * yields text 0, which leaves the window cleared.
 */
#include "gamework/goods/GoodsHelp.h"

#include "foundation/core/Service.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Behaviour.h"
#include "framework/script/Main.h"
#include "framework/window/CWindowMessage.h"
#include "game/menu/MenuWork.h"
#include "game/rules/VillageTexts.h"
#include "game/script/GameBehaviour.h"
#include "gamework/goods/GoodsHelpLog.h"
#include "gamework/rules/AttackMagicTable.h"
#include "gamework/rules/DefenceMagicTable.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/MagicTable.h"
#include "gamework/rules/TreasureTable.h"
#include "kernel/file/Settings.h"
#include "shop/rules/ShopStockTables.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace GameWork {

namespace GoodsHelpLocal {

using QXFramework::String_Arg;

// Most help goes to the message window; the treasure status, alliance and devil event lists use
// the side window instead.
constexpr int kMessageSlot = 0;
constexpr int kSideSlot = 9;
constexpr int kSlotCount = 16;
constexpr int kSecretParcel = 64;
constexpr TextID kButtonSwapHelp = 4233;
constexpr TextID kHumanControlHelp = 2944;
constexpr TextID kFirstDevilEventHelp = 1329;
constexpr int kDevilEventCount = 10;

constexpr std::array<TextID, 6> kTurnCommands = {2929, 2930, 2931, 2933, 2934, 2935};
// The same list without 2931, so the rows after it move up: row 2 is 2931 in the full menu but
// 2933 here. The help mode must therefore match the menu actually shown.
constexpr std::array<TextID, 5> kTurnCommandsWithoutUse = {2929, 2930, 2933, 2934, 2935};
constexpr std::array<TextID, 8> kDevilCommands = {2929, 2930, 2932, 2933, 2934, 2935, 3912, 3907};
constexpr std::array<TextID, 2> kLeaveCommands = {3912, 3907};
constexpr std::array<TextID, 6> kDataMenu = {2936, 2937, 2938, 2939, 2940, 2941};
constexpr std::array<TextID, 8> kOptionSettings = {2951, 2952, 2954, 2957, 2958, 2959, 4236, 4235};
constexpr std::array<TextID, 4> kControllerSettings = {4231, 4232, 4233, 4228};
// Lacks the first controller row, 4231, so row 1 is 4233 here and 4232 in the controller list.
constexpr std::array<TextID, 3> kKeyboardSettings = {4232, 4233, 4228};
constexpr std::array<TextID, 8> kSettingsA = {2942, 2943, 2944, 4245, 2946, 2948, 2949, 2955};
constexpr std::array<TextID, 8> kSettingsB = {2942, 2943, 2944, 4245, 2946, 2948, 2950, 2956};
constexpr std::array<TextID, 7> kSettingsC = {2942, 2943, 2944, 4245, 2946, 2948, 2956};
constexpr std::array<TextID, 7> kSettingsD = {2942, 2943, 2944, 4245, 2946, 2948, 2955};
constexpr std::array<TextID, 3> kSettingsE = {2942, 2943, 4245};

// Turns an out-of-range row into "no help": with six entries, rows -1 and 6 both give 0. The sign
// is tested before the cast, which would make a negative index huge.
TextID Entry(std::span<const TextID> table, int index) {
    return index >= 0 && std::size_t(index) < table.size() ? table[std::size_t(index)] : 0;
}

// A null text, an empty one and a lone page mark all count as empty. The mark is the two
// characters backslash and p, not a control character.
bool IsEmptyText(const char* text) {
    const std::string_view t(text ? text : "");
    return t.empty() || t == "\\p";
}

// A text as an argument inside another: without its page mark.
std::string Bare(const char* text) {
    // One leading mark is removed and the rest is kept, and a null text becomes an empty string.
    // Left in place, the mark would land in the middle of the surrounding sentence.
    std::string_view t(text ? text : "");
    if (t.starts_with("\\p")) t.remove_prefix(2);
    return std::string(t);
}

// A negative helpPlayer stands for the player whose turn it is; any other value lets a list show
// somebody else's goods.
int ListPlayer() {
    const int player = Game::MenuWork::Get().helpPlayer;
    return player >= 0 ? player : World().currentPlayer;
}

// Null when the list belongs to no player record, for instance while an enemy has the turn. The
// callers test for it before they read goods.
const PlayerParam* Pocket() {
    const int player = ListPlayer();
    return player >= 0 && player < 4 && player < GetPlayerCount() ? &GetPlayerParam(player) : nullptr;
}

// A treasure entry counts when its bit 7 is set and its count (bits 0-6) is above 0.
TextID TreasureHelp(unsigned int entry, int id) {
    // An entry of 0x82 is held twice and has help; 0x80 has a count of 0 and 0x02 lacks bit 7, so
    // both give none.
    if (!(entry & 0x80) || (entry & 0x7F) == 0 || id < 0 || id >= kTreasureCount) return 0;
    return TreasureTable[std::size_t(id)].description;
}

// The description of the magic shop's stock entry first + row of the shop being visited (help
// modes 4-6: its field, attack and defence magic).
TextID MagicStockHelp(int mode, int row) {
    const int shop = Game::MenuWork::Get().shopList;
    const int first = mode == GoodsHelp::kShopMagic         ? 0
                      : mode == GoodsHelp::kShopAttackMagic ? Shop::kMagicFirstAttack
                                                            : Shop::kMagicFirstDefence;
    // The row is checked against the size of its own group, not of the whole stock row; otherwise
    // a row past the attack magic would describe an article of another group.
    const int rows = mode == GoodsHelp::kShopMagic ? Shop::kMagicFieldStock : Shop::kMagicBattleStock;
    if (shop < 0 || shop >= Shop::kMagicShops || row < 0 || row >= rows) return 0;
    const std::uint32_t code = Shop::MagicStockTable[std::size_t(shop)][std::size_t(first + row)];
    // A stock code carries the article's number and its category in separate bits. The category
    // selects the table, because the same number means a different spell in each of the three.
    const auto id = std::size_t(code & kGoodsIdMask);
    switch (int(code & kGoodsCategoryMask)) {
    case kGoodsMagic: return id < MagicTable.size() ? MagicTable[id].description : 0;
    case kGoodsAttackMagic: return id < AttackMagicTable.size() ? AttackMagicTable[id].description : 0;
    case kGoodsDefenceMagic: return id < DefenceMagicTable.size() ? DefenceMagicTable[id].description : 0;
    default: return 0;
    }
}

// The settings menu's table by the two game-state words.
std::span<const TextID> SettingsTable() {
    // The first word chooses between the pairs A/B and C/D, the second within the pair: words 0, 1
    // give B and words 1, 0 give C. The returned spans stay valid because the tables are constants
    // with static lifetime.
    const std::array<int, 2>& words = Game::MenuWork::Get().settingsWords;
    if (words[0] == 0) return words[1] == 0 ? std::span<const TextID>(kSettingsA) : kSettingsB;
    return words[1] == 0 ? std::span<const TextID>(kSettingsC) : kSettingsD;
}

// What HelpOf found. A text of 0 means no help; plain marks texts that go through GetHelpText and
// are written without arguments.
struct Help {
    TextID text = 0;
    std::vector<String_Arg> args;
    int slot = kMessageSlot;
    bool plain = false;
};

// Works out the help without touching a window. Item and magic lists are indexed by entry, the
// position in the pocket, while the other lists use cursor, the row. Each case that fails a check
// breaks out with the text still 0.
Help HelpOf(int mode, int cursor, int entry) {
    Help help;
    const PlayerParam* pp = Pocket();
    switch (mode) {
    case GoodsHelp::kItems: {
        if (!pp || entry < 0 || entry >= kSlotCount) break;
        const int id = int(pp->item[std::size_t(entry)]);
        // Id 0 is an empty slot, so it gets no help even though it would be a legal table index.
        if (id <= 0 || id >= kItemCount) break;
        help.text = ItemTable[std::size_t(id)].description;
        // The package descriptions name the village they go to.
        const TURN& turn = World().turn;
        // Item 64 takes its destination from its own word of the turn record, every other item
        // from the common one.
        const int village = id == kSecretParcel ? turn.gokuhi : turn.nimotu;
        if (village >= 0 && village < WorldRecord::kVillageCount) {
            // Added for every item, not just the packages, as long as the destination is a real
            // village. Otherwise the list stays empty.
            help.args = {String_Arg(Bare(GetText(Game::VillageNameText(village)))),
                         String_Arg(Bare(GetText(Game::VillageSizeText(World().villages[village].lv))))};
        }
        break;
    }
    case GoodsHelp::kMagic:
        if (!pp || entry < 0 || entry >= kSlotCount) break;
        if (const unsigned int id = pp->magic[std::size_t(entry)]; id > 0 && id < unsigned(kMagicCount))
            help.text = MagicTable[id].description;
        break;
    case GoodsHelp::kTreasures:
    case GoodsHelp::kStatusTreasures:
        if (mode == GoodsHelp::kStatusTreasures) help.slot = kSideSlot;
        if (pp && cursor >= 0 && cursor < kTreasureCount) help.text = TreasureHelp(pp->trs[std::size_t(cursor)], cursor);
        break;
    case GoodsHelp::kItemShop: {
        // The item shop's stock row of the shop being visited.
        const int shop = Game::MenuWork::Get().shopList;
        if (shop < 0 || shop >= Shop::kItemShops || cursor < 0 || cursor >= Shop::kItemStock) break;
        // The category bits are masked off because this stock is looked up in the item table
        // alone.
        const unsigned int id = Shop::ItemStockTable[std::size_t(shop)][std::size_t(cursor)] & kGoodsIdMask;
        if (id > 0 && id < unsigned(kItemCount)) help.text = ItemTable[id].description;
        break;
    }
    case GoodsHelp::kShopMagic:
    case GoodsHelp::kShopAttackMagic:
    case GoodsHelp::kShopDefenceMagic:
        help.text = MagicStockHelp(mode, cursor);
        break;
    case GoodsHelp::kAllianceTreasures:
        help.slot = kSideSlot;
        // The alliance's treasures are read only for a player who is in one, and union_t must be
        // below 2 before it is used as an index.
        if (pp && pp->union_p != -1 && pp->union_t < 2 && cursor >= 0 && cursor < kTreasureCount)
            help.text = TreasureHelp(World().unionTreasures[pp->union_t][cursor], cursor);
        break;
    case GoodsHelp::kDevilEvents:
        help.slot = kSideSlot;
        // The event texts are consecutive, so row 4 gives 1329 + 4 = 1333; the last row, 9, gives
        // 1338.
        if (cursor >= 0 && cursor < kDevilEventCount) help.text = kFirstDevilEventHelp + cursor;
        break;
    case GoodsHelp::kSettingsMenu:
        help.text = Entry(SettingsTable(), cursor);
        break;
    case GoodsHelp::kDataMenu:
        help.text = Entry(kDataMenu, cursor);
        break;
    case GoodsHelp::kTurnCommands:
        help.text = Entry(kTurnCommands, cursor);
        break;
    case GoodsHelp::kTurnCommandsWithoutUse:
        help.text = Entry(kTurnCommandsWithoutUse, cursor);
        break;
    case GoodsHelp::kOptionSettings:
        help.text = Entry(kOptionSettings, cursor);
        break;
    case GoodsHelp::kDevilCommands:
        help.text = Entry(kDevilCommands, cursor);
        break;
    case GoodsHelp::kHumanControl:
        help.text = kHumanControlHelp;
        break;
    case GoodsHelp::kLeaveCommands:
        help.text = Entry(kLeaveCommands, cursor);
        break;
    case GoodsHelp::kSettingsMenuE:
        help.text = Entry(kSettingsE, cursor);
        break;
    case GoodsHelp::kKeyboardSettings:
        help.text = Entry(kKeyboardSettings, cursor);
        // Marked plain so that the button-swap row gets its button names exchanged by GetHelpText.
        help.plain = true;
        break;
    case GoodsHelp::kControllerSettings:
        help.text = Entry(kControllerSettings, cursor);
        help.plain = true;
        break;
    default:
        break;
    }
    return help;
}

// Replaces the first from with to in text, where from was found before any replacement.
void SwapFirst(std::string& text, std::string_view a, std::string_view b) {
    // Both marks are searched for before either is replaced. Searching for the second after the
    // first replacement could find the mark just written and undo the exchange.
    const std::size_t at = text.find(a), bt = text.find(b);
    // If either mark is missing, the text is left as it is, so a half-exchanged line naming one
    // button twice cannot arise.
    if (at == std::string::npos || bt == std::string::npos) return;
    // Both marks have the same length: the positions stay valid.
    text.replace(at, a.size(), b);
    // With both replacements done, "%517M, %518M" has become "%518M, %517M".
    text.replace(bt, b.size(), a);
}

} // namespace GoodsHelpLocal

std::string GoodsHelp::GetHelpText(TextID id) {
    const char* text = GetText(id);
    // The fallback is chosen before the button exchange, so a fallback text gets its button names
    // swapped as well.
    if (GoodsHelpLocal::IsEmptyText(text)) text = GetTextLang(id, 0);
    std::string result = text ? text : "";
    if (id == GoodsHelpLocal::kButtonSwapHelp && Kernel::Settings::ExchangeAB != 0) {
        // The two pairs are independent: a text that holds only one of them still has that one
        // exchanged.
        GoodsHelpLocal::SwapFirst(result, "%517M", "%518M");
        GoodsHelpLocal::SwapFirst(result, "%519M", "%520M");
    }
    return result;
}

void GoodsHelp::DispGoodsHelp(QXFramework::Behaviour& behaviour, int slot, int columns, int column) {
    Game::MenuWork& work = Game::MenuWork::Get();
    const int cursor = Game::GameBehaviour::GetSelCursor(slot);
    // Stops the per-frame call from typing the same line again. Only the row is compared, so after
    // a change of column alone a new text appears only once helpRow has been reset.
    if (cursor == work.helpRow || work.inputState == Game::MenuWork::kInputNone) return;
    // In a list of two columns, row 3 and column 1 give entry 1 + 2 * 3 = 7.
    const int entry = column + columns * cursor;
    const int mode = work.helpMode;
    const GoodsHelpLocal::Help help = GoodsHelpLocal::HelpOf(mode, cursor, entry);
    behaviour.WindowClear(GoodsHelpLocal::kMessageSlot);
    // Help for the side window clears both windows, so no older line is left standing in the
    // message window.
    if (help.slot != GoodsHelpLocal::kMessageSlot) behaviour.WindowClear(help.slot);
    std::string shown;
    if (help.text != 0) {
        shown = help.plain ? GetHelpText(help.text) : std::string(GetText(help.text));
        const unsigned delay = QXFramework::Behaviour::GetMessageSpeed();
        if (auto message = Window::ToMessageWindow(QXFramework::Main::GetWindow(help.slot))) {
            // Typed by the window itself: the list's key wait stays on top of the script.
            message->hold = false;
            // Plain texts are passed an empty argument list.
            message->SetText(shown, help.plain ? std::vector<GoodsHelpLocal::String_Arg>{} : help.args, 0, delay, true);
        } else {
            // Used when the slot holds no message window that could do the typing itself.
            behaviour.WindowTextOut(help.slot, shown, help.args, delay, 0, 0, 0.0f, 0.0f);
        }
    }
    // Reported for entries without help too, then with text 0 and an empty string. The string is
    // the text before its arguments are filled in.
    Utility::Service<IGoodsHelpLog>::Get().Shown(mode, entry, help.text, shown);
    // Remembered even when there was nothing to show; otherwise an entry without help would clear
    // the windows and be reported again on every call.
    work.helpRow = cursor;
}

} // namespace GameWork
