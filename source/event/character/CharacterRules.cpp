/*
 * Computes the fees, prizes, choices and odds of eight character events, each section standing on
 * its own. Some rules are handed their draws, while others call CRandom::Rand themselves; for
 * those the number and order of calls matter, since an added or dropped call shifts every later
 * draw. Most functions only return a value. The doctor's strengthening and weakening write to the
 * player record, and the geezer's curse writes to the status array passed in.
 */
#include "event/character/CharacterRules.h"

#include "event/character/CoJankenRound.h"
#include "foundation/records/PlayerParam.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/MagicTable.h"
#include "random/CRandom.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace Event {

// --- Wandering doctor (event 12) ---

constexpr int kDoctorStatCap = 999;
constexpr int kDoctorTries = 5;
constexpr unsigned kDoctorGrudge = 10;
// The stats' names by kind.
constexpr std::array<TextID, kDoctorStatKinds> kDoctorStatNames{1827, 1813, 1815, 1832, 1820};

int DoctorFee(unsigned level, unsigned rank) {
    const unsigned base = level * 1000u;
    // The surcharge is cut to whole hundreds by dividing before multiplying. Level 5 at rank 2
    // gives 5000 + 5000 / 200 * 100 = 7500; level 1 at rank 3 gives 1000 + 3 * 100 = 1300. Rank 0
    // counts as 1, which avoids a division by zero and doubles the base.
    return static_cast<int>(base + base / (std::max(rank, 1u) * 100u) * 100u);
}

bool DoctorCpuRefuses(std::uint32_t draw) {
    return draw % 4u == 0;
}

int DoctorCpuRow(unsigned rank) {
    // Only rank 1 uses up a draw here; any other rank takes row 0 without one.
    if (rank != 1) return 0;
    return static_cast<int>(CRandom::Rand() % 2u);
}

bool DoctorCannotStrengthen(const GameWork::PlayerParam& player) {
    // All five stats must have reached the cap; a single one below it makes the answer false.
    return player.phy >= kDoctorStatCap && player.p.atk >= kDoctorStatCap && player.p.def >= kDoctorStatCap &&
           player.p.spd >= kDoctorStatCap && player.p.mgc >= kDoctorStatCap;
}

int DoctorStrengthenAmount() {
    return static_cast<int>(CRandom::Rand() % 2u) + 1;
}

void DoctorStrengthen(GameWork::PlayerParam& player, int amount) {
    for (int kind = 0; kind < kDoctorStatKinds; ++kind) {
        // The reference points into the record, so the assignment below changes the player
        // directly: 998 with amount 2 stops at 999.
        int& stat = DoctorStat(player, kind);
        // A stat already above the cap is left where it is.
        if (stat < kDoctorStatCap) stat = std::min(stat + amount, kDoctorStatCap);
    }
}

// Hands out a reference so that one mapping serves reading and writing. Any kind other than 0 to 3
// ends at b_mgc, so callers should keep to the valid kinds.
int& DoctorStat(GameWork::PlayerParam& player, int kind) {
    switch (kind) {
    case 0:
        return player.b_phy;
    case 1:
        return player.p.b_atk;
    case 2:
        return player.p.b_def;
    case 3:
        return player.p.b_spd;
    default:
        return player.p.b_mgc;
    }
}

TextID DoctorStatName(int kind) {
    // The clamp keeps at() from throwing: a kind outside the range gets the first or the last
    // name.
    return kDoctorStatNames.at(static_cast<std::size_t>(std::clamp(kind, 0, kDoctorStatKinds - 1)));
}

DoctorWeakening DoctorChooseWeakening(GameWork::PlayerParam& player) {
    DoctorWeakening weakening;
    weakening.kind = static_cast<int>(CRandom::Rand() % static_cast<std::uint32_t>(kDoctorStatKinds));
    // Starts at a random kind and moves on by one, with wrap-around, whenever the stat is already
    // 1 or less. The amount, 2 to 4, is drawn afresh on each try.
    for (int tries = 0; tries < kDoctorTries; ++tries) {
        weakening.amount = static_cast<int>(CRandom::Rand() % 3u) + 2;
        const int stat = DoctorStat(player, weakening.kind);
        if (stat > 1) {
            // A stat does not fall below 1: with stat 3 and a drawn amount of 4, only 2 are taken.
            weakening.amount = std::min(weakening.amount, stat - 1);
            return weakening;
        }
        weakening.kind = (weakening.kind + 1) % kDoctorStatKinds;
    }
    // Amount 0 tells DoctorWeaken that no stat could be lowered; it then leaves both the stats and
    // the grudge alone.
    weakening.amount = 0;
    return weakening;
}

void DoctorWeaken(GameWork::PlayerParam& player, const DoctorWeakening& weakening) {
    if (weakening.amount == 0) return;
    player.grudge += kDoctorGrudge;
    // No limit is checked here. The weakening must come from DoctorChooseWeakening for the same
    // player with the stats unchanged since, because its amount was cut to fit them.
    DoctorStat(player, weakening.kind) -= weakening.amount;
}

// --- Bodyguard (event 13) ---

std::array<int, 3> ZoridPrices(int week) {
    return {week * 1500, week * 2500, week * 3000};
}

int ZoridContractDays(int row) {
    // Rows 0, 1 and 2 give 8, 15 and 22 days.
    return row * 7 + 8;
}

bool ZoridCpuRefuses(std::uint32_t draw) {
    // Odd draws refuse here, the reverse of the even-draw rules elsewhere.
    return draw % 2u != 0;
}

int ZoridCpuRow(std::uint32_t draw) {
    return static_cast<int>(draw % 3u);
}

// --- Strange geezer (event 14) ---

namespace GeezerRulesLocal {

constexpr int kMinimumPrice = 2;
constexpr int kMugFloor = 2;
constexpr int kCobraStrike = 10;
constexpr int kHaunt = 21;
constexpr int kPoisonSlot = 8;
constexpr int kPossessionSlot = 6;
constexpr int kStrongerCurse = 2;

// A curse: the status word it sets, the value (fixed, or first + draw % spread) and its line.
struct GeezerCurseRow {
    int magic;
    int slot;
    int first;
    int spread; // 0: the value is first
    TextID line;
};
// The magic ids must agree with those in kGeezerCurses, since GeezerApplyCurse finds its row by
// them. Example for Seal: a draw of 5 gives 4 + 5 % 3 = 6 in slot 7.
constexpr std::array<GeezerCurseRow, 6> kGeezerCurseRows{{
    {9, 1, 2, 4, 1864},   // Sleepy Time: asleep 2-5
    {10, 8, 1, 0, 1862},  // Cobra Strike: poisoned
    {11, 5, 1, 0, 1852},  // Curse
    {14, 7, 4, 3, 1863},  // Seal: 4-6
    {19, 22, 4, 3, 1853}, // Down: 4-6
    {21, 6, 1, 0, 1866},  // Haunt: possessed
}};

} // namespace GeezerRulesLocal

int GeezerPrice(int money) {
    // Debt counts like wealth: money of -400 gives 100. Widening before the absolute value keeps
    // the lowest int from overflowing; money 7 gives 1 and is raised to 2.
    const std::int64_t quarter = std::llabs(static_cast<long long>(money)) / 4;
    return quarter < GeezerRulesLocal::kMinimumPrice ? GeezerRulesLocal::kMinimumPrice
                                                     : static_cast<int>(quarter);
}

bool GeezerRewards(std::uint32_t draw) {
    return draw % 2u == 1u;
}

GeezerGift GeezerDrawGift(const std::function<std::uint32_t()>& draw) {
    // The first draw settles item or magic and the second the entry, so a gift always costs two
    // draws.
    if (draw() % 2u == 1u) return {false, kGeezerGiftItems[draw() % kGeezerGiftItems.size()]};
    return {true, kGeezerGiftMagic[draw() % kGeezerGiftMagic.size()]};
}

TextID GeezerGiftName(const GeezerGift& gift) {
    const auto id = static_cast<std::size_t>(gift.id);
    // The bounds test also catches a negative id, which the cast has made huge; the name is then
    // 0.
    if (gift.magic) return id < GameWork::MagicTable.size() ? GameWork::MagicTable[id].name : 0;
    return id < GameWork::ItemTableRows.size() ? GameWork::ItemTableRows[id].name : 0;
}

bool GeezerMugs(int money, const std::function<std::uint32_t()>& draw) {
    // Money of 2 or less, debt included, ends the test before the draw, so no draw is used up.
    return money > GeezerRulesLocal::kMugFloor && draw() % 2u == 0u;
}

int GeezerStolen(int money) {
    // Doubling in 64 bits avoids an overflow for large sums, and the result rounds down: 100 gives
    // 66.
    return static_cast<int>(2 * static_cast<std::int64_t>(money) / 3);
}

int GeezerDrawCurse(const std::array<int, 32>& status, const std::function<std::uint32_t()>& draw) {
    for (;;) {
        const int magic = kGeezerCurses[draw() % kGeezerCurses.size()];
        // Cobra Strike would write 1 over the 2 in its slot and Haunt would do the same in its
        // own, so either is drawn again while the 2 stands. The loop relies on kGeezerCurses
        // holding at least one other curse.
        if (magic == GeezerRulesLocal::kCobraStrike &&
            status[GeezerRulesLocal::kPoisonSlot] == GeezerRulesLocal::kStrongerCurse)
            continue;
        if (magic == GeezerRulesLocal::kHaunt &&
            status[GeezerRulesLocal::kPossessionSlot] == GeezerRulesLocal::kStrongerCurse)
            continue;
        return magic;
    }
}

TextID GeezerApplyCurse(int magic, std::array<int, 32>& status, const std::function<std::uint32_t()>& draw) {
    for (const GeezerRulesLocal::GeezerCurseRow& row : GeezerRulesLocal::kGeezerCurseRows) {
        if (row.magic != magic) continue;
        int value = row.first;
        // Curses with a fixed value use no draw.
        if (row.spread != 0) value += static_cast<int>(draw() % static_cast<std::uint32_t>(row.spread));
        status[static_cast<std::size_t>(row.slot)] = value;
        return row.line;
    }
    // An id without a row changes no status and has no line.
    return 0;
}

// --- Travel Service (event 15) ---

const std::array<TravelDestination, kTravelDestinationCount> TravelDestinationTable = {{
    {817, 66, 60},
    {818, 32, 46},
    {819, 55, 84},
    {820, 94, 51},
    {821, 50, 24},
    {822, 12, 41},
    {823, 108, 23},
    {824, 107, 85},
    {825, 54, 110},
}};

int TravelPeople(std::uint32_t draw) {
    return static_cast<int>(draw % 100000u) + 100000;
}

int TravelDestinationCount(int story) {
    if (story < 1) return 1;
    // Story 4 opens the first four rows of the table; a story below 1 still opens one, so the
    // count is never 0 as a divisor.
    return story < kTravelDestinationCount ? story : kTravelDestinationCount;
}

int DrawTravelDestination(int story, int lastDestination, const std::function<std::uint32_t()>& draw) {
    const std::uint32_t count = static_cast<std::uint32_t>(TravelDestinationCount(story));
    int destination = static_cast<int>(draw() % count);
    // With a single destination open the repeat is accepted, since drawing again could never give
    // another.
    while (destination == lastDestination && count > 1)
        destination = static_cast<int>(draw() % count);
    return destination;
}

int TravelFare(std::int64_t money) {
    // Debt is charged like wealth: -600 gives 100, and money below 6 gives the lowest fare, 1.
    const std::int64_t fare = std::llabs(money) / 6;
    return fare == 0 ? 1 : static_cast<int>(fare);
}

TravelTrip PlanTravelTrip(int loadedMap, int story, int lastDestination, std::int64_t money,
                          const std::function<std::uint32_t()>& draw) {
    TravelTrip trip;
    // The people are drawn first on every trip. A free trip stops after this one draw and keeps
    // the default destination and fare.
    trip.people = TravelPeople(draw());
    if (loadedMap == kTravelFreeTripMap) {
        trip.freeTrip = true;
        return trip;
    }
    trip.destination = DrawTravelDestination(story, lastDestination, draw);
    trip.fare = TravelFare(money);
    return trip;
}

std::array<int, 3> TravelArgumentOrder(int language) {
    constexpr int kPriceFirstLanguage = 3;
    if (language == kPriceFirstLanguage) return {0, 2, 1};
    return {0, 1, 2};
}

// --- Rock-paper-scissors kid (event 16) ---

bool RochePlayerWins(int rocheHand, int playerHand) {
    return CoJankenRound::Outcome(rocheHand, playerHand) == 1;
}

int RocheRethrow(int rocheHand, int playerHand) {
    if (rocheHand != playerHand) return rocheHand;
    // Only a tie gets here. Half the time the hand stays, and the new throw can repeat it, so
    // about two ties in three remain (1/2 + 1/2 * 1/3).
    if (CRandom::Rand() % 2 == 0) return rocheHand;
    return static_cast<int>(CRandom::Rand() % 3);
}

int RochePrize(bool inAlliance) {
    // Inside an alliance the coin toss is skipped and a prize is certain; outside it an even draw
    // gives -1, no prize.
    if (!inAlliance && CRandom::Rand() % 2 == 0) return -1;
    return RochePrizeTreasures[CRandom::Rand() % RochePrizeTreasures.size()];
}

bool RocheGivesLoveLetter(bool someoneOwnsOne) {
    return !someoneOwnsOne && CRandom::Rand() % 2 == 0;
}

int RochePoorestOther(int current, const std::vector<int>& totals) {
    int poorest = -1;
    for (int p = 0; p < static_cast<int>(totals.size()); ++p) {
        if (p == current) continue;
        // The <= lets the later player win a tie: with totals 500, 300, 300 and current 0 the
        // answer is 2. It stays -1 when there is no other player.
        if (poorest < 0 || totals[std::size_t(p)] <= totals[std::size_t(poorest)]) poorest = p;
    }
    return poorest;
}

RocheWinnings RocheTakeWinnings(int money, int current, const std::vector<int>& totals) {
    // The order of the tests matters: debt is caught before the test for less than 2, which would
    // otherwise take it as well.
    if (money < 0) return {RocheWinnings::kDebtWiped, 0, 0, -1};
    if (money < 2) return {RocheWinnings::kPenniless, money, 0, -1};
    const int poorest = RochePoorestOther(current, totals);
    if (poorest < 0) return {RocheWinnings::kNobodyToGive, money, 0, -1};
    const int gift = money / 2;
    // The odd coin stays with the player: of 7, the gift is 3 and 4 remain.
    return {RocheWinnings::kGift, money - gift, gift, poorest};
}

// --- Millionaire's gift (event 17) ---

std::int64_t DrawDadahGift(int rank, int week) {
    const std::uint32_t draw = CRandom::Rand();
    const std::uint32_t range = std::uint32_t(std::max(rank, 1));
    // At rank 4 in week 2 the factor runs from 5 to 8, so the gift is 10000 to 16000. Rank 1
    // leaves a range of one value, always 5. The cast makes the whole product 64 bits wide.
    return (std::int64_t(draw % range) + 5) * week * 1000;
}

// --- Debtor (event 18) ---

std::int64_t DrawRagtagDebt(int players, int rank, int week) {
    const std::uint32_t draw = CRandom::Rand();
    const std::uint32_t range = std::uint32_t(std::max(players - rank + 1, 1));
    // A better rank widens the range: with 4 players, rank 2 gives factors 25 to 27, in week 7 a
    // debt of 5000 to 5400. The result is positive only from week 6 on.
    return (std::int64_t(draw % range) + 25) * (week - 5) * 100;
}

// --- Dark merchant (event 19) ---

bool WeberGives(unsigned grudge, unsigned maxGrudge) {
    return grudge >= maxGrudge;
}

int WeberSalePrice(int week, int players, int rank, std::uint32_t draw) {
    // A rank outside the players would leave no choice of steps: the lowest price then.
    const auto steps = static_cast<std::uint32_t>(std::max(players - rank + 1, 1));
    // With 4 players in week 6, rank 1 can meet 5000, 7000, 9000 or 11000, while rank 4 always
    // gets 5000. As with the debt, the week has to be above 5 for a positive price.
    return (week - 5) * (2000 * static_cast<int>(draw % steps) + 5000);
}

int DrawWeberSalePrice(int week, int players, int rank) {
    return WeberSalePrice(week, players, rank, CRandom::Rand());
}

WeberGift DrawWeberGift() {
    constexpr int kFirstItem = 55, kLastItem = 59, kFirstMagic = 44, kKinds = 5;
    const std::uint32_t first = CRandom::Rand();
    if (first % 2 == 0) return {true, kFirstMagic + static_cast<int>(CRandom::Rand() % kKinds)};
    // The odd first draw is used again for the item: 7 gives 55 + 7 % 5 = 57.
    int id = kFirstItem + static_cast<int>(first % kKinds);
    // Item 59 is kept only on a one-in-four draw, otherwise an item is drawn anew from all five.
    // It can come up again and then faces the same test, which makes it rarer than the others.
    while (id == kLastItem && CRandom::Rand() % 4 != 0)
        id = kFirstItem + static_cast<int>(CRandom::Rand() % kKinds);
    return {false, id};
}

} // namespace Event
