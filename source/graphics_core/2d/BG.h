// A cell-map background: a large picture assembled from a grid of small cells of one texture, read
// from a .mpd chunk file ("TextureParts", "Cell", "Map"). It draws the part of the grid on screen,
// clipped at the map's edges or repeating in both directions, or the whole map scaled and rotated.
// Its attribute words double as game data: the board's square kinds are the attributes of the
// board map's ground layer.
#pragma once

#include "graphics_core/resource/CChunk.h"
#include "graphics_core/resource/Texture.h"
#include "kernel/graphics/BufferHandle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace QX2D {

class BG {
public:
    struct Parts {
        float x, y, width, height, uLeft, vTop, uRight, vBottom;
    };
    struct Cell {
        std::uint16_t part = 0;
        std::uint16_t palette = 0;
        std::uint16_t paletteRow = 0;
        std::uint16_t flags = 0; // bit 0 mirrors horizontally, bit 1 vertically
        std::uint16_t unused = 0;
        std::int16_t blend = 0;
    };
    struct Pair {
        float x = 0, y = 0;
    };

    virtual ~BG();
    BG(const BG&) = delete;
    BG& operator=(const BG&) = delete;

    // Expansion modes: 2 adds a wrap margin of two entries on both sides of every row, 1 triples
    // the height by repeating the last entry, anything else keeps the map as it is. Null, with a
    // report naming the file and the position, for a missing or damaged file.
    static std::shared_ptr<BG> Create(std::string_view path, bool noBlend, std::int32_t mode);
    static std::shared_ptr<BG> New(std::string_view path, std::int32_t mode) {
        return Create(path, false, mode);
    }
    // The same from a file image in memory (plain or LZ77); name is used in reports.
    static std::shared_ptr<BG> CreateFromFile(const void* bytes, std::size_t size, bool noBlend,
                                              std::int32_t mode, std::string_view name);

    // Draws the map so that map pixel (x, y) lies at the screen's top-left corner.
    virtual void Draw(float x, float y, bool wrap);
    virtual const Cell& GetCell(std::uint32_t index);
    // Draws every cell scrolled by the position, scaled and rotated about the pivot.
    void DrawAt(Pair position, Pair scale, float angle, Pair pivot);

    // The attribute of a map square; 0 (an empty cell) outside the map.
    std::uint16_t GetMapCell(std::int32_t column, std::int32_t row) const;
    std::uint16_t GetMapCellIndex(std::int32_t column, std::int32_t row) const;
    // The attributes of all squares, row-major, Columns() to a row: the board writes square kinds
    // into them (rock blocks, story blockades and gates) until the map is read again.
    std::uint16_t* MapAttributeData() { return m_mapAttributes.data(); }
    std::pair<std::uint32_t, std::uint32_t> GetPixelSize() const {
        return {m_columns * m_cellWidth, m_rows * m_cellHeight};
    }
    void SetColor(std::uint32_t color) { m_color = color; }
    void SetPaletteRow(std::int32_t n) { m_paletteOffset = n * 16; }

    // Drops the last n columns of every row of both layers (cells and attributes); the map gets n
    // columns narrower. One column always stays.
    void TrimColumns(std::uint32_t n);
    // Column `from` written over column `to` in every row of both layers; nothing for a column
    // outside the map.
    void CopyColumn(std::uint32_t from, std::uint32_t to);

    std::uint32_t Columns() const { return m_columns; }
    std::uint32_t Rows() const { return m_rows; }
    std::uint32_t CellWidth() const { return m_cellWidth; }
    std::uint32_t CellHeight() const { return m_cellHeight; }
    std::int32_t BlendKind() const { return m_blend; }
    std::uint32_t CellCount() const { return static_cast<std::uint32_t>(m_cells.size()); }
    const std::vector<Parts>& PartList() const { return m_parts; }
    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
    std::size_t PoolSize() const { return m_pool.size(); }

    // What the last draw did, for tests and the benchmark: one record per visited square in
    // visiting order (cell index after animation, screen position).
    struct Visit {
        std::uint32_t cell;
        float x, y;
    };
    void RecordVisits(std::vector<Visit>* out) { m_visits = out; }
    std::uint32_t LastDrawCalls() const { return m_drawCalls; }
    // The squares each palette group drew in the last draw, in drawing order.
    std::vector<std::uint32_t> LastGroupCells() const {
        std::vector<std::uint32_t> cells;
        for (const Group& group : m_groups) cells.push_back(group.cells);
        return cells;
    }

protected:
    BG();
    bool Load(const CChunk& file, bool noBlend, std::int32_t mode, std::string* error);
    virtual void BeforeDraw() {}

private:
    struct CreateHelper;
    enum class Builder : std::uint8_t { Plain, Transformed };
    struct DrawCell {
        DrawCell* next = nullptr;
        std::uint16_t part = 0;
        std::uint16_t flags = 0;
        float x = 0, y = 0;
        float scaleX = 0, scaleY = 0;
        float pivotX = 0, pivotY = 0;
        float angle = 0;
        Builder builder = Builder::Plain;
    };

    // Cells that share a palette and a palette row are drawn with one call, in the order the cell
    // list first names each pair.
    struct Group {
        std::uint32_t key = 0; // palette | palette row << 16
        DrawCell* head = nullptr;
        std::uint32_t cells = 0;
    };

    void BeginCollect();
    bool Collect(std::uint32_t column, std::uint32_t row, float x, float y);
    void CollectClipped(float x, float y);
    void CollectWrapped(float x, float y);
    // On the null device without a visit record: counts the cells of each group among `columns` x
    // `rows` map squares from (c0, r0) in the order Collect would visit them, wrapping at the map's
    // edges, and stops where Collect would (the pool full). Works through a table of the shown
    // cell's group by map value, made once per draw, instead of a call per square.
    void CountCells(std::uint32_t c0, std::uint32_t r0, std::uint32_t columns, std::uint32_t rows);
    bool CountsOnly() const { return m_countOnly && m_visits == nullptr; }
    void Flush();

    std::shared_ptr<Texture> m_texture;
    std::vector<Parts> m_parts;
    std::vector<Cell> m_cells;
    std::vector<std::uint16_t> m_mapCells;
    std::vector<std::uint16_t> m_mapAttributes;
    std::uint32_t m_cellWidth = 0;
    std::uint32_t m_cellHeight = 0;
    std::uint32_t m_columns = 0;
    std::uint32_t m_rows = 0;
    std::int32_t m_blend = -1;
    Kernel::BufferHandle* m_vertexBuffer = nullptr;
    std::uint32_t m_color = 0xFFFFFFFFu;
    std::int32_t m_paletteOffset = 0;
    std::vector<DrawCell> m_pool;
    std::size_t m_used = 0;
    std::vector<Group> m_groups;
    std::vector<std::uint32_t> m_groupOf; // by cell index
    std::vector<std::uint32_t> m_shownGroupOf; // by map value, after animation (CountCells' table)
    // On the null graphics device nothing reads the vertices: a draw only counts the cells of each
    // group and makes the same calls.
    bool m_countOnly = false;
    std::vector<Visit>* m_visits = nullptr;
    std::uint32_t m_drawCalls = 0;
};

} // namespace QX2D
