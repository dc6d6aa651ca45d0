// The card casino's rules over plain records: the prize tables and the prize lookup with the pairs
// equipment upgrades, prize names, messages and hand-over, the money a prize or a wager moves, the
// wager list, the computer player's choices, the card records' per-pass step, drawing order and
// screen corners, the menu cursor's slide, the card cursor, and the deals and swaps of the games.
// Every random choice draws through the given source (CRandom::Rand in the game) in a fixed order.
#pragma once

#include "event/casino/CardInfo.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace Event::CasinoRules {

// The games.
constexpr int kGamePair = 0;
constexpr int kGameShuffle = 1;
constexpr int kGameHiOrLow = 2;

constexpr int kCardSlots = 8;
constexpr int kShuffleCards = 5;
constexpr int kPrizeRows = 4;
constexpr int kPrizeColumns = 10;
constexpr int kPairColumns = 7;
// The wager row that stakes the player's life (the shuffle game of the second casino).
constexpr int kLifeRow = 4;
// The last stage; a life wager shuffles at kLifeStage.
constexpr int kLastStage = 9;
constexpr int kLifeStage = 10;

// Card values.
constexpr int kBlankCard = 0;
constexpr int kAngelCard = 11;
constexpr int kTreasureCard = 12;
constexpr int kLifeOtherCard = 13;
constexpr int kFirstPicture = 14;

// The wager of each row.
inline constexpr std::array<int, kPrizeRows> kBet = {100, 1000, 10000, 100000};

// A prize code: with bit 31 set, money (the amount in the low 31 bits); otherwise goods, the
// GoodsCategory plus the id. 0 is no prize.
constexpr int MoneyPrize(int amount) {
    return int(0x80000000u | std::uint32_t(amount));
}
constexpr bool IsMoney(int code) {
    return (std::uint32_t(code) & 0x80000000u) != 0;
}
constexpr int MoneyAmount(int code) {
    return int(std::uint32_t(code) & 0x7fffffffu);
}

// The life wager's hit: treasure 92.
constexpr int kLifePrize = 1792 + 92;

using PrizeTable = std::array<std::array<int, kPrizeColumns>, kPrizeRows>;
using PairTable = std::array<std::array<int, kPairColumns>, kPrizeRows>;
extern const PrizeTable HiLoPrizeTable;
extern const PrizeTable ShufflePrizeTable;
// Equipment cells carry the step count as their id, money cells the multiplier of the wager.
extern const PairTable PairPrizeTable;

// Non-zero for the ids a pairs upgrade never offers (weapons 0-75, armour 0-31, shields 0-27).
extern const std::array<std::uint8_t, 76> WeaponUpgradeExcluded;
extern const std::array<std::uint8_t, 32> ArmorUpgradeExcluded;
extern const std::array<std::uint8_t, 28> ShieldUpgradeExcluded;

// The equipment the pairs upgrades start from.
struct Equipment {
    unsigned int weapon = 0;
    unsigned int armor = 0;
    unsigned int shield = 0;
};

// steps rungs up the ladder of category (weapon, armour or shield) from currentId: each rung the
// not-excluded id with the smallest strength above the last one (the lowest id on equal strength).
// No rung above currentId leaves currentId; a later rung that is missing leaves the last one.
int UpgradeEquipment(int category, unsigned int currentId, int steps);

// The prize of (row, column) in game's table. Pairs money is the multiplier times the wager of
// betNo, pairs equipment an upgrade of equipment. A cell outside the tables is 0.
int getPrize(int game, int row, int column, int betNo, const Equipment& equipment);

// The goods name of code in the current language; empty for money and for other categories.
std::string_view prizeName(int code);

// money + amount within -999999999..999999999.
void AddMoney(int& money, std::int64_t amount);

// The messages of a prize: won (congratulations), the last pair's final prize, handed over, and
// the upgrade offered from current to next, each by whether the prize is money or goods.
int WonText(int code);
int FinalPrizeText(int code);
int GiftText(int code);
int UpgradeText(int current, int next);
// How a prize is handed over: money to the fighter, an item, a field magic or arms to the pocket
// through the goods scenes, a treasure to the treasure counts. value is the amount, the item or arms
// code as it stands, the magic's id, or the treasure's number.
enum class GiftKind { None, Money, Item, Magic, Arms, Treasure };
struct Gift {
    GiftKind kind;
    int value;
};
Gift GiftOf(int code);
// The slot of m_pairPrize that the pair matched with pairLeft cards still face down fills.
int PairPrizeSlot(int pairLeft);

// The wager rows 0-3 whose amount money pays.
int AffordableRows(int money);
// The wager list of a game: left edge and width in 24-pixel cells, and the rows (the life row only
// in the shuffle game of the second casino).
struct WagerLayout {
    int column;
    int width;
    int rows;
};
WagerLayout WagerLayoutOf(int game, int casinoType);

// The acting player as the computer choices see it.
struct CpuView {
    // `com` not 0 or status entry 28 is 1.
    bool computer = false;
    // status entry 29 is not -1: a puppet follows the puppet rules.
    bool puppet = false;
    int casinoType = 0;
    int money = 0;
    unsigned int rank = 0;
    int playerCount = 0;
    int stage = 0;
    int cardA = 0;
    int cardB = 1;
};

// The acting fighter as the computer choices see it, from the game's records; none for a fighter
// without a PlayerParam (an enemy acting on the board): the casino serves players only.
std::optional<CpuView> ActingView(int fighter, int casinoType, int stage, int cardA, int cardB);

// The casino records a choice reads and may change.
struct CpuRecords {
    int& game;
    std::array<CardInfo, kCardSlots>& cards;
    std::array<std::int16_t, kCardSlots>& cpuSeen;
    std::int16_t& cpuBetLife;
};

// What a computer player chose: the cursor target or yes/no answer (kinds 0, 2, 3, 5; -1 none), the
// row of the next list wait (kinds 1, 4; -1 none), and the values drawn, in order.
struct CpuThought {
    int answer = -1;
    int listRow = -1;
    std::vector<std::uint32_t> draws;
};

using Draw = std::function<std::uint32_t()>;

// kind 0 the game menu (count: entries), 1 the wager (count: affordable rows), 2 a pairs card
// (count: the first card of the try, or -1), 3 a shuffle card (count: the angel's place), 4 higher
// (0) or lower (1), 5 play on (0) or stop (1). A human gets nothing and nothing is drawn.
CpuThought cpuThink(int kind, int count, const CpuView& view, CpuRecords records, const Draw& draw);

// Makes card active for its value: the face's dictionary and entry, the back, at (0, 0), depth 1000.
void setCard(CardInfo& card);
// One pass of an active card: the turn runs down 64 towards its target (up at once), the move
// advances a frame, and backShown follows the angle.
void StepCard(CardInfo& card);
// A card quad's four corners in strip order (left top, right top, left bottom, right bottom of the
// picture) on the screen: a w x h picture about its centre, turned by the three angles (about z in
// the picture's plane, then x, then y, the turn-over) and seen in perspective: a corner's offset
// from the centre shrinks by 1/128 per layout unit (3 pixels) of depth away from the viewer and
// grows towards it. With the back shown and no z turn, the corners go two places on, so that the
// back shows turned by a half turn rather than mirrored.
struct CardCorner {
    float x;
    float y;
};
std::array<CardCorner, 4> CardQuad(float w, float h, int angleX, int angleY, int angleZ, bool backShown,
                                   float centreX, float centreY);
// The slots whose object exists, in the order they are registered: the first is drawn on top. By
// slot, highest first; by depth, deepest first (the higher slot first on equal depth).
std::vector<int> RegistrationOrder(const std::array<CardInfo, kCardSlots>& cards,
                                   const std::array<bool, kCardSlots>& hasObject, bool byDepth);

// The pairs deal: four distinct pictures, each on two slots.
std::array<std::int16_t, kCardSlots> DealPairs(const Draw& draw);
// A higher-or-lower card 1-10, the hidden one never equal to the open one.
int DrawOpenValue(const Draw& draw);
int DrawHiddenValue(int openValue, const Draw& draw);
// Higher (choice 0) wins when the hidden card is greater, lower (1) when it is smaller.
bool HiLoWins(int choice, int openValue, int hiddenValue);

// The shuffle: swaps and pixels per frame of a stage.
int SwapCount(int stage);
int SwapSpeed(int stage);
// The two places of one swap; in a life wager a place drawn away from the treasure card is kept
// only when a further draw divides by 3.
std::array<int, 2> DrawSwapPlaces(bool lifeWager, const std::array<std::int16_t, kShuffleCards>& order,
                                  const std::array<CardInfo, kCardSlots>& cards, const Draw& draw);
// Slides card's x one frame towards its targetX; true when it has arrived (x is then targetX).
bool SlideCard(CardInfo& card, int speed);

// The game menu's cursor sliding to the next entry with its trail of up to five sprites: one more
// trail sprite is made each frame at the place of the one before it, and the first n of the chain
// (the cursor, then the trail) move by the step in frame n, none past the target. Once the cursor
// is there the trail is swept to the target in the same frame, each trail sprite hidden as it
// arrives, and one more frame ends the slide.
class CursorSlide {
public:
    static constexpr int kTrail = 5;
    CursorSlide(int cursorX, int targetX, int step);
    // One frame; false once the slide is over (the frame after the sweep).
    bool Frame();
    int X(int sprite) const { return m_x[std::size_t(sprite)]; }
    bool Made(int sprite) const { return sprite == 0 || sprite <= m_made; }
    bool Visible(int sprite) const { return Made(sprite) && m_visible[std::size_t(sprite)]; }

private:
    int Moved(int x) const;
    std::array<int, kTrail + 1> m_x{};
    std::array<bool, kTrail + 1> m_visible{};
    int m_target;
    int m_step;
    int m_frame = 1;
    int m_made = 0;
    bool m_swept = false;
};

// Card cursor keys: decide 16, up 1, down 2, left 4, right 8.
constexpr int kKeyUp = 1;
constexpr int kKeyDown = 2;
constexpr int kKeyLeft = 4;
constexpr int kKeyRight = 8;
constexpr int kKeyDecide = 16;
// The key a computer player presses next with the cursor on card cursor aiming at card target.
int CardCursorCpuKey(const CardInfo& cursor, const CardInfo& target);
// The cursor card after a direction key over the first count cards; hand holds the cursor's
// layout position and follows.
int MoveCardCursor(const std::array<CardInfo, kCardSlots>& cards, int count, int cursor, int key, int& handX,
                   int& handY);

} // namespace Event::CasinoRules
