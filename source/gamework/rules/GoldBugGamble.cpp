/*
 * Maps the lowest bit of the draw to the new money and picks the pose from whether the user had at
 * least 1 gold.
 */
#include "gamework/rules/GoldBugGamble.h"

#include <algorithm>

namespace GameWork {

namespace GoldBugGambleLocal {

constexpr std::int64_t kMoneyLimit = 999999999;

} // namespace GoldBugGambleLocal

GoldBugOutcome GoldBugGamble(int money, std::uint32_t draw) {
    const bool inDebtOrBroke = money < 1;
    if ((draw & 1u) != 0) {
        const std::int64_t doubled = std::clamp(2 * std::int64_t(money), -GoldBugGambleLocal::kMoneyLimit,
                                                GoldBugGambleLocal::kMoneyLimit);
        // With -500, an odd draw gives -1000 and pose 20.
        return {int(doubled), inDebtOrBroke ? kGoldBugDismayed : kGoldBugPleased};
    }
    return {0, inDebtOrBroke ? kGoldBugPleased : kGoldBugDismayed};
}

} // namespace GameWork
