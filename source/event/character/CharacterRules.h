// The pure rules of the travelling characters: their fees, prices, draws and outcomes, apart from
// the scenes that show them. Each event's rules stand in their own section; the grifter's are in
// GrifterRules.
#pragma once

#include "foundation/text/GameText.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace GameWork {
class PlayerParam;
} // namespace GameWork

namespace Event {

// --- Wandering doctor (event 12) ---

// The treatment's fee: level × 1000, plus the hundreds of level × 1000 ÷ (rank × 100), highest for
// the leader (rank 1). A rank below 1 counts as the leader's.
int DoctorFee(unsigned level, unsigned rank);
// A computer player refuses the offer when its draw is divisible by 4.
bool DoctorCpuRefuses(std::uint32_t draw);
// The row a computer player takes (0 strengthen, 1 weaken): the leader draws one Rand and takes
// either with the same chance; any other player strengthens himself without a draw.
int DoctorCpuRow(unsigned rank);
// Row 0 is refused while stamina and the four effective stats are all at 999 or more.
bool DoctorCannotStrengthen(const GameWork::PlayerParam& player);
// The strengthening: one Rand draw, 1 or 2.
int DoctorStrengthenAmount();
// Stamina and the four base stats each up by amount, each kept at 999 at most.
void DoctorStrengthen(GameWork::PlayerParam& player, int amount);

// The five stats the weakening picks from (0 stamina, 1 attack, 2 defence, 3 speed, 4 magic): the
// base value and its name.
inline constexpr int kDoctorStatKinds = 5;
int& DoctorStat(GameWork::PlayerParam& player, int kind);
TextID DoctorStatName(int kind);

struct DoctorWeakening {
    int kind = 0;
    int amount = 0; // 0: nothing happens to the player
};
// The weakening of one player: one Rand draw for the kind, then per try one Rand draw for the
// amount (2-4); a stat of 1 or less moves on to the next kind, five tries at most (then the
// amount is 0). The stat never drops below 1.
DoctorWeakening DoctorChooseWeakening(GameWork::PlayerParam& player);
// The chosen stat down by the amount and the player's grudge up by 10 (nothing for amount 0).
void DoctorWeaken(GameWork::PlayerParam& player, const DoctorWeakening& weakening);

// --- Bodyguard (event 13) ---

// The bodyguard's prices of one, two and three weeks' protection in game week `week`: 1500, 2500
// and 3000 a week of the game.
std::array<int, 3> ZoridPrices(int week);
// The days of protection (PlayerParam `ss`) that duration row 0-2 buys: 8, 15 or 22.
int ZoridContractDays(int row);
// A computer player's answers from one CRandom draw each: whether it turns the offer down (an odd
// draw), and the duration row it picks (the draw mod 3).
bool ZoridCpuRefuses(std::uint32_t draw);
int ZoridCpuRow(std::uint32_t draw);

// --- Strange geezer (event 14) ---

// What the geezer gives a player who paid: the items and the field magic he draws from, and the
// field magic he curses a player who refused him with.
inline constexpr std::array<int, 7> kGeezerGiftItems{3, 14, 17, 19, 25, 26, 36};
inline constexpr std::array<int, 8> kGeezerGiftMagic{6, 19, 22, 28, 31, 32, 34, 35};
inline constexpr std::array<int, 6> kGeezerCurses{9, 10, 11, 14, 19, 21};

// The money he begs for: a quarter of the money (of the debt too), at least 2.
int GeezerPrice(int money);
// After a payment: the draw (Next(0x7fffffff)) rewards on an odd value, else he only nods.
bool GeezerRewards(std::uint32_t draw);

// The gift: one draw decides item (odd) or field magic, one more picks from its list.
struct GeezerGift {
    bool magic;
    int id;
};
GeezerGift GeezerDrawGift(const std::function<std::uint32_t()>& draw);
// The name of a gift or a curse (the goods table's name text).
TextID GeezerGiftName(const GeezerGift& gift);

// A refusal turns into a mugging when the money is above 2 and a draw is even; with 2 or less
// nothing is drawn.
bool GeezerMugs(int money, const std::function<std::uint32_t()>& draw);
// What the mugging takes: two thirds of the money.
int GeezerStolen(int money);
// The curse he casts, drawn from his list again while it would be Cobra Strike on a player whose
// poison (status 8) is 2 or Haunt on one whose possession (status 6) is 2.
int GeezerDrawCurse(const std::array<int, 32>& status, const std::function<std::uint32_t()>& draw);
// Puts the curse on the status words (the timed ones draw their length) and returns the line that
// tells it; 0 for a magic that is not one of his curses.
TextID GeezerApplyCurse(int magic, std::array<int, 32>& status, const std::function<std::uint32_t()>& draw);

// --- Travel Service (event 15) ---

// A trip's destination: its name (a TextID) and its square on the main board (map 0).
struct TravelDestination {
    std::int32_t name;
    unsigned int x;
    unsigned int y;
};
inline constexpr int kTravelDestinationCount = 9;
extern const std::array<TravelDestination, kTravelDestinationCount> TravelDestinationTable;
// The board map on which the trip goes home for free (the castle board).
inline constexpr int kTravelFreeTripMap = 6;

// The size of the pool the passenger was picked from: 100000 to 199999.
int TravelPeople(std::uint32_t draw);
// How many destinations the trip draws from: the story stage, at least 1 and at most 9 (stage 0
// would otherwise divide by zero).
int TravelDestinationCount(int story);
// One draw mod the count, drawn again while it hits the last destination and another one exists
// (a single destination is taken even when it was the last).
int DrawTravelDestination(int story, int lastDestination, const std::function<std::uint32_t()>& draw);
// A sixth of the money's absolute value, at least 1.
int TravelFare(std::int64_t money);

// What a trip comes to, from the draws in their order: the pool, then (off the castle board) the
// destination.
struct TravelTrip {
    int people = 0;
    bool freeTrip = false;
    int destination = -1; // -1 on the free trip, which keeps the last destination
    int fare = 0;         // 0 on the free trip
};
TravelTrip PlanTravelTrip(int loadedMap, int story, int lastDestination, std::int64_t money,
                          const std::function<std::uint32_t()>& draw);

// The order of the paid trip's text arguments (0 the pool, 1 the destination's name, 2 the fare):
// the price comes second in language 3, whose text names it first.
std::array<int, 3> TravelArgumentOrder(int language);

// --- Rock-paper-scissors kid (event 16) ---

// The treasures Roche hands over when the player wins (one of the four with equal chance).
inline constexpr std::array<int, 4> RochePrizeTreasures = {3, 4, 12, 97};
// The item Roche may give instead of taking the winnings.
inline constexpr int RocheLoveLetterItem = 53;

// The player's hand beats Roche's: (Roche, player) is (0, 2), (1, 0) or (2, 1).
bool RochePlayerWins(int rocheHand, int playerHand);
// Roche's final hand after a throw: on equal hands one CRandom draw, and when it is odd a second
// draw is Roche's new hand (mod 3). Unequal hands draw nothing.
int RocheRethrow(int rocheHand, int playerHand);
// The player has won: the treasure Roche hands over, or -1 for none. A player in an alliance always
// gets one (one draw); another player only on an odd first draw, then a second draw picks it.
int RochePrize(bool inAlliance);
// Roche has won: whether the player gets the love letter instead of paying. Only while nobody owns
// one, and then on an even draw; while somebody owns one nothing is drawn.
bool RocheGivesLoveLetter(bool someoneOwnsOne);
// The player other than current with the smallest net worth (`total`), the later one on equal
// totals; -1 when there is no other player.
int RochePoorestOther(int current, const std::vector<int>& totals);

// What Roche's winnings do to the player's money.
struct RocheWinnings {
    enum Kind : int { kDebtWiped, kPenniless, kNobodyToGive, kGift };
    Kind kind;
    int moneyAfter; // the player's money afterwards
    int gift;       // what the poorest other player gets
    int poorest;    // that player, -1 none
};
// Below 0 the debt is wiped; 0 or 1 G stay as they are; else half (rounded down) goes to the
// poorest other player, and with no other player nothing is taken.
RocheWinnings RocheTakeWinnings(int money, int current, const std::vector<int>& totals);

// --- Millionaire's gift (event 17) ---

// Dadah's gift to a player of rank in week: (one CRandom::Rand mod rank, plus 5) x week x 1000 G.
// The leader always gets 5000 G a week; a rank below 1 counts as 1.
std::int64_t DrawDadahGift(int rank, int week);

// --- Debtor (event 18) ---

// Ragtag's debt for a player of rank among players in week: (one CRandom::Rand mod (players - rank
// + 1), plus 25) x (week - 5) x 100 G. The last-placed player always owes 25 units; a range below 1
// counts as 1.
std::int64_t DrawRagtagDebt(int players, int rank, int week);
// The item Ragtag leaves with the player.
inline constexpr int kRagtagItem = 50;

// --- Dark merchant (event 19) ---

// The item he sells: the Cursed Idol.
inline constexpr int kWeberIdol = 54;
// The countdown the idol starts in its holder's status slot 26.
inline constexpr int kWeberIdolStatus = 26;
inline constexpr int kWeberIdolDays = 9;
// What a gift changes: the bit set in `flg` and the step of the next gift's threshold.
inline constexpr unsigned kWeberGiftFlag = 0x400000u;
inline constexpr unsigned kWeberGrudgeStep = 20u;

// He gives rather than sells once the player's grudge has reached its threshold (unsigned).
bool WeberGives(unsigned grudge, unsigned maxGrudge);

// The idol's price in week for a player of rank among players, from one draw:
// (week - 5) x (2000 x (draw mod (players - rank + 1)) + 5000).
int WeberSalePrice(int week, int players, int rank, std::uint32_t draw);
// The sale's one CRandom::Rand draw and the price it gives.
int DrawWeberSalePrice(int week, int players, int rank);

// A gift: an item 55-59 or a field magic 44-48.
struct WeberGift {
    bool magic = false;
    int id = 0;
    bool operator==(const WeberGift&) const = default;
};
// The gift's CRandom::Rand draws: an odd first draw gives item 55 + (that draw mod 5), an even one
// field magic 44 + (next draw mod 5). Item 59 stands only when a further draw mod 4 is 0; else a new
// item 55 + (next draw mod 5) is drawn and tested again.
WeberGift DrawWeberGift();

} // namespace Event
