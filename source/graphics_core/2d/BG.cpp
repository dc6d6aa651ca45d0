/*
 * Turns a chunk file into checked tables of parts, cells and map entries, then draws the map in
 * two stages that share a pool of draw cells. Load does all the range checking and sizes the pool,
 * the groups and the vertex buffer, so the drawing code indexes with hardly a test. A draw begins
 * with BeginCollect, lets Collect or CountCells sort the visited squares into palette groups, and
 * ends in Flush, which issues one call per group. The groups and the pool keep their contents
 * until the next BeginCollect. On the null device the squares are only counted, with the same
 * calls made.
 */
#include "graphics_core/2d/BG.h"
#include "graphics_core/resource/ReadHelpers.h"

#include "graphics_core/draw/Draw.h"
#include "graphics_core/draw/DrawSuspend.h"
#include "graphics_core/draw/ModelVertex.h"
#include "graphics_core/resource/ResourceFile.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/memory/QXAllocator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace QX2D {
namespace BGLocal {

using ReadHelpers::Fail;
using ReadHelpers::Read;

} // namespace BGLocal

// allocate_shared needs a constructor it can reach, and BG's own is protected; this derived type
// supplies a public one.
struct BG::CreateHelper : BG {
    CreateHelper() = default;
};

BG::BG() = default;

BG::~BG() {
    // The pointer is still null when Load failed early or ran without a graphics object, so there
    // may be nothing to release.
    if (m_vertexBuffer != nullptr) Kernel::Graphics::ReleaseBufferLater(m_vertexBuffer);
}

std::shared_ptr<BG> BG::Create(std::string_view path, bool noBlend, std::int32_t mode) {
    const ResourceBytes file = ReadResource(path);
    if (!file) return nullptr;
    return CreateFromFile(file.data, file.size, noBlend, mode, path);
}

std::shared_ptr<BG> BG::CreateFromFile(const void* bytes, std::size_t size, bool noBlend, std::int32_t mode,
                                       std::string_view name) {
    const ResourceBytes file = ExpandResource(bytes, size, name);
    if (!file) return nullptr;
    auto created = std::allocate_shared<CreateHelper>(QX::Allocator<CreateHelper>());
    std::string error;
    // A failed Load leaves the object partly filled. It is dropped here with the error reported,
    // so callers get either a complete background or null.
    if (!created->Load(CChunk(file.data, file.size), noBlend, mode, &error)) {
        ReportResourceError(name, error);
        return nullptr;
    }
    return created;
}

// Fills the object from the chunk list and returns false with a text in error at the first
// problem. The order matters: parts come before the cells that name them, cells before the map
// that names them, and the final cell size before the pool and the buffer.
bool BG::Load(const CChunk& file, bool noBlend, std::int32_t mode, std::string* error) {
    std::string listError;
    if (!CChunk::Validate(file.Data(), file.Size(), &listError)) return BGLocal::Fail(error, listError);

    // "TextureParts" holds a chunk list of its own, so that inner list is validated separately
    // before "Parts" is looked up in it.
    const CChunk::Result textureParts = file.Find("TextureParts");
    if (!textureParts.found) return BGLocal::Fail(error, "no \"TextureParts\" chunk");
    if (!CChunk::Validate(textureParts.data, textureParts.size, &listError))
        return BGLocal::Fail(error, "\"TextureParts\": " + listError);
    const CChunk::Result parts = CChunk::Find(textureParts.data, textureParts.size, "Parts");
    if (!parts.found) return BGLocal::Fail(error, "no \"Parts\" chunk in \"TextureParts\"");
    if (parts.size < 4) return BGLocal::Fail(error, "\"Parts\" chunk shorter than its count");
    const std::uint32_t partCount = BGLocal::Read<std::uint32_t>(parts.data);
    // Dividing the bytes present, instead of multiplying the declared count, keeps a huge count
    // from overflowing the test. A chunk of 100 bytes has room for (100 - 4) / 32 = 3 parts.
    if ((parts.size - 4) / 32 < partCount)
        return BGLocal::Fail(error, "\"Parts\" declares " + std::to_string(partCount) + " parts, holds " +
                                        std::to_string((parts.size - 4) / 32));
    m_parts.resize(partCount);
    // The records are copied as they stand, so Parts must remain eight 4-byte floats in file
    // order, 32 bytes in all.
    if (partCount) std::memcpy(m_parts.data(), parts.data + 4, partCount * sizeof(Parts));

    m_texture = Texture::Create(file, 0, error);
    if (m_texture == nullptr) return false;
    m_texture->mapTexture = 1;
    m_texture->SetShaderByType(m_texture->GetShaderGroup());
    m_texture->filterMode = 0;

    const CChunk::Result cell = file.Find("Cell");
    if (!cell.found) return BGLocal::Fail(error, "no \"Cell\" chunk");
    if (cell.size < 8) return BGLocal::Fail(error, "\"Cell\" chunk shorter than its 8-byte head");
    const std::uint32_t cellCount = BGLocal::Read<std::uint32_t>(cell.data);
    m_cellWidth = BGLocal::Read<std::uint16_t>(cell.data + 4);
    m_cellHeight = BGLocal::Read<std::uint16_t>(cell.data + 6);
    if ((cell.size - 8) / 12 < cellCount)
        return BGLocal::Fail(error, "\"Cell\" declares " + std::to_string(cellCount) + " cells, holds " +
                                        std::to_string((cell.size - 8) / 12));
    // Both sizes serve as divisors, in the pool size below and when a scroll position is turned
    // into a column and row.
    if (m_cellWidth == 0 || m_cellHeight == 0)
        return BGLocal::Fail(error, "\"Cell\" at byte 4: cell size of 0");
    m_cells.resize(cellCount);
    for (std::uint32_t i = 0; i < cellCount; ++i) {
        const std::uint8_t* p = cell.data + 8 + i * 12;
        Cell& c = m_cells[i];
        c.part = BGLocal::Read<std::uint16_t>(p);
        c.palette = BGLocal::Read<std::uint16_t>(p + 2);
        c.paletteRow = BGLocal::Read<std::uint16_t>(p + 4);
        c.flags = BGLocal::Read<std::uint16_t>(p + 6);
        c.unused = BGLocal::Read<std::uint16_t>(p + 8);
        c.blend = BGLocal::Read<std::int16_t>(p + 10);
        // Flush indexes m_parts by this number without a test. The palette number is not checked
        // here; Flush skips a group whose palette the texture lacks.
        if (c.part >= partCount)
            return BGLocal::Fail(error, "\"Cell\" at byte " + std::to_string(8 + i * 12) + ": part " +
                                            std::to_string(c.part) + " of " + std::to_string(partCount));
    }

    const CChunk::Result map = file.Find("Map");
    if (!map.found) return BGLocal::Fail(error, "no \"Map\" chunk");
    if (map.size < 4) return BGLocal::Fail(error, "\"Map\" chunk shorter than its 4-byte head");
    const std::uint32_t columns = BGLocal::Read<std::uint16_t>(map.data);
    const std::uint32_t rows = BGLocal::Read<std::uint16_t>(map.data + 2);
    const std::uint64_t entries = static_cast<std::uint64_t>(columns) * rows;
    if ((map.size - 4) / 4 < entries)
        return BGLocal::Fail(error, "\"Map\" declares " + std::to_string(columns) + " x " +
                                        std::to_string(rows) + " entries, holds " +
                                        std::to_string((map.size - 4) / 4));
    // The code below relies on at least one entry: it takes columns - 1 and entries - 1, and
    // CollectWrapped divides by the map's pixel size.
    if (entries == 0) return BGLocal::Fail(error, "\"Map\" at byte 0: an empty map");
    // Each entry is four bytes, cell index then attribute. Collect and CountCells use the index
    // unchecked, so a bad one has to be refused here.
    for (std::uint64_t i = 0; i < entries; ++i) {
        const std::uint16_t index = BGLocal::Read<std::uint16_t>(map.data + 4 + i * 4);
        if (index >= cellCount)
            return BGLocal::Fail(error, "\"Map\" at byte " + std::to_string(4 + i * 4) + ": cell " +
                                            std::to_string(index) + " of " + std::to_string(cellCount));
    }
    const auto entry = [&](std::uint64_t i, std::uint16_t* index, std::uint16_t* attribute) {
        *index = BGLocal::Read<std::uint16_t>(map.data + 4 + i * 4);
        *attribute = BGLocal::Read<std::uint16_t>(map.data + 6 + i * 4);
    };
    const auto push = [&](std::uint64_t i) {
        std::uint16_t index, attribute;
        entry(i, &index, &attribute);
        m_mapCells.push_back(index);
        m_mapAttributes.push_back(attribute);
    };
    m_columns = columns;
    m_rows = rows;
    if (mode == 2) {
        for (std::uint32_t r = 0; r < rows; ++r) {
            const std::uint64_t first = static_cast<std::uint64_t>(r) * columns;
            for (std::uint32_t c = 0; c < columns; ++c)
                push(first + c);
            // The margin is appended at the row's end: A B C becomes A B C C C A A, seven columns
            // for three. When the map repeats, the two A entries end up to the left of column 0
            // and the two C entries to the right of the last original column.
            push(first + columns - 1);
            push(first + columns - 1);
            push(first);
            push(first);
        }
        m_columns = columns + 4;
    } else if (mode == 1) {
        for (std::uint64_t i = 0; i < entries; ++i)
            push(i);
        // The added two thirds all repeat the very last entry, not the last row: a 2 x 2 map A B /
        // C D grows to 12 entries, eight of them added copies of D, in 6 rows.
        while (m_mapCells.size() < entries * 3)
            push(entries - 1);
        m_rows = rows * 3;
    } else {
        for (std::uint64_t i = 0; i < entries; ++i)
            push(i);
    }

    // Cells and parts grow by the same factor so that neighbouring squares still meet: a 32-pixel
    // cell becomes 96 pixels wide. The texture coordinates are left alone.
    if (m_texture->convertInfo <= 1) {
        m_cellWidth *= 3;
        m_cellHeight *= 3;
        for (Parts& p : m_parts) {
            p.width *= 3.0f;
            p.height *= 3.0f;
        }
    }

    // A repeating map smaller than the screen shows squares more than once, so the pool holds at
    // least a screenful. For 96-pixel cells that is (1280 / 96 + 2) * (720 / 96 + 2) = 15 * 9 =
    // 135, the 2 covering partly visible cells at the edges.
    const std::size_t screenCells =
        static_cast<std::size_t>(1280 / m_cellWidth + 2) * (720 / m_cellHeight + 2);
    m_pool.resize(std::max<std::size_t>(static_cast<std::size_t>(m_columns) * m_rows, screenCells));
    // One blend kind serves the whole map, that of cell 0; -1 stands for noBlend.
    m_blend = (noBlend || m_cells.empty()) ? -1 : m_cells[0].blend;
    m_groupOf.resize(m_cells.size());
    // Numbers each palette and row pair when it first appears. Cells with the pairs (0, 0), (1,
    // 0), (0, 0) give two groups and m_groupOf = 0, 1, 0.
    std::unordered_map<std::uint32_t, std::uint32_t> groupOfKey;
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        const std::uint32_t key =
            m_cells[i].palette | (static_cast<std::uint32_t>(m_cells[i].paletteRow) << 16);
        const auto [at, added] = groupOfKey.try_emplace(key, static_cast<std::uint32_t>(m_groups.size()));
        if (added) m_groups.push_back(Group{key, nullptr, 0});
        m_groupOf[i] = at->second;
    }
    m_countOnly = Kernel::Graphics::GetDeviceKind() == Kernel::Graphics::DeviceKind::Null;

    // A cell takes four corners and two joining vertices, and the last cell needs no join: 135
    // cells make 808 vertices. Since a group cannot hold more cells than the pool, any group fits.
    const std::uint32_t vertices = static_cast<std::uint32_t>(m_pool.size() * 6 - 2);
    // With no graphics device there is no buffer: the background is laid out and scrolls, and draws
    // nothing (Flush skips it).
    if (Kernel::Graphics::GetObject() == nullptr) return true;
    m_vertexBuffer = Kernel::Graphics::CreateBuffer(0, vertices);
    if (m_vertexBuffer == nullptr) return BGLocal::Fail(error, "no vertex buffer");
    // On the null device nothing reads the vertices, and clearing a whole map's worth (megabytes)
    // cost a rebuild of the board most of its time.
    if (m_countOnly) return true;
    auto* v = static_cast<QX3D::Vertex*>(Kernel::Graphics::LockBufferAddress(m_vertexBuffer));
    if (v != nullptr) {
        std::memset(v, 0, sizeof(QX3D::Vertex) * vertices);
        Kernel::Graphics::UnlockBufferAddress(m_vertexBuffer);
    }
    return true;
}

// Packs the rows in place, front to back. An entry's new position is never behind its old one, so
// nothing is overwritten before it is read: going from 5 columns to 3, row 1 moves from index 5 to
// index 3. Users of MapAttributeData must step by the new Columns() afterwards. The pool keeps its
// size, which is still enough.
void BG::TrimColumns(std::uint32_t n) {
    if (m_columns == 0) return;
    // Asking for too many leaves one column: n = 10 on 5 columns is cut to 4.
    n = std::min(n, m_columns - 1);
    if (n == 0) return;
    const std::uint32_t kept = m_columns - n;
    for (std::uint32_t r = 0; r < m_rows; ++r)
        for (std::uint32_t c = 0; c < kept; ++c) {
            m_mapCells[static_cast<std::size_t>(r) * kept + c] =
                m_mapCells[static_cast<std::size_t>(r) * m_columns + c];
            m_mapAttributes[static_cast<std::size_t>(r) * kept + c] =
                m_mapAttributes[static_cast<std::size_t>(r) * m_columns + c];
        }
    m_columns = kept;
    m_mapCells.resize(static_cast<std::size_t>(m_columns) * m_rows);
    m_mapAttributes.resize(static_cast<std::size_t>(m_columns) * m_rows);
}

void BG::CopyColumn(std::uint32_t from, std::uint32_t to) {
    if (from >= m_columns || to >= m_columns) return;
    for (std::uint32_t r = 0; r < m_rows; ++r) {
        const std::size_t row = static_cast<std::size_t>(r) * m_columns;
        m_mapCells[row + to] = m_mapCells[row + from];
        m_mapAttributes[row + to] = m_mapAttributes[row + from];
    }
}

// An override may answer with a different cell, but it has to be a reference into this object's
// own list: Collect and CountCells recover the cell's index by subtracting the start of m_cells.
// The index is not checked.
const BG::Cell& BG::GetCell(std::uint32_t index) {
    return m_cells[index];
}

// Despite the name this reads the attribute layer; the number of the cell drawn there comes from
// GetMapCellIndex.
std::uint16_t BG::GetMapCell(std::int32_t column, std::int32_t row) const {
    if (column < 0 || row < 0 || static_cast<std::uint32_t>(column) >= m_columns ||
        static_cast<std::uint32_t>(row) >= m_rows)
        return 0;
    return m_mapAttributes[static_cast<std::size_t>(row) * m_columns + static_cast<std::size_t>(column)];
}

// The 0 returned outside the map is also a valid cell index, so a caller that must tell the two
// apart has to test the range itself.
std::uint16_t BG::GetMapCellIndex(std::int32_t column, std::int32_t row) const {
    if (column < 0 || row < 0 || static_cast<std::uint32_t>(column) >= m_columns ||
        static_cast<std::uint32_t>(row) >= m_rows)
        return 0;
    return m_mapCells[static_cast<std::size_t>(row) * m_columns + static_cast<std::size_t>(column)];
}

void BG::BeginCollect() {
    for (Group& g : m_groups) {
        g.head = nullptr;
        g.cells = 0;
    }
    m_used = 0;
    if (m_visits) m_visits->clear();
}

// Files one map square under its palette group at a screen position. The column and row must lie
// inside the map. False means the pool is full and the caller should stop.
bool BG::Collect(std::uint32_t column, std::uint32_t row, float x, float y) {
    if (m_used >= m_pool.size()) return false; // a screen larger than the pool was sized for
    const std::uint32_t index = m_mapCells[static_cast<std::size_t>(row) * m_columns + column];
    const Cell& cell = GetCell(index);
    // The group must follow the cell GetCell returned, which can differ from the one the map
    // names, hence the index is taken from the reference.
    const std::size_t cellIndex = static_cast<std::size_t>(&cell - m_cells.data());
    Group& group = m_groups[m_groupOf[cellIndex]];
    ++group.cells;
    if (m_visits) m_visits->push_back(Visit{static_cast<std::uint32_t>(cellIndex), x, y});
    if (m_countOnly) {
        ++m_used;
        return true;
    }
    DrawCell& d = m_pool[m_used++];
    // Pool entries are reused from draw to draw; without this reset a square placed by DrawAt
    // would keep its transform in a later plain draw.
    d = DrawCell{};
    d.part = cell.part;
    d.flags = cell.flags;
    d.x = x;
    d.y = y;
    // Squares are put at the front of the list, so Flush draws a group in the reverse of the
    // visiting order.
    d.next = group.head;
    group.head = &d;
    return true;
}

// Works out the first visible cell and how many cells fit on each axis, cut off at the map's
// edges. A map wholly off the screen adds nothing.
void BG::CollectClipped(float x, float y) {
    const float W = static_cast<float>(Kernel::Graphics::ScreenWidth);
    const float H = static_cast<float>(Kernel::Graphics::ScreenHeight);
    const auto [mw, mh] = GetPixelSize();
    if (x < -W || x > static_cast<float>(mw) || y < -H || y > static_cast<float>(mh)) return;
    // A negative position means the map starts inside the screen: -100 gives cell 0 and fraction
    // -100, so the cell is placed at 100. With 96-pixel cells, 250 gives cell 2 and fraction 58,
    // placed at -58.
    const auto start = [](float p, std::uint32_t size, std::uint32_t* first, float* fraction) {
        if (p < 0) {
            *first = 0;
            *fraction = p;
        } else {
            *first = static_cast<std::uint32_t>(p) / size;
            *fraction = std::fmod(p, static_cast<float>(size));
        }
    };
    std::uint32_t c0, r0;
    float fx, fy;
    start(x, m_cellWidth, &c0, &fx);
    start(y, m_cellHeight, &r0, &fy);
    // Counts the cells needed to reach the far edge. For 1280 pixels, 96-pixel cells and fraction
    // 58 it is floor(1433 / 96) = 14, and 14 cells from -58 end at 1286.
    const auto span = [](float screen, std::uint32_t size, float fraction) {
        const float n =
            std::floor((screen - 1 + static_cast<float>(size) + fraction) / static_cast<float>(size));
        return n > 0 ? static_cast<std::uint32_t>(n) : 0u;
    };
    // The inner min stops the unsigned subtraction from going below zero. A position exactly at
    // the map's width passes the test above and yields zero columns here.
    const std::uint32_t columns = std::min(m_columns - std::min(c0, m_columns), span(W, m_cellWidth, fx));
    const std::uint32_t rows = std::min(m_rows - std::min(r0, m_rows), span(H, m_cellHeight, fy));
    if (CountsOnly()) {
        CountCells(c0, r0, columns, rows);
        return;
    }
    for (std::uint32_t j = 0; j < rows; ++j)
        for (std::uint32_t i = 0; i < columns; ++i)
            if (!Collect(c0 + i, r0 + j, -fx + static_cast<float>(i * m_cellWidth),
                         -fy + static_cast<float>(j * m_cellHeight)))
                return;
}

void BG::CollectWrapped(float x, float y) {
    const float W = static_cast<float>(Kernel::Graphics::ScreenWidth);
    const float H = static_cast<float>(Kernel::Graphics::ScreenHeight);
    const auto [mw, mh] = GetPixelSize();
    // Brings a position into the map as a whole pixel, dropping any fraction. The signed 64-bit
    // remainder lets negative positions work: -100 on a 960-pixel map gives 860, which is cell 8
    // with 92 pixels cut off for 96-pixel cells.
    const auto reduce = [](float p, std::uint32_t size) {
        std::int64_t v = static_cast<std::int64_t>(p) % static_cast<std::int64_t>(size);
        if (v < 0) v += size;
        return static_cast<std::uint32_t>(v);
    };
    const std::uint32_t ox = reduce(x, mw), oy = reduce(y, mh);
    const std::uint32_t c0 = ox / m_cellWidth, r0 = oy / m_cellHeight;
    const float fx = static_cast<float>(ox % m_cellWidth), fy = static_cast<float>(oy % m_cellHeight);
    if (CountsOnly()) {
        // The same squares as the loop below: the steps of its two position loops.
        std::uint32_t columns = 0, rows = 0;
        for (float sx = -fx; sx < W; sx += static_cast<float>(m_cellWidth))
            ++columns;
        for (float sy = -fy; sy < H; sy += static_cast<float>(m_cellHeight))
            ++rows;
        CountCells(c0, r0, columns, rows);
        return;
    }
    std::uint32_t row = r0;
    for (float sy = -fy; sy < H; sy += static_cast<float>(m_cellHeight)) {
        std::uint32_t column = c0;
        for (float sx = -fx; sx < W; sx += static_cast<float>(m_cellWidth)) {
            if (!Collect(column, row, sx, sy)) return;
            if (++column == m_columns) column = 0;
        }
        if (++row == m_rows) row = 0;
    }
}

void BG::CountCells(std::uint32_t c0, std::uint32_t r0, std::uint32_t columns, std::uint32_t rows) {
    if (columns == 0 || rows == 0 || m_columns == 0 || m_rows == 0) return;
    const std::size_t room = m_pool.size() - std::min(m_used, m_pool.size());
    const std::size_t squares = std::min(static_cast<std::size_t>(columns) * rows, room);
    // The table costs a look-up per cell of the list: for fewer squares than that, one per square.
    m_shownGroupOf.resize(m_cells.size());
    // With 135 squares and 50 cells the table takes 50 GetCell calls; with 300 cells it is cheaper
    // to ask for the 135 squares directly. It is refilled on each use because an override of
    // GetCell may answer differently next time.
    const bool table = squares >= m_cells.size();
    if (table)
        for (std::size_t i = 0; i < m_cells.size(); ++i)
            m_shownGroupOf[i] =
                m_groupOf[static_cast<std::size_t>(&GetCell(static_cast<std::uint32_t>(i)) - m_cells.data())];
    // Counts down across both loops, so a full pool ends the count in the middle of a row, just as
    // Collect would.
    std::size_t left = squares;
    std::uint32_t row = r0 % m_rows;
    for (std::uint32_t j = 0; j < rows && left > 0; ++j) {
        const std::uint16_t* line = m_mapCells.data() + static_cast<std::size_t>(row) * m_columns;
        std::uint32_t column = c0 % m_columns;
        for (std::uint32_t i = 0; i < columns && left > 0; ++i, --left) {
            const std::uint32_t value = line[column];
            const std::uint32_t group =
                table ? m_shownGroupOf[value]
                      : m_groupOf[static_cast<std::size_t>(&GetCell(value) - m_cells.data())];
            ++m_groups[group].cells;
            if (++column == m_columns) column = 0;
        }
        if (++row == m_rows) row = 0;
    }
    m_used += squares;
}

void BG::Draw(float x, float y, bool wrap) {
    // Called even while drawing is suspended, so a derived class's hook still runs for draws that
    // show nothing.
    BeforeDraw();
    if (QX3D::DrawSuspend) return;
    BeginCollect();
    if (wrap)
        CollectWrapped(x, y);
    else
        CollectClipped(x, y);
    Flush();
}

// Visits the whole map without clipping and does not call BeforeDraw. The pool has room for every
// square, so Collect does not run out here.
void BG::DrawAt(Pair position, Pair scale, float angle, Pair pivot) {
    if (QX3D::DrawSuspend) return;
    BeginCollect();
    for (std::uint32_t j = 0; j < m_rows; ++j) {
        for (std::uint32_t i = 0; i < m_columns; ++i) {
            if (!Collect(i, j, static_cast<float>(i * m_cellWidth) - position.x,
                         static_cast<float>(j * m_cellHeight) - position.y))
                break;
            // In counting mode Collect fills no draw cell, so there is nothing to adjust.
            if (m_countOnly) continue;
            // Collect has just taken this entry. The pivot is given in map pixels and is moved to
            // screen space like the cell: with position 100 and pivot 150, a cell at map pixel 192
            // lies at 92 and its pivot at 50, so scale 2 without rotation puts it at 50 + 42 * 2 =
            // 134.
            DrawCell& d = m_pool[m_used - 1];
            d.scaleX = scale.x;
            d.scaleY = scale.y;
            d.pivotX = pivot.x - position.x;
            d.pivotY = pivot.y - position.y;
            d.angle = angle;
            d.builder = Builder::Transformed;
        }
    }
    Flush();
}

// Draws the collected groups in order. Each group writes the vertex buffer from its start and is
// drawn before the next one locks it.
void BG::Flush() {
    m_drawCalls = 0;
    if (m_used == 0 || m_vertexBuffer == nullptr) return;
    m_texture->SetDrawState();
    m_texture->Bind();
    Draw::SetBlendMode(m_blend);
    const bool paletted = !m_texture->palettes.empty();
    for (const Group& group : m_groups) {
        if (group.cells == 0) continue;
        const std::uint32_t key = group.key;
        if (paletted) {
            const std::uint32_t palette = key & 0xFFFF;
            if (palette >= m_texture->palettes.size()) continue; // a cell naming a palette the file lacks
            Kernel::Graphics::SetTexture(1, m_texture->palettes[palette], 2, 0, 2, 0);
            // The row offset is signed and may be negative, so the sum is made in signed
            // arithmetic. Row 3 after SetPaletteRow(2) selects 3 + 2 * 16 = 35.
            Draw::SetPaletteRow(
                static_cast<std::uint32_t>(static_cast<std::int32_t>(key >> 16) + m_paletteOffset));
        }
        if (m_countOnly) {
            // The same call with the same vertex count; the buffer's contents are left as they are.
            Draw::DrawPrimitives(3, m_vertexBuffer, group.cells * 6 - 2, nullptr, 0, 0);
            ++m_drawCalls;
            continue;
        }
        auto* base = static_cast<QX3D::Vertex*>(Kernel::Graphics::LockBufferAddress(m_vertexBuffer));
        if (base == nullptr) return;
        QX3D::Vertex* v = base;
        std::uint32_t count = 0;
        for (const DrawCell* d = group.head; d != nullptr; d = d->next) {
            const Parts& p = m_parts[d->part];
            float uL = p.uLeft, uR = p.uRight, vT = p.vTop, vB = p.vBottom;
            // Mirroring swaps texture coordinates only; the square keeps its place and corner
            // order.
            if (d->flags & 1) std::swap(uL, uR);
            if (d->flags & 2) std::swap(vT, vB);
            float px[4], py[4];
            if (d->builder == Builder::Plain) {
                px[0] = d->x, py[0] = d->y;
                px[1] = d->x, py[1] = d->y + p.height;
                px[2] = d->x + p.width, py[2] = d->y;
                px[3] = d->x + p.width, py[3] = d->y + p.height;
            } else {
                // Scales the corners' distances from the pivot, rotates them by an angle in
                // degrees and adds the pivot back. At scale 1 and 90 degrees, an offset of (10, 0)
                // becomes (0, 10).
                const float t = (d->x - d->pivotX) * d->scaleX, u = (d->y - d->pivotY) * d->scaleY;
                const float t2 = (d->x - d->pivotX + p.width) * d->scaleX;
                const float u2 = (d->y - d->pivotY + p.height) * d->scaleY;
                const float radians = std::fmod(d->angle, 360.0f) * 6.2831855f / 360.0f;
                const float c = std::cos(radians), s = std::sin(radians);
                const float ts[4] = {t, t, t2, t2}, us[4] = {u, u2, u, u2};
                for (int k = 0; k < 4; ++k) {
                    px[k] = c * ts[k] - s * us[k] + d->pivotX;
                    py[k] = s * ts[k] + c * us[k] + d->pivotY;
                }
            }
            const float tu[4] = {uL, uL, uR, uR}, tv[4] = {vT, vB, vT, vB};
            if (count > 0) { // vertex 5 of the previous cell joins onto this cell's first vertex
                v[-1] = QX3D::Vertex{px[0], py[0], 0, 0, 0, 0, 0, 0, 0};
            }
            for (int k = 0; k < 4; ++k)
                v[k] = QX3D::Vertex{px[k], py[k], 0, 0, 0, 0, m_color, tu[k], tv[k]};
            // Repeating this cell's last corner and the next cell's first makes triangles of no
            // area, which join separate squares into one strip. The last cell must skip it: with
            // the whole pool in one group, the write would land just past the buffer's end.
            if (d->next != nullptr) v[4] = QX3D::Vertex{px[3], py[3], 0, 0, 0, 0, 0, 0, 0};
            v += 6;
            count += 6;
        }
        Kernel::Graphics::UnlockBufferAddress(m_vertexBuffer);
        // count includes two joining vertices for the last cell that were not written, so they are
        // taken off: three cells draw 16 vertices.
        Draw::DrawPrimitives(3, m_vertexBuffer, count - 2, nullptr, 0, 0);
        ++m_drawCalls;
    }
}

} // namespace QX2D
