// A face portrait beside messages and on the data screens: a back layer, an expression and a front
// layer from up to four sprite sets, and an overlay that unfolds when shown.
#pragma once

#include "framework/display/Object2D.h"
#include "framework/object/ObjectPosition.h"

#include <array>
#include <cstddef>
#include <memory>

namespace QX2D {

class Face : public QXFramework::Object2D<QXFramework::ConvertSpritePosition> {
public:
    // Face 0-9 (the characters) or 10 (a special portrait); null when its sets cannot be read.
    static std::shared_ptr<Face> Create(std::int32_t face);
    // A new portrait over the sprite sets of one made before, as Create made it (nothing played,
    // the overlay not shown yet): no file is read and nothing is decoded again.
    static std::shared_ptr<Face> CreateFrom(const Face& made);
    // The file of a portrait set: "/Field/Face/" + (H_ when the illustration option is 1) + ...
    static std::string SetPath(std::int32_t face, char letter, int part, int illustEffect);

    // Shows expression e of set s; false when the table has none (only the clear happens then).
    bool Play(std::int32_t set, std::int32_t expression, bool loop, bool clear);
    bool ShowOverlay();
    void StepAndDraw(float x, float y);
    bool Draw() override;

    // The pixel bytes of the sprite sets' textures (with the overlay's), which every portrait made
    // from this one shares.
    std::size_t Bytes() const;

    float OverlayHeight() const { return m_overlayHeight; }
    const std::shared_ptr<SpriteAnimePlayer>& Expression() const { return m_expression; }
    const std::shared_ptr<SpriteAnimePlayer>& BackLayer() const { return m_back; }
    const std::shared_ptr<SpriteAnimePlayer>& FrontLayer() const { return m_front; }
    // The sprite set s (0-3; face 10 has only set 0) the layers play from; null for another s.
    std::shared_ptr<SpriteAnime> AnimeSet(std::size_t s) const {
        return s < m_sets.size() ? m_sets[s] : nullptr;
    }

protected:
    explicit Face(std::int32_t face);

private:
    void StepAndDrawLayers(float x, float y);

    std::int32_t m_face;
    std::array<std::shared_ptr<SpriteAnime>, 4> m_sets;
    std::shared_ptr<SpriteAnimePlayer> m_back, m_expression, m_front, m_overlay;
    float m_overlayHeight = -1.0f;
    std::int32_t m_frontSet = 0, m_backSet = 0;
};

} // namespace QX2D
