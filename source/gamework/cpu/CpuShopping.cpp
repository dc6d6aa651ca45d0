/*
 * Copies the current fighter's figures, pocket, savings, equipment and ranks into one
 * CpuShopperView and passes that view to the shopping rules, which make the decision. Each
 * decision call builds a fresh view, so it judges the state at that moment. The ranking methods
 * also stand alone and compare one figure across the players.
 */
#include "gamework/cpu/Cpu.h"
#include "gamework/cpu/CpuBoard.h"

#include "foundation/records/WorldRecord.h"
#include "gamework/rules/CpuShopping.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace GameWork {

namespace CpuCpuShoppingLocal {

constexpr int kFinalBoss = 58;
constexpr int kFirstDebitCard = 60;
constexpr int kMaxPlayers = 4;

// Bounds the loops over the player records to 0..4, whatever the count reads.
int Players() {
    return std::clamp(GetPlayerCount(), 0, kMaxPlayers);
}

// The position in the result is the player number, which lets RankAmong take the player as its
// index; leaving a player out would shift the ones after it.
std::vector<int> PlayerValues(const std::function<int(const Param&)>& value) {
    std::vector<int> values;
    for (int o = 0; o < Players(); ++o) values.push_back(value(GetPlayerParam(o).p));
    return values;
}

} // namespace CpuCpuShoppingLocal

int Cpu::RankByAttack(int player) {
    return RankAmong(CpuCpuShoppingLocal::PlayerValues([](const Param& p) { return p.atk; }), player);
}

int Cpu::RankByDefence(int player) {
    return RankAmong(CpuCpuShoppingLocal::PlayerValues([](const Param& p) { return p.def; }), player);
}

int Cpu::RankBySpeed(int player) {
    return RankAmong(CpuCpuShoppingLocal::PlayerValues([](const Param& p) { return p.spd; }), player);
}

int Cpu::RankByMagic(int player) {
    return RankAmong(CpuCpuShoppingLocal::PlayerValues([](const Param& p) { return p.mgc; }), player);
}

CpuShopperView Cpu::ShopperView() {
    // Must come first: param and playerParam are read below for the fighter it selects.
    SetOwnFighter();
    CpuShopperView v;
    const int me = CurrentFighter();
    const Param& p = *param;
    v.playerCount = GetPlayerCount();
    v.money = p.money;
    v.job = int(p.type);
    v.atk = p.atk;
    v.def = p.def;
    v.spd = p.spd;
    v.mgc = p.mgc;
    v.status5 = p.status[5];
    v.status6 = p.status[6];
    v.attackMagic = int(p.m_atk);
    v.defenceMagic = int(p.m_def);
    const Param& boss = FighterParam(CpuCpuShoppingLocal::kFinalBoss);
    v.bossAtk = boss.atk;
    v.bossDef = boss.def;
    v.bossSpd = boss.spd;
    v.bossMgc = boss.mgc;
    const TURN& turn = World().turn;
    v.mapSize = turn.map_size;
    v.turnEvent = turn.event;
    v.story = turn.story;
    v.openContinents = CpuBoard::OpenContinentCount();
    // Captures this, so the view must not outlive the Cpu it came from.
    v.continentChoice = [this](int kind, int continent) { return CpChooseContinent(kind, continent); };
    // A fighter without a player record skips this block, and the view keeps its initial pocket,
    // savings, equipment and ranks.
    if (playerParam != nullptr) {
        const PlayerParam& pp = *playerParam;
        for (int s = 0; s < CpuShopperView::kSlots; ++s) {
            v.items[std::size_t(s)] = int(pp.item[std::size_t(s)]);
            v.magic[std::size_t(s)] = int(pp.magic[std::size_t(s)]);
        }
        v.itemCount = int(pp.n_item);
        v.itemMax = int(pp.m_item);
        v.magicCount = int(pp.n_magic);
        v.magicMax = int(pp.m_magic);
        v.savings = pp.savings;
        // A player's own card is 60 plus its number, so player 2 looks for item 62.
        v.holdsOwnCard = std::count(pp.item.begin(), pp.item.end(), unsigned(CpuCpuShoppingLocal::kFirstDebitCard + me)) > 0;
        v.rank = int(pp.rank);
        v.continent = pp.ct;
        v.weapon = int(pp.weapon);
        v.armor = int(pp.armor);
        v.shield = int(pp.shield);
        // Skips the fighter itself, so a position in this list is not a player number.
        for (int o = 0; o < CpuCpuShoppingLocal::Players(); ++o)
            if (o != me) v.othersMgc.push_back(GetPlayerParam(o).p.mgc);
        v.rankByAttack = RankByAttack(me);
        v.rankByDefence = RankByDefence(me);
        v.rankBySpeed = RankBySpeed(me);
        v.rankByMagic = RankByMagic(me);
    }
    return v;
}

int Cpu::CpEvalHoldings(int flags, int first) {
    return EvalHoldings(ShopperView(), flags, first);
}

int Cpu::CpChooseArmsShop() {
    return ChooseArmsShop(ShopperView());
}

int Cpu::CpChooseMagicShop() {
    return ChooseMagicShop(ShopperView());
}

int Cpu::CpTestItemShop() {
    return TestItemShop(ShopperView());
}

int Cpu::CpTestMagicShop() {
    return TestMagicShop(ShopperView());
}

int Cpu::CountWantedItems() {
    // The namespace is spelled out because the bare name would find this member, which takes no
    // arguments.
    return GameWork::CountWantedItems(ShopperView());
}

int Cpu::CountWantedMagic() {
    return GameWork::CountWantedMagic(ShopperView());
}

} // namespace GameWork
