/*
 * Turns the pictures a plate part holds into textured polygons. Draw compares the current contents
 * with the copies taken at the last Rebuild and rebuilds only on a difference, so callers just
 * write the public fields and never ask for a refresh. Rebuild sends the main picture and then
 * each extra through Rectangle, which yields null for what cannot be drawn.
 */
#include "battle/choice/plates/CommandPlatePart.h"

#include "battle/load/BattleResources.h"
#include "graphics_core/2d/UIPad.h"
#include "graphics_core/draw/Polygon.h"
#include "graphics_core/resource/TXD.h"
#include "kernel/memory/QXAllocator.h"

namespace Battle {

namespace CommandPlatePartLocal {

constexpr std::uint32_t kStripKind = 3;
constexpr std::int32_t kBlend = 2;

const QX2D::TXD* DictionaryOf(CommandPlatePart::Dictionary dictionary) {
    const auto& dictionaries = Resources().coinDictionaries;
    // Pad glyphs would land on index 0 too, but Rectangle deals with them before it asks for a
    // dictionary.
    const std::size_t index = dictionary == CommandPlatePart::kNameDictionary ? 1 : 0;
    return dictionaries[index].get();
}

// A rectangle of the picture over its place; null when the picture cannot be drawn.
std::shared_ptr<QX3D::Polygon> Rectangle(const CommandPlatePart::Picture& p, std::int32_t pad,
                                         const std::array<std::uint32_t, 4>& corners) {
    if (p.picture < 0) return nullptr;
    auto polygon = QX::MakeShared<QX3D::Polygon>(kStripKind, 4u);
    polygon->blend = kBlend;
    std::uint32_t colours[4] = {p.colour, p.colour, p.colour, p.colour};
    // A nonzero corner replaces the picture's colour at that corner only, so one card can blend
    // between colours.
    for (std::size_t k = 0; k < 4; ++k)
        if (corners[k] != 0) colours[k] = corners[k];
    const QX3D::Polygon::Rect rect{p.rect.x, p.rect.y, p.rect.w, p.rect.h};
    if (p.dictionary == CommandPlatePart::kPadGlyphs) {
        polygon->SetRect(rect, 0.0f, 0.0f, 0.0f, 0.0f, colours, 1.0f);
        // The plate shows the pad's own button for each command, not the swapped one.
        const bool swapped = QX2D::UIPad::GetGlyphSwap();
        // The swap setting is shared by all glyph drawing, so it is saved, switched off for this
        // one call and put back.
        QX2D::UIPad::SetGlyphSwap(false);
        // A part with no pad (-1) uses pad 0.
        QX2D::UIPad::Current().DrawGlyph3D(pad < 0 ? 0 : pad, *polygon, p.picture);
        QX2D::UIPad::SetGlyphSwap(swapped);
        return polygon->texture ? polygon : nullptr;
    }
    const QX2D::TXD* dictionary = DictionaryOf(p.dictionary);
    if (!dictionary || !dictionary->texture || std::size_t(p.picture) >= dictionary->parts.size())
        return nullptr;
    const QX2D::TXD::Parts& part = dictionary->parts[std::size_t(p.picture)];
    polygon->SetRect(rect, part.uLeft, part.vTop, part.uRight, part.vBottom, colours, 1.0f);
    polygon->texture = dictionary->texture->texture;
    return polygon;
}

} // namespace CommandPlatePartLocal

std::shared_ptr<CommandPlatePart> CommandPlatePart::Create() {
    return QXFramework::CreateObject<CommandPlatePart>();
}

void CommandPlatePart::Rebuild() {
    polygons.clear();
    if (auto polygon = CommandPlatePartLocal::Rectangle(main, pad, corners)) AddPolygon(std::move(polygon));
    // Extras get empty corners: the corner colours belong to the main picture alone. Their order
    // is kept, so later ones come after earlier ones in the polygon list.
    for (const Picture& extra : extras)
        if (auto polygon = CommandPlatePartLocal::Rectangle(extra, pad, {})) AddPolygon(std::move(polygon));
    m_builtMain = main;
    m_builtExtras = extras;
    m_builtPad = pad;
    m_builtCorners = corners;
}

bool CommandPlatePart::Draw() {
    // The stored pad starts at -2 while a new part's pad is -1, so the first draw rebuilds even an
    // otherwise untouched part.
    if (!(m_builtMain == main) || m_builtExtras != extras || m_builtPad != pad || m_builtCorners != corners)
        Rebuild();
    m_drawn = int(polygons.size());
    return PolyObject::Draw();
}

} // namespace Battle
