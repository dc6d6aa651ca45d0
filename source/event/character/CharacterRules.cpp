#include "event/character/CharacterRules.h"

#include "random/CRandom.h"

namespace Event {

// --- Wandering doctor (event 12) ---

// --- Bodyguard (event 13) ---

// --- Strange geezer (event 14) ---

// --- Travel Service (event 15) ---

// --- Rock-paper-scissors kid (event 16) ---

bool RochePlayerWins(int rocheHand, int playerHand) {
    return (rocheHand == 0 && playerHand == 2) || (rocheHand == 1 && playerHand == 0) ||
           (rocheHand == 2 && playerHand == 1);
}

int RocheRethrow(int rocheHand, int playerHand) {
    if (rocheHand != playerHand) return rocheHand;
    if (CRandom::Rand() % 2 == 0) return rocheHand;
    return static_cast<int>(CRandom::Rand() % 3);
}

int RochePrize(bool inAlliance) {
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
        if (poorest < 0 || totals[std::size_t(p)] <= totals[std::size_t(poorest)]) poorest = p;
    }
    return poorest;
}

RocheWinnings RocheTakeWinnings(int money, int current, const std::vector<int>& totals) {
    if (money < 0) return {RocheWinnings::kDebtWiped, 0, 0, -1};
    if (money < 2) return {RocheWinnings::kPenniless, money, 0, -1};
    const int poorest = RochePoorestOther(current, totals);
    if (poorest < 0) return {RocheWinnings::kNobodyToGive, money, 0, -1};
    const int gift = money / 2;
    return {RocheWinnings::kGift, money - gift, gift, poorest};
}

// --- Millionaire's gift (event 17) ---

// --- Debtor (event 18) ---

// --- Dark merchant (event 19) ---

} // namespace Event
