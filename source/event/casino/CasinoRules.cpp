/*
 * Holds the casino's rules as functions over values the caller passes in: prize lookup, computer
 * players' decisions, dealing and shuffling, card motion and projection, and cursor movement.
 * Prizes travel as one int code, either money or a goods category plus id, and money is tested
 * first because its codes are not split that way. Chance comes through the caller's Draw function,
 * so results depend on the order and number of draws. For computer players ActingView builds the
 * view, cpuThink picks the decision by kind, and the values drawn on the way are kept in the
 * returned thought.
 */
#include "event/casino/CasinoRules.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/mode/CpuKeys.h"
#include "game/rules/Fighters.h"
#include "game/rules/Money.h"
#include "gamework/rules/ArmorTable.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "gamework/rules/ShieldTable.h"
#include "gamework/rules/WeaponTable.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <numbers>

namespace Event::CasinoRules {

namespace CasinoRulesLocal {

constexpr int Item(int id) {
    return GameWork::kGoodsItem + id;
}
constexpr int Magic(int id) {
    return GameWork::kGoodsMagic + id;
}
constexpr int Treasure(int id) {
    return GameWork::kGoodsTreasure + id;
}
constexpr int Weapon(int steps) {
    return GameWork::kGoodsWeapon + steps;
}
constexpr int Armor(int steps) {
    return GameWork::kGoodsArmor + steps;
}
constexpr int Shield(int steps) {
    return GameWork::kGoodsShield + steps;
}
constexpr int Gold(int amount) {
    return MoneyPrize(amount);
}

// Builds a table indexed by id with 1 at the listed ids. Each id must be below N, because the
// index is not checked.
template <std::size_t N> constexpr std::array<std::uint8_t, N> Excluded(std::initializer_list<int> ids) {
    std::array<std::uint8_t, N> table{};
    for (int id : ids)
        table[std::size_t(id)] = 1;
    return table;
}

// Walks up a goods table by strength, not by id. Each step takes the weakest permitted entry that
// is strictly stronger than the present level, so equals are skipped and a tie goes to the lowest
// id. With strengths 5, 8, 8, 12, two steps from 5 reach the first 8 and then 12. When nothing
// stronger is left the climb stops early and returns what it has reached.
template <typename Table, typename Strength, std::size_t N>
int Climb(const Table& table, Strength strength, const std::array<std::uint8_t, N>& excluded,
          unsigned int current, int steps) {
    int best = int(current);
    // An id beyond the table counts as strength 0, so the first step finds the weakest entry with
    // any strength. The exclusion table is not asked about the starting id.
    int level = current < table.size() ? strength(table[current]) : 0;
    for (int step = 0; step < steps; ++step) {
        int found = -1;
        for (std::size_t id = 1; id < table.size(); ++id) {
            if (id < excluded.size() && excluded[id] != 0) continue;
            const int value = strength(table[id]);
            if (value > level && (found < 0 || value < strength(table[std::size_t(found)]))) found = int(id);
        }
        if (found < 0) break;
        best = found;
        level = strength(table[std::size_t(found)]);
    }
    return best;
}

// The next draw through draw, kept in the thought.
std::uint32_t Take(const Draw& draw, CpuThought& thought) {
    const std::uint32_t value = draw();
    thought.draws.push_back(value);
    return value;
}

bool FaceDown(const CardInfo& card) {
    return card.targetAngleY != 0;
}

// Draws slots until one is face down (and, unless any is allowed, not seen before).
int DrawPairCard(CpuRecords& records, bool anySeen, const Draw& draw, CpuThought& thought) {
    auto fits = [&](int slot) {
        return FaceDown(records.cards[std::size_t(slot)]) &&
               (anySeen || records.cpuSeen[std::size_t(slot)] == 0);
    };
    bool any = false;
    for (int slot = 0; slot < kCardSlots; ++slot)
        any = any || fits(slot);
    // Only face-down cards remain seen: the play never gets here, but a draw loop must end.
    if (!any && !anySeen) return DrawPairCard(records, true, draw, thought);
    // With no face-down card at all, slot 0 is returned without a draw, since the loop below could
    // not end.
    if (!any) return 0;
    for (;;) {
        const int slot = int(Take(draw, thought) % 8u);
        if (fits(slot)) return slot;
    }
}

// The last of the count menu entries is the one for leaving, hence count - 1. A puppet decides
// without drawing. Others who can pay the first bet pick evenly among the entries before it, and
// max(leave, 1) avoids a modulo by zero when leaving is the only entry.
void ThinkGame(int count, const CpuView& view, CpuRecords& records, const Draw& draw, CpuThought& thought) {
    const int leave = count - 1;
    if (view.puppet) {
        if (view.casinoType == 0) {
            thought.answer = view.money >= kBet[0] ? 0 : leave;
        } else {
            records.cpuBetLife = 1;
            records.game = kGameShuffle;
            thought.answer = kGameShuffle;
        }
        return;
    }
    if (view.money >= kBet[0]) {
        thought.answer = int(Take(draw, thought) % std::uint32_t(std::max(leave, 1)));
        return;
    }
    if (view.casinoType == 0) {
        thought.answer = 0;
    } else {
        records.game = int(Take(draw, thought) % std::uint32_t(std::max(leave, 1)));
        thought.answer = records.game;
    }
    // A player without the first bet stakes a life only in the shuffle game, only when ranked
    // last, and then nine times in ten. The draw stands last in the condition so that it is
    // consumed only when the other two hold.
    if (records.game == kGameShuffle && int(view.rank) == view.playerCount &&
        Take(draw, thought) % 10u != 0) {
        records.cpuBetLife = 1;
        return;
    }
    thought.answer = leave;
}

// Takes the last affordable row, but steps one row down when the money does not cover that bet
// twice. With count 3 the choice is row 2, or row 1 if money is below 2 * kBet[2]. A count of 1 is
// exempt, which keeps the row from becoming -1; the product is 64-bit so that doubling cannot
// overflow.
void ThinkWager(int count, const CpuView& view, CpuRecords& records, CpuThought& thought) {
    if (records.cpuBetLife == 1) {
        thought.listRow = kLifeRow;
        return;
    }
    // No affordable row happens only where the life row is the one to take.
    if (count <= 0) {
        thought.listRow = kLifeRow;
        return;
    }
    int row = std::min(count, kPrizeRows) - 1;
    if (!view.puppet && count != 1 && std::int64_t(view.money) < std::int64_t(kBet[std::size_t(row)]) * 2)
        --row;
    thought.listRow = row;
}

// A first outside the slot range means no card is open yet, so the choice is a random one.
// Otherwise a seen slot of equal value is taken without drawing: if slot 2 shows 15 and slot 6 was
// seen with 15, the answer is 6. The chosen slot is marked as seen for later turns.
void ThinkPairCard(int first, const CpuView& view, CpuRecords& records, const Draw& draw,
                   CpuThought& thought) {
    int slot = -1;
    if (first >= 0 && first < kCardSlots) {
        const int value = records.cards[std::size_t(first)].value;
        for (int i = kCardSlots - 1; i >= 0 && slot < 0; --i)
            if (i != first && records.cpuSeen[std::size_t(i)] != 0 &&
                records.cards[std::size_t(i)].value == value)
                slot = i;
    }
    if (slot < 0) slot = DrawPairCard(records, view.puppet, draw, thought);
    thought.answer = slot;
    records.cpuSeen[std::size_t(slot)] = 1;
}

void ThinkShuffleCard(int angel, const CpuView& view, const Draw& draw, CpuThought& thought) {
    if (view.puppet) {
        thought.answer = int(Take(draw, thought) % 5u);
        return;
    }
    const std::uint32_t chance = Take(draw, thought);
    // The divisor shrinks as the stage rises, making a blind pick likelier: stage 0 gives 6, stage
    // 4 gives 4, and from stage 9 on it is 1, so the pick is always blind. A blind pick can still
    // land on the angel's place.
    const int d = std::max((12 - view.stage) / 2, 1);
    thought.answer = chance % std::uint32_t(d) == 0 ? int(Take(draw, thought) % 5u) : angel;
}

void ThinkHigherLower(const CpuView& view, CpuRecords& records, const Draw& draw, CpuThought& thought) {
    if (view.puppet) {
        thought.listRow = int(Take(draw, thought) % 2u);
        return;
    }
    // Row 0 bets on higher and row 1 on lower, matching HiLoWins. Cards 1 and 10 leave one
    // sensible bet and use no draw; 2, 3, 8 and 9 go against the odds one time in ten; 4 to 7 are
    // an even guess.
    const int v = records.cards[std::size_t(view.cardA) % kCardSlots].value;
    if (v <= 1)
        thought.listRow = 0;
    else if (v >= 10)
        thought.listRow = 1;
    else if (v <= 3)
        thought.listRow = Take(draw, thought) % 10u == 0 ? 1 : 0;
    else if (v >= 8)
        thought.listRow = Take(draw, thought) % 10u == 0 ? 0 : 1;
    else
        thought.listRow = int(Take(draw, thought) % 2u);
}

void ThinkPlayOn(const CpuView& view, CpuRecords& records, const Draw& draw, CpuThought& thought) {
    if (view.puppet) {
        thought.answer = 0;
        return;
    }
    if (records.game != kGameHiOrLow) {
        thought.answer = Take(draw, thought) % 3u == 0 ? 1 : 0;
        return;
    }
    // The next card can lie on one side only of a 1 or 10, so these give 0 without a draw. The
    // middle values 4 to 7 give 1 one time in three, the remaining ones one time in ten.
    const int v = records.cards[std::size_t(view.cardB) % kCardSlots].value;
    if (v == 1 || v == 10)
        thought.answer = 0;
    else if (v >= 4 && v <= 7)
        thought.answer = Take(draw, thought) % 3u == 0 ? 1 : 0;
    else
        thought.answer = Take(draw, thought) % 10u == 0 ? 1 : 0;
}

} // namespace CasinoRulesLocal

// Money cells here and in the shuffle table are final amounts: getPrize returns Gold(15000)
// unchanged, whatever the bet.
const PrizeTable HiLoPrizeTable = [] {
    using namespace CasinoRulesLocal;
    return PrizeTable{{
        {Item(15), Magic(7), Item(21), Magic(9), Item(35), Magic(33), Item(6), Magic(11), Item(9), Magic(23)},
        {Magic(14), Item(8), Magic(22), Item(36), Magic(2), Item(17), Magic(5), Item(19), Magic(4), Item(26)},
        {Magic(6), Gold(15000), Item(42), Gold(30000), Magic(28), Gold(50000), Item(46), Gold(70000),
         Magic(27), Treasure(55)},
        {Magic(24), Item(26), Magic(43), Magic(35), Gold(150000), Gold(200000), Treasure(72), Gold(300000),
         Gold(400000), Treasure(92)},
    }};
}();

const PrizeTable ShufflePrizeTable = [] {
    using namespace CasinoRulesLocal;
    return PrizeTable{{
        {Magic(17), Item(30), Magic(38), Item(1), Magic(12), Item(2), Magic(30), Item(34), Magic(21),
         Item(33)},
        {Item(12), Magic(8), Item(34), Magic(13), Item(10), Magic(19), Item(20), Magic(23), Item(7),
         Magic(6)},
        {Item(36), Gold(15000), Magic(34), Gold(30000), Item(14), Gold(50000), Magic(31), Gold(70000),
         Magic(35), Treasure(56)},
        {Magic(42), Item(25), Magic(31), Item(14), Gold(150000), Gold(200000), Gold(300000), Gold(400000),
         Treasure(48), Treasure(85)},
    }};
}();

// Cells here are relative. An arms cell holds the number of upgrade steps, not an id, and a money
// cell is a multiplier of the bet: Gold(20) against a bet of 500 would pay 10000. Read them
// through getPrize, which resolves both.
const PairTable PairPrizeTable = [] {
    using namespace CasinoRulesLocal;
    return PairTable{{
        {Weapon(1), Shield(1), Armor(1), Gold(100), Magic(19), Item(49), Treasure(84)},
        {Weapon(2), Shield(2), Armor(2), Gold(20), Magic(34), Item(3), Treasure(47)},
        {Weapon(3), Shield(3), Armor(3), Gold(5), Magic(28), Item(14), Treasure(12)},
        {Weapon(4), Shield(4), Armor(4), Gold(3), Magic(31), Item(46), Treasure(41)},
    }};
}();

// Marks weapons that Climb may not land on. A player already holding one still climbs from its
// strength.
const std::array<std::uint8_t, 76> WeaponUpgradeExcluded =
    CasinoRulesLocal::Excluded<76>({37, 38, 39, 45, 46, 49, 55, 57, 58, 60, 73});
const std::array<std::uint8_t, 32> ArmorUpgradeExcluded =
    CasinoRulesLocal::Excluded<32>({27, 28, 29, 30, 31});
const std::array<std::uint8_t, 28> ShieldUpgradeExcluded =
    CasinoRulesLocal::Excluded<28>({17, 21, 25, 26, 27});

int UpgradeEquipment(int category, unsigned int currentId, int steps) {
    switch (category) {
    case GameWork::kGoodsWeapon:
        return CasinoRulesLocal::Climb(
            GameWork::WeaponTable, [](const GameWork::WeaponRow& row) { return row.attack; },
            WeaponUpgradeExcluded, currentId, steps);
    case GameWork::kGoodsArmor:
        return CasinoRulesLocal::Climb(
            GameWork::ArmorTable, [](const GameWork::ArmorRow& row) { return row.defence; },
            ArmorUpgradeExcluded, currentId, steps);
    case GameWork::kGoodsShield:
        return CasinoRulesLocal::Climb(
            GameWork::ShieldTable, [](const GameWork::ShieldRow& row) { return row.strength; },
            ShieldUpgradeExcluded, currentId, steps);
    default:
        return int(currentId);
    }
}

// A row or column outside the game's table gives 0, as does an unknown category. In the pair game
// Weapon(2) becomes the weapon two steps above equipment.weapon; when nothing stronger is
// permitted, the code names the weapon already held.
int getPrize(int game, int row, int column, int betNo, const Equipment& equipment) {
    if (row < 0 || row >= kPrizeRows || column < 0) return 0;
    int code = 0;
    if (game == kGamePair) {
        if (column >= kPairColumns) return 0;
        code = PairPrizeTable[std::size_t(row)][std::size_t(column)];
    } else {
        if (column >= kPrizeColumns) return 0;
        code = (game == kGameShuffle ? ShufflePrizeTable
                                     : HiLoPrizeTable)[std::size_t(row)][std::size_t(column)];
    }
    if (IsMoney(code)) {
        if (game != kGamePair) return code;
        // A bet number out of range multiplies by 0, so the result is still a money code but with
        // no amount.
        const int bet = betNo >= 0 && betNo < kPrizeRows ? kBet[std::size_t(betNo)] : 0;
        return MoneyPrize(MoneyAmount(code) * bet);
    }
    const int category = code & GameWork::kGoodsCategoryMask;
    const int id = code & GameWork::kGoodsIdMask;
    switch (category) {
    case GameWork::kGoodsItem:
    case GameWork::kGoodsMagic:
    case GameWork::kGoodsTreasure:
        return code;
    case GameWork::kGoodsWeapon:
        return game == kGamePair ? category + UpgradeEquipment(category, equipment.weapon, id) : code;
    case GameWork::kGoodsArmor:
        return game == kGamePair ? category + UpgradeEquipment(category, equipment.armor, id) : code;
    case GameWork::kGoodsShield:
        return game == kGamePair ? category + UpgradeEquipment(category, equipment.shield, id) : code;
    default:
        return 0;
    }
}

std::string_view prizeName(int code) {
    if (IsMoney(code)) return {};
    const int category = code & GameWork::kGoodsCategoryMask;
    switch (category) {
    case GameWork::kGoodsItem:
    case GameWork::kGoodsMagic:
    case GameWork::kGoodsWeapon:
    case GameWork::kGoodsArmor:
    case GameWork::kGoodsShield:
    case GameWork::kGoodsTreasure:
        break;
    default:
        return {};
    }
    const char* name = GameWork::Goods::GetInstance().GetGoodsName(category, code & GameWork::kGoodsIdMask);
    // A string_view must not be built from a null pointer, so a missing name becomes an empty
    // view. The view does not own the characters.
    return name ? std::string_view(name) : std::string_view();
}

void AddMoney(int& money, std::int64_t amount) {
    Game::AddCapped(money, amount, 9, 1);
}

int WonText(int code) {
    return IsMoney(code) ? 2297 : 2298;
}

int FinalPrizeText(int code) {
    return IsMoney(code) ? 2285 : 2286;
}

int GiftText(int code) {
    return IsMoney(code) ? 2277 : 2278;
}

int UpgradeText(int current, int next) {
    if (IsMoney(current)) return IsMoney(next) ? 2299 : 2300;
    return IsMoney(next) ? 2301 : 2302;
}

// The meaning of the value depends on the kind: money carries the amount, items and arms the whole
// code, magic and treasure the code with the bits of 0x100 or 0x700 cleared. Receivers must look
// at the kind first.
Gift GiftOf(int code) {
    if (IsMoney(code)) return {GiftKind::Money, MoneyAmount(code)};
    switch (code & GameWork::kGoodsCategoryMask) {
    case GameWork::kGoodsItem:
        return {GiftKind::Item, code};
    case GameWork::kGoodsMagic:
        return {GiftKind::Magic, code & ~0x100};
    case GameWork::kGoodsWeapon:
    case GameWork::kGoodsArmor:
    case GameWork::kGoodsShield:
        return {GiftKind::Arms, code};
    case GameWork::kGoodsTreasure:
        return {GiftKind::Treasure, code & ~0x700};
    default:
        return {GiftKind::None, 0};
    }
}

// Maps 6, 4, 2 and 0 to slots 0, 1, 2 and 3. A count of 8 gives -1, so the result is an index only
// once the count has fallen below 8.
int PairPrizeSlot(int pairLeft) {
    return 3 - pairLeft / 2;
}

// A bet equal to the money counts as affordable. The count can serve as a row limit only while
// kBet rises from row to row.
int AffordableRows(int money) {
    int rows = 0;
    for (int bet : kBet)
        if (bet <= money) ++rows;
    return rows;
}

// Only the shuffle game of casino type 1 has a row beyond the prize rows.
WagerLayout WagerLayoutOf(int game, int casinoType) {
    if (game == kGamePair) return {30, 9, kPrizeRows};
    return {17, 22, game == kGameShuffle && casinoType == 1 ? kPrizeRows + 1 : kPrizeRows};
}

// The view is a snapshot of money and rank, so build a new one after either changes. A status[29]
// of -1 means the fighter is not a puppet.
std::optional<CpuView> ActingView(int fighter, int casinoType, int stage, int cardA, int cardB) {
    const auto [playerParam, param] = Game::GetFighterParams(fighter);
    if (!playerParam || !param) return std::nullopt;
    CpuView view;
    view.computer = Game::IsComputerControlled(fighter);
    view.puppet = param->status[29] != -1;
    view.casinoType = casinoType;
    view.money = param->money;
    view.rank = playerParam->rank;
    view.playerCount = GameWork::GetPlayerCount();
    view.stage = stage;
    view.cardA = cardA;
    view.cardB = cardB;
    return view;
}

// The meaning of count follows the kind: menu entries for 0, affordable rows for 1, the first
// card's slot for 2, the angel's place for 3; kinds 4 and 5 ignore it. Kinds 1 and 4 answer in
// listRow, the others in answer. For a fighter not run by the computer, or an unknown kind, the
// thought comes back untouched and nothing is drawn.
CpuThought cpuThink(int kind, int count, const CpuView& view, CpuRecords records, const Draw& draw) {
    CpuThought thought;
    if (!view.computer || kind < 0 || kind > 5) return thought;
    switch (kind) {
    case 0:
        CasinoRulesLocal::ThinkGame(count, view, records, draw, thought);
        break;
    case 1:
        CasinoRulesLocal::ThinkWager(count, view, records, thought);
        break;
    case 2:
        CasinoRulesLocal::ThinkPairCard(count, view, records, draw, thought);
        break;
    case 3:
        CasinoRulesLocal::ThinkShuffleCard(count, view, draw, thought);
        break;
    case 4:
        CasinoRulesLocal::ThinkHigherLower(view, records, draw, thought);
        break;
    default:
        CasinoRulesLocal::ThinkPlayOn(view, records, draw, thought);
        break;
    }
    return thought;
}

void setCard(CardInfo& card) {
    card.active = 1;
    const int value = card.value;
    if (value >= 1 && value <= 10) {
        card.sheet = 0;
        card.faceImage = value;
    } else if (value >= 11 && value <= 20) {
        card.sheet = 1;
        card.faceImage = value - 10;
    } else {
        card.sheet = 1;
        card.faceImage = 0;
    }
    // Value 13 becomes face 3 with back 0, while 14 becomes face 4 with back 11, so the pictures
    // alone get the pair-game back.
    card.backImage = card.sheet >= 1 && card.faceImage >= 4 ? 11 : 0;
    // The position is reset here, so a caller that wants the card elsewhere must place it after
    // this call.
    card.x = 0.0f;
    card.y = 0.0f;
    card.depth = 1000.0f;
}

void StepCard(CardInfo& card) {
    // The angle only runs downward, 64 a pass: from 2048 to 0 takes 32 passes. A target above the
    // present angle is reached in a single pass, because max picks it at once.
    if (card.angleY != card.targetAngleY) card.angleY = std::max(card.angleY - 64, int(card.targetAngleY));
    if (card.moveFrames != 0) {
        ++card.moveCount;
        // With moveFrames 10, passes 1 to 10 move the card and the tenth reaches the target; the
        // eleventh only clears the counters, which marks the card as still.
        if (card.moveCount > card.moveFrames) {
            card.moveCount = 0;
            card.moveFrames = 0;
        } else {
            const float t = float(card.moveCount) / float(card.moveFrames);
            card.x = card.startX - (card.startX - card.targetX) * t;
            card.y = card.startY - (card.startY - card.targetY) * t;
        }
    }
    // The unsigned compare tests both ends at once: angles from -1024 to 1024 show the face, and
    // anything lower wraps to a huge number and counts as back. It uses the angle just stepped, so
    // a card falling from 2048 shows its face on the sixteenth pass.
    card.backShown = std::uint32_t(card.angleY + 1024) > 2048u ? 1 : 0;
}

// Returns the corners as left top, right top, left bottom, right bottom about the given centre.
// Angles are in 1/4096 turns, so 1024 is a quarter turn.
std::array<CardCorner, 4> CardQuad(float w, float h, int angleX, int angleY, int angleZ, bool backShown,
                                   float centreX, float centreY) {
    const auto radians = [](int angle) {
        return std::fmod(double(angle) / 4096.0 * 360.0, 360.0) * 2.0 * std::numbers::pi / 360.0;
    };
    const double ax = radians(angleX), ay = radians(angleY), az = radians(angleZ);
    const double sx = std::sin(ax), cx = std::cos(ax), sy = std::sin(ay), cy = std::cos(ay),
                 sz = std::sin(az), cz = std::cos(az);
    constexpr double kPerspective = 0.0078125;
    constexpr double kPixelsPerUnit = 3.0;
    std::array<CardCorner, 4> corners{};
    for (int i = 0; i < 4; ++i) {
        double x = (i % 2 == 0 ? -0.5 : 0.5) * w;
        double y = (i < 2 ? -0.5 : 0.5) * h;
        double z = 0.0;
        // In the picture's plane, then about x, then the turn-over about y.
        const double x1 = x * cz - y * sz, y1 = x * sz + y * cz;
        const double y2 = y1 * cx - z * sx, z2 = y1 * sx + z * cx;
        const double x3 = x1 * cy + z2 * sy, z3 = -x1 * sy + z2 * cy;
        x = x3;
        y = y2;
        z = z3;
        // Points with positive z shrink toward the centre and those with negative z grow. With a
        // width of 144 turned edge-on, the sides lie at z 72 and -72 and scale by about 0.84 and
        // 1.23.
        const double scale = 1.0 / (1.0 + z / kPixelsPerUnit * kPerspective);
        // A half turn about y mirrors the picture. Swapping the top and bottom corners as well
        // turns that mirror image into a plain half rotation, so the back is not drawn reversed.
        const int place = backShown && angleZ == 0 ? (i + 2) % 4 : i;
        corners[std::size_t(place)] = {float(centreX + x * scale), float(centreY + y * scale)};
    }
    return corners;
}

std::vector<int> RegistrationOrder(const std::array<CardInfo, kCardSlots>& cards,
                                   const std::array<bool, kCardSlots>& hasObject, bool byDepth) {
    std::vector<int> slots;
    slots.reserve(kCardSlots);
    for (int slot = 0; slot < kCardSlots; ++slot)
        if (hasObject[std::size_t(slot)]) slots.push_back(slot);
    // Greater depth comes first, then the higher slot: depths 1000, 1200 and 1000 in slots 1, 3
    // and 5 give 3, 5, 1. The slot tie-break makes the order definite, which std::sort alone does
    // not promise for equals.
    std::sort(slots.begin(), slots.end(), [&](int a, int b) {
        if (byDepth) {
            const float da = cards[std::size_t(a)].depth;
            const float db = cards[std::size_t(b)].depth;
            if (da != db) return da > db;
        }
        return a > b;
    });
    return slots;
}

// Picks four different pictures out of seven and puts two copies of each into empty slots, drawing
// again on a repeat or a taken slot. A value of 0 marks a slot as empty. The number of draws
// therefore varies from deal to deal.
std::array<std::int16_t, kCardSlots> DealPairs(const Draw& draw) {
    std::array<std::int16_t, kCardSlots> values{};
    std::array<int, 4> pictures{};
    for (int k = 0; k < 4; ++k) {
        int picture = 0;
        bool repeated = true;
        while (repeated) {
            picture = int(draw() % 7u) + kFirstPicture;
            repeated = std::find(pictures.begin(), pictures.begin() + k, picture) != pictures.begin() + k;
        }
        pictures[std::size_t(k)] = picture;
        for (int copies = 0; copies < 2;) {
            const std::size_t slot = draw() % 8u;
            if (values[slot] != 0) continue;
            values[slot] = std::int16_t(picture);
            ++copies;
        }
    }
    return values;
}

int DrawOpenValue(const Draw& draw) {
    return int(draw() % 10u) + 1;
}

// Excluding the open value rules out a tie, which HiLoWins would count as a loss for either
// choice.
int DrawHiddenValue(int openValue, const Draw& draw) {
    for (;;) {
        const int value = DrawOpenValue(draw);
        if (value != openValue) return value;
    }
}

bool HiLoWins(int choice, int openValue, int hiddenValue) {
    return choice == 0 ? hiddenValue > openValue : hiddenValue < openValue;
}

int SwapCount(int stage) {
    return stage + 6;
}

int SwapSpeed(int stage) {
    // The inner division is whole, so the result rises by 3 every third stage: 30 for stages 0 to
    // 2, 33 for 3 to 5.
    return 3 * (stage / 3 + 10);
}

// Returns two different places in order, not card slots. In a life wager the first place is
// redrawn two times in three while it does not hold the treasure card; with one such card among
// five, it comes first in about 3 of 7 swaps instead of 1 in 5.
std::array<int, 2> DrawSwapPlaces(bool lifeWager, const std::array<std::int16_t, kShuffleCards>& order,
                                  const std::array<CardInfo, kCardSlots>& cards, const Draw& draw) {
    auto cardAt = [&](int place) -> const CardInfo& {
        return cards[std::size_t(order[std::size_t(place)]) % kCardSlots];
    };
    int a = int(draw() % 5u);
    if (lifeWager)
        while (cardAt(a).value != kTreasureCard && draw() % 3u != 0)
            a = int(draw() % 5u);
    int b = int(draw() % 5u);
    while (b == a)
        b = int(draw() % 5u);
    return {a, b};
}

// Moves along x only and snaps to the target on passing it: from 10 to 50 at speed 30 the card
// stands at 40, then at 50 with true returned. A card already at its target reports arrival at
// once.
bool SlideCard(CardInfo& card, int speed) {
    bool arrived = false;
    if (card.targetX < card.x) {
        card.x -= float(speed);
        arrived = card.x <= card.targetX;
    } else {
        card.x += float(speed);
        arrived = card.targetX <= card.x;
    }
    if (arrived) card.x = card.targetX;
    return arrived;
}

CursorSlide::CursorSlide(int cursorX, int targetX, int step) : m_target(targetX), m_step(step) {
    m_x.fill(cursorX);
    m_visible.fill(true);
}

// Clamping stops a cursor exactly on the target, which the equality tests in Frame depend on. The
// step must not be 0, or a cursor short of the target would never reach it.
int CursorSlide::Moved(int x) const {
    const int moved = x + m_step;
    return m_step < 0 ? std::max(moved, m_target) : std::min(moved, m_target);
}

bool CursorSlide::Frame() {
    if (m_swept) return false;
    if (m_x[0] != m_target) {
        // Each new trailing cursor copies its predecessor before the move below and is left out of
        // that move, so it stays one step behind.
        if (m_frame <= kTrail) {
            m_made = m_frame;
            m_x[std::size_t(m_frame)] = m_x[std::size_t(m_frame - 1)];
        }
        for (int i = 0; i < std::min(m_frame, kTrail + 1); ++i)
            m_x[std::size_t(i)] = Moved(m_x[std::size_t(i)]);
        ++m_frame;
        return true;
    }
    // Once the leading cursor has arrived, one further call brings the trail to the target and
    // hides it. That call still returns true; the ones after it return false.
    for (int i = 1; i <= m_made; ++i) {
        while (m_x[std::size_t(i)] != m_target)
            m_x[std::size_t(i)] = Moved(m_x[std::size_t(i)]);
        m_visible[std::size_t(i)] = false;
    }
    m_swept = true;
    return true;
}

// The row is settled first with the vertical keys, then the column with left or right.
int CardCursorCpuKey(const CardInfo& cursor, const CardInfo& target) {
    if (cursor.col == target.col && cursor.row == target.row) return kKeyDecide;
    if (target.col < cursor.col) return target.row == cursor.row ? kKeyLeft : kKeyUp;
    return target.row == cursor.row ? kKeyRight : kKeyDown;
}

int MoveCardCursor(const std::array<CardInfo, kCardSlots>& cards, int count, int cursor, int key, int& handX,
                   int& handY) {
    if (count <= 0) return cursor;
    const bool vertical = key == kKeyUp || key == kKeyDown;
    const int step = key == kKeyUp || key == kKeyLeft ? -1 : 1;
    for (int i = 0; i < count; ++i) {
        // Adding count keeps the remainder from going negative: with 8 cards, left from 0 tests 7
        // first. If no other card lines up, the walk comes back to where it began.
        cursor = (cursor + step + count) % count;
        const CardInfo& card = cards[std::size_t(cursor)];
        if (vertical ? card.col == handX : card.row == handY) break;
    }
    const CardInfo& card = cards[std::size_t(cursor)];
    // Only the coordinate along the movement is updated. The other keeps its remembered value, so
    // repeated vertical moves stay in one column.
    if (vertical)
        handY = card.row;
    else
        handX = card.col;
    return cursor;
}

} // namespace Event::CasinoRules
