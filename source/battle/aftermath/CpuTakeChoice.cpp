/*
 * Chooses what a computer winner takes from a defeated loser and leaves the details in TakeWork()
 * for the take lists. CpuDeadTakeChoice fills the item and magic picks, has CpuTakeArmsChoice
 * settle the equipment row, and then presets one menu option, either by a random draw or by the
 * highest value. The picks are made before the option is known, so each list is ready if it is
 * opened. The kind that backs out gets a press of cancel instead of a preset.
 */
#include "battle/aftermath/ArmsRow.h"
#include "battle/aftermath/BedTakeWork.h"
#include "battle/aftermath/CoBedMain.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/BtChance.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/records/PlayerParam.h"
#include "game/mode/CpuKeys.h"
#include "game/rules/BoardAreas.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"

#include <array>
#include <cstddef>

namespace Battle {

namespace CpuTakeChoiceLocal {

constexpr int kCancelButton = 0x20;
// Option 3 has no constant here because the value comparison does not choose it; the random draw
// still can.
constexpr int kOptionCount = 8;
constexpr int kOptionItems = 0;
constexpr int kOptionMagic = 1;
constexpr int kOptionMoney = 2;
constexpr int kOptionTreasure = 4;
constexpr int kOptionVillage = 5;
constexpr int kOptionArms = 6;
constexpr int kOptionName = 7;
// Below this value a computer winner takes the loser's name.
constexpr int kNameValue = 10000;

// The three dearest goods of a pocket list (the later index first among equal prices, a free good
// counted too) into picks, -1 where the list runs out; returns the sum of their prices.
int BestThree(const std::array<unsigned int, 16>& pocket, int category, std::array<int, 3>& picks) {
    const GameWork::Goods& goods = GameWork::Goods::GetInstance();
    picks = {-1, -1, -1};
    int sum = 0;
    // Each pass finds the dearest good not yet picked. Prices 100, 300, 300, 50 give the indexes
    // 2, 1, 0 and the sum 700. In a pocket of two goods the third pass finds nothing, leaves -1
    // and adds 0.
    for (std::size_t k = 0; k < picks.size(); ++k) {
        int best = 0;
        for (int i = 0; i < int(pocket.size()) && pocket[std::size_t(i)] != 0; ++i) {
            // Unused picks are -1 and match no index, so the test also works in the first pass.
            if (picks[0] == i || picks[1] == i || picks[2] == i) continue;
            const int price = goods.GetGoodsPrice(category, int(pocket[std::size_t(i)]), 0);
            if (price >= best) {
                best = price;
                picks[k] = i;
            }
        }
        sum += best;
    }
    return sum;
}

int Price(int category, int id) {
    return GameWork::Goods::GetInstance().GetGoodsPrice(category, id, 0);
}
int Power(int category, int id) {
    return GameWork::Goods::GetInstance().GetGoodsPower(category, id);
}

} // namespace CpuTakeChoiceLocal

// Looks for the one piece worth taking and writes its row to cpuArmsRow; value, which may be null,
// receives its worth or 0 when nothing was better than the taker's own.
void CoBedMain::CpuTakeArmsChoice(int taker, int loser, int* value) {
    BedTakeWork& work = TakeWork();
    // Nothing chosen keeps the row of the last choice: a random pick of the equipment then takes
    // what that row holds.
    bool chosen = false;
    int best = 0;
    const GameWork::PlayerParam* w = GetSlotPlayerParam(taker);
    const GameWork::PlayerParam* l = GetSlotPlayerParam(loser);
    if (w && l) {
        // best carries over from row to row. After a stronger weapon worth 3000, a stronger armour
        // worth 2500 is passed over, but a stronger shield worth 4000 replaces the weapon.
        for (int row = ArmsRow::kWeapon; row <= ArmsRow::kShield; ++row) {
            const int category = ArmsRows[std::size_t(row)].category;
            const int theirs = ArmsRow::Held(*l, row), mine = ArmsRow::Held(*w, row);
            const int price = CpuTakeChoiceLocal::Price(category, theirs);
            // The weapon is weighed by power alone; armour and shield must also be worth more.
            if ((row == ArmsRow::kWeapon || best < price) &&
                CpuTakeChoiceLocal::Power(category, mine) < CpuTakeChoiceLocal::Power(category, theirs)) {
                work.cpuArmsRow = row;
                best = price;
                chosen = true;
            }
        }
        const int uses = l->p.m_atk_n;
        // The price is scaled by the loser's remaining uses in tenths: 5000 with 6 uses gives
        // 3000. The multiplication comes first, as 6 / 10 would be 0 in integers. With no uses
        // left the value is 0 and cannot beat best.
        const int v = CpuTakeChoiceLocal::Price(GameWork::kGoodsAttackMagic, int(l->p.m_atk)) * uses / 10;
        // The taker's own spell is scaled by the same count. At a price of 4000 it gives 2400
        // against 3000, so the loser's spell is taken if no piece above was worth 3000 or more.
        if (best < v && CpuTakeChoiceLocal::Price(GameWork::kGoodsAttackMagic, int(w->p.m_atk)) * uses / 10 < v) {
            work.cpuArmsRow = ArmsRow::kAttackMagic;
            best = v;
            chosen = true;
        }
    }
    if (value) *value = chosen ? best : 0;
}

void CoBedMain::CpuDeadTakeChoice(int taker, int loser, const int* disabled) {
    BedTakeWork& work = TakeWork();
    // Cleared for each kind, so picks of an earlier battle do not reach the lists. cpuArmsRow is
    // left as it was.
    work.cpuItemPicks = {-1, -1, -1};
    work.cpuMagicPicks = {-1, -1, -1};
    const GameWork::PlayerParam* l = GetSlotPlayerParam(loser);
    switch (GetSlot(taker)->controller) {
    case kControlByFighter:
        Game::CpuKeyPush(CpuTakeChoiceLocal::kCancelButton, 60 / FrameDivisor());
        break;
    case kControlDrunk: {
        if (l) {
            // The sums are not needed here; the calls are made for the picks they write.
            CpuTakeChoiceLocal::BestThree(l->item, GameWork::kGoodsItem, work.cpuItemPicks);
            CpuTakeChoiceLocal::BestThree(l->magic, GameWork::kGoodsMagic, work.cpuMagicPicks);
        }
        int unused = 0;
        CpuTakeArmsChoice(taker, loser, &unused);
        std::array<int, CpuTakeChoiceLocal::kOptionCount> enabled{};
        int n = 0;
        for (int option = 0; option < CpuTakeChoiceLocal::kOptionCount; ++option)
            if (!disabled || disabled[option] == 0) enabled[std::size_t(n++)] = option;
        Game::GameBehaviour::SetCpuChoice(PickRandom(enabled.data(), n));
        break;
    }
    case kControlCom: {
        const int items = l ? CpuTakeChoiceLocal::BestThree(l->item, GameWork::kGoodsItem, work.cpuItemPicks) : 0;
        const int magic = l ? CpuTakeChoiceLocal::BestThree(l->magic, GameWork::kGoodsMagic, work.cpuMagicPicks) : 0;
        // best climbs through the options in a fixed order, and the strict comparisons keep the
        // earlier one on a tie. Items count as the sum of up to three goods, so 4000, 3000 and
        // 2000 stand as 9000 against the other options.
        int option = CpuTakeChoiceLocal::kOptionItems, best = items;
        if (best < magic) option = CpuTakeChoiceLocal::kOptionMagic, best = magic;
        if (best < work.loserMoney) option = CpuTakeChoiceLocal::kOptionMoney, best = work.loserMoney;
        if (work.treasureIndex >= 0) {
            const int price = GameWork::Goods::GetInstance().TreasurePrice(work.treasureIndex);
            if (best < price) option = CpuTakeChoiceLocal::kOptionTreasure, best = price;
        }
        // A negative index means no village is on offer, and the upper bound protects the table
        // access.
        if (work.villageIndex >= 0 && work.villageIndex < Game::kVillageCount) {
            // A village counts as ten times its default income: 1200 gives 12000, which beats
            // items worth 9000.
            const int worth = 10 * Game::VillageDefaults[std::size_t(work.villageIndex)].income;
            if (best < worth) option = CpuTakeChoiceLocal::kOptionVillage, best = worth;
        }
        int arms = 0;
        CpuTakeArmsChoice(taker, loser, &arms);
        if (best < arms) option = CpuTakeChoiceLocal::kOptionArms, best = arms;
        // Tested last, against the best of all options: with items at 9000 and nothing dearer, the
        // name is taken instead.
        if (best < CpuTakeChoiceLocal::kNameValue) option = CpuTakeChoiceLocal::kOptionName;
        Game::GameBehaviour::SetCpuChoice(option);
        break;
    }
    default:
        break;
    }
}

} // namespace Battle
