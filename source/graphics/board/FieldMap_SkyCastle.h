// The sky castle (map kinds 19 and 20): the board display with cloud puffs drifting past.
#pragma once

#include "graphics/board/FieldMap.h"
#include "graphics_core/2d/SpriteAnimePlayer.h"

#include <array>

namespace QX2D {

class FieldMap_SkyCastle : public FieldMap {
public:
    class CloudObject : public Object {
    public:
        struct Puff {
            std::int32_t kind;
            float y, x;
        };
        CloudObject(FieldMap* map, std::int32_t kind);
        bool Draw() override;
        // One draw's move of the puffs (drawing aside).
        void Move();

        std::vector<Puff> puffs;

    private:
        static float NewY();
        struct Kind {
            SpriteAnime::Bounds bounds{};
            std::shared_ptr<SpriteAnimePlayer> player;
        };
        std::array<Kind, 2> m_kinds;
    };

    bool Build() override;

protected:
    using FieldMap::FieldMap;
};

} // namespace QX2D
