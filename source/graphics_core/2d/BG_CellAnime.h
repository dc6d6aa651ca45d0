// A cell-map background with animated cells: a map square that refers to an animated cell shows
// the frames of a small cycle in turn, one step every "wait" draws.
#pragma once

#include "graphics_core/2d/BG.h"

#include <vector>

namespace QX2D {

class BG_CellAnime : public BG {
public:
    struct AnimeTable {
        std::vector<std::uint32_t> frames;
        std::uint32_t cell = 0;
        std::uint32_t wait = 0;
    };
    struct AnimeState {
        const AnimeTable* definition = nullptr;
        std::uint32_t frame = 0;
        std::uint32_t counter = 0;
    };

    static std::shared_ptr<BG_CellAnime> Create(std::string_view path, bool noBlend, std::int32_t mode);
    static std::shared_ptr<BG_CellAnime> CreateFromFile(const void* bytes, std::size_t size, bool noBlend,
                                                        std::int32_t mode, std::string_view name);

    // Adds an animation state; false (nothing added) when the table names a cell the map lacks or
    // has no frames or a wait of 0.
    bool AddAnime(const AnimeTable& table);
    const std::vector<AnimeState>& States() const { return m_states; }

    void Draw(float x, float y, bool wrap) override;
    const Cell& GetCell(std::uint32_t index) override;

protected:
    BG_CellAnime() = default;
    void BeforeDraw() override;

private:
    struct CreateHelper;
    // Rebuilds m_shown from the states.
    void UpdateShown();
    std::vector<AnimeState> m_states;
    // The cell each cell index shows now (its own, or the current frame of its animation); empty
    // while there is no animation.
    std::vector<std::uint32_t> m_shown;
};

} // namespace QX2D
