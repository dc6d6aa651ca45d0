// One piece of a command plate in the 3D scene: the card itself, or a command's label, glyph or
// cover. It remembers what it shows (picture, dictionary, rectangle, colour) and the further
// pictures laid on a label (magic or skill name, counter sign and digits), so that a plate can be
// read back without drawing it.
#pragma once

#include "battle/rules/choice/CommandPlateTables.h"
#include "graphics/3d/PolyObject.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Battle {

class CommandPlatePart : public QXFramework::PolyObject {
public:
    // Which texture dictionary a picture comes from.
    enum Dictionary : std::int32_t { kPlateDictionary = 0, kNameDictionary = 1, kPadGlyphs = 2 };

    struct Picture {
        std::int32_t picture = -1;
        Dictionary dictionary = kPlateDictionary;
        PlateRect rect{};
        std::uint32_t colour = kWhite;
    };

    static std::shared_ptr<CommandPlatePart> Create();

    // The part's own picture (-1 while empty) and the pictures laid over it, in the order added.
    Picture main;
    std::vector<Picture> extras;
    // A glyph part: the pad whose button layout the glyph follows.
    std::int32_t pad = -1;
};

} // namespace Battle
