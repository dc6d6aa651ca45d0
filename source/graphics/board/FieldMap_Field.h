// The main boards (map kinds 0-3): the board display with the village signboards and their owner
// plates.
#pragma once

#include "graphics/board/FieldMap.h"
#include "graphics_core/2d/SpriteAnimePlayer.h"
#include "graphics_core/resource/TXD.h"

namespace QX2D {

class FieldMap_Field : public FieldMap {
public:
    class VillageBoardObject : public Object {
    public:
        // The signboard and the plates come from files when they hold them, else from the data
        // folder.
        explicit VillageBoardObject(FieldMap* map, const Files* files = nullptr);
        bool Draw() override;
        // One draw's bob step: the count goes up by one, and on even counts the offset moves one
        // pixel up or down by bit 5 of the count.
        void StepBob();
        // Plate colour pair of an owner: 8 the devil's side, 9 nobody, else the owner's character.
        static std::int32_t PlateColorIndex(std::uint32_t owner, std::int32_t character);
        // The owner icon of a character with its palette index.
        static std::int32_t OwnerIcon(std::int32_t character, std::int32_t paletteIndex);

        std::int64_t counter = 0;
        float bob = 0;

    private:
        void DrawPlate(std::size_t village, float x, float y);
        std::shared_ptr<SpriteAnimePlayer> m_signboard;
        std::shared_ptr<TXD> m_plates;
    };

    bool Build() override;
    // The files the village signboards read besides the map's own: the signboard's sprite set and,
    // when the data folder has it, the plates' dictionary of the current language.
    static std::vector<std::string> VillageFiles();

protected:
    using FieldMap::FieldMap;
};

// Plate colour pairs {plate, name} of owners.
extern const std::uint32_t VillagePlateColors[10][2];

} // namespace QX2D
