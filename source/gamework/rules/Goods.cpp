/*
 * Looks up goods in the master tables and works on the pockets, rocks and grudges in the game
 * records. Most lookups go through View, which turns a category and id into one common row, or
 * nothing for an unknown pair, and each caller then picks its own fallback. Pocket sorting also
 * recounts the filled slots, and FindGoods scans by that count. The use checks return a text and
 * leave their verdict in m_useResult, 0 for allowed and -1 for refused; FindGoods in mode 2 runs a
 * check and then reads that shared field.
 */
#include "gamework/rules/Goods.h"

#include "event/base/WeekEventState.h"
#include "foundation/core/Service.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "random/CRandom.h"
#include "game/rules/Treasures.h"
#include "gamework/rules/ArmorTable.h"
#include "gamework/rules/AttackMagicTable.h"
#include "gamework/rules/DefenceMagicTable.h"
#include "gamework/rules/GoodsCategory.h"
#include "gamework/rules/ItemEffectTable.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/MagicEffectTable.h"
#include "gamework/rules/MagicTable.h"
#include "gamework/rules/ShieldTable.h"
#include "gamework/rules/TreasureTable.h"
#include "gamework/rules/WeaponTable.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <optional>

namespace GameWork {

namespace GoodsLocal {

constexpr int kSlotCount = 16;
// The weekly world event of the clearance sale, and the Saturday of the calendar.
constexpr int kSaturday = 5;
// The field status of a player who walks as a rock.
constexpr int kRockStatus = 18;
// The first rock record that follows a player (record 4 + player).
constexpr int kFirstPlayerRock = 4;
constexpr int kMaxPlayers = 4;

constexpr std::array<int, 6> kCursedWeapons = {37, 38, 46, 49, 55, 57};
constexpr std::array<int, 3> kCursedArmor = {28, 29, 30};
constexpr int kCursedShield = 26;
constexpr std::array<int, 7> kExcludedItems = {51, 52, 53, 60, 61, 62, 63};
// The character type that shows a board enemy, by its rank 0-6.
constexpr std::array<int, 7> kEnemyJobs = {46, 47, 48, 64, 67, 65, 66};

// View uses a weapon's type as an index into WeaponIconTable without a bounds check, so a row with
// a type out of range has to stop the build.
constexpr bool WeaponTypesAreKnown() {
    for (const WeaponRow& row : WeaponTable)
        if (row.type < 0 || row.type >= kWeaponTypeCount) return false;
    return true;
}
static_assert(WeaponTypesAreKnown(), "every weapon type has an icon");

// Tests for a negative id before the cast to size_t. The pointer leads into the table itself, so
// the Magic Meds price that SortItems writes is seen by the next lookup.
template <class Table> const typename Table::value_type* Row(const Table& table, int id) {
    return id >= 0 && std::size_t(id) < table.size() ? &table[std::size_t(id)] : nullptr;
}

// The columns that every goods master has, by category.
struct GoodsView {
    TextID name;
    int price;
    // Stays 0 for items, magic, defence magic and treasures; a defence magic's cut value is not
    // reported here.
    int power;
    // Holds a group, weapon type, markOffset or shape, so it means something only together with
    // the category.
    int type;
    int icon;
};

std::optional<GoodsView> View(int category, int id) {
    switch (category) {
    case kGoodsItem:
        if (const ItemRow* r = Row(ItemTable, id)) return GoodsView{r->name, r->price, 0, r->group, r->mark};
        break;
    case kGoodsMagic:
        if (const MagicRow* r = Row(MagicTable, id))
            return GoodsView{r->name, r->price, 0, r->group, r->icon};
        break;
    case kGoodsWeapon:
        if (const WeaponRow* r = Row(WeaponTable, id))
            return GoodsView{r->name, r->price, r->attack, r->type, WeaponIconTable[std::size_t(r->type)]};
        break;
    case kGoodsArmor:
        // The icon follows from the markOffset: offset 2 gives icon 33.
        if (const ArmorRow* r = Row(ArmorTable, id))
            return GoodsView{r->name, r->price, r->defence, r->markOffset, 31 + r->markOffset};
        break;
    case kGoodsShield:
        if (const ShieldRow* r = Row(ShieldTable, id))
            return GoodsView{r->name, r->price, r->strength, r->shape, 30};
        break;
    case kGoodsAttackMagic:
        if (const AttackMagicRow* r = Row(AttackMagicTable, id))
            return GoodsView{r->name, r->price, r->power, r->group, 44};
        break;
    case kGoodsDefenceMagic:
        if (const DefenceMagicRow* r = Row(DefenceMagicTable, id))
            return GoodsView{r->name, r->price, 0, r->group, 45};
        break;
    case kGoodsTreasure:
        // Only the name is filled in; a treasure's price and kind are read through TreasurePrice
        // and TreasureCategory instead.
        if (const TreasureRow* r = Row(TreasureTable, id)) return GoodsView{r->name, 0, 0, 0, 0};
        break;
    default:
        break;
    }
    return std::nullopt;
}

// Guards the player records: in a two-player game 0 and 1 pass, while 2, -1 and the enemy numbers
// from 4 up fail.
bool IsPlayer(int player) {
    return player >= 0 && player < kMaxPlayers && player < GetPlayerCount();
}

// ---- The use checks ----
// The reasons of a refusal.
constexpr int kReasonCannotUse = 2482;
constexpr int kReasonNoEffect = 2483;
constexpr int kReasonSealed = 2484;
constexpr int kReasonNoMoney = 2485;
// Field status slots.
constexpr int kFraidyCat = 2;
constexpr int kSoreFeet = 3;
constexpr int kCurse = 5;
constexpr int kHaunt = 6;
constexpr int kSealStatus = 7;
constexpr int kCobraStrike = 8;
constexpr int kWarpBlockStatus = 14;
constexpr int kTimeOut = 24;
// Any of these set (or Curse or Haunt at 1) gives the Antidote something to cure.
constexpr std::array<int, 11> kAntidoteSlots = {kSoreFeet, kTimeOut, kFraidyCat, 9, 11, 12, 13, 19, 22, 4, kCobraStrike};
// Item effect kinds (ItemEffectTable.h) and the params the checks tell apart.
constexpr int kItemEffectMedicine = 0;
constexpr int kItemEffectNoFieldUse = 3;
constexpr int kItemEffectOwnSequence = 4;
constexpr int kItemEffectRandomWarp = 5;
constexpr int kItemEffectCursorTarget = 6;
constexpr int kItemEffectCure = 8;
constexpr int kItemEffectTimedStatus = 9;
constexpr int kItemEffectPassOn = 10;
constexpr int kMattockParam = 5;
constexpr int kFieldWarpParam = 6;
constexpr int kContractParam = 7;
constexpr int kStoreWarpParam = 1;
constexpr int kGuidedWarpParam = 0;
constexpr int kWhiteArrowParam = 1;
constexpr int kPanaceaParam = 0;
constexpr int kSoulMopParam = 1;
constexpr int kAntidoteParam = 2;
constexpr int kSuperSpinnerParam = 10;
constexpr int kSpinBoosterParam = 25;
constexpr int kBlackmailParam = 3;
constexpr int kBlackmailMinMoney = 2;
// Field magic kinds (MagicEffectTable.h).
constexpr int kMagicSquall = 4;
constexpr int kMagicAssaults = 10;
constexpr int kMagicNoUse = 99;
// Maps: 0-3 the overworld, 4 and above the dungeons, 6 the castle.
constexpr int kFirstDungeonMap = 4;
constexpr int kCastleMap = 6;
// The story chapter in which the White Arrow stays in the pocket.
constexpr int kWhiteArrowBannedStory = 6;
// The player flags of the contract: offered (bit 1) and already signed (bit 16).
constexpr unsigned int kContractReadyFlag = 0x2;
constexpr unsigned int kContractSignedFlag = 0x10000;

// The current fighter: a player, or enemy record n - 4 (which has no PlayerParam).
const Param& UserParam() {
    const int n = World().currentPlayer;
    return n > 3 ? GetEnemy(n - 4).p : GetPlayerParam(n).p;
}
// Null while an enemy is the current fighter, so a caller has to test it before reading
// player-only fields such as flg.
const PlayerParam* UserPlayerParam() {
    const int n = World().currentPlayer;
    return IsPlayer(n) ? &GetPlayerParam(n) : nullptr;
}

// Spinners, crystals and the spin statuses: refused with Sore Feet or Time Out, on the overworld in
// the heavy-snow week (and with no board map), and all through the footrace week.
bool MovementBanned(const Param& p) {
    const int w = World().turn.w_event;
    // The footrace test stands outside the map test, so that week bans movement in the dungeons
    // too, while the cold snap bans it only on maps below 4.
    return p.status[kSoreFeet] != 0 || p.status[kTimeOut] != 0 ||
           (w == Event::kWeekColdSnap && Goods::BoardMap() < kFirstDungeonMap) || w == Event::kWeekFootrace;
}

// A rock placed on the field (records 0-3) with no turn count in bits 8-15: one a Mattock can break.
bool AnyFieldRock() {
    for (int i = 0; i < kFirstPlayerRock; ++i) {
        const ROCK& rock = World().rocks[i];
        // A cx of 0 marks an unused record. A turn of 0x0005 counts as breakable, 0x0105 does not.
        if (rock.cx != 0 && (rock.turn & 0xFF00u) == 0) return true;
    }
    return false;
}

// Unknown ids (a damaged record) sort after every known piece of goods but before the empty slots.
int SortPrice(int category, unsigned int id) {
    // The highest possible sort price sends empty slots to the back.
    if (id == 0) return INT_MAX;
    // An id of 256 or more is passed on as -1, which Row rejects, so a damaged value never reaches
    // a table as an index.
    const std::optional<GoodsView> view = View(category, id < 256 ? int(id) : -1);
    return view ? view->price : INT_MAX - 1;
}

// The bubble sort of the pocket: a pair swaps only when the later one is strictly cheaper, so equal
// prices keep their order. Returns the number of filled slots.
unsigned int SortSlots(std::array<unsigned int, kSlotCount>& slots, int category) {
    // Each pass settles one more slot at the back, so pass 1 compares 15 pairs and pass 15 just
    // one.
    for (int pass = 1; pass < kSlotCount; ++pass) {
        for (int j = 0; j < kSlotCount - pass; ++j) {
            if (SortPrice(category, slots[std::size_t(j) + 1]) < SortPrice(category, slots[std::size_t(j)]))
                std::swap(slots[std::size_t(j)], slots[std::size_t(j) + 1]);
        }
    }
    // Counts each nonzero id, unknown ones included.
    return unsigned(std::count_if(slots.begin(), slots.end(), [](unsigned int id) { return id != 0; }));
}

// The debit card's mark: its owner's character type, in the owner's colour variant.
int DebitCardMark(int owner) {
    if (!IsPlayer(owner)) return 0;
    const PlayerParam& pp = GetPlayerParam(owner);
    const int type = int(pp.p.type);
    // Type 3 with paletteIndex 2 gives 3 + 16 + 168 = 187; types from 8 up and paletteIndex 0 keep
    // the plain type number.
    if (type < 8 && pp.paletteIndex > 0) return type + pp.paletteIndex * 8 + 168;
    return type;
}

} // namespace GoodsLocal

Goods& Goods::GetInstance() {
    return Utility::Service<Goods>::Get();
}

// Returns null for an unknown category or id, so the caller must test the result before using it
// as a string.
const char* Goods::GetGoodsName(int category, int id) const {
    const std::optional<GoodsLocal::GoodsView> view = GoodsLocal::View(category, id);
    return view ? GetText(view->name) : nullptr;
}

// Mode 0 gives the table price, mode 1 applies the day's discount, and mode 2 adds 30 percent on
// top of that. An unknown piece of goods costs 0.
int Goods::GetGoodsPrice(int category, int id, int mode) const {
    const std::optional<GoodsLocal::GoodsView> view = GoodsLocal::View(category, id);
    if (!view) return 0;
    // In 64 bits: the empty rows' price (the largest int) must not overflow; every real price gives
    // what 32-bit arithmetic gives.
    std::int64_t price = view->price;
    // The sale wins over Saturday and the two do not add up: 1000 becomes 500 in a sale week, even
    // on a Saturday, and 750 on any other Saturday.
    if (mode >= 1) {
        const TURN& turn = World().turn;
        if (turn.w_event == Event::kWeekSale)
            price /= 2;
        else if (turn.day == GoodsLocal::kSaturday)
            price = price * 75 / 100;
    }
    // Works on the discounted price and truncates again: 1000 on a Saturday gives 750, then 975.
    if (mode >= 2) price = price * 130 / 100;
    return int(std::min<std::int64_t>(price, INT_MAX));
}

int Goods::GetGoodsType(int category, int id) const {
    const std::optional<GoodsLocal::GoodsView> view = GoodsLocal::View(category, id);
    return view ? view->type : 0;
}

int Goods::GetGoodsIcon(int category, int id) const {
    const std::optional<GoodsLocal::GoodsView> view = GoodsLocal::View(category, id);
    if (!view) return 0;
    // The four debit cards have consecutive ids, one per player, so the distance from the first is
    // the owner's number. Their mark depends on the owner's record and replaces the table's icon.
    if (category == kGoodsItem && id >= kItemFirstDebitCard && id < kItemFirstDebitCard + GoodsLocal::kMaxPlayers)
        return GoodsLocal::DebitCardMark(id - kItemFirstDebitCard);
    return view->icon;
}

int Goods::GetGoodsPower(int category, int id) const {
    const std::optional<GoodsLocal::GoodsView> view = GoodsLocal::View(category, id);
    return view ? view->power : 0;
}

// Adds the grudge of a used item or magic to the target's total and returns the amount added.
// Other categories, unknown ids and non-players add nothing and return 0.
int Goods::AddGrudge(int category, int id, int user, int target) {
    int value = 0;
    if (category == kGoodsItem) {
        if (const ItemRow* r = GoodsLocal::Row(ItemTable, id)) value = r->grudge;
    } else if (category == kGoodsMagic) {
        if (const MagicRow* r = GoodsLocal::Row(MagicTable, id)) value = r->grudge;
    }
    if (value == 0 || !GoodsLocal::IsPlayer(user) || !GoodsLocal::IsPlayer(target)) return 0;
    // Halving truncates and comes before the target's treasures are weighed: 5 becomes 2 here, and
    // a later doubling gives 4, not 5.
    if (Game::GetTreasureCount(user, kTreasureHeelRing) > 0) value = int(unsigned(value) >> 1);
    // Only which treasure the target has more of matters, not by how much: 3 against 1 halves
    // once, and equal counts cancel out.
    const int patience = Game::GetTreasureCount(target, kTreasureStPatience);
    const int hate = Game::GetTreasureCount(target, kTreasureHateEssence);
    if (patience > hate)
        value = int(unsigned(value) >> 1);
    else if (patience < hate)
        value *= 2;
    GetPlayerParam(target).grudge += unsigned(value);
    return value;
}

// The ids are numbered per category, so 26 is special as a shield but not as a weapon or armour.
bool Goods::IsSpecialArms(int category, int id) const {
    switch (category) {
    case kGoodsWeapon:
        return std::find(GoodsLocal::kCursedWeapons.begin(), GoodsLocal::kCursedWeapons.end(), id) != GoodsLocal::kCursedWeapons.end();
    case kGoodsArmor:
        return std::find(GoodsLocal::kCursedArmor.begin(), GoodsLocal::kCursedArmor.end(), id) != GoodsLocal::kCursedArmor.end();
    case kGoodsShield:
        return id == GoodsLocal::kCursedShield;
    default:
        return false;
    }
}

int Goods::GetEnemyJob(int enemy) const {
    if (enemy < 0 || enemy >= WorldRecord::kEnemyCount) return -1;
    const int rank = GetEnemy(enemy).rank;
    // Rank 3 gives type 64; a rank outside the list gives -1, as a bad record number does.
    return rank >= 0 && rank < int(GoodsLocal::kEnemyJobs.size()) ? GoodsLocal::kEnemyJobs[std::size_t(rank)] : -1;
}

// The result is -1 for an excluded item and 0 for any other, so it must be tested against 0 and
// not against 1.
int Goods::IsExcludedGoods(int id) const {
    return std::find(GoodsLocal::kExcludedItems.begin(), GoodsLocal::kExcludedItems.end(), id) != GoodsLocal::kExcludedItems.end() ? -1 : 0;
}

void Goods::SortItems(int player) {
    if (!GoodsLocal::IsPlayer(player)) return;
    PlayerParam& pp = GetPlayerParam(player);
    // The price has to be set before the sort that uses it. Mode 0 only looks; mode 1 would remove
    // the item and call SortItems again. ItemTable is shared by the players, so the price stays as
    // set until the pocket of a holder is next sorted.
    if (FindGoods(player, kGoodsItem, kItemMagicMeds, 0)) {
        // The Magic Meds is worth four times its holder's money, within 2 and 1999998.
        const std::int64_t price = std::clamp<std::int64_t>(std::int64_t(pp.p.money) * 4, 2, 1999998);
        // Money of 1000 gives 4000, a debt gives 2, and 500000 or more gives 1999998.
        ItemTable[kItemMagicMeds].price = int(price);
    }
    pp.n_item = GoodsLocal::SortSlots(pp.item, kGoodsItem);
}

void Goods::SortMagic(int player) {
    if (!GoodsLocal::IsPlayer(player)) return;
    PlayerParam& pp = GetPlayerParam(player);
    pp.n_magic = GoodsLocal::SortSlots(pp.magic, kGoodsMagic);
}

// Mode 1 removes the first match, mode 2 asks whether the goods can be used now, and other modes
// only look. Mode 2 relies on checks that examine World().currentPlayer, not player, so the two
// should be the same. When the id is not held no check runs, and m_useResult keeps its earlier
// value.
int Goods::FindGoods(int player, int category, int id, int mode) {
    if (!GoodsLocal::IsPlayer(player) || (category != kGoodsItem && category != kGoodsMagic)) return 0;
    PlayerParam& pp = GetPlayerParam(player);
    const bool items = category == kGoodsItem;
    auto& slots = items ? pp.item : pp.magic;
    // The cap keeps the scan inside the 16 slots even when the stored count is larger.
    const unsigned int held = std::min<unsigned int>(items ? pp.n_item : pp.n_magic, GoodsLocal::kSlotCount);
    for (unsigned int i = 0; i < held; ++i) {
        if (int(slots[i]) != id) continue;
        if (mode == 1) {
            // Emptying the slot leaves a gap and an outdated count; the sort that follows closes
            // the one and corrects the other.
            slots[i] = 0;
            if (items)
                SortItems(player);
            else
                SortMagic(player);
            return 1;
        }
        // Passes quiet 2, which suppresses the text but keeps the tests for goods that would have
        // no effect. The verdict is then read from m_useResult.
        if (mode == 2) {
            if (items)
                CheckUseItem(id, 2);
            else
                CheckUseMagic(id, 2);
            if (m_useResult == 0) return 1;
            continue;
        }
        return 1;
    }
    return 0;
}

void Goods::PlaceRock(const SquareKinds& kinds, int player, int record) {
    if (!GoodsLocal::IsPlayer(player) || record < 0 || record >= WorldRecord::kRockCount) return;
    const Param& p = GetPlayerParam(player).p;
    ROCK& rock = World().rocks[record];
    rock.cx = p.cx;
    rock.cy = p.cy;
    rock.map = unsigned(p.map);
    // Four or five rounds counted in player turns: with 4 players the rock gets 16 or 20. A call
    // refused above makes no draw, so the random sequence does not move.
    rock.turn = unsigned(GetPlayerCount()) * (4 + (CRandom::Rand() & 1));
    const int x = int(p.cx), y = int(p.cy);
    // The order is fixed: the squares at y - 1, y + 1, x - 1 and x + 1.
    rock.attr = {kinds(x, y - 1), kinds(x, y + 1), kinds(x - 1, y), kinds(x + 1, y)};
}

void Goods::UpdatePlayerRocks(const SquareKinds& kinds, int boardMap) {
    const int players = std::min(GetPlayerCount(), GoodsLocal::kMaxPlayers);
    for (int i = 0; i < players; ++i) {
        const Param& p = GetPlayerParam(i).p;
        // A player who is no rock, or stands on another map, gets an empty record, so no old rock
        // stays behind. Each rock that is placed draws a new turn count, so every call can advance
        // CRandom.
        if (p.status[GoodsLocal::kRockStatus] != 0 && p.map == boardMap)
            PlaceRock(kinds, i, GoodsLocal::kFirstPlayerRock + i);
        else
            World().rocks[GoodsLocal::kFirstPlayerRock + i] = ROCK();
    }
}

int Goods::TreasurePrice(int id) {
    const TreasureRow* r = GoodsLocal::Row(TreasureTable, id);
    return r ? r->price : 0;
}

int Goods::TreasureCategory(int id) {
    const TreasureRow* r = GoodsLocal::Row(TreasureTable, id);
    return r ? r->kind : 0;
}

// Marks the refusal even when quiet suppresses the text, so callers must go by m_useResult and not
// by an empty string. A missing text becomes an empty string because std::string cannot be built
// from null.
std::string Goods::NotUseReason(int reason, int quiet) {
    m_useResult = -1;
    if (quiet != 0) return {};
    const char* text = GetText(reason);
    return text ? text : "";
}

// Quiet 0 returns the reason as text, while 1 and 2 return none. Quiet 1 also skips the tests for
// full health, for nothing to cure and for too little Blackmail money; quiet 2 keeps them.
std::string Goods::CheckUseItem(int item, int quiet) {
    const Param& p = GoodsLocal::UserParam();
    if (p.status[GoodsLocal::kSealStatus] != 0) return NotUseReason(GoodsLocal::kReasonSealed, quiet);
    // Allowed until a test below refuses: NotUseReason overwrites this with -1, and paths that
    // break out of the switch leave it at 0.
    m_useResult = 0;
    const ItemEffectRow* effect = GoodsLocal::Row(ItemEffectTable, item);
    if (!effect) return NotUseReason(GoodsLocal::kReasonCannotUse, quiet);
    const TURN& turn = World().turn;
    const auto status = [&p](int slot) { return p.status[std::size_t(slot)]; };
    const bool checking = quiet != 1;
    switch (effect->kind) {
    case GoodsLocal::kItemEffectMedicine:
        if (p.hp == p.max_hp && checking) return NotUseReason(GoodsLocal::kReasonNoEffect, quiet);
        break;
    case kItemEffectSpinner:
    case kItemEffectCrystal:
        if (GoodsLocal::MovementBanned(p)) return NotUseReason(GoodsLocal::kReasonCannotUse, quiet);
        break;
    case GoodsLocal::kItemEffectNoFieldUse:
        return NotUseReason(GoodsLocal::kReasonCannotUse, quiet);
    case GoodsLocal::kItemEffectOwnSequence:
        if (effect->param == GoodsLocal::kMattockParam && !GoodsLocal::AnyFieldRock()) return NotUseReason(GoodsLocal::kReasonNoEffect, quiet);
        // Passes only in a dungeon other than the castle: map 5 is accepted, maps 3 and 6 are
        // refused.
        if (effect->param == GoodsLocal::kFieldWarpParam && (p.map < GoodsLocal::kFirstDungeonMap || p.map == GoodsLocal::kCastleMap))
            return NotUseReason(GoodsLocal::kReasonCannotUse, quiet);
        if (effect->param == GoodsLocal::kContractParam) {
            const PlayerParam* pp = GoodsLocal::UserPlayerParam();
            // The contract needs a player who has been offered it, has not signed and has union_p
            // at -1. A flg of 0x2 passes, 0x10002 does not.
            if (!pp || (pp->flg & GoodsLocal::kContractReadyFlag) == 0 || (pp->flg & GoodsLocal::kContractSignedFlag) != 0 ||
                pp->union_p != -1)
                return NotUseReason(GoodsLocal::kReasonCannotUse, quiet);
        }
        break;
    case GoodsLocal::kItemEffectRandomWarp:
        // The footrace, dungeon and status tests hold for each random warp; only param 1 also
        // needs turn.shop to be 0.
        if (turn.w_event == Event::kWeekFootrace || p.map >= GoodsLocal::kFirstDungeonMap ||
            status(GoodsLocal::kWarpBlockStatus) != 0 || (effect->param == GoodsLocal::kStoreWarpParam && turn.shop != 0))
            return NotUseReason(GoodsLocal::kReasonCannotUse, quiet);
        break;
    case GoodsLocal::kItemEffectCursorTarget:
        if (effect->param == GoodsLocal::kGuidedWarpParam &&
            (p.map >= GoodsLocal::kFirstDungeonMap || status(GoodsLocal::kWarpBlockStatus) != 0 ||
             turn.w_event == Event::kWeekFootrace))
            return NotUseReason(GoodsLocal::kReasonCannotUse, quiet);
        if (effect->param == GoodsLocal::kWhiteArrowParam &&
            (p.map >= GoodsLocal::kFirstDungeonMap || turn.event != 0 || turn.story == GoodsLocal::kWhiteArrowBannedStory))
            return NotUseReason(GoodsLocal::kReasonCannotUse, quiet);
        break;
    case GoodsLocal::kItemEffectCure:
        if (!checking) break;
        if (effect->param == GoodsLocal::kPanaceaParam && status(GoodsLocal::kSoreFeet) == 0 && status(GoodsLocal::kTimeOut) == 0 &&
            status(GoodsLocal::kCobraStrike) == 0)
            return NotUseReason(GoodsLocal::kReasonNoEffect, quiet);
        // Curse and Haunt count only at exactly 1, so another nonzero value gives nothing to cure
        // here, unlike the slots that are tested against 0.
        if (effect->param == GoodsLocal::kSoulMopParam && status(GoodsLocal::kCurse) != 1 && status(GoodsLocal::kHaunt) != 1)
            return NotUseReason(GoodsLocal::kReasonNoEffect, quiet);
        if (effect->param == GoodsLocal::kAntidoteParam &&
            std::none_of(GoodsLocal::kAntidoteSlots.begin(), GoodsLocal::kAntidoteSlots.end(), [&](int s) { return status(s) != 0; }) &&
            status(GoodsLocal::kCurse) != 1 && status(GoodsLocal::kHaunt) != 1)
            return NotUseReason(GoodsLocal::kReasonNoEffect, quiet);
        break;
    case GoodsLocal::kItemEffectTimedStatus:
        // These two timed statuses share the spinners' ban; other params of this kind are
        // accepted.
        if ((effect->param == GoodsLocal::kSuperSpinnerParam || effect->param == GoodsLocal::kSpinBoosterParam) && GoodsLocal::MovementBanned(p))
            return NotUseReason(GoodsLocal::kReasonCannotUse, quiet);
        break;
    case GoodsLocal::kItemEffectPassOn:
        // Blackmail is the only item of this kind that passes, and it needs at least 2 gold unless
        // quiet is 1.
        if (effect->param != GoodsLocal::kBlackmailParam) return NotUseReason(GoodsLocal::kReasonCannotUse, quiet);
        if (p.money < GoodsLocal::kBlackmailMinMoney && checking) return NotUseReason(GoodsLocal::kReasonNoMoney, quiet);
        break;
    default:
        break;
    }
    return {};
}

// Tests the footrace before the seal, so a sealed player gets the general refusal in that week.
// Quiet only controls the text here: 1 and 2 give the same verdict.
std::string Goods::CheckUseMagic(int magic, int quiet) {
    if (World().turn.w_event == Event::kWeekFootrace) return NotUseReason(GoodsLocal::kReasonCannotUse, quiet);
    const Param& p = GoodsLocal::UserParam();
    if (p.status[GoodsLocal::kSealStatus] != 0) return NotUseReason(GoodsLocal::kReasonSealed, quiet);
    const MagicEffect* effect = GoodsLocal::Row(MagicEffectTable, magic);
    if (!effect) return NotUseReason(GoodsLocal::kReasonCannotUse, quiet);
    const bool dungeon = p.map >= GoodsLocal::kFirstDungeonMap;
    // Dungeons refuse Squall and the Assaults with param 1 or 2, while kind 99 is refused on each
    // map.
    if ((effect->kind == GoodsLocal::kMagicSquall && dungeon) ||
        (effect->kind == GoodsLocal::kMagicAssaults && (effect->param == 1 || effect->param == 2) && dungeon) ||
        effect->kind == GoodsLocal::kMagicNoUse)
        return NotUseReason(GoodsLocal::kReasonCannotUse, quiet);
    m_useResult = 0;
    return {};
}

} // namespace GameWork
