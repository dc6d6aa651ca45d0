// One sequence of a sprite animation drawn in screen space: the object behind every script sprite.
#pragma once

#include "framework/display/Object2D.h"
#include "kernel/graphics/TextureHandle.h"

#include <cstdint>
#include <memory>

namespace QXFramework {

class Behaviour;

class S2DObject : public Object2D<ConvertSpritePosition> {
public:
    // Attribute word of sprite objects.
    static constexpr std::uint32_t kLoop = 0x10;
    static constexpr std::uint32_t kHold = 0x400;
    static constexpr std::uint32_t kOwnBlend = 0x100;
    static constexpr std::uint32_t kBlink = 0x800;

    explicit S2DObject(std::shared_ptr<QX2D::SpriteAnime> anime);

    bool Draw() override;

    std::uint32_t GetAttr() const;
    void SetAttr(std::uint32_t word);
    int GetSequence() const { return static_cast<int>(m_player->sequence); }
    // Index of this object's animation in the behaviour's sprite-animation list, 0xFFFFFFFF when absent.
    std::uint32_t GetSpriteIndex(const std::shared_ptr<Behaviour>& behaviour) const;
    // The first palette texture of the animation's texture; throws std::out_of_range without one.
    Kernel::TextureHandle* GetPaletteTexture() const;

    const std::shared_ptr<QX2D::SpriteAnimePlayer>& GetPlayer() const { return m_player; }
    std::int32_t GetPlayMode() const { return m_playMode; }
    void SetPlayMode(std::int32_t mode) { m_playMode = mode; }
    void SetSingleBlend(bool on) { m_singleBlend = on; }
    bool GetSingleBlend() const { return m_singleBlend; }
    void SetFollowMap(bool on) { m_followMap = on; }
    void SetBlink(bool on) { m_blink = on; }
    void SetBounds(const QX2D::SpriteAnime::Bounds& bounds) { m_bounds = bounds; }
    const QX2D::SpriteAnime::Bounds& GetBounds() const { return m_bounds; }
    void SetOffset(float x, float y) {
        m_offsetX = x;
        m_offsetY = y;
    }
    float GetOffsetX() const { return m_offsetX; }
    float GetOffsetY() const { return m_offsetY; }

private:
    std::shared_ptr<QX2D::SpriteAnimePlayer> m_player;
    std::int32_t m_playMode = 0; // 0 loop, 1 hold the last frame, 2 end with the sequence
    bool m_singleBlend = false;
    bool m_followMap = false;
    bool m_blink = false;
    QX2D::SpriteAnime::Bounds m_bounds{0, 0, 0, 0};
    float m_offsetX = 0.0f;
    float m_offsetY = 0.0f;
};

} // namespace QXFramework
