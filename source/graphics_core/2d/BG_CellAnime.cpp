/*
 * Plays short cell cycles over a cell-map background by redirecting lookups rather than changing
 * the map. AddAnime registers a cycle, BeforeDraw advances the clocks, and UpdateShown turns the
 * states into a table from cell index to displayed cell. GetCell reads that table, so whatever
 * asks the base class for a cell gets the current frame.
 */
#include "graphics_core/2d/BG_CellAnime.h"

#include "graphics_core/resource/ResourceFile.h"
#include "kernel/memory/QXAllocator.h"

namespace QX2D {

// The constructor of BG_CellAnime is protected, which allocate_shared cannot reach; this derived
// type has a public one.
struct BG_CellAnime::CreateHelper : BG_CellAnime {
    CreateHelper() = default;
};

std::shared_ptr<BG_CellAnime> BG_CellAnime::Create(std::string_view path, bool noBlend, std::int32_t mode) {
    const ResourceBytes file = ReadResource(path);
    if (!file) return nullptr;
    return CreateFromFile(file.data, file.size, noBlend, mode, path);
}

std::shared_ptr<BG_CellAnime> BG_CellAnime::CreateFromFile(const void* bytes, std::size_t size, bool noBlend,
                                                           std::int32_t mode, std::string_view name) {
    const ResourceBytes file = ExpandResource(bytes, size, name);
    if (!file) return nullptr;
    auto created = std::allocate_shared<CreateHelper>(QX::Allocator<CreateHelper>());
    std::string error;
    if (!created->Load(CChunk(file.data, file.size), noBlend, mode, &error)) {
        ReportResourceError(name, error);
        return nullptr;
    }
    return created;
}

bool BG_CellAnime::AddAnime(const AnimeTable& table) {
    if (table.frames.empty() || table.wait == 0 || table.cell >= CellCount()) return false;
    for (std::uint32_t f : table.frames)
        if (f >= CellCount()) return false;
    // The state keeps the address of the table, not a copy, so the caller must keep the table
    // alive and in place as long as this background is used.
    m_states.push_back(AnimeState{&table, 0, 0});
    UpdateShown();
    return true;
}

void BG_CellAnime::UpdateShown() {
    if (m_shown.size() != CellCount()) {
        m_shown.resize(CellCount());
        for (std::uint32_t i = 0; i < CellCount(); ++i)
            m_shown[i] = i;
    }
    for (const AnimeState& s : m_states)
        m_shown[s.definition->cell] = s.definition->cell;
    // The first state of a cell decides what it shows.
    for (auto s = m_states.rbegin(); s != m_states.rend(); ++s)
        m_shown[s->definition->cell] = s->definition->frames[s->frame];
}

void BG_CellAnime::BeforeDraw() {
    // The clock runs on every call, also on passes whose drawing is suspended.
    for (AnimeState& s : m_states) {
        // With a wait of 3 the counter goes 1, 2, then reaches 3 and resets, so the frame changes
        // on every third call.
        if (++s.counter >= s.definition->wait) {
            s.counter = 0;
            if (++s.frame >= s.definition->frames.size()) s.frame = 0;
        }
    }
    if (!m_states.empty()) UpdateShown();
}

void BG_CellAnime::Draw(float x, float y, bool wrap) {
    BG::Draw(x, y, wrap);
}

const BG::Cell& BG_CellAnime::GetCell(std::uint32_t index) {
    // Until the first animation is added m_shown is empty, and the index passes through unchanged.
    return BG::GetCell(index < m_shown.size() ? m_shown[index] : index);
}

} // namespace QX2D
