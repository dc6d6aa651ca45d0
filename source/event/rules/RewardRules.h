// The rules of the god's reward over plain records: whether the goddess comes, the pickers that
// choose what a player gives (a treasure, the dearest goods, a piece of equipment, a village), the
// god's treasure lottery, the shares of money and savings, the god's own gifts and the chapters'
// treasures. Every random choice draws from CRandom in a fixed order, wasted draws included.
#pragma once

#include <array>
#include <optional>
#include <span>

namespace GameWork {
class PlayerParam;
class VILLAGE;
} // namespace GameWork

namespace Event::RewardRules {

// One draw of the goddess's chance: she comes when r is a multiple of 15 - 3 x rank (rank 1-4; a
// rank outside it counts as the nearest one).
bool GoddessComes(unsigned r, int rank);

// The god's treasure lottery: (treasure id, weight); the weights sum to 255.
struct LotteryRow {
    int id;
    int weight;
};
extern const std::array<LotteryRow, 55> TreasureLottery;
// The treasure of lottery outcome r (0-255): the first row whose running weight exceeds r; 0 when
// none does (r = 255).
int LotteryTreasure(unsigned r);
// One draw (CRandom::Rand mod 256) over the lottery.
int DrawTreasure();

// A treasure id that the player holds in its own table (count bits not 0): sweeps over the ids
// 0-99, one draw (CRandom Next(0x7fffffff)) per held id, taken on a multiple of 10, until one is
// taken. -1 when none is held.
int PickTreasure(const GameWork::PlayerParam& player);
// The player's own count of treasure id + delta within 0-99; a gain sets the 0x80 mark, a loss
// keeps it as it was.
void AddOwnTreasure(GameWork::PlayerParam& player, int id, int delta);

// The player's dearest item or field magic (list price; the later slot on equal prices). With both
// kinds held one draw (CRandom::Rand) chooses: even items, odd magic. kind becomes 0 or 256; -1
// when nothing is held (kind unchanged).
int PickGoods(const GameWork::PlayerParam& player, int& kind);
// A piece of equipment: draws CRandom Next(0x7fffffff) mod 5 until the slot drawn (weapon, armor,
// shield, attack magic, defence magic) is filled; kind becomes its category (512-1536). -1 when
// every slot is empty.
int PickArms(const GameWork::PlayerParam& player, int& kind);
// What PickVillage answers besides a village number.
constexpr int kNoVillage = -1;
constexpr int kAllSkipped = -2;
// A village that player owns: sweeps the records in order; for the current player (skipCities) a
// city (lv 2 and above) is skipped, every other owned village draws CRandom Next(0x7fffffff) and is
// taken on a multiple of 10. kNoVillage when player owns none, kAllSkipped when none can be drawn.
int PickVillage(std::span<const GameWork::VILLAGE> villages, int player, bool skipCities);

// What one player hands over: money half rounded up, savings to everyone a quarter rounded up, and
// savings to one a third rounded up.
int MoneyShare(int money);
int SavingsShareToAll(int savings);
int SavingsShareToOne(int savings);
// The god's money gift.
int GodMoney(int week);
// The god's Power gift: one draw, 2 or 3.
int DrawPowerGain();
// A base stat raised by the Power gift, capped at 999.
void RaiseStat(int& value, int gain);
// A village developed into a city: income x 4 for a village, x 2 for a town; lv 2, next 0.
void DevelopVillage(GameWork::VILLAGE& village);

// The god's audit of the player's villages: their funds are collected (total to 0) and each village
// treasure goes to the player (Game::AddTreasure) and leaves the village.
struct AuditResult {
    long long amount = 0;
    int treasures = 0;
};
AuditResult AuditVillages(std::span<GameWork::VILLAGE> villages, int player);

// The treasures of story chapter 1-9 (second -1: none); nothing for another chapter.
struct StagePair {
    int first;
    int second;
};
extern const std::array<StagePair, 9> StageTreasures;
std::optional<StagePair> StageTreasuresOf(int story);

// The Boon-sai, which the god praises.
constexpr int kBoonSai = 43;

} // namespace Event::RewardRules
