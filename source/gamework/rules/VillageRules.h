// The rules of a village visit that need no scene: the background of a village, what a development
// makes of it, which village event a draw starts, the parcel's reward and destination, the price of a
// sale, the chasing-away statuses, the raid's bounty, and the computer player's choices. They read
// plain values and draw nothing; where a rule draws, the caller passes the draw.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace GameWork::VillageRules {

// Items a visitor may use in another player's village.
constexpr int kCharmPotion = 19;
constexpr int kGagGift = 55;
constexpr int kHoneytrap = 56;
// The parcel a village asks the owner to deliver.
constexpr int kParcel = 48;
// The companion bits of PlayerParam flg, by girl 0-3.
constexpr std::array<unsigned, 4> kGirlBits{0x08, 0x10, 0x20, 0x40};
constexpr unsigned kGirlMask = 0x78;
constexpr unsigned kDisguised = 0x10000;

// The background number 0-11: 4 x level plus the season part (fixed for a few villages).
int BackgroundNo(int village, int lv, int season);

struct Development {
    int lv = 0;
    int income = 0;
    int next = 0;
};
// One paid development: the level rises, income doubles, the price triples (0 for a city).
Development Develop(const Development& now);
// A computer player donates only when its money is more than twice the price.
bool CpuDonates(int money, int next);

// The treasure a computer player takes from its village: from the waiting one, each of 29, 30, 26
// and 28 (in this order) that it holds none of replaces it. heldCount gives the count of a treasure.
int CpuSwappedTreasure(int waiting, const std::function<int(int)>& heldCount);

enum class OwnEvent { None, Rest, Parcel, Repair, Granddaughter };
// The own-village event of draw d (0-15): the rest at 0-1 (0-5 with girl 3) when the player is
// weary, the parcel at 6, the repair request at 7-8 (7-12 with girl 2) for a city, the
// granddaughter at 13. The parcel's and the granddaughter's own conditions are the scene's.
OwnEvent OwnEventOf(int d, unsigned flg, int lv, bool weary);

// The parcel's reward: 5000 a week.
int ParcelReward(int week);
// Whether a parcel destination exists: a village 0..inPlay-1 other than current whose owner is 4
// or less.
bool HasParcelDestination(int current, const std::vector<unsigned>& owners);
// Draws villages until one other than current with an owner of 4 or less comes up; draw gives
// the next CRandom number. Call only when HasParcelDestination holds.
int ParcelDestination(int current, const std::vector<unsigned>& owners,
                      const std::function<std::uint32_t()>& draw);

enum class VisitorEvent { None, Sale, Chase };
// The other-village event of draw d (0-7): the sale offer at 0 (0-2 with flg 0x10), the chasing
// away at 3 (3-5 with flg 0x20).
VisitorEvent VisitorEventOf(int d, unsigned flg);
// The price of a village offered for sale: ten days of income.
int SalePrice(int income);

// One row of the chasing away: the flash colour, the status slot set, its value base and spread
// (the value is base + draw % spread, or base when spread is 0), and the message.
struct ChaseStatus {
    int r, g, b;
    int slot;
    int base;
    int spread;
    int text;
};
// The row of draw e (0-9).
const ChaseStatus& ChaseStatusOf(int e);


// The hand the visitor's hand beats (0 rock, 1 scissors, 2 paper).
constexpr int BeatenBy(int visitorHand) {
    return (visitorHand + 1) % 3;
}
// The computer visitor's bias at the reveal: with com not 0, a draw % com not 0 turns the speaker's
// hand; else (or with com 0, where that draw is not made) a draw % 10 below rank turns it.
bool CpuRaidBiasTurns(unsigned com, unsigned rank, const std::function<std::uint32_t()>& draw);

struct CpuVisitorView {
    int status28 = 0;
    int sealed = 0;
    int lv = 0;
    std::array<unsigned, 16> items{};
    unsigned itemCount = 0;
    unsigned rank = 0;
    int playerCount = 0;
    int money = 0;
    int total = 0;
    int week = 0;
};
struct CpuVisitorChoice {
    // The menu option: 0 raid, 1 item, the leave index otherwise.
    int choice = 0;
    // The item slot to use, -1 none.
    int itemSlot = -1;
};
// The computer player's choice in another player's village.
CpuVisitorChoice CpuChooseAction(const CpuVisitorView& view);

// The keys that choose item slot index in the two-column item list: (button, frames) in order.
std::vector<std::pair<int, int>> CpuItemKeys(int index);

} // namespace GameWork::VillageRules
