/*
 * Builds face portraits from sprite files and plays them as stacked layers. Create loads the sets,
 * and CreateFrom shares them with a new portrait that has its own players. Play looks up the
 * sequences for a set and expression and starts the players; until it succeeds there is no layer
 * to draw. Drawing also advances the animations, so each draw call moves them one step.
 */
#include "graphics/board/Face.h"

#include "foundation/records/Est.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics_core/2d/SpriteAnimePlayer.h"

#include <cstdio>

namespace QX2D {
namespace FaceLocal {

// Faces 0-9, sets A-D: sequences of expressions 0-3, then the front and the back layer; -1 none.
constexpr std::int8_t kExpressionTable[10][4][6] = {
    {{0, 1, 2, -1, -1, -1}, {0, -1, 2, 1, -1, -1}, {0, -1, 3, -1, 1, 2}, {0, -1, 1, -1, -1, -1}},
    {{0, 2, 3, -1, -1, 1}, {0, -1, 3, -1, 2, 1}, {0, -1, 2, 1, -1, -1}, {0, -1, 2, 1, -1, -1}},
    {{0, 1, 2, -1, -1, -1}, {0, 2, 3, 1, -1, -1}, {0, -1, 2, 1, -1, -1}, {0, -1, 2, 1, -1, -1}},
    {{0, 3, 4, -1, 2, 1}, {0, 3, 4, 2, -1, 1}, {0, -1, 3, -1, 2, 1}, {0, 3, 4, -1, 2, 1}},
    {{0, -1, 1, -1, -1, -1}, {0, -1, 1, -1, -1, -1}, {0, -1, 2, -1, 1, -1}, {0, -1, 2, -1, 1, -1}},
    {{0, 1, 2, -1, -1, -1}, {0, -1, 1, -1, -1, -1}, {0, 3, 4, 2, -1, 1}, {0, -1, 1, -1, -1, -1}},
    {{0, 1, 2, -1, -1, -1}, {0, 2, 3, 1, -1, -1}, {0, 2, 3, 1, -1, -1}, {0, -1, 0, 2, 1, -1}},
    {{0, 3, 4, 2, -1, 1}, {0, -1, 4, 3, 2, 1}, {0, -1, 3, 2, 1, -1}, {0, 4, 5, 3, 2, 1}},
    {{0, 3, 4, -1, 2, 1}, {0, -1, 1, -1, -1, -1}, {0, -1, 3, -1, 1, 2}, {0, 2, 0, 1, -1, -1}},
    {{0, 3, 4, 2, -1, 1}, {0, -1, 3, 2, -1, 1}, {0, -1, 3, -1, 1, 2}, {0, -1, 2, 1, -1, -1}},
};
// Face 10: five rows of four expression sequences, all on set A.
constexpr std::int8_t kSpecialTable[5][4] = {
    {2, 3, 4, -1}, {5, 7, 8, 6}, {9, -1, 10, -1}, {11, -1, 11, -1}, {12, -1, 13, -1}};

// Before the record exists this gives 0, which selects the file names without the H_ prefix.
int IllustEffect() {
    const auto* est = GameWork::Est::GetInstancePointer();
    return est ? static_cast<int>(est->m_illustEffect) : 0;
}

} // namespace FaceLocal

// For example, face 3, letter B, part 0 and option 1 give "/Field/Face/H_FACE03B_00.spranm", 31
// characters, well within the buffer.
std::string Face::SetPath(std::int32_t face, char letter, int part, int illustEffect) {
    char path[64];
    std::snprintf(path, sizeof path, "/Field/Face/%sFACE%02d%c_%02d.spranm", illustEffect == 1 ? "H_" : "",
                  face, letter, part);
    return path;
}

std::shared_ptr<Face> Face::Create(std::int32_t face) {
    // This range also guards Play, which indexes the ten-row expression table by face number
    // without a further check.
    if (face < 0 || face > 10) return nullptr;
    auto portrait = QXFramework::CreateObject<Face>(face);
    const int illust = FaceLocal::IllustEffect();
    // Faces 0-9 load sets A to D and an overlay from part 1 of A; face 10 loads set A alone. One
    // failed load gives up the whole portrait.
    const int sets = face == 10 ? 1 : 4;
    for (int s = 0; s < sets; ++s) {
        portrait->m_sets[static_cast<std::size_t>(s)] =
            SpriteAnime::Create(SetPath(face, static_cast<char>('A' + s), 0, illust));
        if (!portrait->m_sets[static_cast<std::size_t>(s)]) return nullptr;
    }
    if (face != 10) {
        auto overlay = SpriteAnime::Create(SetPath(face, 'A', 1, illust));
        if (!overlay) return nullptr;
        portrait->m_overlay = SpriteAnimePlayer::Create(std::move(overlay));
    }
    return portrait;
}

std::shared_ptr<Face> Face::CreateFrom(const Face& made) {
    auto portrait = QXFramework::CreateObject<Face>(made.m_face);
    portrait->m_sets = made.m_sets;
    // The overlay's animation is shared but its player is new, so each portrait unfolds at its own
    // pace.
    if (made.m_overlay) portrait->m_overlay = SpriteAnimePlayer::Create(made.m_overlay->anime);
    return portrait;
}

Face::Face(std::int32_t face) : m_face(face) {}

std::size_t Face::Bytes() const {
    std::size_t bytes = 0;
    // Empty slots are skipped, such as sets 1-3 of face 10.
    const auto add = [&bytes](const std::shared_ptr<SpriteAnime>& set) {
        if (set && set->texture) bytes += set->texture->Bytes();
    };
    for (const auto& set : m_sets)
        add(set);
    if (m_overlay) add(m_overlay->anime);
    return bytes;
}

bool Face::Play(std::int32_t set, std::int32_t expression, bool loop, bool clear) {
    // Clearing comes before the checks, so a rejected call with clear set still leaves the
    // portrait without layers.
    if (clear) {
        m_back.reset(), m_expression.reset(), m_front.reset();
        m_backSet = m_frontSet = 0;
    }
    if (expression < 0 || expression > 3) return false;
    if (m_face == 10) {
        if (set < 0 || set > 4) return false;
        // Here set only picks a table row: set 1 with expression 3 gives sequence 6, played from
        // sprite set 0.
        const std::int32_t sequence = FaceLocal::kSpecialTable[set][expression];
        if (sequence < 0) return false;
        if (!m_expression) m_expression = SpriteAnimePlayer::Create(m_sets[0]);
        m_expression->Start(static_cast<std::uint32_t>(sequence), loop);
        // The back and front layers loop sequences 0 and 1 and are made only when absent, so they
        // run on while the expression changes.
        if (!m_back) {
            m_back = SpriteAnimePlayer::Create(m_sets[0]);
            m_back->Start(0, true);
        }
        if (!m_front) {
            m_front = SpriteAnimePlayer::Create(m_sets[0]);
            m_front->Start(1, true);
        }
        return true;
    }
    if (set < 0 || set > 3) return false;
    // For example, face 3, set 1 has the row {0, 3, 4, 2, -1, 1}: expression 2 plays sequence 4,
    // the back layer loops sequence 1, and the front layer is removed.
    const auto& row = FaceLocal::kExpressionTable[m_face][set];
    const std::int32_t sequence = row[expression];
    if (sequence < 0) return false;
    if (!m_expression) m_expression = SpriteAnimePlayer::Create(m_sets[static_cast<std::size_t>(set)]);
    m_expression->Start(static_cast<std::uint32_t>(sequence), loop);
    const auto layer = [&](std::shared_ptr<SpriteAnimePlayer>& player, std::int32_t& madeOn,
                           std::int32_t wanted) {
        if (wanted < 0) {
            player.reset();
            madeOn = 0;
            return;
        }
        // A layer already looping the same sequence of the same set is left alone, so its loop
        // does not jump back to the start. The set must match too, because equal sequence numbers
        // in two sets are different pictures.
        if (player && madeOn == set && player->sequence == static_cast<std::uint32_t>(wanted)) return;
        player = SpriteAnimePlayer::Create(m_sets[static_cast<std::size_t>(set)]);
        player->Start(static_cast<std::uint32_t>(wanted), true);
        madeOn = set;
    };
    layer(m_back, m_backSet, row[5]);
    layer(m_front, m_frontSet, row[4]);
    return true;
}

bool Face::ShowOverlay() {
    // A negative height means not shown yet, so a second call returns false and does not restart
    // the unfolding.
    if (!m_overlay || m_overlayHeight >= 0) return false;
    m_overlay->Start(0, true);
    m_overlayHeight = 0;
    return true;
}

void Face::StepAndDrawLayers(float x, float y) {
    // The order is the stacking order: the back layer is drawn first and the front layer last,
    // over the expression.
    for (const auto* layer : {&m_back, &m_expression, &m_front}) {
        if (!*layer) continue;
        (*layer)->Step();
        (*layer)->Draw(x, y, GetColor(), 1, 0);
    }
}

// Draws at the caller's position and leaves out the overlay, which only Draw handles.
void Face::StepAndDraw(float x, float y) {
    StepAndDrawLayers(x, y);
}

bool Face::Draw() {
    const float x = GetScreenX(), y = GetScreenY();
    if (m_overlay && m_overlayHeight >= 0) {
        // The height grows by 0.125 a draw, from 0.125 on the first to 1 on the eighth, and then
        // stays there. The overlay is drawn before the layers, so it lies beneath them.
        if (m_overlayHeight < 1) m_overlayHeight = std::min(1.0f, m_overlayHeight + 0.125f);
        m_overlay->Step();
        m_overlay->anime->DrawSequenceFrame(m_overlay->sequence, m_overlay->frame, {x, y},
                                            {2.0f, m_overlayHeight}, 0, 0xFFFFFFFFu, 0, 0);
    }
    StepAndDrawLayers(x, y);
    return true;
}

} // namespace QX2D
