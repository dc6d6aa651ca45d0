// One object thrown by a direction script.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace QXFramework {
class S3DObject;
}

namespace Battle {

struct ImageEntry {
    std::uint8_t used = 0;
    // 1 while the object flies.
    std::uint8_t moving = 0;
    // Its trail's entry in the image-object table.
    std::int32_t imageObject = -1;
    std::int32_t damage = 0;
    std::int32_t landingSound = 0;
    // The hit phase the landing reports.
    std::int32_t kind = 0;
    std::shared_ptr<QXFramework::S3DObject> model;
    std::array<float, 3> landing{};
};
inline constexpr int kImageEntries = 8;

} // namespace Battle
