#pragma once

#include "foundation/save/Serializer.h"

#include <cstdint>

namespace GameWork {
class WorldRecord;
}

namespace SaveData {

// The world values that a game save does not keep: the board subsystems' work areas, the current
// map and the live online ids. The text form of a game state carries them beside the game texts,
// so that a state loads back whole.
class WorldWork : public Utility::Serializer {
public:
    std::int32_t work0[20] = {};
    std::uint8_t work1[808] = {};
    std::uint8_t work2[160] = {};
    std::int32_t work3[12] = {};
    std::int32_t currentMap = -1;
    std::int64_t work4 = -1;
    std::int32_t work5[4] = {};
    std::int32_t work6[4] = {};
    std::int32_t freeWork[18] = {};
    std::uint8_t work7[164] = {};
    std::uint8_t work8Flag = 0;
    std::int32_t work8[4] = {-1, -1, -1, -1};
    std::int32_t work9 = -1;
    std::uint8_t work10[244] = {};
    std::int32_t work11 = 0;
    std::uint8_t work12[228 + 28 + 376] = {};
    std::int32_t work13 = 0;
    std::int32_t work14 = -1;
    std::uint64_t naid = 0;
    std::uint32_t ntid = 0;
    std::uint32_t nhid = 0;
    std::uint8_t onlineFlag = 0;

    void FromWorld(const GameWork::WorldRecord& world);
    void ToWorld(GameWork::WorldRecord& world) const;

protected:
    void Register() override;
};

} // namespace SaveData
