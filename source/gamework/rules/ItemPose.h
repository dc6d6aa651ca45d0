// Where the held-up item shows while a player strikes the item pose: each character type raises
// its hand on a frame of its own, and the item's mark is drawn at an offset from the piece from that
// frame on. Character types 8 and above (monsters and guests) hold nothing up.
#pragma once

#include <optional>

namespace GameWork {

struct ItemPoseOffset {
    float x;
    float y;
};

// The offset of the held-up mark on frame count of the pose of a character of type; none before the
// hand is up, and never for types 8 and above.
std::optional<ItemPoseOffset> ItemPoseAt(int type, int count);

} // namespace GameWork
