#include "game/rules/SecretInfoRules.h"

#include "foundation/records/Pev.h"

namespace Game::SecretInfoRules {

namespace SecretInfoRulesLocal {

// The texts of row r's values, three to a row (0 none).
constexpr std::array<TextID, kPages* kRows* 3> kTexts = {
    2780, 2779, 0,    2782, 2783, 0,    2785, 2784, 0,    0,    0,    0,    0,    0,    0,
    2749, 2750, 2751, 2752, 2753, 2754, 2755, 2756, 2757, 2758, 2759, 2760, 2761, 2762, 2763,
    2765, 2766, 2767, 2768, 2769, 0,    2770, 2771, 0,    2772, 2773, 2774, 2775, 2776, 2777,
};

// 0 and 1 as they are, any other value as 2.
int Fold2(int v) {
    return v == 0 || v == 1 ? v : 2;
}

} // namespace SecretInfoRulesLocal

std::array<int, kPages * kRows> RowValues(const GameWork::Pev& p) {
    std::array<int, kPages * kRows> v{};
    v[0] = p.m_PlayWeek;
    v[1] = int(p.m_TreasureHanded);
    v[2] = p.m_DevilDay;
    v[5] = int(p.m_LandEvent);
    // The weekly events: 0 and 2 as they are, anything else the middle choice.
    v[6] = int(p.m_WeekEvent) == 0 || int(p.m_WeekEvent) == 2 ? int(p.m_WeekEvent) : 1;
    v[7] = int(p.m_WarusaBother);
    v[8] = SecretInfoRulesLocal::Fold2(int(p.m_DeathRate));
    v[9] = int(p.m_WarusaCount);
    v[10] = int(p.m_AlliancePeriod);
    v[11] = int(p.m_BattleConvention);
    v[12] = int(p.m_AMagicCount);
    v[13] = SecretInfoRulesLocal::Fold2(int(p.m_LvUpBonus));
    v[14] = SecretInfoRulesLocal::Fold2(int(p.m_Darkness));
    return v;
}

TextID RowText(int row, int value) {
    if (row < 0 || row >= kPages * kRows) return 0;
    // The numbered rows: the "none" text for 0, the bracket text for a number.
    if (row == 0 || row == 2) value = value == 0 ? 0 : 1;
    if (value < 0 || value > 2) return 0;
    return SecretInfoRulesLocal::kTexts[std::size_t(row * 3 + value)];
}

TextID NumberText(int row, int value) {
    if (value == 0) return 0;
    if (row == 0) return 2781;
    if (row == 2) return 2786;
    return 0;
}

int WeekLeft(int value, int minimum) {
    --value;
    if (value < 0) value = kMaxWeek;
    if (value < minimum) value = 0;
    return value;
}

int WeekRight(int value, int minimum) {
    ++value;
    if (value > kMaxWeek) value = 0;
    if (value < minimum) value = minimum;
    return value;
}

} // namespace Game::SecretInfoRules
