// One piece of a command plate in the 3D scene: the card itself, or a command's label, glyph or
// cover. It remembers what it shows (picture, dictionary, rectangle, colour) and the further
// pictures laid on a label (magic or skill name, counter sign and digits), so that a plate can be
// read back without drawing it, and it draws them: one textured rectangle per picture, rebuilt
// whenever what it shows changes.
#pragma once

#include "battle/rules/choice/CommandPlateTables.h"
#include "graphics/3d/PolyObject.h"

#include <array>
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
        bool operator==(const Picture& o) const {
            return picture == o.picture && dictionary == o.dictionary && rect.x == o.rect.x &&
                   rect.y == o.rect.y && rect.w == o.rect.w && rect.h == o.rect.h && colour == o.colour;
        }
    };

    static std::shared_ptr<CommandPlatePart> Create();

    // Builds the rectangles of what the part shows now, then draws them.
    bool Draw() override;

    // The part's own picture (-1 while empty) and the pictures laid over it, in the order added.
    Picture main;
    std::vector<Picture> extras;
    // A glyph part: the pad whose button layout the glyph follows.
    std::int32_t pad = -1;
    // The card: the colours of its four corners (top left, bottom left, top right, bottom right),
    // written by the plate update; 0 leaves a corner in the picture's colour.
    std::array<std::uint32_t, 4> corners{};
    // How many rectangles the part drew in its last draw (0 for a picture whose dictionary is not
    // loaded).
    int DrawnPictures() const { return m_drawn; }

private:
    void Rebuild();

    Picture m_builtMain;
    std::vector<Picture> m_builtExtras;
    std::int32_t m_builtPad = -2;
    std::array<std::uint32_t, 4> m_builtCorners{};
    int m_drawn = 0;
};

} // namespace Battle
