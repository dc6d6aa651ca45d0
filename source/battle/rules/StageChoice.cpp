/*
 * Picks the stage and the music of a battle from plain input structs. ChooseBattleStage sends
 * village squares to VillageStage and the others to SquareStage, then applies one game mode
 * override. ChooseBattleMusic starts from a table entry, lets the opponents' ranks replace it, and
 * lets the stage or the kind of opponents have the last word. The caller owns the remembered music
 * choice and must pass the same variable again for it to carry over.
 */
#include "battle/rules/StageChoice.h"

#include "random/CRandom.h"

#include <algorithm>

namespace Battle {
namespace StageChoiceLocal {

constexpr std::array<int, 6> kMusicTable{27, 41, 42, 43, 44, 45};
// Three levels per season: season 2 at level 1 reads entry 2 x 3 + 1 = 7, stage 30.
constexpr std::array<int, 12> kVillageStages{7, 12, 13, 26, 29, 32, 27, 30, 33, 28, 31, 34};

// Square codes 14-36 with a stage of their own; 0 for the codes that fight on stage 18.
constexpr std::array<int, 23> kFixedStages{4, 5,  6,  1,  17, 37, 0,  41, 2, 40, 15, 8,
                                           9, 38, 39, 36, 16, 35, 44, 11, 0, 42, 43};

int Seasonal(const std::array<int, 4>& bySeason, int season, int previous) {
    return season >= 0 && season < 4 ? bySeason[static_cast<std::size_t>(season)] : previous;
}

int SquareStage(const StageInputs& in) {
    const int code = in.squareCode;
    switch (code) {
    case 10:
        return Seasonal({18, 0, 19, 21}, in.season, in.previousStage);
    case 11:
        return Seasonal({14, 22, 23, 24}, in.season, in.previousStage);
    case 12:
        return Seasonal({3, 3, 3, 25}, in.season, in.previousStage);
    case 13:
        return Seasonal({46, 20, 47, 48}, in.season, in.previousStage);
    case 51:
        return kEventBattleStage;
    default:
        break;
    }
    if (code >= 14 && code <= 36) {
        const int stage = kFixedStages[static_cast<std::size_t>(code - 14)];
        if (stage != 0) return stage;
    }
    return 18;
}

int VillageStage(const StageInputs& in) {
    const int code = in.squareCode;
    int base = in.season * 3;
    // These squares ignore the season and read the last group of three; those below read the
    // second group.
    if (code == 146 || code == 147 || code == 148 || code == 150 || code == 151) base = 9;
    if (code >= 163 && code <= 167) base = 3;
    const int entry = std::clamp(base + in.villageLevel, 0, static_cast<int>(kVillageStages.size()) - 1);
    return kVillageStages[static_cast<std::size_t>(entry)];
}

} // namespace StageChoiceLocal

int ChooseBattleStage(const StageInputs& in) {
    if (in.squareCode >= kFirstVillageSquare) return StageChoiceLocal::VillageStage(in);
    const int stage = StageChoiceLocal::SquareStage(in);
    // Square 58 has no case in SquareStage and would otherwise fight on 18.
    if (in.gameMode == 6 && in.squareCode == 58) return 11;
    return stage;
}

int ChooseBattleMusic(const MusicInputs& in, std::uint8_t& rememberedChoice) {
    unsigned int choice = rememberedChoice;
    if (in.playerBattle == 0) {
        choice = in.optionMusic;
        if (choice >= StageChoiceLocal::kMusicTable.size()) choice = CRandom::Rand() % StageChoiceLocal::kMusicTable.size();
        // Stored after the draw, so a later battle with playerBattle set repeats the drawn track
        // without drawing again.
        rememberedChoice = static_cast<std::uint8_t>(choice);
    }
    int music = StageChoiceLocal::kMusicTable[choice < StageChoiceLocal::kMusicTable.size() ? choice : 0];

    const int count = std::min(in.count, static_cast<int>(in.participants.size()));
    bool byRank = false;
    // The loop does not stop at a match, so the last ranked monster decides: ranks 1 then 4 give
    // 30.
    for (int i = 1; i < count; ++i) {
        const MusicParticipant& p = in.participants[static_cast<std::size_t>(i)];
        if (!p.monster || p.rank == 0) continue;
        music = p.rank == 1 ? 28 : p.rank == 4 || p.rank == 6 ? 30 : 37;
        byRank = true;
    }
    const bool againstPlayers = in.count > 2 || (in.count == 2 && !in.participants[1].monster);
    // The event stage overrides even a rank's music, while the test for players gives way to it.
    if (in.stage == kEventBattleStage || (!byRank && againstPlayers)) music = 37;
    return music;
}

} // namespace Battle
