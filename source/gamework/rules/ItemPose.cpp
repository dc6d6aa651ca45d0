#include "gamework/rules/ItemPose.h"

#include <array>

namespace GameWork {

namespace ItemPoseLocal {

struct PoseRow {
    int firstFrame;
    int x;
    int y;
};

// By character type 0-7: the first frame with the hand up and the mark's offset. Type 3 swings the
// item along a curve, worked out from the frame count.
constexpr std::array<PoseRow, 8> kPoses = {{
    {51, 10, -28},
    {49, 8, -30},
    {21, 10, -18},
    {21, 0, 0},
    {79, 8, -18},
    {14, 6, -38},
    {51, 2, -28},
    {15, -8, -38},
}};
constexpr int kSwingingType = 3;

} // namespace ItemPoseLocal

std::optional<ItemPoseOffset> ItemPoseAt(int type, int count) {
    if (type < 0 || type >= int(ItemPoseLocal::kPoses.size())) return std::nullopt;
    const ItemPoseLocal::PoseRow& row = ItemPoseLocal::kPoses[std::size_t(type)];
    if (count < row.firstFrame) return std::nullopt;
    if (type == ItemPoseLocal::kSwingingType) return ItemPoseOffset{float(((count - 20) >> 2) - 16), float(count - 48)};
    return ItemPoseOffset{float(row.x), float(row.y)};
}

} // namespace GameWork
