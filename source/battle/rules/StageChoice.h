// The stage and the music of the next battle. The stage follows the board's square code for the
// battle, the season and, on a village square, the village's level; the music follows the current
// player's choice or the options, then the opponents' ranks and the stage.
#pragma once

#include <array>
#include <cstdint>

namespace Battle {

inline constexpr int kBattleStages = 49;
// The stage of the board's two event battles (square code 51); its music is always 37.
inline constexpr int kEventBattleStage = 10;
inline constexpr int kFirstVillageSquare = 120;

// What the stage depends on. villageLevel is read for square codes of 120 and above only.
struct StageInputs {
    int squareCode = 0;
    int season = 0;
    int gameMode = 0;
    int villageLevel = 0;
    // Kept for a seasonal square in a season outside 0-3.
    int previousStage = 0;
};

// The stage number 0-48. A village level outside 0-2 (or a season outside 0-3 on a village
// square) would leave the village stage table; it is held to the table's ends.
int ChooseBattleStage(const StageInputs& in);

// One fighter of the battle as the music sees it: a player, or a monster with its `rank`.
struct MusicParticipant {
    bool monster = false;
    int rank = 0;
};

// What the music depends on. Participant 0 (the player whose square it is) is not read.
struct MusicInputs {
    std::int32_t playerBattle = 0;
    unsigned int optionMusic = 0;
    int count = 0;
    std::array<MusicParticipant, 5> participants{};
    int stage = 0;
};

// The battle music number. With playerBattle 0 the choice comes from the options (6 or more: one
// CRandom draw modulo 6) and is remembered in rememberedChoice; otherwise rememberedChoice is the
// choice (a value of 6 or more, which no choice writes, plays the first entry).
int ChooseBattleMusic(const MusicInputs& in, std::uint8_t& rememberedChoice);

} // namespace Battle
