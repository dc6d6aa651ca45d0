// What a computer player says: the situation of its turn-start line (from its place in the
// ranking, its ailments and the happenings its flag bits remember) or of a line a caller names, the
// job whose words it speaks, the names its text quotes, and the text, voice keys and expression of
// the line. The happening bits of the line chosen are consumed. Pure rules over the game record;
// the draws come from the caller (CRandom::Rand in the game).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace GameWork {

class CpuSpeech {
public:
    using Draw = std::function<std::uint32_t()>;

    // The flag bits of PlayerParam `flg` that remember a happening until its line is said.
    static constexpr unsigned kRareFind = 1u << 22;
    static constexpr unsigned kAllied = 1u << 23;
    static constexpr unsigned kLeftPartner = 1u << 24;
    static constexpr unsigned kWasLeft = 1u << 25;
    static constexpr unsigned kAllianceEnded = 1u << 26;
    static constexpr unsigned kBullied = 1u << 27;

    // A line to say: the situation 0-38, the job 0-7 whose words are spoken and the five names the
    // text may quote (slot 0 the speaker's own unless the situation names somebody else).
    struct Speech {
        int situation = 0;
        int job = 0;
        std::array<std::string, 5> names{};
    };

    // The turn-start line of player speaker, drawing as the choice goes (the rank, the last place
    // and the devil each draw once); nothing when the speaker is out of action (dead, asleep,
    // surrendered, drunk or abducted: no draw), or when the job it would speak as is not one of the
    // eight (the draws made stay). Clears the happening bit of the line chosen.
    static std::optional<Speech> TurnStart(int speaker, const Draw& draw);
    // The line of a situation the caller names, with the speaker's name; nothing for a devil, for a
    // job outside 0-7 or a situation outside 0-38.
    static std::optional<Speech> Named(int speaker, int situation);

    // The text, voice keys (first, second and group) and expression of a line.
    struct Line {
        std::int32_t text = 0;
        std::int32_t key1 = 0;
        std::int32_t key2 = 0;
        std::int32_t group = 0;
        int expression = 0;
    };
    static Line LineOf(int job, int situation);
};

} // namespace GameWork
