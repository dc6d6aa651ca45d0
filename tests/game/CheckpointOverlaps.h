// What the text layout report's overlaps say of a checkpoint of the scripted human games, less
// what other work in hand still mends: each allowance names the checkpoint, the text beneath and
// what lies over it (another text, the first text of the covering window, "" for a sprite or a
// window without text), matched by their beginnings.
#pragma once

#include "framework/text/TextLayoutReport.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace TestSupport {

struct OverlapAllowance {
    const char* checkpoint;
    const char* text;
    const char* over;
};

// None at present: every checkpoint's frame is clean.
inline constexpr std::array<OverlapAllowance, 0> kCheckpointAllowances{};

// One line per overlap of the frame that no allowance names.
inline std::string UnallowedOverlaps(const std::string& checkpoint,
                                     const std::vector<String::TextLayoutReport::Overlap>& overlaps) {
    std::vector<String::TextLayoutReport::Overlap> left;
    for (const String::TextLayoutReport::Overlap& o : overlaps)
        if (std::none_of(kCheckpointAllowances.begin(), kCheckpointAllowances.end(),
                         [&](const OverlapAllowance& a) {
                             return checkpoint == a.checkpoint && o.text.rfind(a.text, 0) == 0 &&
                                    o.other.rfind(a.over, 0) == 0;
                         }))
            left.push_back(o);
    return String::TextLayoutReport::DescribeOverlaps(left);
}

// A text that other work in hand still mends, in a run of the scripted game in another language:
// where (a checkpoint's name, "board" for the board's frames between the checkpoints, "battle" for
// a battle's frames), its holder and its beginning. It is counted neither out of place nor as the
// text beneath an overlap.
struct KnownText {
    const char* where;
    const char* owner;
    const char* text;
};

inline bool IsKnown(const std::vector<KnownText>& known, const std::string& where, const std::string& owner,
                    const std::string& text) {
    return std::any_of(known.begin(), known.end(), [&](const KnownText& k) {
        return where == k.where && owner == k.owner && text.rfind(k.text, 0) == 0;
    });
}

} // namespace TestSupport
