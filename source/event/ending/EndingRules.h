// The rules of the end-of-game ceremony, apart from its stage: the money kept in the villages, the
// three awards with their bonuses, the crowning of the richest player and the choice of lines. They
// read the game record, write nothing and draw nothing from CRandom.
#pragma once

#include "foundation/text/GameText.h"

#include <array>
#include <cstdint>

namespace GameWork {
class PlayerParam;
class WorldRecord;
} // namespace GameWork

namespace Event::EndingRules {

constexpr int kMaxPlayers = 4;
using Scores = std::array<std::int64_t, kMaxPlayers>;
using Order = std::array<int, kMaxPlayers>;

// Per player, the sum of the `total` of the villages they own (owners 0-3; an owner outside the
// game's players still collects, as the record says). Summed in 64 bits: 54 villages of nine
// digits pass the int range.
Scores CollectVillageMoney(const GameWork::WorldRecord& world);

// Player indices 0..count-1 by score, best first: each position takes the largest score among the
// players not yet placed, a tie going to the higher index. Entries from count on are -1.
Order RankOrder(const Scores& scores, int count);

// The award scores of the first `count` players (the rest 0): the villages each owns, the Raruzezs
// each defeated (`mas_m` entry 2), and each one's deaths (`die_m` 0-2 and `die_p` 0..count-1).
Scores VillageCounts(const GameWork::WorldRecord& world, int count);
Scores RaruzezCounts(int count);
Scores DeathCounts(int count);
// The crowning score: savings + money + treasure value, in 64 bits, without a cap. Money in debt
// lowers it: a player in debt is poorer, not the richest.
std::int64_t CrowningScore(const GameWork::PlayerParam& player);
Scores CrowningScores(int count);

// The award bonus: the winner's score x week x 5000 gold.
std::int64_t AwardBonus(std::int64_t score, int week);
// The sum of the scores is below 1: nobody earned the award.
bool NobodyScored(const Scores& scores);

// Lines B: the short game's host (map size 2) unless the turn loop's end flag is set.
bool UsesLinesB(int mapSize, bool endFlag);

// One award's lines: intro, the winner named, the voice before the congratulation, the
// congratulation, the bonus; `nobody` is shown after the intro when nobody scored.
struct AwardLines {
    TextID intro;
    TextID winner;
    int voiceKey1;
    int voiceKey2;
    TextID congratulation;
    TextID bonus;
    TextID nobody;
};
struct VoiceLine {
    int key1;
    int key2;
    TextID text;
    unsigned flags;
};
// A set of lines with their voice group. Voice keys of -1 play nothing before a line.
struct LineSet {
    int voiceGroup;
    std::array<VoiceLine, 2> opening;
    TextID villageMoney;
    TextID announce;
    unsigned announceFlags;
    std::array<AwardLines, 3> awards;
    std::array<VoiceLine, 3> closing;
    int closingCount;
};
const LineSet& Lines(bool linesB);

} // namespace Event::EndingRules
