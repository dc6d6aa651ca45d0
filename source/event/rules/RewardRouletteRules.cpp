/*
 * Arithmetic for a roulette whose cursor steps through a list of rows, and the building of one
 * such list from the player records. Random draws come in as arguments, so the caller decides when
 * the generator advances. StopSteps gives at least 1 for a draw of 0-4, and a non-zero step count
 * is what switches MoveFrames from the free run to the slowing moves.
 */
#include "event/rules/RewardRouletteRules.h"

#include "foundation/records/WorldRecord.h"

namespace Event::RewardRouletteRules {

namespace RewardRouletteRulesLocal {

constexpr int kKindWidthEnglish = 192;
constexpr int kKindWidthOther = 144;
constexpr int kRowHeight = 48;
constexpr int kCursorRowOffset = 5;
constexpr int kCursorRowHeight = 16;
constexpr int kAutoStopBase = 30;
constexpr int kAutoStopRange = 15;
constexpr int kMoneyKind = 1;
constexpr int kSavingsKind = 5;

} // namespace RewardRouletteRulesLocal

std::vector<int> GiverCandidates(int current, int kindNo) {
    // current leads the list even when its devil flag is set; the loop passes over it so that it
    // gets no second row.
    std::vector<int> rows{current};
    for (int p = 0; p < GameWork::GetPlayerCount(); ++p)
        if (p != current && (GameWork::GetPlayerParam(p).flg & kDevilFlag) == 0) rows.push_back(p);
    if (kindNo == RewardRouletteRulesLocal::kMoneyKind || kindNo == RewardRouletteRulesLocal::kSavingsKind)
        rows.push_back(kEveryone);
    return rows;
}

int KindWindowWidth(int language) {
    return language == kEnglish ? RewardRouletteRulesLocal::kKindWidthEnglish
                                : RewardRouletteRulesLocal::kKindWidthOther;
}

int GiverWindowHeight(int rows) {
    return (rows + 1) * RewardRouletteRulesLocal::kRowHeight;
}

int NextPosition(int position, int rows) {
    if (rows <= 0) return 0;
    const int next = position + 1;
    // With 6 rows, position 5 gives 6 and wraps to 0; a next below 0 also restarts at 0.
    return next >= rows || next < 0 ? 0 : next;
}

int CursorY(int position) {
    // Row 5 lies at y 0, so row 0 gives -80.
    return (position - RewardRouletteRulesLocal::kCursorRowOffset) *
           RewardRouletteRulesLocal::kCursorRowHeight;
}

int MoveFrames(int steps, int stepIndex) {
    return steps != 0 ? stepIndex * kSlowingFrames : kFreeRunFrames;
}

int AutoStopFrames(std::uint32_t draw) {
    return int(draw % RewardRouletteRulesLocal::kAutoStopRange) + RewardRouletteRulesLocal::kAutoStopBase;
}

int StopSteps(std::uint32_t drawMod5, bool sent) {
    return int(drawMod5) + 1 + (sent ? 1 : 0);
}

} // namespace Event::RewardRouletteRules
